#pragma once
// A colour as the application stores and compares it: &hTTRRGGBB, where TT is the
// transparency (0 opaque, 255 invisible), the inverse of an alpha channel.
// &hFF000000 is the colour that is "not painted".

#include <cstdint>
#include <string>

class QColor;

namespace plat {

class Color {
 public:
  constexpr Color() = default;
  constexpr explicit Color(uint32_t value) : mValue(value) {}
  static constexpr Color RGB(int r, int g, int b, int transparency = 0) {
    return Color((uint32_t(transparency & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) |
                 (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF));
  }
  static constexpr Color NotPainted() { return Color(0xFF000000u); }

  constexpr uint32_t Value() const { return mValue; }
  constexpr int Red() const { return int((mValue >> 16) & 0xFF); }
  constexpr int Green() const { return int((mValue >> 8) & 0xFF); }
  constexpr int Blue() const { return int(mValue & 0xFF); }
  constexpr int Transparency() const { return int((mValue >> 24) & 0xFF); }
  constexpr int Alpha() const { return 255 - Transparency(); }
  constexpr bool IsNotPainted() const { return mValue == 0xFF000000u; }
  constexpr Color WithTransparency(int t) const { return RGB(Red(), Green(), Blue(), t); }

  constexpr bool operator==(const Color&) const = default;

  // "&hTTRRGGBB" in upper-case hexadecimal, the stored text form.
  std::string ToText() const;
  // Parses "&hTTRRGGBB", "&hRRGGBB", "#RRGGBB" or a decimal number; false when it is none of them.
  static bool FromText(const std::string& text, Color& out);

  QColor ToQColor() const;
  static Color FromQColor(const QColor& c);

 private:
  uint32_t mValue = 0;  // &hTTRRGGBB
};

}  // namespace plat
