#include "shell/CrashSignalHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "foundation/Debug.h"

namespace {

struct FatalSignal {
  int number;
  const char* name;
  const char* meaning;
};

// strsignal may allocate, so the names are ours.
constexpr FatalSignal kFatalSignals[] = {{SIGSEGV, "SIGSEGV", "Segmentation fault"},
                                         {SIGBUS, "SIGBUS", "Bus error"},
                                         {SIGFPE, "SIGFPE", "Floating-point exception"},
                                         {SIGILL, "SIGILL", "Illegal instruction"},
                                         {SIGABRT, "SIGABRT", "Aborted"}};

constexpr size_t kProductLineMax = 256;
constexpr int kMaxFrames = 64;
// The handler's own frame and the kernel's signal trampoline come before the faulting one.
constexpr int kHandlerFrames = 2;

int gLog = -1;  // the application log open for appending, or standard error
char gProductLine[kProductLineMax];  // "Korvo Vovovoda <version> OSX"
long gUtcOffsetSeconds = 0;          // local time minus UTC when installed
// A stack overflow leaves no room on the thread's own stack for the handler, so it runs on
// this one (set for the thread that installs the handler: the main thread).
alignas(16) char gHandlerStack[64 * 1024];

// A text assembled in a fixed buffer without allocating.
class Line {
 public:
  void Add(const char* text) {
    while (*text && mLength < sizeof mText) mText[mLength++] = *text++;
  }
  // A non-negative number with leading zeros up to the given width.
  void AddNumber(long value, int width) {
    char reversed[20];
    int n = 0;
    do {
      reversed[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while ((value > 0 || n < width) && n < 20);
    while (n > 0 && mLength < sizeof mText) mText[mLength++] = reversed[--n];
  }
  void WriteTo(int fd) const {
    size_t done = 0;
    while (done < mLength) {
      const ssize_t n = write(fd, mText + done, mLength - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

 private:
  char mText[512];
  size_t mLength = 0;
};

// "[YYYY-MM-DD HH:MM:SS]" of local time, as the log writes it; localtime is not
// async-signal-safe, so the date is computed from the clock and the offset taken earlier.
void addTime(Line& line) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long seconds = static_cast<long>(now.tv_sec) + gUtcOffsetSeconds;
  long days = seconds / 86400;
  long daySeconds = seconds % 86400;
  if (daySeconds < 0) {
    daySeconds += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  const long z = days + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long dayOfEra = z - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthIndex = (5 * dayOfYear + 2) / 153;
  const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  line.Add("[");
  line.AddNumber(year, 4);
  line.Add("-");
  line.AddNumber(month, 2);
  line.Add("-");
  line.AddNumber(day, 2);
  line.Add(" ");
  line.AddNumber(daySeconds / 3600, 2);
  line.Add(":");
  line.AddNumber(daySeconds / 60 % 60, 2);
  line.Add(":");
  line.AddNumber(daySeconds % 60, 2);
  line.Add("]");
}

const FatalSignal* describe(int number) {
  for (const FatalSignal& fatal : kFatalSignals)
    if (fatal.number == number) return &fatal;
  return nullptr;
}

void handle(int number) {
  const int saved = errno;
  if (const FatalSignal* fatal = describe(number); fatal && gLog >= 0) {
    Line head;
    addTime(head);
    head.Add(" ERROR: App | ");
    addTime(head);
    head.Add(" Crash Report: ");
    head.Add(fatal->name);
    head.Add("(");
    head.Add(fatal->meaning);
    head.Add(")\n");
    head.Add(gProductLine);
    head.Add("\n\n\n");
    head.WriteTo(gLog);
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    if (count > kHandlerFrames)
      backtrace_symbols_fd(frames + kHandlerFrames, count - kHandlerFrames, gLog);
    Line end;
    end.Add("\n\n");
    end.WriteTo(gLog);
  }
  errno = saved;
  // The default action was restored on entry: raised again, the signal ends the process
  // the way it would have without this handler.
  raise(number);
}


int openForAppending(const std::filesystem::path& log) {
  return open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

// The handler cannot open files, so when the log rolls its descriptor is pointed at the
// new log here, in one atomic dup3: a report never lands in the older log, which the next
// roll deletes.
void followTheRoll(const std::filesystem::path& installed, const std::filesystem::path& rolled) {
  if (gLog <= STDERR_FILENO || rolled != installed) return;
  const int fd = openForAppending(rolled);
  if (fd < 0) return;
  // dup3 keeps close-on-exec, which dup2 drops: a program started later must not inherit it.
  dup3(fd, gLog, O_CLOEXEC);
  close(fd);
}

}  // namespace

bool CrashSignalHandler::Install(const std::filesystem::path& log, const std::string& productLine) {
  const int fd = openForAppending(log);
  if (fd < 0) return false;
  if (gLog > STDERR_FILENO) close(gLog);
  gLog = fd;
  Debug::SetRollListener(
      [log](const std::filesystem::path& rolled) { followTheRoll(log, rolled); });
  std::strncpy(gProductLine, productLine.c_str(), kProductLineMax - 1);
  gProductLine[kProductLineMax - 1] = '\0';
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  gUtcOffsetSeconds = local.tm_gmtoff;
  // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
  void* warmUp[1];
  backtrace(warmUp, 1);

  stack_t handlerStack{};
  handlerStack.ss_sp = gHandlerStack;
  handlerStack.ss_size = sizeof gHandlerStack;
  sigaltstack(&handlerStack, nullptr);

  struct sigaction action {};
  action.sa_handler = &handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (const FatalSignal& fatal : kFatalSignals) sigaction(fatal.number, &action, nullptr);
  return true;
}

void CrashSignalHandler::StayOutOfLogFile() {
  const int log = gLog;
  gLog = STDERR_FILENO;
  if (log > STDERR_FILENO) close(log);
}
