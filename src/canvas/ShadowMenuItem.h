#pragma once
// The drop-down row that edits the drop shadow of a zone's images: a colour swatch, a
// direction dial and three lines of label, slider and field for opacity (0 to 1), distance
// (0 to 0.1 of the shorter side of the work area) and blur (0 to 0.05 of it). Every field
// shows its value on the slider's 0 to 100 scale.
//
// The owner sets Width, binds the events, adds the row to its panel (which builds the
// widgets), then calls the setters, which raise nothing. Each change the user makes raises
// one event: a slider step or a committed field its line's event, a confirmed colour
// dialog OnColorChanged, a drag step on the dial OnDirectionChanged with the angle in
// radians (0 right, growing clockwise on screen). A typed value is held to its line's
// range before it is reported, so no typed blur can ask the zone for a huge shadow.
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"
#include "toolkit/FlatUIDirectionSpinner.h"

class ShadowMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kDropShadowText = "Drop Shadow";
  static constexpr const char* kOpacityText = "Opacity";
  static constexpr const char* kDistanceText = "Distance";
  static constexpr const char* kBlurText = "Blur";
  static constexpr const char* kColorText = "Color";
  static constexpr const char* kDirectionText = "Direction";
  static constexpr const char* kToolTip = "Add and customize drop shadow for images.";

  // ---- construction
  ShadowMenuItem() = default;

  // ---- what the row shows
  virtual void SetBlur(double blur);
  virtual void SetColor(plat::Color color);
  virtual void SetDirection(double radians);
  virtual void SetDistance(double distance);
  virtual void SetOpacity(double opacity);

  // ---- events that owners bind
  Event<void(double blur)> OnBlurChanged;
  Event<void(plat::Color color)> OnColorChanged;
  Event<void(double radians)> OnDirectionChanged;
  Event<void(double distance)> OnDistanceChanged;
  Event<void(double opacity)> OnOpacityChanged;

 protected:
  void HandleOpen() override;

 private:
  // The three value lines, top to bottom.
  enum class Line { Opacity = 0, Distance = 1, Blur = 2 };
  struct LineWidgets {
    FlatUISliderPtr Slider;                  // positions 0..100
    std::shared_ptr<FlatUITextField> Field;  // the value on the same scale
    FieldEcho Echo;                          // what the row last wrote into Field
  };

  void BuildLine(Line line, const char* caption);
  void SetLineValue(Line line, double value);
  void LineSliderChanged(Line line, int position);
  void LineFieldChanged(Line line, const std::string& text);
  void RaiseLine(Line line, double value);
  void ColorValueChanged(plat::Color color);
  void DirectionChanged(const std::shared_ptr<Math::Vector2D>& direction);

  FlatUIColorPickerPtr ColorPicker;            // the shadow colour
  FlatUIDirectionSpinnerPtr DirectionSpinner;  // the direction of the offset
  std::array<LineWidgets, 3> mLines;           // opacity, distance and blur widgets
};

using ShadowMenuItemPtr = std::shared_ptr<ShadowMenuItem>;
