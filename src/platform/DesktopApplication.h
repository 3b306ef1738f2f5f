#pragma once
// The process's application object over QApplication: it runs the event loop and hands
// every exception that escapes an event handler to UnhandledException instead of letting
// it end the process. Create exactly one, on the main thread, before any window.

#include <exception>
#include <functional>
#include <memory>

namespace plat {

class QtDesktopApplication;

class DesktopApplication {
 public:
  DesktopApplication(int& argc, char** argv);
  ~DesktopApplication();
  DesktopApplication(const DesktopApplication&) = delete;
  DesktopApplication& operator=(const DesktopApplication&) = delete;

  // Runs the event loop until Desktop::Quit; gives the exit code.
  int Exec();

  // Called on the main thread with an exception that no handler caught; its result says
  // whether the exception was dealt with. Unset, the exception is dropped.
  std::function<bool(std::exception_ptr)> UnhandledException;

 private:
  std::unique_ptr<QtDesktopApplication> mApp;  // the QApplication
};

}  // namespace plat
