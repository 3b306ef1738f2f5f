#include "toolkit/DragAssistant.h"

#include <cmath>
#include <string>

#include "foundation/Debug.h"
#include "platform/Graphics.h"
#include "platform/HostSurface.h"
#include "toolkit/FlatUIObject.h"

DragAssistant::DragAssistant(std::weak_ptr<FlatUIObject> caller, DragDelegate beginDrag,
                             DragDelegate midDrag)
    : BeginDragCallback(std::move(beginDrag)), mWidgetCaller(std::move(caller)) {
  MakeTimer(std::move(midDrag));
}

DragAssistant::DragAssistant(plat::HostSurface& caller, DragDelegate beginDrag,
                             DragDelegate midDrag)
    : BeginDragCallback(std::move(beginDrag)), mSurfaceCaller(&caller) {
  MakeTimer(std::move(midDrag));
}

void DragAssistant::MakeTimer(DragDelegate midDrag) {
  if (!midDrag) return;
  MidDragCallback = std::move(midDrag);
  mMidDragTimer = plat::TimerService::Instance().CreateTimer();
  // The timer is ours and never fires after we are gone.
  mMidDragTimer->Action = [this] { MidDragAction(); };
}

void DragAssistant::MouseDown(int x, int y) {
  MouseIsDown = true;
  MouseDownX = x;
  MouseDownY = y;
  if (mSurfaceCaller) {
    const plat::Point p = mSurfaceCaller->PointerPosition();
    AbsoluteMouseDownX = p.X;
    AbsoluteMouseDownY = p.Y;
  }
}

void DragAssistant::MouseDrag(int x, int y, int left, int top) {
  if (std::abs(double(x) - MouseDownX) >= DragTolerance ||
      std::abs(double(y) - MouseDownY) >= DragTolerance) {
    Dragging = true;
    if (mMidDragTimer && !mMidDragTimer->IsRunning()) mMidDragTimer->Start(kMidDragPeriodMs, true);
  }
  if (!Dragging) return;
  StartDragLeft = left;
  StartDragTop = top;
  if (BeginDragCallback) BeginDragCallback(x, y);
}

void DragAssistant::MouseUp() {
  Dragging = false;
  if (mMidDragTimer) mMidDragTimer->Stop();
}

void DragAssistant::MidDragAction() {
  if (!MidDragCallback) return;
  const plat::Point p = Pointer();
  MidDragCallback(p.X, p.Y);
}

plat::Point DragAssistant::Pointer() const {
  if (mSurfaceCaller) {
    const plat::Point now = mSurfaceCaller->PointerPosition();
    return plat::Point{now.X + MouseDownX - AbsoluteMouseDownX,
                       now.Y + MouseDownY - AbsoluteMouseDownY};
  }
  auto widget = mWidgetCaller.lock();
  if (widget && widget->ParentHostCanvas())
    return plat::Point{widget->RelativeMouseX(), widget->RelativeMouseY()};
  Debug::Error("DragAssistant", "DragAssistant unable to extract Mouse coordinates from caller.");
  return plat::Point{};
}

int DragAssistant::MouseX() const { return Pointer().X; }

int DragAssistant::MouseY() const { return Pointer().Y; }

plat::PicturePtr DragAssistant::MakeDragCountPic(int count) {
  constexpr int kSize = 32;
  auto picture = plat::Picture::Create(kSize, kSize);
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  g.SetForeColor(plat::Color::RGB(255, 0, 0));
  g.FillOval(0, 0, kSize, kSize);
  g.SetForeColor(plat::Color::RGB(255, 255, 255));
  const std::string text = std::to_string(count);
  const int x = int(kSize / 2.0 - g.StringWidth(text) / 2.0);
  const int y = int(kSize - g.StringHeight(text, kSize));
  g.DrawString(text, x, y);
  return picture;
}
