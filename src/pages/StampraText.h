#pragma once
// One text line of a look (table "StampraText"), a child row of its look, written with it
// to whichever database the look is saved to.
//
// Rendering cache: Cache holds the line rendered from its processed wording. The setters of
// the seven appearance properties (bold, font, italic, line height, wording, rotation,
// colour) drop it, also when the value is unchanged; the position fields and Opacity leave
// it, so whoever changes Opacity drops it too (the cached picture carries the opacity).
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "persistence/PersistentObject.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Rect.h"

class CanvasContent;
class StampraText;
using StampraTextPtr = std::shared_ptr<StampraText>;

class StampraText : public PersistentObject {
 public:
  // The placeholder that the processed wording replaces with the image's file name.
  static constexpr const char* kFileNamePlaceholder = "(FILENAME)";

  // --- stored plain fields
  std::int32_t AnchorType = 1;  // StampraLook::AnchorType: the image area
  std::int32_t Corner = 0;      // StampraLook::AnchorCorner: top left
  std::int32_t Index = 0;       // column "ItemIndex": position in the look's list
  GuidPtr LookId;               // parent link: the owning look's id
  double Opacity = 1.0;         // 0 invisible to 1 opaque
  double XPercent = 0;          // offsets from the anchor, fractions of the scale factor
  double YPercent = 0;

  // --- derived, never stored or copied
  plat::PicturePtr Cache;              // the rendered line; null: render at the next draw
  std::string LastProcessedText;       // the wording Cache was rendered from
  std::optional<plat::Rect> TextArea;  // where the line was last drawn, canvas pixels

  // --- appearance (each setter drops Cache)
  bool Bold() const { return mBold; }
  void SetBold(bool value);
  const std::string& Font() const { return mFont; }
  void SetFont(std::string value);
  bool Italic() const { return mItalic; }
  void SetItalic(bool value);
  // Height of the drawn line, fraction of the look's scale factor.
  double LineHeightPercent() const { return mLineHeightPercent; }
  void SetLineHeightPercent(double value);
  // The wording as typed, placeholder included.
  const std::string& RawText() const { return mRawText; }
  void SetRawText(std::string value);
  double Rotation() const { return mRotation; }  // degrees
  void SetRotation(double value);
  plat::Color TextColor() const { return mTextColor; }
  void SetTextColor(plat::Color value);

  // The wording to draw over the page: RawText with every "(FILENAME)", in any letter case,
  // replaced by the name of the page's one image up to its first "." . The name is empty
  // (the placeholder just disappears) unless the page holds exactly one child, a drop zone
  // with exactly one frame whose image is still in the project; no page gives it too.
  std::string GetProcessedText(const CanvasContent* page) const;
  // That file name alone.
  static std::string PageFileName(const CanvasContent* page);

  // A damaged row (an unknown anchor or corner, a size that is negative or not a number)
  // leaves the default of that field in place; a line height, offset or opacity past what
  // the text editor gives is held to that.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  static void RegisterClass(Registry& registry);

 private:
  bool mBold = false;
  std::string mFont;
  bool mItalic = false;
  double mLineHeightPercent = 0;
  std::string mRawText = "\"Image: %NAME%\"";  // no placeholder: every creator sets its own
  double mRotation = 0;
  plat::Color mTextColor{0x00000000u};  // opaque black
};
