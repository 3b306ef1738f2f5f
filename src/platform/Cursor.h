#pragma once
// A mouse cursor that a widget asks for. Widgets hold it by shared pointer; a null
// pointer means "no preference", which the host shows as the standard arrow.

#include <memory>

#include "platform/Picture.h"
#include "platform/Point.h"

namespace plat {

class Cursor;
using CursorPtr = std::shared_ptr<const Cursor>;

class Cursor {
 public:
  enum class Shape {
    Arrow,
    PointingHand,
    IBeam,
    Cross,
    Wait,
    OpenHand,
    ClosedHand,
    SizeAll,
    SizeHorizontal,
    SizeVertical,
    SizeDiagonalDown,  // top-left to bottom-right
    SizeDiagonalUp,    // bottom-left to top-right
    SplitHorizontal,
    SplitVertical,
    Custom,
  };

  explicit Cursor(Shape shape) : mShape(shape) {}
  // A cursor drawn from a picture with its hot spot in picture coordinates.
  Cursor(PicturePtr picture, Point hotSpot)
      : mShape(Shape::Custom), mPicture(std::move(picture)), mHotSpot(hotSpot) {}

  // One shared instance per standard shape, so widgets can compare cursors by identity.
  static CursorPtr Standard(Shape shape);
  static CursorPtr Arrow() { return Standard(Shape::Arrow); }
  static CursorPtr PointingHand() { return Standard(Shape::PointingHand); }
  static CursorPtr IBeam() { return Standard(Shape::IBeam); }
  static CursorPtr Wait() { return Standard(Shape::Wait); }
  static CursorPtr OpenHand() { return Standard(Shape::OpenHand); }
  static CursorPtr ClosedHand() { return Standard(Shape::ClosedHand); }

  Shape GetShape() const { return mShape; }
  const PicturePtr& GetPicture() const { return mPicture; }
  Point HotSpot() const { return mHotSpot; }

 private:
  Shape mShape;         // the standard shape, or Custom
  PicturePtr mPicture;  // the picture of a custom cursor
  Point mHotSpot;       // the active point of a custom cursor
};

}  // namespace plat
