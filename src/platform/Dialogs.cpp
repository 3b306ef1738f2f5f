#include "platform/Dialogs.h"

#include "platform/qt/QtDialogs.h"

namespace plat {

namespace {
std::shared_ptr<Dialogs> gDialogs;  // main thread only, like every dialog
}  // namespace

Dialogs& Dialogs::Instance() {
  if (!gDialogs) gDialogs = std::make_shared<QtDialogs>();
  return *gDialogs;
}

void Dialogs::SetInstance(std::shared_ptr<Dialogs> dialogs) { gDialogs = std::move(dialogs); }

}  // namespace plat
