/*
 * Turns the lengths of a print size into pixels, checks them against the picture limits, and reads
 * and writes the size as JSON and as a database record. PixelLength holds the unit conversion; the
 * four pixel getters go through ConvertValueToPixels, which adds a fallback and the 32-bit check,
 * while FitsLimits uses PixelLength directly and changes nothing. FromJsonItem reads its members
 * through the helpers at the top, which throw on a missing member or a number that does not fit.
 */
#include "database/PrintSize.h"

#include <QJsonValue>
#include <cmath>

#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "persistence/Registry.h"
#include "platform/NoCase.h"
#include "platform/imaging/PictureLimits.h"

namespace {

// A text of blanks alone gives an empty string; without that check substr would get npos as its
// start and throw.
std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A member of the JSON form; missing members are an error of the item.
QJsonValue member(const QJsonObject& item, const char* name) {
  // Looked up with constFind because the value of an absent key would otherwise read as undefined
  // and turn into 0 or an empty text unnoticed.
  auto it = item.constFind(QLatin1String(name));
  if (it == item.constEnd())
    throw FException(std::string("JSON item has no member '") + name + "'");
  return it.value();
}

std::string text(const QJsonValue& v) {
  return v.isString() ? v.toString().toStdString() : v.toVariant().toString().toStdString();
}

// Numbers may come as JSON numbers of either form or as their text.
double number(const QJsonValue& v) {
  return v.isString() ? Variant(text(v)).ToDouble() : v.toVariant().toDouble();
}

// The pixel sides of a size whose unit is unknown or whose side is out of 32-bit range.
constexpr std::int32_t kSpreadWidthFallback = 2000;
constexpr std::int32_t kSideFallback = 1000;

// True when truncating the value toward zero gives a 32-bit integer.
bool fitsInt32(double value) {
  // The bounds are exclusive and one beyond the integer range because the fraction is dropped:
  // 2147483647.9 becomes 2147483647 and passes, 2147483648.0 does not.
  return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

// A stored size with a number no member can hold is invalid: refused, never wrapped.
[[noreturn]] void refuse(const char* name) {
  const std::string message = std::string("Print size member '") + name + "' is out of range";
  Debug::Error("PrintSize", message);
  throw FException(message);
}

double finiteNumber(const QJsonObject& item, const char* name) {
  const double value = number(member(item, name));
  if (!std::isfinite(value)) refuse(name);
  return value;
}

// The range is checked before the cast, since converting a double that does not fit is undefined
// in C++. A fraction is dropped, so 300.7 gives 300.
std::int32_t wholeNumber(const QJsonObject& item, const char* name) {
  const double value = number(member(item, name));
  if (!fitsInt32(value)) refuse(name);
  return static_cast<std::int32_t>(value);
}

}  // namespace

PrintSize::PrintSize() {
  ProjectDb = false;
  CompanyId = std::make_shared<Guid>(true);
}

void PrintSize::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  ProjectDb = false;
  CompanyId = std::make_shared<Guid>(true);
}

// Lengths in pixels pass through unscaled; the other units are scaled by Dpi. At 300 dpi, 10
// inches, 254 millimeters and 720 points each give 3000. Units is trimmed into a local copy, so
// the member stays as it was.
std::optional<double> PrintSize::PixelLength(double length) const {
  const std::string units = trimmed(Units);
  const double dpi = static_cast<double>(Dpi);
  if (plat::SameNoCase(units, "pixels")) return length;
  if (plat::SameNoCase(units, "Inches")) return length * dpi;
  if (plat::SameNoCase(units, "Millimeters") || plat::SameNoCase(units, "MM"))
    return length * dpi / 25.4;
  if (plat::SameNoCase(units, "Points")) return length * dpi / 72;
  return std::nullopt;
}

std::int32_t PrintSize::ConvertValueToPixels(double length, std::int32_t fallback) {
  Units = trimmed(Units);
  const std::optional<double> pixels = PixelLength(length);
  if (!pixels) {
    Debug::Error("PrintSize", "Unrecognized print size unit '" + Units + "'");
    return fallback;
  }
  // Tested before the cast below: 10000000 inches at 300 dpi would be 3000000000 pixels, above the
  // 32-bit range, and gives the fallback.
  if (!fitsInt32(*pixels)) {
    Debug::Error("PrintSize", "Print size is out of range in pixels");
    return fallback;
  }
  return static_cast<std::int32_t>(*pixels);
}

bool PrintSize::FitsLimits() const {
  namespace Limits = plat::PictureLimits;
  if (!Limits::FitsDpi(Dpi)) return false;
  // The fallback stands in only for an unknown unit. A known unit with a huge length is passed on
  // at its real size, unlike in the getters, which replace it by the fallback.
  const auto fits = [this](double width, double height, double fallbackWidth) {
    return Limits::FitsPage(PixelLength(width).value_or(fallbackWidth),
                            PixelLength(height).value_or(kSideFallback));
  };
  if (!fits(Width, Height, kSpreadWidthFallback)) return false;
  // One side other than 0 is enough to have the single page measured; a single size of 0 by 0 is
  // skipped.
  const bool singleGiven = SingleFirstLast && (SingleWidth != 0 || SingleHeight != 0);
  return !singleGiven || fits(SingleWidth, SingleHeight, kSideFallback);
}

