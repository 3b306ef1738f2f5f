/*
 * Forwards to the Qt application object and routes its unhandled exceptions to the owner's
 * handler.
 */
#include "platform/DesktopApplication.h"

#include "platform/qt/QtDesktopApplication.h"

namespace plat {

DesktopApplication::DesktopApplication(int& argc, char** argv)
    : mApp(std::make_unique<QtDesktopApplication>(argc, argv)) {
  // UnhandledException is read at each call, so the owner may set it after construction.
  mApp->Unhandled = [this](std::exception_ptr e) {
    return UnhandledException ? UnhandledException(e) : false;
  };
}

DesktopApplication::~DesktopApplication() = default;

int DesktopApplication::Exec() { return mApp->exec(); }

}  // namespace plat
