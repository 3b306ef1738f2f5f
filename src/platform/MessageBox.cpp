#include "platform/MessageBox.h"

#include "platform/qt/QtMessageBox.h"

namespace plat {

namespace {
std::shared_ptr<MessageBox> gMessageBox;  // main thread only, like every dialog
}  // namespace

MessageBox& MessageBox::Instance() {
  if (!gMessageBox) gMessageBox = std::make_shared<QtMessageBox>();
  return *gMessageBox;
}

void MessageBox::SetInstance(std::shared_ptr<MessageBox> box) { gMessageBox = std::move(box); }

}  // namespace plat
