/*
 * Builds, copies, compares, stores and reads back one look with its texts. The general persistence
 * moves the values, guided by the mapping in RegisterClass; ReadRow wraps it with a repair of the
 * row before and range checks after. A logo read from a style row may wait as raw bytes in
 * mStoredLogo until Logo is called, so code that needs the picture goes through Logo and not
 * mLogo. A new stored setting has to be added to the mapping, DeepCopy and, if it affects the
 * look, SameSettings; a numeric one also needs its check in ReadRow.
 */
#include "pages/StampraLook.h"

#include <ostream>
#include <utility>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "pages/StoredRowRepair.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"
#include "persistence/Registry.h"
#include "platform/imaging/PictureLimits.h"
#include "shell/Pictures.h"

namespace {

using StoredRowRepair::IsUsableNumber;

// These counts are one past the highest enumerator. An enumerator added without raising its count
// would be reset to the default at the next read.
constexpr std::int32_t kAnchorTypes = 3;
constexpr std::int32_t kCorners = 9;
constexpr std::int32_t kSides = 4;
constexpr std::int32_t kRecolorTypes = 9;  // GlobalDefs::EnumRecolorType 0 to 8

// Relies on enumerators numbered from 0 without gaps. With a count of 9, corner 8 (Centre) stays,
// while 9 or -1 becomes the fallback.
template <class E>
void KeepKnown(E& value, E fallback, std::int32_t count) {
  const auto code = static_cast<std::int32_t>(value);
  if (code < 0 || code >= count) value = fallback;
}

// The largest values the look's editors give: the sliders of the zone styling, the
// extension band and the border, and the canvas editors of the logo, bar and texts (in
// scale factors, which keep them on the canvas).
constexpr double kMaxOpacity = 1;
constexpr double kMaxShadowDistance = 0.1;
constexpr double kMaxShadowBlur = 0.05;
constexpr double kMaxKeyline = 0.1;
constexpr double kMaxSpacing = 0.1;
constexpr double kMaxExtension = 0.2;
// Serves both as the cap on the bar's and logo's size and as the reach of an offset in either
// direction.
constexpr double kMaxOnCanvas = plat::PictureLimits::kMaxLookFraction;

// A size that is no number or negative takes the default; one past what its editor gives
// is held to that (a damaged file's 50 would make each paint compose a giant picture).
void KeepSize(double& value, double fallback, double largest) {
  value = StoredRowRepair::HeldSize(value, fallback, largest);
}

// For angles, which have no largest value here: any usable number is kept, even one beyond a full
// turn.
void KeepNumber(double& value, double fallback) {
  if (!IsUsableNumber(value)) value = fallback;
}

// An offset on the canvas, held to the canvas's reach on either side.
void KeepOffset(double& value, double fallback) {
  value = StoredRowRepair::HeldOffset(value, fallback, kMaxOnCanvas);
}

// The built-in sample logo, or (without the resources) an invisible pixel, so that a look
// always has a logo picture.
plat::PicturePtr SampleLogo() {
  plat::PicturePtr sample = Pictures::SampleLogo();
  return sample ? sample : plat::Picture::Create(1, 1);
}

// Ids, LookId and the database flag are left out, so a text and its copy made by DeepCopy count as
// the same.
bool SameText(const StampraText& a, const StampraText& b) {
  // Wording and font compare with their letter case: a style that differs only there
  // looks different, and reusing it would hand back the older wording.
  return a.Corner == b.Corner && a.AnchorType == b.AnchorType && a.Bold() == b.Bold() &&
         a.Font() == b.Font() && a.Italic() == b.Italic() &&
         a.LineHeightPercent() == b.LineHeightPercent() && a.RawText() == b.RawText() &&
         a.Rotation() == b.Rotation() && a.TextColor() == b.TextColor() &&
         a.XPercent == b.XPercent && a.YPercent == b.YPercent && a.Opacity == b.Opacity;
}

// Numbers are compared exactly, without a tolerance: a spacing of 0.003 and one of 0.0031 are
// different settings. The logo picture and the texts are not looked at here;
// IsMeaningfullyDifferentFrom tests them itself.
bool SameSettings(const StampraLook& a, const StampraLook& b) {
  return a.BarColor == b.BarColor && a.BarCorner == b.BarCorner && a.BarSize == b.BarSize &&
         a.BarY == b.BarY && a.ShowBar == b.ShowBar && a.DropShadowAmount == b.DropShadowAmount &&
         a.DropShadowBlur == b.DropShadowBlur && a.DropShadowColor == b.DropShadowColor &&
         a.DropShadowDirection == b.DropShadowDirection &&
         a.DropShadowDistance == b.DropShadowDistance && a.ExtensionAmount == b.ExtensionAmount &&
         a.ExtensionSide == b.ExtensionSide && a.KeylineColor == b.KeylineColor &&
         a.KeylineThickness == b.KeylineThickness && a.LogoCorner() == b.LogoCorner() &&
         a.LogoAnchorType() == b.LogoAnchorType() && a.LogoRotation() == b.LogoRotation() &&
         a.LogoSize() == b.LogoSize() && a.LogoX() == b.LogoX() && a.LogoY() == b.LogoY() &&
         a.LogoOpacity == b.LogoOpacity && a.ShowLogo == b.ShowLogo &&
         a.RecolorType == b.RecolorType && a.BackgroundColor == b.BackgroundColor &&
         a.Spacing == b.Spacing && a.ImageSpacing == b.ImageSpacing;
}

}  // namespace

