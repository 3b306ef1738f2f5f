#pragma once
// A branding look (table "StampraLook"): the background, colour bar, logo, texts and zone
// styling laid around and over one page. It belongs to a sub-project through ProjectItemId
// (a project database), or to the application database as a personal style. This is the
// record: its fields, copies, comparison and saving, and the state its drawing keeps on it;
// computing areas and drawing come with the branding module.
//
// Ownership: a look owns its texts, its logo picture (always its own copy) and its caches;
// it holds the canvas it was last drawn on only weakly. Main thread only.
//
// Caches: LogoCache is dropped by the setters of LogoCorner, LogoRotation and LogoSize and by
// Invalidate; whoever changes Logo or LogoOpacity drops it too.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CanvasEnums.h"
#include "pages/LogoDigest.h"
#include "pages/StampraText.h"
#include "persistence/Date.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Rect.h"

class KorvoCanvas;
class StampraLook;
using StampraLookPtr = std::shared_ptr<StampraLook>;

class StampraLook : public PersistentObject {
 public:
  // The area a logo or text is anchored to.
  enum class AnchorType : std::int32_t { ColorBar = 0, ImageArea = 1, Extension = 2 };
  // The nine anchor positions of an area.
  enum class AnchorCorner : std::int32_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    TopCentre = 4,
    BottomCentre = 5,
    MiddleLeft = 6,
    MiddleRight = 7,
    Centre = 8,
  };
  // The side of the page an extension band lies on.
  enum class Extension : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

  // --- stored plain fields (sizes and offsets are fractions of the scale factor)
  plat::Color BackgroundColor{0x00000000u};
  plat::Color BarColor{0x00FFFFFFu};
  AnchorCorner BarCorner = AnchorCorner::BottomLeft;
  double BarSize = 0.1;
  double BarY = 0.05;
  double DropShadowAmount = 0;
  double DropShadowBlur = 0;
  plat::Color DropShadowColor{0x00000000u};
  double DropShadowDirection = 0;
  double DropShadowDistance = 0;
  double ExtensionAmount = 0;  // fraction of the page's shorter side
  Extension ExtensionSide = Extension::Bottom;
  double ImageSpacing = 0.003;
  std::int32_t Index = 0;  // position in the owner's list, column "ItemIndex"
  plat::Color KeylineColor{0x00000000u};
  double KeylineThickness = 0;
  std::optional<Date> LastUsed;
  double LogoOpacity = 1.0;
  std::string Name;
  bool Pinned = false;
  GuidPtr ProjectItemId;  // parent link: the sub-project whose looks hold it
  GlobalDefs::EnumRecolorType RecolorType = GlobalDefs::EnumRecolorType::OriginalColor;
  bool ShowBar = false;
  bool ShowLogo = false;
  double Spacing = 0;
  std::vector<StampraTextPtr> Text;  // child table "StampraText", in drawing order

  // --- derived by the drawing; never stored or copied
  std::optional<plat::Rect> BarArea;        // the colour bar at the last draw
  std::optional<plat::Rect> ExtensionArea;  // the extension band at the last draw
  std::optional<plat::Rect> LogoArea;       // the logo at the last draw
  // The logo scaled, rotated and faded at the current scale factor; null: rebuilt at the
  // next draw.
  plat::PicturePtr LogoCache;
  std::int32_t OldScaleFactor = 0;  // scale factor of the last draw

  // --- computed fields
  // The transparency byte of BarColor (0 opaque to 255 invisible); writing keeps the colour.
  std::int32_t BarColorAlpha() const;
  void SetBarColorAlpha(std::int32_t alpha);
  // BarColor with transparency 0; writing keeps the transparency byte.
  plat::Color BarColorRGB() const;
  void SetBarColorRGB(plat::Color color);
  // The canvas the look was last drawn on; null once that canvas is gone.
  std::shared_ptr<KorvoCanvas> Canvas() const { return mCanvas.lock(); }
  void SetCanvas(const std::shared_ptr<KorvoCanvas>& canvas) { mCanvas = canvas; }

  // --- the logo
  // Never null: a new look holds a copy of the built-in sample logo. A personal style read
  // by ReadStyleRow decodes its stored logo here, at the first use.
  const plat::PicturePtr& Logo() const;
  // Stores a copy of its own: a new picture over the same pixels, which the first write to
  // either picture parts (Qt's implicit sharing); the caller's picture is never kept. Null
  // is ignored.
  void SetLogo(const plat::PicturePtr& picture);
  AnchorType LogoAnchorType() const { return mLogoAnchorType; }
  void SetLogoAnchorType(AnchorType value) { mLogoAnchorType = value; }
  AnchorCorner LogoCorner() const { return mLogoCorner; }
  void SetLogoCorner(AnchorCorner value);
  double LogoRotation() const { return mLogoRotation; }  // degrees
  void SetLogoRotation(double value);
  double LogoSize() const { return mLogoSize; }  // height of the drawn logo
  void SetLogoSize(double value);
  double LogoX() const { return mLogoX; }  // offsets from the anchor corner's edges
  void SetLogoX(double value) { mLogoX = value; }
  double LogoY() const { return mLogoY; }
  void SetLogoY(double value) { mLogoY = value; }

  // --- copies, comparison, identity
  // An independent copy under a new id: every stored setting, the name, pin, last use and
  // parent link, its own copy of the logo's pixels and new texts (new ids, naming the copy).
  // Index, caches and derived state start afresh.
  StampraLookPtr DeepCopy() const;
  // Whether the other look would look different: any setting, the logo's pixels, the
  // number of texts or any text (at equal positions, its wording and font with their
  // letter case). Name, pin, last use, ids and the parent link do not count.
  bool IsMeaningfullyDifferentFrom(const StampraLook& other) const;
  // A new random id, given to every text as its LookId; the texts keep their own ids.
  void NewId();

  // --- storing
  // Saves the look and its texts as a row of the application database, waiting for its
  // lock; the look keeps its id, so a second save updates the same row. The look and its
  // texts then get back the database flag they had, so a look of a project keeps writing
  // into its project and a personal style into the application database.
  void SaveToAppDb();
  using PersistentObject::Save;

  // A damaged row (an unknown enumeration value, a size or opacity that is negative or not
  // a number, a logo that does not decode or lies above the pixel cap) leaves the default
  // of that field in place; a size, offset or spacing past what the look's editors give is
  // held to that, and every value in range is kept as it is.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;
  // The same for a personal style listed from the application database, with every column,
  // but its logo decoded only when first used: a list of styles is mostly compared by its
  // settings. Until then the logo column counts as unread, so a save writes it only once
  // the look has been given another logo picture (not when pixels are drawn into this one).
  void ReadStyleRow(const RecordSet& rs);

  // --- drawing state
  // Drops the logo's and every text's cached picture.
  void Invalidate();

  // A listing of the look's values and of its texts, for diagnostics.
  void Dump(std::ostream& out) const;

  static void RegisterClass(Registry& registry);

 protected:
  // Gives every field its default and the look a copy of the sample logo.
  void Constructor(GuidPtr id) override;
  // Saves the texts and the row with the flag true, whatever flag the caller passed.
  void Save(const SqlConnectionPtr& db, bool flag) override;

 private:
  // The persistence's way in: a decoded picture belongs to no one else, so it is kept
  // as it is (a copy would also lose the memory of what the row holds).
  void SetStoredLogo(plat::PicturePtr picture);

  enum class Logos { Decoded, Deferred };
  void ReadRow(const RecordSet& rs, bool includeLazy, Logos logos);
  // Decodes the stored logo kept by ReadStyleRow into the picture the look holds.
  void DecodeStoredLogo() const;

  std::weak_ptr<KorvoCanvas> mCanvas;  // behind Canvas
  plat::PicturePtr mLogo;              // behind Logo, column "Logo"
  mutable SqlBlob mStoredLogo;         // the stored logo until its first use; empty: none
  AnchorType mLogoAnchorType = AnchorType::ColorBar;
  AnchorCorner mLogoCorner = AnchorCorner::BottomLeft;
  double mLogoRotation = 0;
  double mLogoSize = 0.1;
  double mLogoX = 0;
  double mLogoY = 0;
  LogoDigest mLogoDigest;  // of mLogo, for comparisons
};
