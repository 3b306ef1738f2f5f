/*
 * Stands in for the update window by recording what the owner sets and running the owner's
 * handlers when a test presses something. Each new fake registers itself as the last one, which is
 * how a test reaches a window the owner created through the factory.
 */
#include "platform/UpdateWindowViewFake.h"

namespace plat {

namespace {

UpdateWindowViewFake*& last() {
  static UpdateWindowViewFake* fake = nullptr;  // main thread only
  return fake;
}

bool hiddenAtFirst(UpdateWindowView::Control control) {
  using C = UpdateWindowView::Control;
  return control == C::Progress || control == C::CancelButton || control == C::SkipButton ||
         control == C::Warning;
}

}  // namespace

UpdateWindowViewFake* UpdateWindowViewFake::Last() { return last(); }

void UpdateWindowViewFake::Install() {
  SetFactory([] { return std::make_unique<UpdateWindowViewFake>(); });
}

UpdateWindowViewFake::UpdateWindowViewFake() { last() = this; }

UpdateWindowViewFake::~UpdateWindowViewFake() {
  // A newer fake may have taken the place, and destroying an older one must not clear it.
  if (last() == this) last() = nullptr;
}

void UpdateWindowViewFake::Close() {
  // Lasting: a later Show leaves the window hidden.
  mClosed = true;
  mShown = false;
}

std::string UpdateWindowViewFake::Text(Control control) const {
  const auto found = mTexts.find(control);
  return found == mTexts.end() ? std::string() : found->second;
}

bool UpdateWindowViewFake::Visible(Control control) const {
  const auto found = mVisible.find(control);
  return found == mVisible.end() ? !hiddenAtFirst(control) : found->second;
}

bool UpdateWindowViewFake::Enabled(Control control) const {
  const auto found = mEnabled.find(control);
  return found == mEnabled.end() || found->second;
}

void UpdateWindowViewFake::Press(Control button) {
  // CancelButton, for example, ignores presses until the owner makes it visible.
  if (!mShown || !Visible(button) || !Enabled(button)) return;
  const std::function<void()>* action = nullptr;
  switch (button) {
    case Control::InstallButton: action = &InstallAction; break;
    case Control::LaterButton: action = &LaterAction; break;
    case Control::SkipButton: action = &SkipAction; break;
    case Control::CancelButton: action = &CancelAction; break;
    default: return;
  }
  if (*action) (*action)();
}

void UpdateWindowViewFake::PressCloseBox() {
  if (!mShown) return;
  // Set before the handler runs, so Closed already finds the window hidden.
  mShown = false;
  mClosed = true;
  if (Closed) Closed();
}

}  // namespace plat