// ---------------------------------------------------------------- construction

void StampraLook::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  // Gives mLogo its first picture. DecodeStoredLogo later writes through mLogo without testing it,
  // so this has to happen before any row is read.
  SetLogo(SampleLogo());
  // These values repeat the member initialisers in the class. ReadRow takes its fallbacks from the
  // initialisers, so the two sets have to stay equal.
  SetLogoAnchorType(AnchorType::ColorBar);
  SetLogoCorner(AnchorCorner::BottomLeft);
  SetLogoSize(0.1);
  SetLogoRotation(0);
  SetLogoX(0);
  SetLogoY(0);
}

// ---------------------------------------------------------------- computed fields

std::int32_t StampraLook::BarColorAlpha() const {
  // The transparency is the top byte: 0x80112233 gives 0x80, which is 128.
  return static_cast<std::int32_t>(BarColor.Value() >> 24);
}

void StampraLook::SetBarColorAlpha(std::int32_t alpha) {
  // Only the low eight bits of alpha are used, so 256 stores 0 and -1 stores 255.
  BarColor = plat::Color((BarColor.Value() & 0x00FFFFFFu) |
                         (static_cast<std::uint32_t>(alpha & 0xFF) << 24));
}

plat::Color StampraLook::BarColorRGB() const { return plat::Color(BarColor.Value() & 0x00FFFFFFu); }

void StampraLook::SetBarColorRGB(plat::Color color) {
  // The top byte comes from the old value and the other three from the new: 0x80112233 given
  // 0x00FF0000 becomes 0x80FF0000.
  BarColor = plat::Color((BarColor.Value() & 0xFF000000u) | (color.Value() & 0x00FFFFFFu));
}

const plat::PicturePtr& StampraLook::Logo() const {
  // Bytes still waiting mean the picture in mLogo is not yet the stored one. This is why a const
  // call can change the look's state.
  if (!mStoredLogo.empty()) DecodeStoredLogo();
  return mLogo;
}

void StampraLook::DecodeStoredLogo() const {
  // The bytes are taken out before decoding, so a logo that fails is tried and reported once and
  // not again at each call of Logo.
  const SqlBlob bytes = std::exchange(mStoredLogo, {});
  plat::PicturePtr decoded;
  try {
    decoded = Variant(bytes).ToPicture();
  } catch (const FException&) {
    Debug::Error("StampraLook", "A stored logo could not be decoded and was left out");
    // mLogo is untouched at this point, so the look goes on with the picture it already had.
    return;
  }
  // Into the picture the look already holds: the persistence took that one as what the
  // unread column holds, so saving the look leaves the stored logo as it is.
  mLogo->Image() = std::as_const(*decoded).Image();
}

