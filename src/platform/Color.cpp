/*
 * Converts colours between the packed value, its text forms and QColor. Parsing sets the result
 * only after the whole text is accepted, so a failed call leaves the caller's colour unchanged.
 */
#include "platform/Color.h"

#include <QColor>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace plat {

std::string Color::ToText() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&h%08X", unsigned(mValue));
  return buf;
}

static bool parseHex(const std::string& digits, uint32_t& out) {
  // Eight hexadecimal digits fill 32 bits, so nothing is lost in the narrowing below.
  if (digits.empty() || digits.size() > 8) return false;
  for (char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  out = uint32_t(std::strtoul(digits.c_str(), nullptr, 16));
  return true;
}

bool Color::FromText(const std::string& text, Color& out) {
  uint32_t v = 0;
  if (text.size() > 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
    if (!parseHex(text.substr(2), v)) return false;
  } else if (text.size() > 1 && text[0] == '#') {
    if (!parseHex(text.substr(1), v)) return false;
  } else {
    if (text.empty()) return false;
    for (char c : text)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    // strtoull saturates on overflow, so this test also rejects numbers too long for 64 bits.
    if (n > 0xFFFFFFFFull) return false;
    v = uint32_t(n);
  }
  out = Color(v);
  return true;
}

QColor Color::ToQColor() const { return QColor(Red(), Green(), Blue(), Alpha()); }

Color Color::FromQColor(const QColor& c) {
  // An opaque QColor has alpha 255, which gives transparency 255 - 255 = 0.
  return RGB(c.red(), c.green(), c.blue(), 255 - c.alpha());
}

}  // namespace plat
