/*
 * Turns an uncaught exception and the application log into plain text. Describe reduces the
 * exception to a Failure, which ReportText combines with the time and version while filtering its
 * stack frames. ReadLog feeds LogTail, and UserMessage stands apart from both. The functions share
 * no state.
 */
#include "shell/CrashReport.h"

#include <cxxabi.h>

#include <fstream>
#include <typeinfo>

#include "foundation/Demangle.h"
#include "foundation/FException.h"
#include "platform/NoCase.h"

namespace {

// The framework is Qt: its frames are named after its shared libraries.
constexpr const char* kFrameworkLibrary = "libQt6";

// Gives the real type only while a handler is active, so it must be called from inside a catch
// block.
std::string currentExceptionClass() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type ? Demangle(type->name()) : "UnknownException";
}

}  // namespace

// The pointer must not be null, since rethrowing a null one is undefined. Exceptions other than
// FException leave the frames empty, and those outside std::exception leave the message empty too.
CrashReport::Failure CrashReport::Describe(std::exception_ptr exception) {
  Failure failure;
  try {
    std::rethrow_exception(exception);
  } catch (const FException& e) {
    failure.className = "FException";
    failure.message = e.Message();
    // Frame 0 is the exception's own constructor, not part of the application's road.
    if (e.Stack().size() > 1) failure.frames.assign(e.Stack().begin() + 1, e.Stack().end());
  } catch (const std::exception& e) {
    failure.className = currentExceptionClass();
    failure.message = e.what();
  } catch (...) {
    failure.className = currentExceptionClass();
  }
  return failure;
}

// A frame shorter than the prefix is safe here: substr cuts at its end and the comparison simply
// fails.
bool CrashReport::IsFrameworkFrame(const std::string& frame) {
  const size_t n = std::char_traits<char>::length(kFrameworkLibrary);
  return plat::SameNoCase(std::string_view(frame).substr(0, n), kFrameworkLibrary);
}

std::string CrashReport::ProductLine(const std::string& shortVersion,
                                     const std::string& configurationSuffix) {
  return "Korvo Vovovoda " + shortVersion + configurationSuffix + " OSX";
}

bool CrashReport::IsRuntimeStartFrame(const std::string& frame) {
  return frame == "_start" || frame.find("__libc_start") != std::string::npos;
}

// So "libc.so.6" is anonymous, while "libc.so.6(abort+0x1a)" names a function and is kept.
bool CrashReport::IsAnonymousFrame(const std::string& frame, const std::string& executable) {
  if (frame == "??" || frame == executable) return true;
  // A shared library named without a function, as "libc.so.6".
  return frame.starts_with("lib") && frame.find(".so") != std::string::npos &&
         frame.find('(') == std::string::npos;
}

// With the error code overload a link that can't be read gives an empty name instead of an
// exception.
std::string CrashReport::ExecutableName() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
}

std::string CrashReport::ReportText(const Failure& failure, const std::string& time,
                                    const std::string& shortVersion,
                                    const std::string& configurationSuffix) {
  std::string text =
      "[" + time + "]" + " Crash Report: " + failure.className + "(" + failure.message + ")" + kEol;
  text += ProductLine(shortVersion, configurationSuffix);
  text += std::string(kEol) + kEol;
  const std::string executable = ExecutableName();
  for (const auto& frame : failure.frames) {
    // Must precede the anonymous test: a bare "libQt6Core.so.6" matches both, and has to end the
    // list rather than be skipped.
    if (IsFrameworkFrame(frame) || IsRuntimeStartFrame(frame)) break;
    if (IsAnonymousFrame(frame, executable)) continue;
    text += kEol + frame;
  }
  text += std::string(kEol) + kEol;
  return text;
}

std::string CrashReport::LogTail(const std::vector<std::string>& lines) {
  std::string tail = "Logfile:";
  const size_t first = lines.size() > kLogTailLines ? lines.size() - kLogTailLines : 0;
  for (size_t i = first; i < lines.size(); ++i) tail += kEol + lines[i];
  return tail;
}

std::vector<std::string> CrashReport::ReadLog(const std::filesystem::path& log) {
  std::vector<std::string> lines;
  std::ifstream in(log, std::ios::binary);
  if (!in) {
    lines.push_back("IOException(" + log.string() +
                    " could not be opened) raised while reading log.");
    return lines;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so a Windows line ending leaves a carriage return to
    // strip.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (in.bad())
    lines.push_back("IOException(" + log.string() +
                    " could not be read) raised while reading log.");
  return lines;
}

std::string CrashReport::UserMessage(const std::string& supportAddress, bool logged) {
  std::string message =
      std::string("Korvo Vovovoda quit unexpectedly.") + kEol + kEol +
      "If this problem persists, please contact Support via the help menu or at:" + kEol +
      supportAddress;
  if (logged) message += std::string(kEol) + kEol + "This error has been logged.";
  return message;
}
