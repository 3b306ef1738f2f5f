#pragma once
// The rectangular selection frame that every item control shares. It lies over one item of
// the design canvas, Offset pixels larger than the item's rectangle on every side, draws the
// border through its four corner points and a round handle on each, and turns a press on a
// handle into a corner resize and a press on a border band into a move. It never edits the
// page model: it reports each drag step to the kind through CornerDragged or SideDragged
// (plain pixels in the parent's coordinates), and the kind writes the model and lays the
// control over the changed item again (ResyncPosition, ResetPosition).
//
// Hit rules, with r = CircleRadius: a point is near a corner in x (y) when it lies within r
// pixels of it in that axis, bounds included; on the corner's handle when near in both, on
// one of its bands when near in one only. Corners are tried in the order P1 (top left), P2
// (top right), P3 (bottom right), P4 (bottom left); a press on a band reports the side of
// the last corner whose band matched, which no kind relies on (every side drag moves the
// whole item).
//
// Opening the control (adding it to the canvas) makes the bar (Menu), lets the kind fill it
// (AddMenuItems, RefreshButtons), attaches and places it. A release ends the gesture: the
// next snapshot with the same undo key is a new undo step. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "canvas/CanvasSelectionControl.h"
#include "foundation/Vector2D.h"

class CanvasBoxControl : public CanvasSelectionControl {
 public:
  using Corner = std::shared_ptr<Math::Vector2D>;

  // ---- construction
  // No geometry and no corner points until the first ResetPosition.
  CanvasBoxControl() = default;
  // A control around the rectangle with the default radius, its corners set at once.
  CanvasBoxControl(int left, int top, int width, int height);

  // ---- settings
  bool DisableBorder = false;  // nothing drawn but the kind's paint, no press taken
  int ExtraSpacing = 0;        // gap between the item's rectangle and the border
  bool LockWHRatio = false;    // corner drags always keep the width-to-height ratio
  // CircleRadius + ExtraSpacing: how far the control reaches past its item on each side.
  int Offset() const { return CircleRadius + ExtraSpacing; }

  // ---- the corners, in the control's coordinates; made once, then only moved
  Corner P1, P2, P3, P4;

  // ---- the gesture under way
  Corner DragCorner;                        // the pressed corner (one of P1..P4), or null
  std::optional<Math::Vector2D> DragPoint;  // the press position, while a press is held
  std::string DragSide;                     // "Left", "Right", "Top", "Bottom", or empty
  int OriginalLeft = 0;                     // the item's rectangle when a corner drag began
  int OriginalTop = 0;
  int OriginalWidth = 0;
  int OriginalHeight = 0;

  // ---- placement
  // Lays the control over an item whose rectangle (parent coordinates) is given: writes
  // its own geometry directly, repaints the old and new areas, places the bar and moves
  // the corners.
  void ResetPosition(int left, int top, int width, int height);

 protected:
  // ---- hooks for the kinds, in the order a gesture raises them
  // The kind's buttons, added to the new bar; then their captions and states.
  virtual void AddMenuItems() {}
  virtual void RefreshButtons() {}
  // The control is attached, its bar made and placed.
  virtual void BoxOpened() {}
  // One corner-drag step: the item's new rectangle in the parent's coordinates.
  virtual void CornerDragged(int /*left*/, int /*top*/, int /*width*/, int /*height*/) {}
  // One side-drag step: the pointer's movement since the press. The kind may shorten it
  // in place.
  virtual void SideDragged(const std::string& /*side*/, Math::Vector2D& /*delta*/) {}
  // Raised once per corner whose band or handle holds the double-clicked point.
  virtual void FrameDoubleClicked() {}
  // The release that ends a press the control took; the drag state is still set.
  virtual void BoxMouseUp(int /*x*/, int /*y*/) {}
  // Drawn over the frame, also while the border is disabled.
  virtual void BoxPaint(plat::Graphics& /*g*/, const std::vector<plat::Rect>& /*areas*/) {}

  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void HandleDoubleClick(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  bool TakesPresses() const { return ShowResizeHandles && !DisableBorder; }
  bool NearInX(const Math::Vector2D& corner, double x) const;
  bool NearInY(const Math::Vector2D& corner, double y) const;
  // One step of a corner resize, from the pressed corner and the pointer's offset from it.
  void ResizeStep(const Corner& corner, const Math::Vector2D& delta);
};
using CanvasBoxControlPtr = std::shared_ptr<CanvasBoxControl>;
