// Undo sequences over a small page, on a manual clock: coalescing by time and key, the
// undo position through series of Undo, Redo and new edits, and subjects the points do
// not hold.

#include <gtest/gtest.h>

#include "ProjectTestDb.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "projects/History.h"

namespace {

class HistoryTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    mPage = PersistentObject::New<CanvasContent>();
    mZone = PersistentObject::New<DropZone>();
    mZone->PageId = mPage->Id;
    mPage->Children = {mZone};
    mHistory.Reset(mPage, false);
  }
  // The clock moves on by the milliseconds, then the zone is edited after a snapshot.
  void Edit(const std::string& key, double opacity, std::int64_t afterMs = 1000) {
    mNow += afterMs * 1000;
    mHistory.TakeSnapshot(key);
    Zone()->Opacity = opacity;
  }
  // The zone as the page holds it now (undo replaces the page's children).
  DropZonePtr Zone() const { return std::dynamic_pointer_cast<DropZone>(mPage->Children.at(0)); }
  double Opacity() const { return Zone()->Opacity; }
  std::size_t Points() const { return mHistory.Snapshots().size(); }

  std::int64_t mNow = 10'000'000;  // microseconds
  History mHistory{[this] { return mNow; }};
  std::shared_ptr<CanvasContent> mPage;
  DropZonePtr mZone;
};

TEST_F(HistoryTest, ADragWithOneKeyIsOnePointAndAnotherKeyStartsTheNext) {
  const std::string moved = mZone->Id->GuidString() + " Moved";
  for (int i = 0; i < 200; ++i) Edit(moved, 0.5, 10);  // two seconds of mouse moves
  EXPECT_EQ(Points(), 1u);
  // The time test measures from the last point taken, two seconds ago.
  Edit(mZone->Id->GuidString() + " Resized", 0.4, 10);
  EXPECT_EQ(Points(), 2u);
  Edit(mZone->Id->GuidString() + " Resized", 0.3, 200);
  EXPECT_EQ(Points(), 2u);
}

TEST_F(HistoryTest, CoalescingByTimeAndKey) {
  struct Case {
    const char* name;
    std::string first, second;
    std::int64_t apartMs;
    std::size_t points;
  };
  const std::vector<Case> cases = {
      {"empty keys 50 ms apart", "", "", 50, 1},
      {"empty keys 150 ms apart", "", "", 150, 2},
      {"empty keys exactly 100 ms apart", "", "", 100, 2},
      {"equal keys far apart", "Z Moved", "Z Moved", 5000, 1},
      {"keys equal but for case", "Z Moved", "z MOVED", 5000, 1},
      {"different keys far apart", "Z Moved", "Z Resized", 5000, 2},
      {"different keys 99 ms apart", "Z Moved", "Z Resized", 99, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mHistory.Reset(mPage, false);
    mHistory.TakeSnapshot("");  // any key before: the pair starts afresh
    mHistory.Clear();
    Edit(c.first, 0.9);
    Edit(c.second, 0.8, c.apartMs);
    EXPECT_EQ(Points(), c.points);
  }
}

TEST_F(HistoryTest, AnEndedGestureStopsTheKeyMerge) {
  struct Case {
    const char* name;
    std::int64_t apartMs;
    std::size_t points;
  };
  const std::vector<Case> cases = {
      {"the next drag far apart", 5000, 2},
      {"the next drag within 100 ms of the last point", 50, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mHistory.Reset(mPage, false);
    Edit("Z Moved", 0.9);
    mHistory.EndChangeGroup();
    Edit("Z Moved", 0.8, c.apartMs);
    EXPECT_EQ(Points(), c.points);
  }
}

TEST_F(HistoryTest, TheSameKeyAfterUndoOrRedoIsANewPoint) {
  Edit("K", 0.9);
  Edit("L", 0.8);
  mHistory.Undo();
  EXPECT_EQ(mHistory.LastChangeType(), "");
  mHistory.Redo();
  Edit("L", 0.7);
  EXPECT_EQ(Points(), 3u);
}

TEST_F(HistoryTest, UndoAndRedoWalkThePointsAndKeepTheNewestState) {
  Edit("", 0.9);
  Edit("", 0.8);
  Edit("", 0.7);
  ASSERT_EQ(Points(), 3u);
  mHistory.Undo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.8);
  mHistory.Undo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.9);
  EXPECT_EQ(Points(), 4u);
  EXPECT_EQ(mHistory.UndoState(), 1);
  mHistory.Redo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.8);
  mHistory.Redo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.7);
  EXPECT_EQ(Points(), 3u);
  EXPECT_EQ(mHistory.UndoState(), -1);
  mHistory.Redo();  // nothing newer
  EXPECT_DOUBLE_EQ(Opacity(), 0.7);
}

