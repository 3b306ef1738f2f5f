#pragma once
// The toolkit's scroll bar: one rounded thumb as thick as the bar, no arrows, no drawn
// track. Its range runs from 0 to Maximum; PageSize, the visible part in the same units,
// sets the thumb's length and the paging step. Dragging the thumb sets the value; a press
// before or after the thumb pages once. It is horizontal while wider than tall (a square
// bar is vertical) and does not take the wheel: owners that scroll with it assign Value.
//
// The thumb is never shorter than kMinSliderLength (or the bar, if that is shorter), so it
// can be caught however long the content.
//
// ValueChanged reports every change of Value, from the user or the owner. A bar with
// Maximum 0 draws nothing and keeps its value at 0; a thumb as long as the bar cannot be
// dragged. Main thread only.

#include <memory>
#include <vector>

#include "toolkit/FlatUIObject.h"
#include "toolkit/UIConstants.h"

class FlatUIScrollbar : public FlatUIObject {
 public:
  static constexpr int kMinSliderLength = 16;  // the shortest thumb, in pixels

  // ---- construction
  FlatUIScrollbar() = default;

  // ---- range and value
  int Maximum() const { return mMaximum; }
  // At least 0; a value above the new maximum comes down to it (and is reported).
  void SetMaximum(int maximum);
  int Value() const { return mValue; }
  // Clamped to [0, Maximum]; repaints and raises ValueChanged when it changes.
  void SetValue(int value);

  // ---- the wheel
  // The host reports the wheel in lines, the desktop's lines per notch (three by default);
  // a pixel-scrolled view moves kWheelLine pixels a line, so a notch moves 18 px.
  static constexpr int kWheelLine = 6;
  // How far lines of the wheel move a view whose line is lineSize units.
  static int WheelDistance(int lines, int lineSize = kWheelLine);
  // Moves Value by lines of the wheel (clamped as SetValue clamps).
  void ScrollByWheel(int lines, int lineSize = kWheelLine);

  int PageSize = 10;                        // visible part, in value units
  plat::Color ScrollBarColor{0x80000000u};  // colour of the thumb

  // ---- geometry, in pixels along the bar
  UIConstants::Orientation Orientation() const {
    return Height() < Width() ? UIConstants::Orientation::Horizontal
                              : UIConstants::Orientation::Vertical;
  }
  int BarLength() const;
  int SliderLength() const;
  // Offset of the thumb's leading edge.
  int SliderPosition() const;

  // ---- events that owners bind
  Event<void(int value)> OnValueChanged;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  bool Horizontal() const { return Orientation() == UIConstants::Orientation::Horizontal; }

  int mMaximum = 100;         // the largest value
  int mValue = 0;             // the value, 0 to mMaximum
  bool AllowDrag = false;     // a press caught the thumb and the button is still down
  int DragPointOnSlider = 0;  // from the thumb's leading edge to where the press caught it
};

using FlatUIScrollbarPtr = std::shared_ptr<FlatUIScrollbar>;