void StampraLook::SetLogo(const plat::PicturePtr& picture) {
  if (!picture) return;
  // Bytes still waiting must go, or the next call of Logo would decode them over the picture set
  // here.
  mStoredLogo.clear();
  mLogo = plat::Picture::FromImage(std::as_const(*picture).Image());
}

// The mapping of the Logo column writes through this setter. A null picture is ignored, which
// leaves the sample logo from Constructor in place.
void StampraLook::SetStoredLogo(plat::PicturePtr picture) {
  if (!picture) return;
  mStoredLogo.clear();
  mLogo = std::move(picture);
}

void StampraLook::SetLogoCorner(AnchorCorner value) {
  mLogoCorner = value;
  LogoCache.reset();
}

// The cached picture is already rotated, so it cannot outlive a change of angle. The offsets are
// not part of it, which is why SetLogoX and SetLogoY leave it alone.
void StampraLook::SetLogoRotation(double value) {
  mLogoRotation = value;
  LogoCache.reset();
}

void StampraLook::SetLogoSize(double value) {
  mLogoSize = value;
  LogoCache.reset();
}

// ---------------------------------------------------------------- copies and comparison

StampraLookPtr StampraLook::DeepCopy() const {
  // New runs Constructor, so the copy starts with its own id and a sample logo that SetLogo
  // replaces below. The ProjectDb flag is not carried over: a caller that needs a certain database
  // sets it on the copy and its texts.
  StampraLookPtr copy = PersistentObject::New<StampraLook>();
  copy->ProjectItemId = ProjectItemId;
  copy->BarColor = BarColor;
  copy->BarCorner = BarCorner;
  copy->BarSize = BarSize;
  copy->BarY = BarY;
  copy->ShowBar = ShowBar;
  copy->DropShadowAmount = DropShadowAmount;
  copy->DropShadowBlur = DropShadowBlur;
  copy->DropShadowColor = DropShadowColor;
  copy->DropShadowDirection = DropShadowDirection;
  copy->DropShadowDistance = DropShadowDistance;
  copy->ExtensionAmount = ExtensionAmount;
  copy->ExtensionSide = ExtensionSide;
  copy->KeylineColor = KeylineColor;
  copy->KeylineThickness = KeylineThickness;
  copy->LastUsed = LastUsed;
  // Goes through Logo, so a logo still waiting as bytes in the source is decoded now and the copy
  // never depends on them.
  copy->SetLogo(Logo());
  copy->SetLogoCorner(mLogoCorner);
  copy->SetLogoAnchorType(mLogoAnchorType);
  copy->SetLogoRotation(mLogoRotation);
  copy->SetLogoSize(mLogoSize);
  copy->SetLogoX(mLogoX);
  copy->SetLogoY(mLogoY);
  copy->LogoOpacity = LogoOpacity;
  copy->Pinned = Pinned;
  copy->ShowLogo = ShowLogo;
  copy->RecolorType = RecolorType;
  copy->BackgroundColor = BackgroundColor;
  copy->Spacing = Spacing;
  copy->ImageSpacing = ImageSpacing;
  copy->Name = Name;
  for (const StampraTextPtr& source : Text) {
    // Empty entries are left out: a list of three with one null gives a copy with two texts.
    if (!source) continue;
    StampraTextPtr text = PersistentObject::New<StampraText>();
    // The text must name the copy as its parent; the source's LookId would tie it to the source's
    // row.
    text->LookId = copy->Id;
    text->Corner = source->Corner;
    text->AnchorType = source->AnchorType;
    text->SetBold(source->Bold());
    text->SetFont(source->Font());
    text->SetItalic(source->Italic());
    text->SetLineHeightPercent(source->LineHeightPercent());
    text->SetRawText(source->RawText());
    text->SetRotation(source->Rotation());
    text->SetTextColor(source->TextColor());
    text->XPercent = source->XPercent;
    text->YPercent = source->YPercent;
    text->Opacity = source->Opacity;
    copy->Text.push_back(std::move(text));
  }
  return copy;
}

