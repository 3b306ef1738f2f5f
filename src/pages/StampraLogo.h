#pragma once
// A saved logo (table "Logo", application database only): a picture the user imported as a
// logo, kept so that it can be chosen again for any look, newest first. A plain record: the
// logo picker fills LastUsed and Pic before saving it; choosing it copies the picture into
// the look's own logo.

#include <memory>
#include <optional>

#include "persistence/Date.h"
#include "persistence/PersistentObject.h"
#include "platform/Picture.h"

class StampraLogo;
using StampraLogoPtr = std::shared_ptr<StampraLogo>;

class StampraLogo : public PersistentObject {
 public:
  // A new logo with a new random id, stored in the application database.
  static StampraLogoPtr Create(GuidPtr id = nullptr) { return New<StampraLogo>(std::move(id)); }

  std::optional<Date> LastUsed;  // when it was last imported or chosen
  plat::PicturePtr Pic;          // with its alpha channel; null until the creator sets it

  // A stored picture that does not decode, or whose header names more pixels than the cap,
  // leaves Pic null.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
