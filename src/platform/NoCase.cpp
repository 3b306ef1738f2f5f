/*
 * Compares names byte by byte and texts a person reads through QString. Within each family,
 * equality and ordering rest on the same comparison.
 */
#include "platform/NoCase.h"

#include <strings.h>

#include <QString>
#include <algorithm>

namespace plat {

namespace {

int CompareTextNoCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  // A string_view need not end in NUL, so the shorter length bounds the read.
  const int common = strncasecmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (common != 0 || a.size() == b.size()) return common;
  // With a common prefix the shorter name comes first: "Cut" against "cutter" matches over 3
  // characters and gives -1.
  return a.size() < b.size() ? -1 : 1;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return CompareNoCase(a, b) < 0;
}

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    // Bytes above 127 pass unchanged, which keeps UTF-8 sequences whole.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
  });
  return text;
}

bool SameTextNoCase(const std::string& a, const std::string& b) {
  return CompareTextNoCase(a, b) == 0;
}

bool TextNoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return CompareTextNoCase(a, b) < 0;
}

}  // namespace plat