bool StampraLook::IsMeaningfullyDifferentFrom(const StampraLook& other) const {
  // The cheap tests come first. A style read by ReadStyleRow that differs in a setting or a text
  // is ruled out without its logo being decoded.
  if (!SameSettings(*this, other)) return true;
  if (Text.size() != other.Text.size()) return true;
  // Texts are compared by position, so the same two texts in swapped order count as a difference.
  for (size_t i = 0; i < Text.size(); ++i) {
    if (!Text[i] || !other.Text[i]) {
      // At least one of the two is null here, so comparing the pointers is enough: two nulls
      // match, one null is a difference.
      if (Text[i] != other.Text[i]) return true;
      continue;
    }
    if (!SameText(*Text[i], *other.Text[i])) return true;
  }
  // Last, as the dearest test: a style with another logo is another style, or a pin would
  // hand back the older logo.
  return mLogoDigest.Of(Logo()) != other.mLogoDigest.Of(other.Logo());
}

void StampraLook::NewId() {
  // A new Guid object is made and the old one is not overwritten, so whoever shares the old
  // pointer keeps the old id. The texts then share the new pointer. Only memory changes here;
  // nothing is stored.
  Id = std::make_shared<Guid>();
  for (const StampraTextPtr& text : Text)
    if (text) text->LookId = Id;
}

// ---------------------------------------------------------------- storing

void StampraLook::Save(const SqlConnectionPtr& db, bool) { PersistentObject::Save(db, true); }

// The save follows the ProjectDb flags, so they are cleared on the look and its texts for the
// length of the call. A project look whose flags are all true saves with all false and has them
// true again on return.
void StampraLook::SaveToAppDb() {
  // The flags of the look and of each text as they were, put back on every path, so that a
  // look of a project never stays marked for the application database, nor a personal
  // style for the project file.
  class Flags {
   public:
    explicit Flags(StampraLook& look) : mLook(look), mOwn(look.ProjectDb) {
      // Each flag is remembered with its own text, since the texts need not agree with the look or
      // with each other. All are recorded before the first is cleared.
      for (const StampraTextPtr& text : look.Text)
        if (text) mTexts.emplace_back(text, text->ProjectDb);
      mLook.ProjectDb = false;
      for (auto& entry : mTexts) entry.first->ProjectDb = false;
    }
    // Runs on a normal return and also when the save throws.
    ~Flags() {
      for (auto& [text, flag] : mTexts) text->ProjectDb = flag;
      mLook.ProjectDb = mOwn;
    }

   private:
    StampraLook& mLook;
    bool mOwn;
    // Holds the texts by shared pointer, so the destructor can still reach them if the look's list
    // changes during the save.
    std::vector<std::pair<StampraTextPtr, bool>> mTexts;
  } flags(*this);
  PersistentObject::Save(SaveOptions{SaveForm::Wait, true});
}

void StampraLook::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  // The base is told to take no cached copy, because at that point the values have not been
  // checked.
  ReadRow(rs, includeLazy, Logos::Decoded);
  // Taken after the checks in ReadRow, so the copy holds the same corrected values as the look.
  if (takeCachedCopy) CachedCopy = Clone();
}

void StampraLook::ReadStyleRow(const RecordSet& rs) { ReadRow(rs, true, Logos::Deferred); }

