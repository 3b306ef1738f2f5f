/*
 * Records the settings a window is given and runs the scripted step in place of a modal loop.
 * Finished displays go to a list shared by the fakes, which outlives them and grows until
 * ClearShown.
 */
#include "platform/PictureWindowFake.h"

namespace plat {

namespace {

PictureWindowFake* gLast = nullptr;              // main thread only
std::vector<PictureWindowFake::Display> gShown;  // every display, in order

}  // namespace

PictureWindowFake::PictureWindowFake(WhileShown whileShown) : mWhileShown(std::move(whileShown)) {
  gLast = this;
}

PictureWindowFake::~PictureWindowFake() {
  // A newer fake may have taken the pointer over: with A made before B, destroying A leaves Last()
  // at B.
  if (gLast == this) gLast = nullptr;
}

void PictureWindowFake::Install(WhileShown whileShown) {
  PictureWindow::SetFactory([whileShown]() -> std::unique_ptr<PictureWindow> {
    return std::make_unique<PictureWindowFake>(whileShown);
  });
}

void PictureWindowFake::Uninstall() { PictureWindow::SetFactory({}); }

PictureWindowFake* PictureWindowFake::Last() { return gLast; }

const std::vector<PictureWindowFake::Display>& PictureWindowFake::Shown() { return gShown; }

void PictureWindowFake::ClearShown() { gShown.clear(); }

void PictureWindowFake::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
  MinWidth = minWidth;
  MinHeight = minHeight;
  MaxWidth = maxWidth;
  MaxHeight = maxHeight;
}

void PictureWindowFake::SetFrame(const Rect& frame) {
  Frame = frame;
  mDisplay.Surface().Resize(frame.Width, frame.Height);
}

void PictureWindowFake::ShowModalWithin(DesktopWindow*) {
  const bool hidden = mDisplay.Show([this] {
    if (mWhileShown) mWhileShown(*this);
  });
  // Recorded after Show returns, so Frame and Title include changes the step made, and a display
  // nested in the step is listed first.
  gShown.push_back({Frame, Title, hidden});
}

}  // namespace plat
