/*
 * Replaces the modal event loop with a scripted step that runs inside ShowModalWithin. Install
 * makes ModalDialog::Create return these dialogs.
 */
#include "platform/ModalDialogFake.h"

namespace plat {

namespace {

ModalDialogFake* gLast = nullptr;  // main thread only

}  // namespace

ModalDialogFake::ModalDialogFake(int width, int height, WhileShown whileShown)
    : mDisplay(width, height), mWhileShown(std::move(whileShown)) {
  gLast = this;
}

ModalDialogFake::~ModalDialogFake() {
  // Destroying an older dialog must not clear the pointer to a newer one.
  if (gLast == this) gLast = nullptr;
}

void ModalDialogFake::Install(WhileShown whileShown) {
  ModalDialog::SetFactory([whileShown]() -> std::unique_ptr<ModalDialog> {
    // The dialog starts at 300 by 300 until SetFixedSize resizes its surface.
    return std::make_unique<ModalDialogFake>(300, 300, whileShown);
  });
}

void ModalDialogFake::Uninstall() { ModalDialog::SetFactory({}); }

ModalDialogFake* ModalDialogFake::Last() { return gLast; }

void ModalDialogFake::SetFixedSize(int width, int height) {
  FixedWidth = width;
  FixedHeight = height;
  mDisplay.Surface().Resize(width, height);
}

void ModalDialogFake::ShowModalWithin(DesktopWindow* parent) {
  (void)parent;
  ++ShowCount;
  const bool hidden = mDisplay.Show([this] {
    if (mWhileShown) mWhileShown(*this);
  });
  // Never set back to true, so one failed display still shows after later good ones.
  if (!hidden) ReturnedHidden = false;
}

}  // namespace plat
