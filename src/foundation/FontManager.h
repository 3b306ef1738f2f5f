#pragma once
// Whether a font is installed, each answer remembered for the life of the application
// (a font installed or removed while it runs is not noticed), and the choice of a font
// with a fallback. Names compare without regard to case.

#include <functional>
#include <string>
#include <vector>

class FontManager {
 public:
  static bool FontAvailable(const std::string& name);
  // Scans the installed fonts; an empty name is never installed.
  static bool ValidateFont(const std::string& name);
  // The preferred name when installed, else the fallback when installed, else "System"
  // (the desktop's own font, which is not itself checked).
  static std::string FontWithFallback(const std::string& preferred, const std::string& fallback);

  // Tests: the installed fonts come from this list (null: the machine's own); forgets the cache.
  using FontSource = std::function<std::vector<std::string>()>;
  static void SetFontSource(FontSource source);
};
