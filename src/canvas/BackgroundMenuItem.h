#pragma once
// The drop-down row that edits a zone's background: its colour in a swatch, the colour's
// opacity (0 to 100, the inverse of the transparency byte) and the zone's horizontal and
// vertical outer buffers (0 to 0.1) with a slider and a field each.
//
// The owner sets Width, binds the events, adds the row to its panel (which builds the
// widgets), then calls SetColor, SetHSpacing and SetVSpacing, which raise nothing. Each
// change the user makes raises one event: the swatch or the opacity line OnColorChanged
// with the colour and its transparency byte, a buffer line its spacing event. Typed
// numbers are held to 0..100 before they are mapped. Main thread only.

#include <memory>
#include <string>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"

class BackgroundMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kBackgroundText = "Background";
  static constexpr const char* kOpacityText = "Opacity";
  static constexpr const char* kHorizontalText = "H. Buffer";
  static constexpr const char* kVerticalText = "V. Buffer";
  static constexpr const char* kToolTip = "The color and opacity of the drop zone's background.";

  // ---- construction
  BackgroundMenuItem() = default;

  // ---- what the row shows
  // The colour opaque in the swatch and its transparency on the opacity line.
  virtual void SetColor(plat::Color color);
  virtual void SetHSpacing(double value);
  virtual void SetVSpacing(double value);

  // The colour of the swatch with the opacity line's transparency byte.
  plat::Color RGBAColor() const { return RGBColor.WithTransparency(AlphaValue); }

  // ---- events that owners bind
  Event<void(plat::Color color)> OnColorChanged;
  Event<void(double value)> OnHSpacingChanged;
  Event<void(double value)> OnVSpacingChanged;

 protected:
  void HandleOpen() override;

 private:
  void ColorValueChanged(plat::Color color);
  void AFieldValueChanged(const std::string& text);
  void ASliderValueChanged(int position);
  void HFieldValueChanged(const std::string& text);
  void HSliderValueChanged(int position);
  void VFieldValueChanged(const std::string& text);
  void VSliderValueChanged(int position);
  // The transparency byte for an opacity of 0..100.
  void SetOpacity(double opacity);
  // A buffer line's field and slider, placed under the given caption.
  void BuildBufferLine(int top, const char* caption,
                       void (BackgroundMenuItem::*field)(const std::string&),
                       void (BackgroundMenuItem::*slider)(int),
                       std::shared_ptr<FlatUITextField>& fieldOut, FlatUISliderPtr& sliderOut);

  FlatUIColorPickerPtr ColorPicker;         // the colour, shown opaque
  plat::Color RGBColor{0x000000u};          // red, green and blue of the background
  int AlphaValue = 255;                     // its transparency byte, 0..255
  std::shared_ptr<FlatUITextField> AField;  // opacity, 0..100
  FlatUISliderPtr ASlider;                  // opacity, 0..100
  std::shared_ptr<FlatUITextField> HField;  // horizontal buffer, 0..100
  FlatUISliderPtr HSlider;                  // horizontal buffer, 0..100
  std::shared_ptr<FlatUITextField> VField;  // vertical buffer, 0..100
  FlatUISliderPtr VSlider;                  // vertical buffer, 0..100
  FieldEcho mAEcho;                         // what the row last wrote into AField
  FieldEcho mHEcho;                         // likewise HField
  FieldEcho mVEcho;                         // likewise VField
};

using BackgroundMenuItemPtr = std::shared_ptr<BackgroundMenuItem>;
