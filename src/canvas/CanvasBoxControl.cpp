/*
 * Turns presses on the selection frame into resize or move steps and keeps the frame, its corner
 * points and its bar placed over the item. HandleMouseDown picks either a corner or a side,
 * HandleMouseDrag sends each step to the matching hook, and ResyncPosition then lays the frame
 * over the result. HandleMouseUp clears the gesture. The corner points are shared objects compared
 * by identity, so DragCorner must remain one of P1 to P4 for the whole drag.
 */
#include "canvas/CanvasBoxControl.h"

#include <algorithm>
#include <cmath>

#include "canvas/MiniMenu.h"
#include "foundation/Math.h"
#include "platform/Cursor.h"
#include "platform/Keys.h"
#include "projects/History.h"

namespace {

constexpr int kMenuHeight = 28;

// Keeps one axis of a resized rectangle at least one pixel long and inside 0..limit. The
// ratio and centre rules act after the first clamps, so they can push an edge past the
// opposite one or past the parent; the edge being dragged gives way, the other stays.
void KeepAxis(int& low, int& high, bool draggingLow, int limit) {
  low = std::max(low, 0);
  high = std::min(high, limit);
  // Edges that met or crossed are set one pixel apart: dragging the low edge to 120 against a high
  // edge of 100 gives 99..100.
  if (high - low < 1) {
    if (draggingLow)
      low = high - 1;
    else
      high = low + 1;
  }
  // The one-pixel rule can itself step outside the parent, so the range is pulled back in: -1..0
  // becomes 0..1, and with a limit of 500, 500..501 becomes 499..500.
  if (low < 0) low = 0, high = std::max(high, 1);
  if (high > limit) high = limit, low = std::min(low, high - 1);
}

}  // namespace

CanvasBoxControl::CanvasBoxControl(int left, int top, int width, int height) {
  const double m = MiniMenu::TouchUIMultiplier();
  SetLeft(left - 6);
  SetTop(top - 6);
  SetWidth(static_cast<int>((width + 12) * m));
  SetHeight(static_cast<int>((height + 12) * m));
  P1 = std::make_shared<Math::Vector2D>(6, 6);
  P2 = std::make_shared<Math::Vector2D>((width + 6) * m, 6);
  P3 = std::make_shared<Math::Vector2D>((width + 6) * m, height + 6);
  P4 = std::make_shared<Math::Vector2D>(6, height + 6);
}

void CanvasBoxControl::ResetPosition(int left, int top, int width, int height) {
  // The points are created once and afterwards changed in place. New objects made during a drag
  // would no longer match DragCorner, and ResizeStep would take the wrong edges.
  if (!P1) {
    P1 = std::make_shared<Math::Vector2D>();
    P2 = std::make_shared<Math::Vector2D>();
    P3 = std::make_shared<Math::Vector2D>();
    P4 = std::make_shared<Math::Vector2D>();
  }
  InvalidateAll();
  mLeft = left - Offset();
  mTop = top - Offset();
  mWidth = width + 2 * Offset();
  mHeight = height + 2 * Offset();
  InvalidateAll();
  if (Menu) SyncMenu();
  // Corners sit one radius inside the control, not one Offset. With a radius of 6 and an
  // ExtraSpacing of 4, a 200 pixel wide item gets a 220 pixel control with corners at 6 and 214,
  // so the border runs 4 pixels outside the item.
  const double r = CircleRadius;
  *P1 = Math::Vector2D(r, r);
  *P2 = Math::Vector2D(mWidth - r, r);
  *P3 = Math::Vector2D(mWidth - r, mHeight - r);
  *P4 = Math::Vector2D(r, mHeight - r);
}

bool CanvasBoxControl::NearInX(const Math::Vector2D& corner, double x) const {
  return std::abs(corner.X - x) <= CircleRadius;
}

bool CanvasBoxControl::NearInY(const Math::Vector2D& corner, double y) const {
  return std::abs(corner.Y - y) <= CircleRadius;
}

