#pragma once
// The toolkit's slider: a white ball dragged along a thin white track sets a whole number
// from Minimum (left or top end) to Maximum. It is horizontal while wider than tall
// (a square slider is vertical). Only a press on the ball is taken; there is no paging
// and no keyboard handling. Two optional caps keep a dragged value inside a narrower band
// and show the forbidden ends of the track in grey.
//
// ValueChanged reports only changes made by dragging, once per drag step. Assigning Value
// clamps it and repaints, without the event; Minimum, Maximum and the caps are plain fields.
//
// A slider whose range is empty (Maximum = Minimum) shows its ball at the leading end; one
// whose track has no length (a square) does not change its value when dragged, as no
// position along the track can be told apart. Main thread only.

#include <memory>
#include <vector>

#include "toolkit/FlatUIObject.h"

class FlatUISlider : public FlatUIObject {
 public:
  static constexpr int kNoCap = -1;

  // ---- construction
  FlatUISlider() = default;

  // ---- value
  int Minimum = 0;        // value at the leading end
  int Maximum = 100;      // value at the trailing end
  int LowerCap = kNoCap;  // smallest value a drag may set
  int UpperCap = kNoCap;  // largest value a drag may set
  int Value() const { return mValue; }
  // Clamped to [Minimum, Maximum] (Minimum when they cross); repaints when it changes.
  void SetValue(int value);

  // ---- geometry along the track, in pixels
  bool Horizontal() const { return Height() < Width(); }
  int BallDiameter() const { return Horizontal() ? Height() : Width(); }
  int TrackLength() const { return (Horizontal() ? Width() : Height()) - BallDiameter(); }
  // Offset of the ball's leading edge from the widget's leading edge.
  int SliderPosition() const;

  // ---- events that owners bind
  Event<void(int value)> OnValueChanged;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // Where the ball's centre lies when Value is the given value (the caps' grey ends).
  int CapPosition(int value, int radius) const;

  int mValue = 0;                // the value
  int GrabbedPointOnSlider = 0;  // from the ball's leading edge to where the press caught it
};

using FlatUISliderPtr = std::shared_ptr<FlatUISlider>;
