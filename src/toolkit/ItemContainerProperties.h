#pragma once
// The style an owner hands to a list box for its rows. The list box keeps a reference and
// copies the values onto every list item it builds, so a change shows at the next rebuild.

#include <memory>

#include "platform/Color.h"

struct ItemContainerProperties {
  plat::Color BorderColor{0x000000u};     // carried onto each item; not drawn
  int BorderThickness = 0;                // carried onto each item; not drawn
  int Margin = 0;                         // space around each item
  int Padding = 0;                        // space between an item's edge and its content
  plat::Color SelectionColor{0x000000u};  // the item's background at its first paint
};

using ItemContainerPropertiesPtr = std::shared_ptr<ItemContainerProperties>;
