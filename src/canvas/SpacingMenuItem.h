#pragma once
// The drop-down row that shows a zone's image spacing and lets the user change it with a
// slider or by typing. The spacing is a fraction of the shorter side of the work area, 0 to
// 0.1; slider and field show it in thousandths of that side (0 to 100).
//
// The owner sets Width, binds OnValueChanged and adds the row to its panel, which builds the
// widgets; only then may it call SetValue. SetValue raises nothing; each change the user
// makes raises OnValueChanged once, in thousandths (the owner divides by 1000). A typed
// number is held to 0..100 before it is reported. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"

class SpacingMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kSpacingText = "Spacing";
  static constexpr const char* kToolTip = "Change image spacing.";

  // ---- construction
  SpacingMenuItem() = default;

  // ---- value
  // Shows a spacing given as a fraction of the shorter side (0.05 is 5 %).
  virtual void SetValue(double value);

  // ---- events that owners bind
  Event<void(double thousandths)> OnValueChanged;

 protected:
  void HandleOpen() override;

 private:
  void SliderValueChanged(int position);
  void FieldValueChanged(const std::string& text);

  FlatUISliderPtr Slider;                      // the spacing as a knob, 0..100
  std::shared_ptr<FlatUITextField> TextField;  // the spacing in thousandths
  FieldEcho mFieldEcho;                        // what the row last wrote into TextField
};

using SpacingMenuItemPtr = std::shared_ptr<SpacingMenuItem>;
