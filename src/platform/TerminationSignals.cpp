/*
 * Carries a signal out of its handler through a pipe: onSignal writes one byte, the notifier wakes
 * the event loop, and Arrived passes the name to the reaction. The handler finds the pipe through
 * gWrite, which the constructor swaps and the destructor puts back.
 */
#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace plat {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

std::atomic<int> gWrite{-1};  // the watching pipe's write end; trivially destroyed

// Only what a signal handler may do: one write, errno kept.
void onSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  const int fd = gWrite.load();
  // The pipe is non-blocking, so a full one makes the write fail rather than hang the interrupted
  // thread.
  if (fd >= 0) (void)!write(fd, &number, 1);
  errno = saved;
}

std::string nameOf(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
  }
}

}  // namespace

struct TerminationSignals::Previous {
  struct sigaction actions[std::size(kSignals)];
};

TerminationSignals::TerminationSignals(std::function<void(const std::string&)> reaction)
    : mReaction(std::move(reaction)) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  mRead = ends[0];
  mWrite = ends[1];
  mNotifier = std::make_unique<QSocketNotifier>(mRead, QSocketNotifier::Read);
  QObject::connect(mNotifier.get(), &QSocketNotifier::activated, [this] { Arrived(); });
  // The pipe is published before the handlers go in, so the first signal caught already has
  // somewhere to go.
  mPreviousWrite = gWrite.exchange(mWrite);
  mPrevious = std::make_unique<Previous>();
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // what the signal interrupts goes on
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &mPrevious->actions[i]);
}

TerminationSignals::~TerminationSignals() {
  // No notifier means the constructor stopped early and changed no handlers.
  if (!mNotifier) return;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &mPrevious->actions[i], nullptr);
  gWrite.store(mPreviousWrite);
  // The notifier goes before the descriptor it watches is closed.
  mNotifier.reset();
  close(mRead);
  close(mWrite);
}

void TerminationSignals::Arrived() {
  unsigned char numbers[16];
  // Takes up to 16 signals a call; with 20 waiting, the notifier fires again for the other 4. A
  // failed read gives -1 and the loop does not run.
  const ssize_t count = read(mRead, numbers, sizeof numbers);
  for (ssize_t i = 0; i < count; ++i) mReaction(nameOf(numbers[i]));
}

}  // namespace plat