bool CanvasBoxControl::HandleMouseDown(int x, int y) {
  if (!TakesPresses() || !P1) return false;
  DragPoint = Math::Vector2D(x, y);
  const Corner corners[] = {P1, P2, P3, P4};
  for (const Corner& corner : corners) {
    const bool nearX = NearInX(*corner, x);
    const bool nearY = NearInY(*corner, y);
    if (nearX && nearY) {
      DragCorner = corner;
      // An earlier corner may have matched by its band: a press on the P2 handle is also level
      // with P1 and has set "Left" by now.
      DragSide.clear();
      // The item's own rectangle is recorded, without the Offset margin, because ResizeStep
      // computes in the item's edges.
      OriginalLeft = Left() + Offset();
      OriginalTop = Top() + Offset();
      OriginalWidth = Width() - 2 * Offset();
      OriginalHeight = Height() - 2 * Offset();
      return true;
    }
    const bool upper = corner == P1 || corner == P2;
    const bool right = corner == P2 || corner == P3;
    if (nearX)
      DragSide = upper ? "Top" : "Bottom";
    else if (nearY)
      DragSide = right ? "Right" : "Left";
  }
  // A press away from all handles and bands is declined.
  return !DragSide.empty();
}

void CanvasBoxControl::HandleMouseMove(int x, int y) {
  if (!TakesPresses() || !P1) return;
  bool onBand = false;
  const Corner corners[] = {P1, P2, P3, P4};
  for (const Corner& corner : corners) {
    const bool nearX = NearInX(*corner, x);
    const bool nearY = NearInY(*corner, y);
    if (nearX && nearY) {
      const bool falling = corner == P1 || corner == P3;
      MouseCursor = plat::Cursor::Standard(falling ? plat::Cursor::Shape::SizeDiagonalDown
                                                   : plat::Cursor::Shape::SizeDiagonalUp);
      return;
    }
    // The hand cursor has to wait until all corners are tried, since a point on a later handle
    // also lies on an earlier corner's band.
    onBand = onBand || nearX || nearY;
  }
  MouseCursor = onBand ? plat::Cursor::OpenHand() : nullptr;
}

void CanvasBoxControl::HandleMouseDrag(int x, int y) {
  const Math::Vector2D v(x, y);
  if (DragCorner) {
    const Math::Vector2D delta = v - *DragCorner;
    if (delta.Magnitude() > 0) ResizeStep(DragCorner, delta);
  } else if (!DragSide.empty() && DragPoint) {
    Math::Vector2D delta = v - *DragPoint;
    if (delta.Magnitude() > 0) {
      SideDragged(DragSide, delta);
      ResyncPosition();
    }
  }
}

void CanvasBoxControl::ResizeStep(const Corner& corner, const Math::Vector2D& delta) {
  // Each step starts from the rectangle recorded at the press, not from the last result, so
  // truncation and clamping do not add up over a long drag.
  const double L = OriginalLeft, T = OriginalTop, W = OriginalWidth, H = OriginalHeight;
  const double R = L + W, B = T + H;
  auto parent = Parent();
  const double PW = parent ? parent->Width() : 0;
  const double PH = parent ? parent->Height() : 0;
  const plat::Point down =
      AbsoluteMouseDownPoint.value_or(plat::Point{AbsoluteLeft(), AbsoluteTop()});
  // The total movement since the press, whatever the control did since.
  Math::Vector2D d(corner->X + delta.X + AbsoluteLeft() - down.X,
                   corner->Y + delta.Y + AbsoluteTop() - down.Y);

  const bool leftSide = corner == P1 || corner == P4;
  const bool topSide = corner == P1 || corner == P2;
  const plat::Modifiers keys = plat::Keys::AsyncModifiers();
  // A recorded side of 0 has no ratio to keep.
  const bool keep = (keys.Shift || LockWHRatio) && W > 0 && H > 0;
  const bool centre = keys.Option;
  // On the P1-P3 diagonal both movements share a sign when the item grows; on the P2-P4 diagonal
  // they are opposite.
  const double s = leftSide == topSide ? 1 : -1;

  double newLeft = L, newTop = T, newRight = R, newBottom = B;
  if (leftSide) {
    // The left edge may travel out to the parent's edge or in to the item's right edge; the other
    // three edges are bounded likewise.
    d.X = Math::BoundValue(d.X, -L, W);
    if (keep) d.X = std::max(d.X, d.Y * s * W / H);
    newLeft = L + d.X;
    // The opposite edge mirrors the movement to keep the middle in place: moving the left edge in
    // by 10 narrows the item by 20.
    if (centre) newRight = R - d.X;
  } else {
    d.X = Math::BoundValue(d.X, -W, PW - R);
    // The axis that grew less decides. Dragging P3 of a 200 by 100 item by (40, 10) cuts X to 20
    // and leaves Y at 10, giving 220 by 110.
    if (keep) d.X = std::min(d.X, d.Y * s * W / H);
    newRight = R + d.X;
    if (centre) newLeft = L - d.X;
  }
  if (topSide) {
    d.Y = Math::BoundValue(d.Y, -T, H);
    if (keep) d.Y = std::max(d.Y, d.X * s * H / W);
    newTop = T + d.Y;
    if (centre) newBottom = B - d.Y;
  } else {
    d.Y = Math::BoundValue(d.Y, -H, PH - B);
    if (keep) d.Y = std::min(d.Y, d.X * s * H / W);
    newBottom = B + d.Y;
    if (centre) newTop = T - d.Y;
  }

  int left = static_cast<int>(newLeft), right = static_cast<int>(newRight);
  int top = static_cast<int>(newTop), bottom = static_cast<int>(newBottom);
  KeepAxis(left, right, leftSide, static_cast<int>(PW));
  KeepAxis(top, bottom, topSide, static_cast<int>(PH));
  CornerDragged(left, top, right - left, bottom - top);
  ResyncPosition();
}

