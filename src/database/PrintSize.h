#pragma once
// A print product of a lab (table "PrintSizes"): the size of a double album page and of
// its optional single first and last pages in a length unit, with the resolution at
// which lengths become pixels. Also used for custom album sizes and cover sizes.
//
// Sub-projects keep their sizes in the JSON form (ToJsonItem), whose member "OuterBleed"
// carries the size's name: stored project files depend on that, so it stays.

#include <QJsonObject>
#include <optional>
#include <string>

#include "database/PrintType.h"
#include "persistence/Date.h"
#include "persistence/PersistentObject.h"

class PrintSize;
using PrintSizePtr = std::shared_ptr<PrintSize>;

class PrintSize : public PersistentObject {
 public:
  PrintSize();

  // A new size with a new random id: 10 by 5 inches at 300 dots per inch.
  static PrintSizePtr Create(GuidPtr id = nullptr) { return New<PrintSize>(std::move(id)); }

  bool Active = false;
  std::string ColorSpace;
  GuidPtr CompanyId;  // the lab; the empty id for custom and cover sizes
  GuidPtr CoverId;    // the catalogue size that serves as this size's cover; null for none
  bool Direct = false;
  std::int32_t Dpi = 300;
  std::string FileUrl;
  double Height = 5.0;
  double InnerBleed = 0;
  std::optional<Date> LastModified;
  std::int32_t MaxPages = 0;
  std::int32_t MinPages = 0;
  std::string Name;
  double OuterBleed = 0;
  GlobalDefs::EnumPrintType PrintType = static_cast<GlobalDefs::EnumPrintType>(0);
  bool SingleFirstLast = false;
  double SingleHeight = 0;
  double SingleWidth = 0;
  std::string ThumbUrl;
  std::string Units = "Inches";  // "Inches", "Millimeters"/"MM", "Points" or "pixels", any case
  double Width = 10.0;

  // Whole pixels at Dpi, the fraction dropped; an unknown unit, or a size too large for
  // 32-bit pixels, logs and gives the fallback (2000 for the double page's width, 1000
  // otherwise). The first query trims Units.
  std::int32_t GetPixelWidth();
  std::int32_t GetPixelHeight();
  std::int32_t GetSinglePixelWidth();
  std::int32_t GetSinglePixelHeight();
  // A length of this size in pixels at Dpi, before it is made whole; none for a unit the
  // size does not convert (the getters above then give their fallbacks).
  std::optional<double> PixelLength(double length) const;
  // True when the size gives pages the system can hold: a DPI within the picture limits,
  // a spread within the page limits, and single pages within them too when they are on and
  // have a size (catalogue sizes with single pages on may leave the single size out).
  // An unknown unit is measured by the fallbacks.
  bool FitsLimits() const;

  // The 13 members of the JSON form, in their order.
  QJsonObject ToJsonItem() const;
  // Reads the 13 members in order; a missing member (names match exactly), or a number the
  // member cannot hold (not finite, or out of 32-bit range for Dpi and PrintType; logged),
  // raises an FException, leaving the members read before it set.
  void FromJsonItem(const QJsonObject& item);

  // A stored cover id that is not a valid id reads as the empty id.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;

 private:
  std::int32_t ConvertValueToPixels(double length, std::int32_t fallback);
};
