#include "updater/ReleaseNotes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/NoCase.h"

namespace {

constexpr std::string_view kBullet = "\u2022 ";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view each) { return plat::SameNoCase(name, each); });
}

// Elements whose content is no text for the reader.
bool isSkipped(std::string_view name) { return isAnyOf(name, {"script", "style", "title"}); }

// Elements that stand on lines of their own, with a blank line around them.
bool isBlock(std::string_view name) {
  return isAnyOf(name,
                 {"p",      "div",    "h1", "h2",      "h3",         "h4",   "h5",      "h6",
                  "ul",     "ol",     "dl", "table",   "blockquote", "pre",  "section", "article",
                  "header", "footer", "hr", "address", "figure",     "main", "nav",     "aside"});
}

// Elements that start a new line of their own.
bool isLine(std::string_view name) { return isAnyOf(name, {"br", "li", "tr", "dt", "dd"}); }

void appendUtf8(std::string& out, uint32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The text being built: blanks and line breaks are held back until text follows them, so
// markup with nothing inside adds nothing, however much of it there is.
class Writer {
 public:
  bool Full() const { return mFull; }

  void Space() { mSpace = true; }
  void Breaks(int lines) { mBreaks = std::max(mBreaks, lines); }
  void Bullet() {
    Breaks(1);
    mBullet = true;
  }

  void Text(std::string_view text) {
    if (text.empty() || mFull) return;
    std::string pending;
    if (!mOut.empty()) {
      if (mBreaks > 0)
        pending.assign(static_cast<size_t>(mBreaks), '\n');
      else if (mSpace)
        pending = " ";
    }
    if (mBullet) pending += kBullet;
    mBreaks = 0;
    mSpace = false;
    mBullet = false;
    append(pending);
    append(text);
  }

  std::string Take() { return std::move(mOut); }

 private:
  void append(std::string_view text) {
    if (mFull) return;
    const size_t room = ReleaseNotes::kMaxTextBytes - mOut.size();
    if (text.size() <= room) {
      mOut += text;
      return;
    }
    // Cut before a character's continuation bytes, never inside a character.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    mOut += text.substr(0, cut);
    mFull = true;
  }

  std::string mOut;      // the text so far
  int mBreaks = 0;       // line breaks owed before the next text
  bool mSpace = false;   // a blank owed before the next text
  bool mBullet = false;  // a list item's bullet owed before the next text
  bool mFull = false;    // the cap was reached
};

struct Entity {
  std::string_view name;
  uint32_t code;
};

constexpr std::array<Entity, 12> kEntities{{{"amp", '&'},
                                            {"lt", '<'},
                                            {"gt", '>'},
                                            {"quot", '"'},
                                            {"apos", '\''},
                                            {"nbsp", ' '},
                                            {"ndash", 0x2013},
                                            {"mdash", 0x2014},
                                            {"hellip", 0x2026},
                                            {"bull", 0x2022},
                                            {"copy", 0x00A9},
                                            {"rsquo", 0x2019}}};

// The character of the entity at html[at] ('&'), and where the text after it starts; an
// unknown or unfinished entity is the "&" itself.
std::pair<std::string, size_t> entity(std::string_view html, size_t at) {
  constexpr size_t kLongest = 12;  // "&#x10FFFF;" and the longest name fit
  // Looked for within the longest entity only, so a page of "&" without ";" stays linear.
  const size_t semicolon = html.substr(at + 1, kLongest).find(';');
  if (semicolon == std::string_view::npos) return {"&", at + 1};
  const size_t end = at + 1 + semicolon;
  const std::string_view body = html.substr(at + 1, end - at - 1);
  std::string out;
  if (body.size() > 1 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return {"&", at + 1};
    uint32_t code = 0;
    for (const char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return {"&", at + 1};
      code = std::min<uint32_t>(code * (hex ? 16 : 10) + static_cast<uint32_t>(digit), 0x110000);
    }
    appendUtf8(out, code);
    return {out, end + 1};
  }
  for (const Entity& known : kEntities) {
    if (body == known.name) {
      appendUtf8(out, known.code);
      return {out, end + 1};
    }
  }
  return {"&", at + 1};
}

// Plain text between tags: entities decoded, white space shrunk to blanks.
void text(std::string_view html, Writer& writer) {
  size_t at = 0;
  while (at < html.size() && !writer.Full()) {
    if (isSpace(html[at])) {
      writer.Space();
      while (at < html.size() && isSpace(html[at])) ++at;
      continue;
    }
    if (html[at] == '&') {
      const auto [decoded, next] = entity(html, at);
      if (decoded == " ")
        writer.Space();
      else
        writer.Text(decoded);
      at = next;
      continue;
    }
    size_t end = at;
    while (end < html.size() && !isSpace(html[end]) && html[end] != '&') ++end;
    writer.Text(html.substr(at, end - at));
    at = end;
  }
}

// Where the content of a skipped element ends: just past its closing tag, or the end.
size_t pastClosing(std::string_view html, size_t from, std::string_view name) {
  for (size_t at = html.find("</", from); at != std::string_view::npos;
       at = html.find("</", at + 2)) {
    const std::string_view candidate = html.substr(at + 2, name.size());
    if (plat::SameNoCase(candidate, name)) {
      const size_t close = html.find('>', at);
      return close == std::string_view::npos ? html.size() : close + 1;
    }
  }
  return html.size();
}

}  // namespace

std::string ReleaseNotes::PlainText(std::string_view html) {
  Writer writer;
  size_t at = 0;
  while (at < html.size() && !writer.Full()) {
    const size_t open = html.find('<', at);
    text(html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at),
         writer);
    if (open == std::string_view::npos) break;
    // Comments, declarations and processing instructions say nothing to the reader.
    if (html.compare(open, 4, "<!--") == 0) {
      const size_t end = html.find("-->", open + 4);
      at = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    size_t nameStart = open + 1;
    const bool closing = nameStart < html.size() && html[nameStart] == '/';
    if (closing) ++nameStart;
    size_t nameEnd = nameStart;
    while (nameEnd < html.size() && isNameChar(html[nameEnd])) ++nameEnd;
    // A tag's name starts with a letter: "<3" and "a < b" are text.
    const bool markup = nameEnd > nameStart
                            ? isLetter(html[nameStart])
                            : nameStart < html.size() && !closing &&
                                  (html[nameStart] == '!' || html[nameStart] == '?');
    if (!markup) {  // a "<" that opens no tag is text
      writer.Text("<");
      at = open + 1;
      continue;
    }
    const size_t close = html.find('>', nameEnd);
    at = close == std::string_view::npos ? html.size() : close + 1;
    const std::string_view name = html.substr(nameStart, nameEnd - nameStart);
    if (!closing && isSkipped(name)) {
      at = pastClosing(html, at, name);
    } else if (isBlock(name)) {
      writer.Breaks(2);
    } else if (!closing && plat::SameNoCase(name, "li")) {
      writer.Bullet();
    } else if (isLine(name)) {
      writer.Breaks(1);
    } else if (plat::SameNoCase(name, "td") || plat::SameNoCase(name, "th")) {
      writer.Space();
    }
  }
  return writer.Take();
}
