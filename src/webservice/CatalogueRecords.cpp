/*
 * Checks and converts catalogue records field by field, without touching the database or keeping
 * state between calls. ToCompany and ToPrintSize run their ids through CatalogueId and their time
 * stamps through FromUnixMs first, and fill a row once all of these have given a value.
 * PairProducts joins products to size records through a temporary map, so that each pair can then
 * go to ToPrintSize.
 */
#include "webservice/CatalogueRecords.h"

#include <cctype>
#include <unordered_map>

#include "foundation/Extensions.h"
#include "platform/NoCase.h"

namespace {

// The system clock counts nanoseconds in 64 bits, about 292 years either side of 1970.
constexpr std::int64_t kClockLimitMs = 9'000'000'000'000;

// The caller must make sure the range lies inside the text. The cast matters because isalnum is
// undefined for a negative char, which a byte of a UTF-8 letter can be.
bool isIdPart(const std::string& text, size_t from, size_t length) {
  for (size_t i = from; i < from + length; ++i)
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

GuidPtr CatalogueRecords::CatalogueId(const std::string& text) {
  static constexpr size_t kLengths[] = {8, 4, 4, 4, 12};
  // The parts make 32 characters and the four dashes 36, so this check also keeps every index
  // below in range.
  if (text.size() != 36) return nullptr;
  size_t at = 0;
  for (size_t part = 0; part < 5; ++part) {
    if (!isIdPart(text, at, kLengths[part])) return nullptr;
    at += kLengths[part];
    // Steps over the dashes at 8, 13, 18 and 23. After the last part the index is 36, and the test
    // on part keeps the end of the text from being taken for a missing dash.
    if (part < 4 && text[at++] != '-') return nullptr;
  }
  auto id = std::make_shared<Guid>(text);
  if (id->IsEmpty()) return nullptr;
  return id;
}

std::optional<Date> CatalogueRecords::FromUnixMs(std::int64_t milliseconds) {
  // Must come before the conversion: the limit is 9.0e18 nanoseconds, just under the 64-bit
  // maximum of about 9.22e18, and a larger value would overflow.
  if (milliseconds < -kClockLimitMs || milliseconds > kClockLimitMs) return std::nullopt;
  return Date::FromLocalTime(Extensions::FromUnixTimestamp(milliseconds));
}

CompanyPtr CatalogueRecords::ToCompany(const RoUser& lab) {
  GuidPtr id = CatalogueId(lab.Id);
  const std::optional<Date> created = FromUnixMs(lab.CreatedDate);
  const std::optional<Date> modified = FromUnixMs(lab.LastModified);
  // Refusing here, before Create, means that no half-filled row is ever returned.
  if (!id || !created || !modified) return nullptr;
  CompanyPtr company = Company::Create(std::move(id));
  company->Name = lab.CompanyName;
  company->CreatedDate = created;
  company->LastModified = modified;
  company->Active = lab.Active;
  company->Direct = lab.Direct;
  return company;
}

PrintSizePtr CatalogueRecords::ToPrintSize(const RoProduct& product, const RoProductInfo& size) {
  GuidPtr id = CatalogueId(product.Id);
  GuidPtr labId = CatalogueId(product.VendorId);
  const std::optional<Date> modified = FromUnixMs(product.LastModified);
  if (!id || !labId || !modified) return nullptr;
  PrintSizePtr row = PrintSize::Create(std::move(id));
  row->CompanyId = std::move(labId);
  row->Name = product.Name;
  row->Width = size.Width;
  row->Height = size.Height;
  row->Dpi = size.Dpi;
  row->Units = size.Units;
  row->InnerBleed = size.InnerBleed;
  row->OuterBleed = size.OuterBleed;
  row->ColorSpace = size.ColorSpace;
  row->PrintType = static_cast<GlobalDefs::EnumPrintType>(size.PrintType);
  row->SingleFirstLast = size.SingleFirstLast;
  row->SingleWidth = size.SingleWidth;
  row->SingleHeight = size.SingleHeight;
  row->MinPages = size.MinPages;
  row->MaxPages = size.MaxPages;
  row->ThumbUrl = product.ThumbUrl;
  row->FileUrl = product.FileUrl;
  row->Active = product.Active;
  row->Direct = product.Direct;
  row->LastModified = modified;
  return row;
}

std::vector<CatalogueRecords::Pair> CatalogueRecords::PairProducts(
    const std::vector<ProductPtr>& products, const std::vector<SizeRecordPtr>& sizes) {
  // One pass over each list: a product meets its first size record in reply order.
  std::unordered_map<std::string, SizeRecordPtr> firstById;
  firstById.reserve(sizes.size());
  // Records without a ProductId stay out of the map, so a product with an empty Id finds no
  // partner. try_emplace leaves an existing entry alone: of "AB1" and then "ab1", the first record
  // stays.
  for (const SizeRecordPtr& size : sizes)
    if (size && !size->ProductId.empty())
      firstById.try_emplace(plat::LowerAscii(size->ProductId), size);
  std::vector<Pair> pairs;
  pairs.reserve(products.size());
  for (const ProductPtr& product : products) {
    if (!product) continue;
    // The key must be folded exactly as it was when the map was filled.
    auto found = firstById.find(plat::LowerAscii(product->Id));
    if (found != firstById.end()) pairs.emplace_back(product, found->second);
  }
  return pairs;
}
