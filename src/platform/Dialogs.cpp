/*
 * Keeps the process's one dialog service in a slot that Instance reads and SetInstance replaces.
 */
#include "platform/Dialogs.h"

#include "platform/ServiceSlot.h"
#include "platform/qt/QtDialogs.h"

namespace plat {

namespace {
ServiceSlot<Dialogs, QtDialogs> gDialogs;
}  // namespace

Dialogs& Dialogs::Instance() { return gDialogs.Get(); }

void Dialogs::SetInstance(std::shared_ptr<Dialogs> dialogs) { gDialogs.Set(std::move(dialogs)); }

}  // namespace plat
