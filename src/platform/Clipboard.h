#pragma once
// The desktop clipboard: text (UTF-8) and pictures. Main thread only.

#include <cstddef>
#include <string>

#include "platform/Picture.h"

namespace plat {

class Clipboard {
 public:
  static bool HasText();
  // Empty when the clipboard holds no text.
  static std::string Text();
  // The start of the clipboard's text, at most maxChars characters (code points), and
  // whether it held more: what a field that holds a bounded text takes, without copying
  // and converting a text of any size the clipboard may hold.
  struct TextStart {
    std::string Text;
    bool Cut = false;
  };
  static TextStart TextPrefix(std::size_t maxChars);
  static void SetText(const std::string& text);
  static bool HasPicture();
  // Null when the clipboard holds no picture.
  static PicturePtr GetPicture();
  static void SetPicture(const PicturePtr& picture);
};

}  // namespace plat
