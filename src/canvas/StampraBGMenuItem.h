#pragma once
// The drop-down row that edits a look's background colour and its border, the margin of
// background colour that the look gives every zone of its page (0 to 0.1; slider and field
// 0 to 100). The swatch shows the colour without its transparency.
//
// The owner sets Width, binds the events, adds the row to its panel (which builds the
// widgets), then calls SetColor and SetSpacing, which raise nothing. Each change the user
// makes raises one event: a confirmed colour OnColorChanged with the colour as chosen, a
// slider step or committed field OnSpacingChanged. Typed numbers are held to 0..100.
// Main thread only.

#include <memory>
#include <string>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"

class StampraBGMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kBackgroundText = "Background";
  static constexpr const char* kBorderText = "Border";
  static constexpr const char* kToolTip =
      "The color and size of the look's background and outer border.";

  // ---- construction
  StampraBGMenuItem() = default;

  // ---- what the row shows
  virtual void SetColor(plat::Color color);
  virtual void SetSpacing(double value);

  // ---- events that owners bind
  Event<void(plat::Color color)> OnColorChanged;
  Event<void(double value)> OnSpacingChanged;

 protected:
  void HandleOpen() override;

 private:
  void ColorValueChanged(plat::Color color);
  void FieldValueChanged(const std::string& text);
  void SliderValueChanged(int position);

  FlatUIColorPickerPtr ColorPicker;        // the colour swatch
  plat::Color RGBColor{0x000000u};         // the colour last set or chosen
  std::shared_ptr<FlatUITextField> Field;  // the border, 0..100
  FlatUISliderPtr Slider;                  // the border, 0..100
  FieldEcho mFieldEcho;                    // what the row last wrote into Field
};

using StampraBGMenuItemPtr = std::shared_ptr<StampraBGMenuItem>;
