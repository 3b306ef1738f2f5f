#pragma once
// A rectangle of doubles in pixels: the working geometry of zones, frames and layout lines.
// None of it is stored; owners rebuild it (a zone from its page fractions, frames and lines
// from each layout run). Every write notifies the subclass, also when the value is unchanged,
// so that an attached editing control can follow.

#include "platform/Point.h"

class FRect {
 public:
  FRect() = default;
  FRect(double left, double top, double width, double height);
  virtual ~FRect() = default;

  double Left() const { return mLeft; }
  double Top() const { return mTop; }
  double Width() const { return mWidth; }
  double Height() const { return mHeight; }
  double Right() const { return mLeft + mWidth; }
  double Bottom() const { return mTop + mHeight; }

  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);

  // Half-open: the left and top edges belong to the rectangle, the right and bottom do not.
  virtual bool Contains(int x, int y) const;
  bool Contains(const plat::Point& p) const { return Contains(p.X, p.Y); }

 protected:
  virtual void OnMoved() {}
  virtual void OnResized() {}

 private:
  double mLeft = 0;
  double mTop = 0;
  double mWidth = 0;
  double mHeight = 0;
};
