#pragma once
// The application's history on a clock moved by hand, over a subject of its own (test pages
// are not stored classes), for counting undo points.

#include <cstdint>
#include <memory>

#include "pages/CanvasContent.h"
#include "pages/PageClasses.h"
#include "persistence/PersistentObject.h"
#include "projects/History.h"

namespace canvastest {

struct ManualHistory {
  std::int64_t mMicros = 0;
  ManualHistory() {
    PageClasses::Register();
    // The history remembers when it last took a snapshot, whichever clock it had then.
    mMicros = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    auto subject = std::make_shared<CanvasContent>();
    subject->Id = std::make_shared<Guid>();
    History::Instance().SetClock([this] { return mMicros; });
    History::Instance().Reset(subject, false);
    Advance(500);  // past the merge window of the reset
  }
  ~ManualHistory() {
    History::Instance().Reset(nullptr, false);
    History::Instance().SetClock({});
  }
  void Advance(int ms) { mMicros += std::int64_t{ms} * 1000; }
  std::size_t Points() const { return History::Instance().Snapshots().size(); }
};

}  // namespace canvastest