// Works in three steps: repair the row, let the persistence fill the fields, then check each
// enumeration and number. The checks have to come last because the mapping would overwrite them.
void StampraLook::ReadRow(const RecordSet& rs, bool includeLazy, Logos logos) {
  // Names the columns that must hold numbers, then the picture column. A new numeric column
  // belongs in this list as well as in the checks below.
  const std::optional<RecordSet> repaired = StoredRowRepair::Repaired(rs,
                                                                      {"BarCorner",
                                                                       "BarSize",
                                                                       "BarY",
                                                                       "DropShadowAmount",
                                                                       "DropShadowBlur",
                                                                       "DropShadowDirection",
                                                                       "DropShadowDistance",
                                                                       "ExtensionAmount",
                                                                       "ExtensionSide",
                                                                       "ImageSpacing",
                                                                       "ItemIndex",
                                                                       "KeylineThickness",
                                                                       "LogoAnchorType",
                                                                       "LogoCorner",
                                                                       "LogoOpacity",
                                                                       "LogoRotation",
                                                                       "LogoSize",
                                                                       "LogoX",
                                                                       "LogoY",
                                                                       "RecolorType",
                                                                       "Spacing"},
                                                                      "Logo");
  // May refer into repaired, which therefore has to live until the end of the method.
  const RecordSet& row = repaired ? *repaired : rs;
  if (logos == Logos::Deferred && row.HasColumn("Logo")) {
    // The value is set aside first, since the row passed on in the next step no longer has the
    // column.
    const SqlValue logo = row.Value("Logo");
    PersistentObject::FromRecord(StoredRowRepair::Without(row, "Logo"), includeLazy, false);
    // A value that is not a blob, such as null, leaves nothing waiting, and the look keeps its
    // sample logo.
    if (const SqlBlob* bytes = logo.Blob()) mStoredLogo = *bytes;
  } else {
    PersistentObject::FromRecord(row, includeLazy, false);
  }
  // Built directly and not through New, so only the member initialisers apply and no sample logo
  // is prepared for an object that just supplies fallbacks.
  const StampraLook defaults;
  KeepKnown(BarCorner, defaults.BarCorner, kCorners);
  KeepKnown(ExtensionSide, defaults.ExtensionSide, kSides);
  KeepKnown(mLogoAnchorType, defaults.mLogoAnchorType, kAnchorTypes);
  KeepKnown(mLogoCorner, defaults.mLogoCorner, kCorners);
  KeepKnown(RecolorType, defaults.RecolorType, kRecolorTypes);
  // For example, a BarSize of -0.2 becomes the default 0.1, while a DropShadowDistance of 50 is
  // held to 0.1.
  KeepSize(BarSize, defaults.BarSize, kMaxOnCanvas);
  KeepOffset(BarY, defaults.BarY);
  KeepSize(DropShadowAmount, defaults.DropShadowAmount, kMaxOpacity);
  KeepSize(DropShadowBlur, defaults.DropShadowBlur, kMaxShadowBlur);
  KeepNumber(DropShadowDirection, defaults.DropShadowDirection);
  KeepSize(DropShadowDistance, defaults.DropShadowDistance, kMaxShadowDistance);
  KeepSize(ExtensionAmount, defaults.ExtensionAmount, kMaxExtension);
  KeepSize(ImageSpacing, defaults.ImageSpacing, kMaxSpacing);
  KeepSize(KeylineThickness, defaults.KeylineThickness, kMaxKeyline);
  // Both ends lead to 1 here: an opacity of 3 is held to the largest value, and -1 takes the
  // default, which is also 1.
  KeepSize(LogoOpacity, defaults.LogoOpacity, kMaxOpacity);
  KeepNumber(mLogoRotation, defaults.mLogoRotation);
  KeepSize(mLogoSize, defaults.mLogoSize, kMaxOnCanvas);
  // Offsets may be negative, so they are checked against both sides and not as sizes.
  KeepOffset(mLogoX, defaults.mLogoX);
  KeepOffset(mLogoY, defaults.mLogoY);
  KeepSize(Spacing, defaults.Spacing, kMaxSpacing);
}

// ---------------------------------------------------------------- drawing state

void StampraLook::Invalidate() {
  // The areas and OldScaleFactor stay as the last draw left them; only the pictures are dropped.
  LogoCache.reset();
  for (const StampraTextPtr& text : Text)
    if (text) text->Cache.reset();
}

// Lists whatever the class description names, so a newly registered field shows up without a
// change here. Reading the Logo property calls Logo, so a dump also decodes a logo that was still
// waiting.
void StampraLook::Dump(std::ostream& out) const {
  auto dump = [&out](const PersistentObject& object) {
    out << object.ClassName() << '\n';
    for (const PropertyInfo* p : object.ClassDescription().Properties()) {
      const Variant value = p->GetValue(object);
      switch (value.GetKind()) {
        // A picture is shown by its size only, and a null one as 0 x 0.
        case Variant::Kind::Picture: {
          const plat::PicturePtr picture = value.ToPicture();
          out << "  " << p->Name() << ": picture " << (picture ? picture->Width() : 0) << " x "
              << (picture ? picture->Height() : 0) << '\n';
          break;
        }
        // Objects and null values print no line.
        case Variant::Kind::Object:
        case Variant::Kind::Null: break;
        default: out << "  " << p->Name() << ": " << value.ToText() << '\n';
      }
    }
  };
  // The look comes first, then its texts in list order, each through its own class description.
  dump(*this);
  for (const StampraTextPtr& text : Text)
    if (text) dump(*text);
}

