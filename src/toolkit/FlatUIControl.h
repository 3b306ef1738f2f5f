#pragma once
// The base of the widgets that take part in list layout: a widget with a border, a margin,
// a padding and an alignment. Only the list layout reads the margin, padding and horizontal
// alignment; border and vertical alignment are carried for owners.

#include "toolkit/FlatUIObject.h"
#include "toolkit/UIConstants.h"

class FlatUIControl : public FlatUIObject {
 public:
  FlatUIControl() = default;

  plat::Color BorderColor{0x000000u};  // carried; no drawing reads it
  int BorderThickness = 0;             // carried; no drawing reads it
  // Placement across a vertical list: Stretch widens the control to the row.
  UIConstants::HorizontalAlignment HorizontalAlignment = UIConstants::HorizontalAlignment::Stretch;
  int Margin = 0;   // space reserved around the control, outside it
  int Padding = 0;  // space between the control's edge and what it holds
  UIConstants::VerticalAlignment VerticalAlignment = UIConstants::VerticalAlignment::Stretch;
};

using FlatUIControlPtr = std::shared_ptr<FlatUIControl>;
