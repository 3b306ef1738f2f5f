/*
 * Creates the Qt window behind the interface, so callers need no Qt header.
 */
#include "platform/DesktopWindow.h"

#include "platform/qt/QtDesktopWindow.h"

namespace plat {

std::unique_ptr<DesktopWindow> DesktopWindow::Create() {
  return std::make_unique<QtDesktopWindow>();
}

}  // namespace plat
