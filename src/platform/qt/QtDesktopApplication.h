#pragma once
// QApplication whose notify() catches what event handlers throw, so an exception reaches
// the application's crash report instead of std::terminate.

#include <QApplication>
#include <exception>
#include <functional>

namespace plat {

class QtDesktopApplication final : public QApplication {
 public:
  QtDesktopApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;

  std::function<bool(std::exception_ptr)> Unhandled;  // set by DesktopApplication
};

}  // namespace plat