TEST_F(HistoryTest, AnEditAfterUndoCutsTheRedoTail) {
  Edit("", 0.9);
  Edit("", 0.8);
  Edit("", 0.7);
  mHistory.Undo();
  mHistory.Undo();
  Edit("", 0.5);
  EXPECT_EQ(Points(), 2u);
  EXPECT_EQ(mHistory.UndoState(), -1);
  mHistory.Undo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.9);  // the state just before the new edit
}

TEST_F(HistoryTest, ACoalescedRequestWhileUndoneKeepsTheRedoPoints) {
  Edit("", 0.9);
  Edit("", 0.8);
  mHistory.Undo();
  const std::size_t before = Points();
  mNow += 10'000;  // 10 ms after the last point taken
  mHistory.TakeSnapshot("");
  EXPECT_EQ(Points(), before);
  EXPECT_EQ(mHistory.UndoState(), 1);
  mHistory.Redo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.8);
}

TEST_F(HistoryTest, OnePointUndoesOnceAndRedoes) {
  Edit("", 0.6);
  mHistory.Undo();
  EXPECT_DOUBLE_EQ(Opacity(), 1.0);
  mHistory.Undo();
  EXPECT_DOUBLE_EQ(Opacity(), 1.0);
  EXPECT_EQ(mHistory.UndoState(), 0);
  mHistory.Redo();
  EXPECT_DOUBLE_EQ(Opacity(), 0.6);
  EXPECT_TRUE(mHistory.Snapshots().size() == 1u && mHistory.UndoState() == -1);
}

TEST_F(HistoryTest, CallsWithNothingToDoChangeNothing) {
  mHistory.Undo();
  mHistory.Redo();
  EXPECT_EQ(Points(), 0u);
  mHistory.Reset(nullptr, false);
  Edit("", 0.5);
  EXPECT_EQ(Points(), 0u);
  EXPECT_EQ(mHistory.LastSnapshotTime(), 0);
}

TEST_F(HistoryTest, ResetWithTheSameSubjectStillEmptiesTheHistory) {
  Edit("K", 0.5);
  mHistory.Reset(mPage, false);
  EXPECT_EQ(Points(), 0u);
  EXPECT_EQ(mHistory.LastChangeType(), "");
  EXPECT_EQ(mHistory.Subject, mPage);
}

TEST_F(HistoryTest, ASubjectThePointsDoNotHoldIsLeftAlone) {
  Edit("", 0.5);
  Edit("", 0.4);
  // A replacement installed directly, with an id of its own.
  auto other = PersistentObject::New<CanvasContent>();
  auto zone = PersistentObject::New<DropZone>();
  zone->Opacity = 0.3;
  other->Children = {zone};
  mHistory.Subject = other;
  mHistory.Undo();
  EXPECT_EQ(other->Children.at(0), zone);
  EXPECT_EQ(mHistory.UndoState(), -1);
  EXPECT_EQ(Points(), 2u);
  // With the id of the subject the points hold, it is rolled back.
  other->Id = mPage->Id;
  mHistory.Undo();
  EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<DropZone>(other->Children.at(0))->Opacity, 0.5);
}

TEST_F(HistoryTest, AFailedSnapshotLeavesTheStateAsItWas) {
  Edit("A", 0.9);
  // A subject of a class the run-time descriptions do not know cannot be copied.
  struct Unmakeable : PersistentObject {};
  const double before = mHistory.LastSnapshotTime();
  mHistory.Subject = std::make_shared<Unmakeable>();  // not registered: cannot be described
  mHistory.Subject->Id = mPage->Id;
  mNow += 1'000'000;
  EXPECT_ANY_THROW(mHistory.TakeSnapshot("B"));
  EXPECT_EQ(mHistory.LastChangeType(), "A");
  EXPECT_EQ(mHistory.LastSnapshotTime(), before);
  EXPECT_EQ(Points(), 1u);
}

TEST_F(HistoryTest, AVeryLongIntervalNeverCountsAsShort) {
  History fresh{[] { return std::int64_t{9'000'000'000'000}; }};  // 104 days after the clock's zero
  EXPECT_GE(fresh.MillisecondsSinceLastSnapshot(), History::kCoalesceMs);
}

}  // namespace
