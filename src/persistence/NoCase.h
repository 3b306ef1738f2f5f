#pragma once
// Text comparison of the mapping: attribute, type, table, column and page-type names all
// match without regard to the case of ASCII letters.

#include <strings.h>

#include <string>
#include <string_view>

inline bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Orders names alphabetically without regard to case (property lists, lookup maps).
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
