#include "foundation/FException.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <filesystem>

#include "foundation/Debug.h"
#include "foundation/Demangle.h"
#include "platform/NoCase.h"

namespace {

// Frames whose name begins with one of these belong to the framework or the runtime
// that runs the application: they and every outer frame are left out of the log.
constexpr const char* kFrameworkPrefixes[] = {"libQt6",           "libc.so",      "libstdc++",
                                              "QCoreApplication", "QApplication", "QGuiApplication",
                                              "__libc_start"};

bool isFrameworkFrame(const std::string& frame) {
  for (const char* prefix : kFrameworkPrefixes) {
    size_t n = std::char_traits<char>::length(prefix);
    if (plat::SameNoCase(std::string_view(frame).substr(0, n), prefix)) return true;
  }
  return false;
}

std::string frameName(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0) return "??";
  if (info.dli_sname) {
    const std::string name = Demangle(info.dli_sname);
    // Frames in a shared library are named after it so the framework test can see them.
    std::string module =
        info.dli_fname ? std::filesystem::path(info.dli_fname).filename().string() : "";
    if (module.rfind("lib", 0) == 0 && module.find(".so") != std::string::npos)
      return module + "(" + name + ")";
    return name;
  }
  return info.dli_fname ? std::filesystem::path(info.dli_fname).filename().string() : "??";
}

}  // namespace

// Never inlined, so its own frame is on the stack to be found and dropped.
[[gnu::noinline]] std::vector<std::string> FException::CaptureStack() {
  void* frames[64];
  const int n = backtrace(frames, 64);
  std::vector<std::string> stack;
  for (int i = 0; i < n; ++i) stack.push_back(frameName(frames[i]));
  // Drop everything up to this function's own frame, so index 0 is its caller as a
  // platform stack would give it. A sanitizer's wrapper of backtrace adds a frame above it.
  const auto own = std::find_if(stack.begin(), stack.end(), [](const std::string& frame) {
    return frame.rfind("FException::CaptureStack", 0) == 0;
  });
  stack.erase(stack.begin(),
              own == stack.end() ? stack.begin() + std::min<size_t>(1, stack.size()) : own + 1);
  return stack;
}

std::string FException::LogText(const std::string& message, const std::vector<std::string>& stack) {
  std::string text = message;
  if (stack.size() > 2) {
    for (size_t i = 1; i < stack.size(); ++i) {
      if (isFrameworkFrame(stack[i])) break;
      text += "\n" + stack[i];
    }
  }
  return text;
}

FException::FException(const std::string& message)
    : std::runtime_error(message), mMessage(message), mStack(CaptureStack()) {
  Debug::Error("FException", LogText(mMessage, mStack));
}
