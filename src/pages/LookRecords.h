#pragma once
// The settings manager's way to the look and logo records (ILookRecords): building saved
// looks with their texts from the rows it selected, choosing the look a save stores and
// storing it. Installed when the page model registers its classes.

#include "database/SettingsManager.h"

class LookRecords final : public ILookRecords {
 public:
  std::vector<std::shared_ptr<StampraLook>> Looks(RecordSet& looks, RecordSet& texts) override;
  std::shared_ptr<StampraLogo> Logo(const RecordSet& row) override;
  std::shared_ptr<StampraLook> LookToStore(
      const StampraLook& look, const std::vector<std::shared_ptr<StampraLook>>& saved) override;
  void Store(StampraLook& look, const Date& now, bool pin) override;
};
