#pragma once
// How the catalogue sync turns the service's records into catalogue rows, and pairs each
// product with its size record.
//
// Catalogue ids are checked before anything is stored: a lab, a product and a product's
// lab id must each be a real id (five parts of 8, 4, 4, 4 and 12 letters or digits joined
// by "-", not the empty id). A record that fails, or whose time stamp lies beyond the
// dates the clock holds, gives no row; the caller logs and skips it.
//
// Threads: any; the functions keep no state.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/Company.h"
#include "database/PrintSize.h"
#include "foundation/Guid.h"
#include "webservice/RoProduct.h"
#include "webservice/RoProductInfo.h"
#include "webservice/RoUser.h"

class CatalogueRecords {
 public:
  using ProductPtr = std::shared_ptr<RoProduct>;
  using SizeRecordPtr = std::shared_ptr<RoProductInfo>;
  using Pair = std::pair<ProductPtr, SizeRecordPtr>;

  // The id of the text, or null when the text is not a catalogue id.
  static GuidPtr CatalogueId(const std::string& text);
  // A Unix time in milliseconds as a local date; none when the clock cannot hold it.
  static std::optional<Date> FromUnixMs(std::int64_t milliseconds);

  // The lab's row with every mapped column set; null when the record is refused.
  static CompanyPtr ToCompany(const RoUser& lab);
  // The size's row with every stored column set from the product and its size record;
  // null when the record is refused.
  static PrintSizePtr ToPrintSize(const RoProduct& product, const RoProductInfo& size);

  // Every product, in reply order, with the first size record (in reply order) whose
  // ProductId is the product's Id, letter case ignored; products without one are dropped.
  // A size record may serve several products.
  static std::vector<Pair> PairProducts(const std::vector<ProductPtr>& products,
                                        const std::vector<SizeRecordPtr>& sizes);
};
