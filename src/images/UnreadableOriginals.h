#pragma once
// Notes the originals that a full-resolution drawing asked for and could not read (gone,
// or no longer a JPEG), so the export that drew them can fail the page instead of writing
// an empty frame as if it were the photograph. A scope is opened by the export around the
// drawing of one page, on the thread that draws; while it is open, Image::Picture notes
// every original it cannot read into it. Scopes nest: the innermost one hears. Without a
// scope nothing is noted.

#include <string>
#include <vector>

class UnreadableOriginals final {
 public:
  UnreadableOriginals();
  ~UnreadableOriginals();
  UnreadableOriginals(const UnreadableOriginals&) = delete;
  UnreadableOriginals& operator=(const UnreadableOriginals&) = delete;

  // The originals' file names, each once, in the order they were asked for.
  const std::vector<std::string>& Names() const { return mNames; }
  bool Empty() const { return mNames.empty(); }

  // Notes the original in the innermost open scope of this thread, if any.
  static void Note(const std::string& fileName);

 private:
  std::vector<std::string> mNames;     // noted originals
  UnreadableOriginals* mOuter = nullptr;  // the scope this one hides
};
