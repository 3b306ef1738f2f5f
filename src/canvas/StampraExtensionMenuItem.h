#pragma once
// The drop-down row that edits the side on which a look extends the canvas (a popup of
// "Bottom", "Top", "Left", "Right") and the size of that band (0 to 0.2 of the shorter side
// of the work area; slider and field 0 to 100).
//
// The owner sets Width, binds the events, adds the row to its panel (which builds the
// widgets), then calls SetSize and SetDirection, which raise nothing. Each change the user
// makes raises one event: a pick in the popup OnDirectionChanged with the side, a slider
// step or committed field OnSizeChanged. Typed numbers are held to 0..100. Main thread only.

#include <memory>
#include <string>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"
#include "pages/StampraLook.h"
#include "toolkit/FlatUIPopupMenu.h"

class StampraExtensionMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kExtensionText = "Extension";
  static constexpr const char* kTopText = "Top";
  static constexpr const char* kBottomText = "Bottom";
  static constexpr const char* kLeftText = "Left";
  static constexpr const char* kRightText = "Right";
  static constexpr const char* kToolTip = "The size and direction to expand the canvas.";

  // ---- construction
  StampraExtensionMenuItem() = default;

  // ---- what the row shows
  // Selects the popup row of the side; a value outside the four sides changes nothing.
  virtual void SetDirection(StampraLook::Extension side);
  virtual void SetSize(double value);

  // ---- events that owners bind
  Event<void(StampraLook::Extension side)> OnDirectionChanged;
  Event<void(double value)> OnSizeChanged;

 protected:
  void HandleOpen() override;

 private:
  void PopupChange(const std::string& text);
  void FieldValueChanged(const std::string& text);
  void SliderValueChanged(int position);

  std::shared_ptr<FlatUITextField> Field;  // the size, 0..100
  FlatUIPopupMenuPtr PopupMenu;            // the four sides
  FlatUISliderPtr Slider;                  // the size, 0..100
  FieldEcho mFieldEcho;                    // what the row last wrote into Field
};

using StampraExtensionMenuItemPtr = std::shared_ptr<StampraExtensionMenuItem>;