void CanvasBoxControl::HandleMouseUp(int x, int y) {
  // The hook runs first because the kind may still need the corner or side that the next lines
  // clear.
  BoxMouseUp(x, y);
  DragCorner = nullptr;
  DragPoint.reset();
  DragSide.clear();
  // One gesture is one undo step: a later drag of the same item is a step of its own.
  History::Instance().EndChangeGroup();
}

void CanvasBoxControl::HandleDoubleClick(int x, int y) {
  if (!P1) return;
  const Corner corners[] = {P1, P2, P3, P4};
  for (const Corner& corner : corners)
    if (NearInX(*corner, x) || NearInY(*corner, y)) FrameDoubleClicked();
}

void CanvasBoxControl::HandleOpen() {
  auto bar = std::make_shared<MiniMenu>(static_cast<int>(Width() / 2.0), TopOffset + kMenuHeight);
  bar->Centered = true;
  bar->SetHeight(kMenuHeight);
  bar->Spacing = 1;
  // Menu is set before the hooks run, so that they can reach the bar they fill.
  Menu = bar;
  AddMenuItems();
  RefreshButtons();
  if (MenuOnTop) {
    // The bar is positioned in this control's coordinates; under the outermost parent it needs the
    // control's absolute position added.
    bar->OriginalLeft += AbsoluteLeft();
    bar->OriginalTop += AbsoluteTop();
    RecursiveParent()->AddChild(bar);
  } else {
    AddChild(bar);
  }
  ResyncPosition();
  BoxOpened();
}

void CanvasBoxControl::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  if (!DisableBorder && P1) {
    g.SetPenWidth(BorderThickness);
    g.SetPenHeight(BorderThickness);
    g.SetForeColor(BorderColor);
    const auto px = [](double v) { return static_cast<int>(v); };
    // Corners that no longer form an upright rectangle are joined by four separate lines instead.
    const bool upright = P1->X == P4->X && P2->X == P3->X && P1->Y == P2->Y && P4->Y == P3->Y;
    if (upright) {
      g.DrawRect(px(P1->X), px(P1->Y), px(P3->X - P1->X), px(P3->Y - P1->Y));
    } else {
      g.DrawLine(px(P1->X), px(P1->Y), px(P2->X), px(P2->Y));
      g.DrawLine(px(P2->X), px(P2->Y), px(P3->X), px(P3->Y));
      g.DrawLine(px(P3->X), px(P3->Y), px(P4->X), px(P4->Y));
      g.DrawLine(px(P4->X), px(P4->Y), px(P1->X), px(P1->Y));
    }
    // Handles are drawn after the border so that they cover the line ends.
    if (ShowResizeHandles) {
      for (const Corner& c : {P1, P2, P3, P4}) DrawCircleControl(g, px(c->X), px(c->Y));
    }
  }
  BoxPaint(g, areas);
}
