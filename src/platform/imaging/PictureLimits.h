#pragma once
// The bounds every size that reaches an allocation or a loop is held to. A size enters the
// system typed by the user, read from a stored file or read from the web service; each is
// checked against these where it enters, so nothing further in can be asked for a picture,
// a page or a loop larger than what the output can show or hold. Stored values inside the
// bounds are kept exactly as they are.

#include <cstdint>

namespace plat::PictureLimits {

// The largest picture the system decodes, draws, composes or exports: 200 million pixels
// (a 40 x 27 inch print at 600 dpi, far past any album page or web picture), which is also
// the cap the JPEG reader applies before allocating.
inline constexpr std::int64_t kMaxPixels = 200'000'000;
// The same picture in bytes at four bytes a pixel (800 MB): the most one picture may take.
inline constexpr std::int64_t kMaxBytes = kMaxPixels * 4;
// The longest side of any picture: past it a row alone would be more than a poster needs,
// and Qt's painter coordinates lose precision.
inline constexpr int kMaxSide = 32'000;

// A page as a print size gives it: each side at most kMaxPageSide pixels, and the longer
// side at most kMaxPageProportion times the shorter (a panorama page of 10 : 1 is as long as
// a real album page gets; 10 x 30000 is no page anyone can print or see).
inline constexpr int kMaxPageSide = 30'000;
inline constexpr double kMaxPageProportion = 10.0;

// A print size's resolution: at least 1 dot an inch (a page must measure something) and
// at most 4800. No lab prints finer than that, so a larger value is a damaged record; 2400
// was too tight, as a 12 inch cover at 2500 dpi is a 30000 pixel side the cover panel takes.
inline constexpr int kMinDpi = 1;
inline constexpr int kMaxDpi = 4800;

// The longer side a logo is kept at: a logo file larger than this is decoded scaled down to
// it. A look draws its logo over a part of the page, and 4096 pixels is a logo filling the
// whole height of a 6000 x 4000 photograph's export with room to spare; a larger logo only
// costs memory and time at every rebuild of its scaled copy.
inline constexpr int kMaxLogoSide = 4096;

// The largest size or offset a look stores, in its scale factors: the look's editors keep the
// logo, the colour bar and the texts on the canvas, and no side of a canvas is longer than
// kMaxPageProportion scale factors (a branding canvas's longer side is 1.5 of them).
inline constexpr double kMaxLookFraction = kMaxPageProportion;

// The longest file name the file systems we write to accept, in bytes (not characters: a
// name in a script of several bytes a letter reaches it sooner).
inline constexpr int kMaxFileNameBytes = 255;

// The stored thumbnails of the open project kept decoded at once (each about 650 KB): a
// few screens of the thumbnail grid and the pages on show. Past it the thumbnail used
// longest ago keeps only its stored bytes and is decoded again when next drawn.
inline constexpr int kMaxDecodedThumbs = 240;
// What the thumbnails of the open project, and those of the previews on the home, may take
// in memory at once, in one budget: their stored (encoded) bytes read from the project
// files, and their pixels once decoded. Past it the thumbnail used longest ago first lets
// its pixels go, then its bytes, and is read back from its project file when next needed,
// so that neither a project of thousands of photographs scrolled end to end nor a project
// of panoramas (a panorama's thumbnail is as long as 32,000 pixels, some 44 MB decoded)
// holds more than this. One budget rather than one for each: a grid scrolled end to end
// fills every bound it has.
inline constexpr std::int64_t kMaxThumbBytes = 160LL * 1024 * 1024;

// The most pixels a stored thumbnail is drawn from whole: a photograph's (350 on its shorter
// side, 2:3 at the longest). A larger one (a panorama's, as long as 32,000 pixels, some 44
// MB decoded) is decoded scaled down to what it is shown at, where that is smaller, so a
// view of panoramas holds what one of photographs does.
inline constexpr std::int64_t kMostWholeThumbPixels = 350 * 525;

// True when width x height is a picture the system may allocate.
constexpr bool FitsPicture(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// True when a page of width x height pixels is one a print size may give.
constexpr bool FitsPage(double width, double height) {
  if (!(width >= 1 && height >= 1)) return false;  // also false for NaN
  if (width > kMaxPageSide || height > kMaxPageSide) return false;
  const double longer = width > height ? width : height;
  const double shorter = width > height ? height : width;
  return longer <= shorter * kMaxPageProportion;
}

// True when dpi is a resolution a print size may have.
constexpr bool FitsDpi(double dpi) { return dpi >= kMinDpi && dpi <= kMaxDpi; }

}  // namespace plat::PictureLimits
