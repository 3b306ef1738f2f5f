#include "foundation/Extensions.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "foundation/FException.h"
#include "foundation/FileError.h"
#include "platform/NoCase.h"
#include "platform/PictureAlpha.h"
#include "platform/imaging/ImageEffects.h"
#include "platform/imaging/PictureLimits.h"

namespace Extensions {

namespace {

int truncated(double v) { return static_cast<int>(std::trunc(v)); }

// A part's name on disk: the "/" that stands for a colon in the display form is ":" again.
std::string diskName(std::string part) {
  std::replace(part.begin(), part.end(), '/', ':');
  return part;
}

plat::PicturePtr onePixel() { return plat::Picture::Create(1, 1); }

}  // namespace

std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  static const std::regex kDrive("[a-zA-Z]:");
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i == 0 && std::regex_search(parts[0], kDrive)) continue;
    std::replace(parts[i].begin(), parts[i].end(), ':', '/');
  }
  return parts;
}

bool CheckPath(const plat::FolderItemPtr& folder, const std::string& path) {
  if (!folder || !folder->Exists()) return false;
  plat::FolderItemPtr current = folder;
  bool found = true;
  for (const auto& part : PathParts(path)) {
    if (auto child = current->Child(diskName(part)))
      current = child;
    else
      found = false;
  }
  return found && current->Exists();
}

bool CheckPath(const std::string& path) {
  if (path.empty()) return false;
  plat::FolderItemPtr current;
  bool found = true;
  for (const auto& part : PathParts(path)) {
    if (part.empty()) continue;
    if (!current) {
      current =
          plat::FolderItem::FromNativePath(path[0] == '/' ? "/" + diskName(part) : diskName(part));
      if (!current) return false;
    } else if (auto child = current->Child(diskName(part))) {
      current = child;
    } else {
      found = false;
    }
  }
  return found && current && current->Exists();
}

plat::FolderItemPtr CreatePath(const plat::FolderItemPtr& folder, const std::string& path) {
  if (!folder) throw FException("CreatePath: no folder to create the path in");
  plat::FolderItemPtr current = folder;
  for (const auto& part : PathParts(path)) {
    auto child = current->Child(diskName(part));
    if (!child) throw FException("CreatePath: \"" + part + "\" cannot name a folder");
    std::error_code error;
    if (!child->Exists() && !child->CreateAsFolder(&error))
      throw FileError("CreatePath: the folder " + child->NativePath() + " could not be created",
                      error);
    current = child;
  }
  return current;
}

bool Contains(const std::vector<GuidPtr>& ids, const GuidPtr& id) {
  return std::any_of(ids.begin(), ids.end(), [&](const GuidPtr& entry) {
    if (!entry) return !id;
    return id && entry->Compare(id.get()) == 0;
  });
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& entry) { return plat::SameNoCase(entry, text); });
}

plat::PicturePtr ConstrainImageInPixels(const plat::PicturePtr& picture, int maxWidth,
                                        int maxHeight) {
  if (!picture || picture->IsNull()) return nullptr;
  const double factor =
      std::min(double(maxHeight) / picture->Height(), double(maxWidth) / picture->Width());
  return factor < 1 ? Scale(picture, factor) : picture;
}

plat::PicturePtr Scale(const plat::PicturePtr& picture, double factor) {
  if (!picture || picture->IsNull()) return nullptr;
  const double w = std::trunc(factor * picture->Width());
  const double h = std::trunc(factor * picture->Height());
  // A factor far from 1 must not ask for a picture the system refuses to hold anywhere.
  // The sides are compared as doubles first: a huge factor gives values no integer holds.
  namespace Limits = plat::PictureLimits;
  if (!(w >= 1 && h >= 1) || w > Limits::kMaxSide || h > Limits::kMaxSide ||
      !Limits::FitsPicture(int64_t(w), int64_t(h)))
    return nullptr;
  auto result = plat::Picture::Create(int(w), int(h));
  if (!result || result->IsNull()) return nullptr;
  plat::Graphics g = plat::Graphics::ForPicture(result);
  g.DrawPicture(picture, 0, 0, int(w), int(h), 0, 0, picture->Width(), picture->Height());
  return result;
}

plat::PicturePtr ConvertTo32Bit(const plat::PicturePtr& picture) {
  return picture ? picture->Copy() : nullptr;
}

plat::PicturePtr ConvertToAlpha(const plat::PicturePtr& picture) {
  return picture ? picture->Copy() : nullptr;
}

void SetOpacity(const plat::PicturePtr& picture, double opacity) {
  if (!picture) return;
  const double a = std::clamp(opacity, 0.0, 1.0) * 255;
  plat::PictureAlpha::MultiplyCoverage(*picture, truncated(std::isnan(a) ? 255 : a));
}

