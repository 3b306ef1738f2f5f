#pragma once
// Comparing text without regard to case, in the two senses the program needs.
//
// Names the program itself writes (mapping names, file extensions, units, font names) match
// without regard to the case of ASCII letters. Texts a person reads (menu entries, tool-tip
// and popup keys) match as the user-interface toolkit compares them, over all of Unicode.

#include <string>
#include <string_view>

namespace plat {

// Compares two names as strcmp does (<0, 0, >0), but for the case of ASCII letters.
int CompareNoCase(std::string_view a, std::string_view b);

// Whether two names are the same but for the case of ASCII letters.
bool SameNoCase(std::string_view a, std::string_view b);

// Orders names alphabetically without regard to the case of ASCII letters.
struct NoCaseLess {
  bool operator()(std::string_view a, std::string_view b) const;
};

// The name with its ASCII capitals made small.
std::string LowerAscii(std::string text);

// Whether two texts are the same but for case, over all of Unicode.
bool SameTextNoCase(const std::string& a, const std::string& b);

// Orders texts without regard to case, over all of Unicode.
struct TextNoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

}  // namespace plat
