#pragma once
// The flat theme variant of the push button used by popup panels: a filled rectangle with
// a frame in the navigation colours, a white caption and a teal fill under the pointer.
// It behaves exactly as FlatUIPushButton; only the box is drawn differently.

#include <memory>
#include <string>

#include "toolkit/FlatUIPushButton.h"

class KorvoPushButton : public FlatUIPushButton {
 public:
  // ---- construction
  static std::shared_ptr<KorvoPushButton> Create(const std::string& text);
  explicit KorvoPushButton(ConstructKey key) : FlatUIPushButton(key) {}

  // ---- look
  plat::Color BackgroundColor;  // fill at rest; frame while hovered or pressed
  plat::Color HoverColor;       // base of the pressed fill
  plat::Color StrokeColor;      // frame at rest
  int StrokeWidth = 2;          // frame thickness; 0 draws no frame

  // Pressed wins over hovered; the enabled state plays no part.
  void DrawBevelBox(plat::Graphics& g, bool pressed, bool hover) override;

 protected:
  void Constructor(const std::string& text) override;
};

using KorvoPushButtonPtr = std::shared_ptr<KorvoPushButton>;
