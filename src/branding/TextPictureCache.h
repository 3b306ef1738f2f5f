#pragma once
// The rendered pictures of look texts, kept by everything that goes into a rendering. The
// pages of a batch share one look, so one text that names each page's file is rendered
// for every page in turn; keeping each page's picture lets a repaint of the batch draw
// kept pictures only. A rendering depends on nothing but these settings, so a kept
// picture is the one a new rendering would give.
//
// The least recently used pictures go first once the count or the pixels exceed the
// limits. Main thread only, like all drawing.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "platform/Color.h"
#include "platform/Picture.h"

class TextPictureCache {
 public:
  struct Key {
    std::string Wording;
    std::string Font;
    bool Bold = false;
    bool Italic = false;
    std::uint32_t Color = 0;
    double Rotation = 0;
    double Opacity = 1;
    int ExportHeight = 0;  // the line's height at export, which fixes the fitted size
    int Height = 0;        // the line's height on the canvas
    int Reach = 0;         // the canvas's longer side: no longer stretch of the line shows

    auto Tied() const {
      return std::tie(Wording, Font, Bold, Italic, Color, Rotation, Opacity, ExportHeight, Height,
                      Reach);
    }
    bool operator<(const Key& other) const { return Tied() < other.Tied(); }
  };

  static constexpr std::size_t kMaxPictures = 512;
  static constexpr std::int64_t kMaxPixels = 4 * 1000 * 1000;  // 16 MB of pixels

  static TextPictureCache& Instance();

  // The kept picture for the key, now the most recently used; null when none is kept.
  plat::PicturePtr Find(const Key& key);
  // Keeps the picture for the key, dropping the least recently used ones over the limits.
  void Keep(const Key& key, const plat::PicturePtr& picture);
  void Clear();

 private:
  using Order = std::list<Key>;  // most recently used first
  struct Entry {
    plat::PicturePtr Picture;
    Order::iterator Place;
  };

  void DropOldest();

  std::map<Key, Entry> mEntries;
  Order mOrder;
  std::int64_t mPixels = 0;
};
