#pragma once
// The desktop clipboard: text (UTF-8) and pictures. Main thread only.

#include <string>

#include "platform/Picture.h"

namespace plat {

class Clipboard {
 public:
  static bool HasText();
  // Empty when the clipboard holds no text.
  static std::string Text();
  static void SetText(const std::string& text);
  static bool HasPicture();
  // Null when the clipboard holds no picture.
  static PicturePtr GetPicture();
  static void SetPicture(const PicturePtr& picture);
};

}  // namespace plat
