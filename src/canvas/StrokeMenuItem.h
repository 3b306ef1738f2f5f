#pragma once
// The drop-down row that edits the keyline drawn around each image of a zone: its colour in
// a swatch and its weight with a slider and a field. The weight is a fraction of the
// shorter side of the work area, 0 to 0.1 on the slider; the field shows it x 1000.
//
// The owner sets Width, binds the events, adds the row to its panel (which builds the
// widgets), then calls SetWeight and SetColor, which raise nothing. Each change the user
// makes raises one event: a slider step or a committed field OnWeightChanged, a confirmed
// colour dialog OnColorChanged. A typed weight is held to 0..0.1 before it is reported.
// Main thread only.

#include <memory>
#include <string>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"

class StrokeMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kStrokeText = "Stroke";
  static constexpr const char* kToolTip = "Change stroke around images.";

  // ---- construction
  StrokeMenuItem() = default;

  // ---- what the row shows
  virtual void SetColor(plat::Color color);
  virtual void SetWeight(double weight);

  // ---- events that owners bind
  Event<void(plat::Color color)> OnColorChanged;
  Event<void(double weight)> OnWeightChanged;

 protected:
  void HandleOpen() override;

 private:
  void ColorValueChanged(plat::Color color);
  void FieldValueChanged(const std::string& text);
  void SliderValueChanged(int position);

  FlatUIColorPickerPtr ColorPicker;            // the keyline colour
  FlatUISliderPtr Slider;                      // the weight, 0..100
  std::shared_ptr<FlatUITextField> TextField;  // the weight x 1000
  FieldEcho mFieldEcho;                        // what the row last wrote into TextField
};

using StrokeMenuItemPtr = std::shared_ptr<StrokeMenuItem>;
