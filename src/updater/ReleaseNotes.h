#pragma once
// The release notes of an offer, reduced from the HTML page the feed names to the plain text
// the update window shows. One pass over the page, whatever its markup: a page of deeply
// nested blocks costs what a flat page of its size does, and a tag left open or a stray "<"
// simply ends as text. Paragraphs and the like become line breaks, list items get a bullet,
// the common named entities and every numeric one are decoded, scripts, styles and the
// page's title are left out, and runs of white space shrink to one blank.

#include <cstddef>
#include <string>
#include <string_view>

class ReleaseNotes {
 public:
  // The most text the notes view is given, in bytes: far more than any release's notes,
  // little enough for the view to lay out at once. Longer notes are cut at a character.
  static constexpr size_t kMaxTextBytes = 64 * 1024;

  // The text of the page, at most kMaxTextBytes, valid UTF-8 when the page is.
  static std::string PlainText(std::string_view html);
};
