#pragma once
// Text fields keep UTF-8 texts for their owners but count carets, selections and limits in
// characters (code points), so these conversions sit at every edit.

#include <QString>
#include <string>

namespace TextChars {

inline std::u32string ToChars(const std::string& utf8) {
  return QString::fromStdString(utf8).toStdU32String();
}

inline std::string ToUtf8(const std::u32string& chars) {
  return QString::fromStdU32String(chars).toStdString();
}

// The code of the first character of a key text; 0 for an empty text.
inline char32_t FirstChar(const std::string& key) {
  if (key.empty()) return 0;
  const std::u32string chars = ToChars(key);
  return chars.empty() ? 0 : chars.front();
}

// Letters of the shortcut forms match in either case.
inline bool IsLetter(const std::string& key, char lower) {
  return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}

// Control characters and Delete: keys that carry no printable text.
inline bool IsControl(char32_t code) { return code < 32 || code == 127; }

}  // namespace TextChars