std::int32_t PrintSize::GetPixelWidth() {
  return ConvertValueToPixels(Width, kSpreadWidthFallback);
}
std::int32_t PrintSize::GetPixelHeight() { return ConvertValueToPixels(Height, kSideFallback); }
std::int32_t PrintSize::GetSinglePixelWidth() {
  return ConvertValueToPixels(SingleWidth, kSideFallback);
}
std::int32_t PrintSize::GetSinglePixelHeight() {
  return ConvertValueToPixels(SingleHeight, kSideFallback);
}

QJsonObject PrintSize::ToJsonItem() const {
  // A null id is written as the empty id's text, so the member is present and FromJsonItem, which
  // requires it, can read the item back.
  auto idText = [](const GuidPtr& id) {
    return QString::fromStdString(id ? id->GuidString() : Guid::EmptyGuid());
  };
  QJsonObject item;
  item.insert("Id", idText(Id));
  item.insert("ColorSpace", QString::fromStdString(ColorSpace));
  item.insert("CompanyId", idText(CompanyId));
  item.insert("Dpi", Dpi);
  item.insert("Height", Height);
  item.insert("InnerBleed", InnerBleed);
  item.insert("OuterBleed", QString::fromStdString(Name));
  item.insert("PrintType", static_cast<int>(PrintType));
  item.insert("SingleFirstLast", SingleFirstLast);
  item.insert("SingleHeight", SingleHeight);
  item.insert("SingleWidth", SingleWidth);
  item.insert("Units", QString::fromStdString(Units));
  item.insert("Width", Width);
  return item;
}

// Members outside the JSON form, such as CoverId, Active and the numeric OuterBleed, keep the
// values they had.
void PrintSize::FromJsonItem(const QJsonObject& item) {
  Id = std::make_shared<Guid>(text(member(item, "Id")));
  ColorSpace = text(member(item, "ColorSpace"));
  CompanyId = std::make_shared<Guid>(text(member(item, "CompanyId")));
  Dpi = wholeNumber(item, "Dpi");
  Height = finiteNumber(item, "Height");
  InnerBleed = finiteNumber(item, "InnerBleed");
  Name = text(member(item, "OuterBleed"));
  PrintType = static_cast<GlobalDefs::EnumPrintType>(wholeNumber(item, "PrintType"));
  const QJsonValue single = member(item, "SingleFirstLast");
  SingleFirstLast =
      single.isString() ? Variant(text(single)).ToBoolean() : single.toVariant().toBool();
  SingleHeight = finiteNumber(item, "SingleHeight");
  SingleWidth = finiteNumber(item, "SingleWidth");
  Units = text(member(item, "Units"));
  Width = finiteNumber(item, "Width");
}

void PrintSize::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  PersistentObject::FromRecord(rs, includeLazy, takeCachedCopy);
  // Runs after the base call because it checks the CoverId which that call has loaded. Null stays
  // null, so a size without a cover stays distinct from one with an invalid cover id.
  if (CoverId && !Guid::ValidGuid(CoverId->GuidString())) CoverId = std::make_shared<Guid>(true);
}

void PrintSize::RegisterClass(Registry& registry) {
  registry.enumeration<GlobalDefs::EnumPrintType>("GlobalDefs.EnumPrintType");
  // In the table, Name and OuterBleed have a column each; only the JSON form puts the name under
  // OuterBleed.
  registry.cls<PrintSize, PersistentObject>("PrintSize")
      .attr("table", "PrintSizes")
      .field<&PrintSize::Active>("Active", Map::Stored("Active"))
      .field<&PrintSize::ColorSpace>("ColorSpace", Map::Stored("ColorSpace"))
      .field<&PrintSize::CompanyId>("CompanyId", Map::Stored("CompanyId"))
      .field<&PrintSize::CoverId>("CoverId", Map::Stored("CoverId"))
      .field<&PrintSize::Direct>("Direct", Map::Stored("Direct"))
      .field<&PrintSize::Dpi>("Dpi", Map::Stored("Dpi"))
      .field<&PrintSize::FileUrl>("FileUrl", Map::Stored("FileUrl"))
      .field<&PrintSize::Height>("Height", Map::Stored("Height"))
      .field<&PrintSize::InnerBleed>("InnerBleed", Map::Stored("InnerBleed"))
      .field<&PrintSize::LastModified>("LastModified", Map::Stored("LastModified"))
      .field<&PrintSize::MaxPages>("MaxPages", Map::Stored("MaxPages"))
      .field<&PrintSize::MinPages>("MinPages", Map::Stored("MinPages"))
      .field<&PrintSize::Name>("Name", Map::Stored("Name"))
      .field<&PrintSize::OuterBleed>("OuterBleed", Map::Stored("OuterBleed"))
      .field<&PrintSize::PrintType>("PrintType", Map::Stored("PrintType"))
      .field<&PrintSize::SingleFirstLast>("SingleFirstLast", Map::Stored("SingleFirstLast"))
      .field<&PrintSize::SingleHeight>("SingleHeight", Map::Stored("SingleHeight"))
      .field<&PrintSize::SingleWidth>("SingleWidth", Map::Stored("SingleWidth"))
      .field<&PrintSize::ThumbUrl>("ThumbUrl", Map::Stored("ThumbUrl"))
      .field<&PrintSize::Units>("Units", Map::Stored("Units"))
      .field<&PrintSize::Width>("Width", Map::Stored("Width"));
}
