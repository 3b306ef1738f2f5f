/*
 * Keeps a text line's rendered picture in step with its appearance, expands the file name
 * placeholder for a page, and loads stored rows so that damaged values do not reach drawing.
 * Loading works in two passes: StoredRowRepair first nulls listed number columns whose text is no
 * number, then the values the base class has read are checked field by field against defaults and
 * limits. The appearance properties are registered through their setters, so assigning one through
 * its registered property drops the cache as well.
 */
#include "pages/StampraText.h"

#include <cctype>
#include <cstring>

#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/StoredRowRepair.h"
#include "persistence/Registry.h"
#include "platform/imaging/PictureLimits.h"

namespace {

// The anchor types and corners a text can name (StampraLook::AnchorType, ::AnchorCorner).
constexpr std::int32_t kAnchorTypes = 3;
// Both counts are exclusive bounds: anchor types 0 to 2 and corners 0 to 8 pass. A new enumerator
// needs its count raised here, or FromRecord turns it back into the default.
constexpr std::int32_t kCorners = 9;

// Needs at <= text.size(), since the unsigned subtraction below would wrap otherwise; the loop in
// GetProcessedText guarantees it.
bool StartsWithNoCase(const std::string& text, size_t at, const char* word) {
  const size_t n = std::strlen(word);
  if (text.size() - at < n) return false;
  // The casts matter because std::tolower is undefined for negative values, which the bytes of
  // non-ASCII text can be where char is signed.
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

}  // namespace

void StampraText::SetBold(bool value) {
  mBold = value;
  Cache.reset();
}

void StampraText::SetFont(std::string value) {
  mFont = std::move(value);
  Cache.reset();
}

void StampraText::SetItalic(bool value) {
  mItalic = value;
  Cache.reset();
}

void StampraText::SetLineHeightPercent(double value) {
  mLineHeightPercent = value;
  Cache.reset();
}

// LastProcessedText is left alone, so after this call it may describe a picture that is gone; test
// Cache before relying on it.
void StampraText::SetRawText(std::string value) {
  mRawText = std::move(value);
  Cache.reset();
}

void StampraText::SetRotation(double value) {
  mRotation = value;
  Cache.reset();
}

void StampraText::SetTextColor(plat::Color value) {
  mTextColor = value;
  Cache.reset();
}

std::string StampraText::PageFileName(const CanvasContent* page) {
  if (!page || page->Children.size() != 1) return {};
  // The cast gives null for a null child as well as for a child of another type, so the next test
  // covers both.
  auto zone = std::dynamic_pointer_cast<DropZone>(page->Children.front());
  if (!zone || zone->ImageFrames.size() != 1 || !zone->ImageFrames.front()) return {};
  // An image that left the project (or was never found) has no name to show.
  auto image = std::dynamic_pointer_cast<::Image>(zone->ImageFrames.front()->Image());
  if (!image) return {};
  const std::string name = image->FileName();
  // Without a dot, find gives npos and substr keeps the whole name. "beach.v2.jpg" becomes
  // "beach", and a name that starts with a dot becomes empty.
  return name.substr(0, name.find('.'));
}

// Works in one pass from left to right and never rescans what it inserted, so a file name that
// itself contains the placeholder is not expanded again. With "beach.jpg" on the page, "Photo
// (filename)!" becomes "Photo beach!".
std::string StampraText::GetProcessedText(const CanvasContent* page) const {
  const size_t length = std::strlen(kFileNamePlaceholder);
  // The placeholder starts with a parenthesis, so wording without one cannot contain it and the
  // page need not be examined.
  if (mRawText.find('(') == std::string::npos) return mRawText;
  const std::string name = PageFileName(page);
  std::string out;
  out.reserve(mRawText.size());
  for (size_t i = 0; i < mRawText.size();) {
    if (StartsWithNoCase(mRawText, i, kFileNamePlaceholder)) {
      out += name;
      i += length;
    } else {
      out += mRawText[i++];
    }
  }
  return out;
}

void StampraText::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  // Must come before the base class reads the row, which would throw on such text. The last
  // argument is null because this class has no picture column.
  const std::optional<RecordSet> repaired = StoredRowRepair::Repaired(
      rs,
      {"AnchorType", "Corner", "LineHeightPercent", "Opacity", "Rotation", "XPercent", "YPercent"},
      nullptr);
  // The base class is told not to take the cached copy, because the fields are not corrected yet;
  // the copy is taken at the end instead.
  PersistentObject::FromRecord(repaired ? *repaired : rs, includeLazy, false);
  const StampraText defaults;
  // An out-of-range number is replaced, not clamped: a stored 3 becomes the default 1, not 2.
  if (AnchorType < 0 || AnchorType >= kAnchorTypes) AnchorType = defaults.AnchorType;
  if (Corner < 0 || Corner >= kCorners) Corner = defaults.Corner;
  // Held to what the text editor gives: the line's height and place on the canvas, in
  // scale factors, and an opacity of 0 to 1.
  constexpr double kReach = plat::PictureLimits::kMaxLookFraction;
  mLineHeightPercent =
      StoredRowRepair::HeldSize(mLineHeightPercent, defaults.mLineHeightPercent, kReach);
  // An opacity of 1.7 is held to 1, while -0.2 is unusable and becomes the default.
  Opacity = StoredRowRepair::HeldSize(Opacity, defaults.Opacity, 1.0);
  // Any finite angle is kept as stored, 725 degrees included; only infinities and NaN are
  // replaced.
  if (!StoredRowRepair::IsUsableNumber(mRotation)) mRotation = defaults.mRotation;
  // Offsets may be negative, so they are clamped on both sides, where a size below zero falls back
  // to its default.
  XPercent = StoredRowRepair::HeldOffset(XPercent, defaults.XPercent, kReach);
  YPercent = StoredRowRepair::HeldOffset(YPercent, defaults.YPercent, kReach);
  if (takeCachedCopy) CachedCopy = Clone();
}

// The order of these entries has no effect on the mapping, since ClassInfo sorts a class's own
// properties by name. Index is the one property here whose column has another name.
void StampraText::RegisterClass(Registry& registry) {
  using Map::Stored;
  registry.cls<StampraText, PersistentObject>("StampraText")
      .attr("table", "StampraText")
      .field<&StampraText::AnchorType>("AnchorType", Stored("AnchorType"))
      .property("Bold", &StampraText::Bold, &StampraText::SetBold, Stored("Bold"))
      .field<&StampraText::Corner>("Corner", Stored("Corner"))
      .property("Font", &StampraText::Font, &StampraText::SetFont, Stored("Font"))
      .field<&StampraText::Index>("Index",
                                  {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .property("Italic", &StampraText::Italic, &StampraText::SetItalic, Stored("Italic"))
      .property("LineHeightPercent", &StampraText::LineHeightPercent,
                &StampraText::SetLineHeightPercent, Stored("LineHeightPercent"))
      .field<&StampraText::LookId>("LookId",
                                   {Map::Persist(), Map::Column("LookId"), Map::ParentId()})
      .field<&StampraText::Opacity>("Opacity", Stored("Opacity"))
      .property("RawText", &StampraText::RawText, &StampraText::SetRawText, Stored("RawText"))
      .property("Rotation", &StampraText::Rotation, &StampraText::SetRotation, Stored("Rotation"))
      .property("TextColor", &StampraText::TextColor, &StampraText::SetTextColor,
                Stored("TextColor"))
      .field<&StampraText::XPercent>("XPercent", Stored("XPercent"))
      .field<&StampraText::YPercent>("YPercent", Stored("YPercent"));
}
