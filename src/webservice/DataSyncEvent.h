#pragma once
// The catalogue synchroniser's notice that one of its steps has stored what it fetched:
// the print labs, then their print sizes. Queued on the sync thread, delivered on the main
// thread to the views that list the catalogue, which reload from the database. Its type is
// always the integer code EventCode::DataSync; nothing changes it after construction, so
// it crosses threads without a lock.

#include <cstdint>

#include "foundation/EventObject.h"

class DataSyncEvent final : public EventObject {
 public:
  enum class DataTypeEnum : std::int32_t { Companies = 0, PrintSizes = 1 };

  explicit DataSyncEvent(DataTypeEnum syncType)
      : EventObject(EventCode::DataSync), SyncType(syncType) {}

  DataTypeEnum SyncType;  // the step that has just finished
};
