/*
 * Keeps the process's message box service in one slot, which Instance reads and SetInstance fills.
 */
#include "platform/MessageBox.h"

#include "platform/ServiceSlot.h"
#include "platform/qt/QtMessageBox.h"

namespace plat {

namespace {
ServiceSlot<MessageBox, QtMessageBox> gMessageBox;
}  // namespace

MessageBox& MessageBox::Instance() { return gMessageBox.Get(); }

void MessageBox::SetInstance(std::shared_ptr<MessageBox> box) { gMessageBox.Set(std::move(box)); }

}  // namespace plat
