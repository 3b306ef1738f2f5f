#pragma once
// Reading the update feed: an RSS document whose items each describe one version. The walk
// goes rss > channel > item in document order and offers the first item whose version is
// newer than the running one (so a feed listed oldest first offers the oldest newer item).
// Elements match by their local name (any prefix is ignored) without case; the enclosure's
// attributes are read by their full name ("sparkle:version", "urlWin32" ...), also without
// case, and a missing one reads as empty text. An item without an enclosure is skipped.
//
// Only the Windows entries of an enclosure name the download; nothing else of the feed is
// read. Pure functions: no network, no window.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the update window is opened with.
struct UpdateOffer {
  std::string Version;          // the short version text when not empty, else the version
  std::string ReleaseNotesUrl;  // may be empty
  std::string DownloadUrl;      // "urlWin32"
  int64_t DownloadLength = 0;   // the digits at the start of "lengthWin32"; 0 without any
  std::string CheckSum;         // "MD5Win32"

  bool operator==(const UpdateOffer&) const = default;
};

class UpdateFeed {
 public:
  // The deepest nesting of elements a feed may have. The walk reads four levels (rss,
  // channel, item, enclosure) and real feeds nest a little markup below that; a document
  // nested deeper is refused as unreadable rather than built into a tree of any depth.
  static constexpr size_t kMaxDepth = 64;
  // The most attributes one element may have. An enclosure has about ten; the XML reader
  // takes time that grows with the square of an element's attributes, so a feed with more
  // on any element is refused as unreadable before it is parsed, and a feed under the size
  // cap then always parses in time that grows with its size.
  static constexpr size_t kMaxAttributes = 256;
  // A feed with a DOCTYPE is refused as unreadable before it is parsed: its entities and
  // default attributes would let a feed under the size cap take minutes or gigabytes.
  // The feed is read as UTF-8 (a byte-order mark may lead it), the encoding the bounds are
  // counted in; one in another encoding is unreadable.

  struct Reading {
    bool Readable = false;             // well-formed XML with an "rss" element
    std::optional<UpdateOffer> Offer;  // the first newer item, if any
  };

  // Parses and walks the feed against the running version. languageCode picks among the
  // release-notes links ("xml:lang"); a link without a language is taken at once.
  static Reading GotXML(const std::string& content, const std::string& runningVersion,
                        const std::string& languageCode);

  // True when candidate is a newer version than current: each run of digits is one number,
  // compared by value whatever its length; the shorter list is extended with zeros, and
  // when all are equal the candidate is newer only if it had more numbers.
  static bool VersionIsNewer(const std::string& current, const std::string& candidate);

  // The decimal number at the start of the text; 0 when it starts otherwise. Saturates
  // rather than overflowing.
  static int64_t LeadingNumber(const std::string& text);
};
