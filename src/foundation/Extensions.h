#pragma once
// Operations the rest of the system wants on folder items, id and text lists, pictures,
// graphics contexts and dates. Stateless.
//
// Pictures: every picture here has an alpha channel, so the masked (32-bit) and alpha
// kinds are one and the same; a null picture in gives a null picture out (or no change).
// Doubles become integers by dropping the fraction.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace Extensions {

// ---- folder paths
// The path split at every "/" (leading, doubled or trailing ones give empty parts). A first
// part holding a letter followed by a colon (a drive) stays as it is; in every other part
// each ":" becomes "/", the display form of a colon in a name.
std::vector<std::string> PathParts(const std::string& path);
// Whether the entry at the path below the folder exists; false for a null or missing
// folder, and false when a folder along the way is missing.
bool CheckPath(const plat::FolderItemPtr& folder, const std::string& path);
// Whether the entry at a native path exists; empty parts are skipped.
bool CheckPath(const std::string& path);
// The folder of the path's last part below the folder, creating each missing one. Throws
// FException for a null folder or a part that cannot name a child ("..", for one), and a
// FileError with the system's reason for a folder that could not be made.
plat::FolderItemPtr CreatePath(const plat::FolderItemPtr& folder, const std::string& path);

// ---- membership
// Ids compare by text without regard to case; a null entry matches only a null id.
bool Contains(const std::vector<GuidPtr>& ids, const GuidPtr& id);
// Without regard to case.
bool Contains(const std::vector<std::string>& texts, const std::string& text);

// ---- pictures
// Shrinks to fit the box keeping the ratio; a picture that fits comes back as the same
// object (never enlarged); null when a side would fall under one pixel.
plat::PicturePtr ConstrainImageInPixels(const plat::PicturePtr& picture, int maxWidth,
                                        int maxHeight);
// A new picture scaled by the factor; null when a side would fall under one pixel or the
// result would be larger than the picture limits allow.
plat::PicturePtr Scale(const plat::PicturePtr& picture, double factor);
// A new picture with the same pixels and transparency.
plat::PicturePtr ConvertTo32Bit(const plat::PicturePtr& picture);
plat::PicturePtr ConvertToAlpha(const plat::PicturePtr& picture);
// Multiplies the picture's coverage by the opacity (0 to 1); repeated calls accumulate.
void SetOpacity(const plat::PicturePtr& picture, double opacity);
// Rotated by the degrees, the uncovered corners invisible. Whole degrees that are a
// multiple of 360 (0.5 and -720 among them) give back the same picture object.
plat::PicturePtr Rotate(const plat::PicturePtr& picture, double degrees);

// ---- text
// The text drawn in the context's font, trimmed to its ink and coloured in the context's
// fore colour, transparent elsewhere; 1 x 1 for an empty text, one that leaves no ink or a
// board past the picture limits. The text is drawn on the board of that width with its own
// line breaks only: a line longer than the width is cut at the board's right edge.
plat::PicturePtr DrawStringIntoPicture(const plat::Graphics& g, const std::string& text, int width);
// Sets the context's text size to the largest found whose text height (whole pixels)
// stays below height - 0.3.
void SetTextSizeFromPixelHeight(plat::Graphics& g, int height);
// Sets the context's text size to the largest found whose text width (whole pixels)
// stays below width - 5.
void SetTextSizeFromPixelWidth(plat::Graphics& g, int width, const std::string& text);
// The search behind both: the last size whose measure was below the limit, or 1 when none
// was. Sizes start at 32 with a step of 16 that doubles until a size is not below and
// halves from then on; a measure of 0 or less stops at once, as does a step under 0.1 or a
// size over 4000. Sizes are single precision, as a context holds them.
double SearchTextSize(const std::function<double(float size)>& measure, double limit);

// ---- dates
// Milliseconds since 1970-01-01 00:00:00 UTC as a UTC time, the fraction of a second kept.
std::chrono::sys_time<std::chrono::milliseconds> FromUnixTimestamp(int64_t milliseconds);

}  // namespace Extensions
