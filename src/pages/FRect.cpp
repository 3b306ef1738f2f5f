#include "pages/FRect.h"

FRect::FRect(double left, double top, double width, double height) {
  // Plain stores: a subclass's handlers are not reachable from a base constructor.
  mLeft = left;
  mTop = top;
  mWidth = width;
  mHeight = height;
}

void FRect::SetLeft(double v) {
  mLeft = v;
  OnMoved();
}

void FRect::SetTop(double v) {
  mTop = v;
  OnMoved();
}

void FRect::SetWidth(double v) {
  mWidth = v;
  OnResized();
}

void FRect::SetHeight(double v) {
  mHeight = v;
  OnResized();
}

bool FRect::Contains(int x, int y) const {
  double dx = x;
  double dy = y;
  return mLeft <= dx && dx < Right() && mTop <= dy && dy < Bottom();
}
