#pragma once
// The text of a one-line widget. Whatever is assigned (a pasted clipboard, an owner's value)
// is flattened on the way in: each CR, LF, CR LF or LF CR becomes one space, and a line end
// at the very end is dropped, so a pasted password keeps no trailing newline and the text
// never draws on two lines. It reads as a const std::string& everywhere else.

#include <ostream>
#include <string>

class SingleLineText {
 public:
  SingleLineText() = default;
  explicit SingleLineText(const std::string& text) : mText(Flatten(text)) {}

  SingleLineText& operator=(const std::string& text) {
    mText = Flatten(text);
    return *this;
  }
  SingleLineText& operator=(const char* text) { return *this = std::string(text); }

  operator const std::string&() const { return mText; }
  const std::string& str() const { return mText; }
  bool empty() const { return mText.empty(); }
  size_t size() const { return mText.size(); }

  friend bool operator==(const SingleLineText& a, const SingleLineText& b) = default;
  friend bool operator==(const SingleLineText& a, const std::string& b) { return a.mText == b; }
  friend bool operator==(const SingleLineText& a, const char* b) { return a.mText == b; }
  friend std::ostream& operator<<(std::ostream& os, const SingleLineText& t) {
    return os << t.mText;
  }

  // The rule above, for any text that must show on one line.
  static std::string Flatten(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != '\r' && c != '\n') {
        out += c;
        continue;
      }
      // A CR LF or LF CR pair is one line end.
      const char partner = c == '\r' ? '\n' : '\r';
      if (i + 1 < text.size() && text[i + 1] == partner) ++i;
      if (i + 1 < text.size()) out += ' ';
    }
    return out;
  }

 private:
  std::string mText;  // never holds a CR or LF
};