// ---------------------------------------------------------------- registration

void StampraLook::RegisterClass(Registry& registry) {
  using Map::Stored;
  using L = StampraLook;
  registry.enumeration<AnchorType>("StampraLook.AnchorType");
  registry.enumeration<AnchorCorner>("StampraLook.AnchorCorner");
  registry.enumeration<Extension>("StampraLook.Extension");
  // Index is the one field whose column has another name, ItemIndex. The logo's placement goes
  // through its setters, so reading a corner, rotation or size also drops LogoCache. Text comes
  // from child rows whose LookId names this look, sorted by ItemIndex, which is why DeepCopy and
  // NewId set LookId on every text.
  registry.cls<StampraLook, PersistentObject>("StampraLook")
      .attr("Table", "StampraLook")
      .field<&L::BackgroundColor>("BackgroundColor", Stored("BackgroundColor"))
      .field<&L::BarColor>("BarColor", Stored("BarColor"))
      .field<&L::BarCorner>("BarCorner", Stored("BarCorner"))
      .field<&L::BarSize>("BarSize", Stored("BarSize"))
      .field<&L::BarY>("BarY", Stored("BarY"))
      .field<&L::DropShadowAmount>("DropShadowAmount", Stored("DropShadowAmount"))
      .field<&L::DropShadowBlur>("DropShadowBlur", Stored("DropShadowBlur"))
      .field<&L::DropShadowColor>("DropShadowColor", Stored("DropShadowColor"))
      .field<&L::DropShadowDirection>("DropShadowDirection", Stored("DropShadowDirection"))
      .field<&L::DropShadowDistance>("DropShadowDistance", Stored("DropShadowDistance"))
      .field<&L::ExtensionAmount>("ExtensionAmount", Stored("ExtensionAmount"))
      .field<&L::ExtensionSide>("ExtensionSide", Stored("ExtensionSide"))
      .field<&L::ImageSpacing>("ImageSpacing", Stored("ImageSpacing"))
      .field<&L::Index>("Index", {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&L::KeylineColor>("KeylineColor", Stored("KeylineColor"))
      .field<&L::KeylineThickness>("KeylineThickness", Stored("KeylineThickness"))
      .field<&L::LastUsed>("LastUsed", Stored("LastUsed"))
      .property("Logo", &L::Logo, &L::SetStoredLogo, Stored("Logo"))
      .property("LogoAnchorType", &L::LogoAnchorType, &L::SetLogoAnchorType,
                Stored("LogoAnchorType"))
      .property("LogoCorner", &L::LogoCorner, &L::SetLogoCorner, Stored("LogoCorner"))
      .field<&L::LogoOpacity>("LogoOpacity", Stored("LogoOpacity"))
      .property("LogoRotation", &L::LogoRotation, &L::SetLogoRotation, Stored("LogoRotation"))
      .property("LogoSize", &L::LogoSize, &L::SetLogoSize, Stored("LogoSize"))
      .property("LogoX", &L::LogoX, &L::SetLogoX, Stored("LogoX"))
      .property("LogoY", &L::LogoY, &L::SetLogoY, Stored("LogoY"))
      .field<&L::Name>("Name", Stored("Name"))
      .field<&L::Pinned>("Pinned", Stored("Pinned"))
      .field<&L::ProjectItemId>("ProjectItemId",
                                {Map::Persist(), Map::Column("ProjectItemId"), Map::ParentId()})
      .field<&L::RecolorType>("RecolorType", Stored("RecolorType"))
      .field<&L::ShowBar>("ShowBar", Stored("ShowBar"))
      .field<&L::ShowLogo>("ShowLogo", Stored("ShowLogo"))
      .field<&L::Spacing>("Spacing", Stored("Spacing"))
      .children<&L::Text>("Text", {Map::ChildTable("StampraText"), Map::ParentIdColumn("LookId"),
                                   Map::SortColumn("ItemIndex")});
}
