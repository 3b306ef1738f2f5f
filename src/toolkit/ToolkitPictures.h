#pragma once
// The built-in pictures that the toolkit's own widgets draw: the popup menu's arrows mark
// and check mark, and the header band of the popup panels. They belong to the
// application's picture resources, which a higher layer loads; it installs a provider here
// at start-up. Without a provider (or when a picture cannot be loaded) the widgets draw
// nothing in its place.

#include <functional>
#include <string>

#include "platform/Picture.h"

class ToolkitPictures {
 public:
  // Gives the shared picture of a resource name ("UpDownArrowsIcon", "MiniCheckIcon",
  // "PopupHeader"), or null.
  using Provider = std::function<plat::PicturePtr(const std::string& name)>;

  static void SetProvider(Provider provider);

  static plat::PicturePtr UpDownArrowsIcon() { return Get("UpDownArrowsIcon"); }
  static plat::PicturePtr MiniCheckIcon() { return Get("MiniCheckIcon"); }
  static plat::PicturePtr PopupHeader() { return Get("PopupHeader"); }

 private:
  static plat::PicturePtr Get(const std::string& name);
};
