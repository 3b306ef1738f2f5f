#pragma once
// A label that acts as a link: it shows the pointing-hand cursor and raises Action as soon
// as the mouse goes down anywhere on it (not on the release), then keeps the mouse until
// the button is released. Owners bind OnAction. Main thread only.

#include <memory>
#include <string>

#include "toolkit/FlatUILabel.h"

class LinkText : public FlatUILabel {
 public:
  // ---- construction
  LinkText(const std::string& text, double size, const std::string& font);

  // ---- events that owners bind
  Event<void()> OnAction;

 protected:
  bool HandleMouseDown(int x, int y) override;
};

using LinkTextPtr = std::shared_ptr<LinkText>;