plat::PicturePtr Rotate(const plat::PicturePtr& picture, double degrees) {
  if (!picture) return nullptr;
  if (!std::isfinite(degrees) || truncated(std::fmod(degrees, 360.0)) == 0) return picture;
  // Transparent white, the invisible colour of a mask, for the corners the turn uncovers.
  return plat::ImageEffects::Rotate(*picture, degrees, plat::Color(0xFFFFFFFFu));
}

namespace {

// The first n bytes of the line, or more up to the end of the character they cut into.
size_t WholeCharacters(const std::string& line, size_t n) {
  while (n < line.size() && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) ++n;
  return std::min(n, line.size());
}

// The line up to the first character that reaches past the width: prefixes twice as long
// each time are measured until one reaches past it, then the last doubling is halved down
// to that character, so the cost follows what the board shows, not the line.
std::string ReachingPast(const plat::Graphics& g, const std::string& line, int width) {
  auto reaches = [&](size_t n) { return g.StringWidth(line.substr(0, n)) > width; };
  size_t low = 0, high = WholeCharacters(line, 32);
  while (high < line.size() && !reaches(high)) {
    low = high;
    high = WholeCharacters(line, 2 * high);
  }
  if (high >= line.size() && !reaches(line.size())) return line;
  // reaches(high) holds and reaches(low) does not (an empty prefix reaches nowhere).
  while (high - low > 1) {
    const size_t middle = WholeCharacters(line, low + (high - low) / 2);
    if (middle >= high) break;
    if (reaches(middle))
      high = middle;
    else
      low = middle;
  }
  return line.substr(0, high);
}

// Each line of the text cut a little past the board's right edge: a glyph drawn beyond the
// board costs as much as one on it, and large glyphs are drawn as outlines.
std::string ShownPart(const plat::Graphics& g, const std::string& text, int width) {
  std::string shown;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    shown += ReachingPast(g, text.substr(start, end - start), width);
    if (end == text.size()) break;
    shown += text[end];
    start = end + 1;
  }
  return shown;
}

}  // namespace

plat::PicturePtr DrawStringIntoPicture(const plat::Graphics& g, const std::string& whole,
                                       int width) {
  if (whole.empty()) return onePixel();
  // A text longer than the board is cut at its right edge, and its lines are never wrapped
  // at the width, so a caller can draw only what it will show of a long line, at a cost
  // that follows the board and not the text.
  const std::string text = ShownPart(g, whole, width);
  const int height = std::max(1, truncated(g.StringHeight(text, 0)));
  if (!plat::PictureLimits::FitsPicture(width, height)) return onePixel();
  auto board = plat::Picture::Create(width, height);
  if (!board || board->IsNull()) return onePixel();
  {
    // Opaque ink on a clear board: its coverage is the text's mask, whatever the fore
    // colour's own transparency, so even invisible ink is trimmed to the text.
    plat::Graphics b = plat::Graphics::ForPicture(board);
    b.SetTextFont(g.TextFont());
    b.SetTextSize(g.TextSize());
    b.SetBold(g.Bold());
    b.SetItalic(g.Italic());
    b.SetForeColor(plat::Color(0));
    b.DrawString(text, 0, truncated(b.TextAscent()));
  }  // the painter on the board closes here, before the board is read
  const QRect ink = plat::PictureAlpha::CoveredBounds(*board);
  if (ink.isEmpty()) return onePixel();
  auto result = plat::Picture::FromImage(board->Image().copy(ink));
  if (!result || result->IsNull()) return onePixel();
  plat::PictureAlpha::TintCoverage(*result, g.ForeColor());
  return result;
}

double SearchTextSize(const std::function<double(float size)>& measure, double limit) {
  double size = 32, step = 16, multiplier = 2, best = 1;
  while (!(step < 0.1) && !(size > 4000)) {
    const double m = measure(float(size));
    if (m < limit) {
      if (m <= 0) break;
      best = size;
      size += step;
    } else {
      multiplier = 0.5;
      size -= step;
    }
    step *= multiplier;
  }
  return best;
}

void SetTextSizeFromPixelHeight(plat::Graphics& g, int height) {
  const double best = SearchTextSize(
      [&g](float size) {
        g.SetTextSize(size);
        return std::trunc(g.TextHeight());
      },
      height - 0.3);
  g.SetTextSize(float(best));
}

void SetTextSizeFromPixelWidth(plat::Graphics& g, int width, const std::string& text) {
  const double best = SearchTextSize(
      [&g, &text](float size) {
        g.SetTextSize(size);
        return std::trunc(g.StringWidth(text));
      },
      double(width - 5));
  g.SetTextSize(float(best));
}

std::chrono::sys_time<std::chrono::milliseconds> FromUnixTimestamp(int64_t milliseconds) {
  return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds));
}

}  // namespace Extensions
