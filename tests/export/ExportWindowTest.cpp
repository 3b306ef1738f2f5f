// The progress windows driven by a scripted run on the manual clock: what count, bar, file
// line and preview show as items are written, when the run starts and with which
// settings, and that the window closes in the tick of the last item.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/BatchExportWindow.h"
#include "export/ExportWindow.h"
#include "pages/CanvasContent.h"
#include "platform/Color.h"
#include "platform/ExportWindowsFake.h"
#include "platform/Timer.h"

namespace {

using Fake = plat::ExportWindowsFake::Progress;
using Notice = ExportWindowRun::Notice;

// A page of a given pixel size and one background colour.
class FlatPage final : public CanvasContent {
 public:
  // A size of 0 by 0 gives a page without a picture, which the preview test relies on.
  FlatPage(int width, int height, uint32_t color) : mWidth(width), mHeight(height) {
    SetBackgroundColor(plat::Color(color));
  }
  std::int32_t GetWidth() const override { return mWidth; }
  std::int32_t GetHeight() const override { return mHeight; }

 private:
  int mWidth;
  int mHeight;
};

// A run that writes nothing: each tick raises the next scripted notice, the last one
// followed by Finished in the same tick, as the export timers do.
class ScriptedRun final : public ExportWindowRun {
 public:
  explicit ScriptedRun(std::vector<Notice> notices) : mNotices(std::move(notices)) {}

  // Copies split and height as they stand at this moment. The windows hand them over just before
  // starting, so these copies show whether they came in time, which a look at the fields
  // afterwards could not.
  void StartRepeating(int periodMs) override {
    ++Starts;
    StartPeriod = periodMs;
    SplitAtStart = SplitSpreads;
    HeightAtStart = FixedHeight;
    mTicker = plat::TimerService::Instance().CreateTimer();
    mTicker->Action = [this] { Tick(); };
    // Repeats until Tick stops it, so the first notice comes one period after the start, not with
    // it.
    mTicker->Start(periodMs, true);
  }

  int Starts = 0;
  int StartPeriod = 0;
  bool SplitAtStart = false;
  std::int32_t HeightAtStart = 0;
  // Both the number of notices raised and the index of the next one.
  int Ticks = 0;

 private:
  void Tick() {
    // The script must hold at least one notice: with an empty one, at() throws on the first tick.
    const Notice notice = mNotices.at(static_cast<std::size_t>(Ticks++));
    const bool last = Ticks == static_cast<int>(mNotices.size());
    // The ticker is stopped before any handler runs, so nothing more can fire once the window
    // reacts. After Finished no member is touched.
    if (last) mTicker->Stop();
    UpdateUI.Raise(*this, notice);
    if (last) Finished.Raise(*this);
  }

  std::vector<Notice> mNotices;          // one per item, in order
  std::unique_ptr<plat::Timer> mTicker;  // made when started
};

// The colours lie far apart, so PageShown can allow for small rounding and still name one page.
const uint32_t kPageColors[] = {0x00D02020, 0x0020B020, 0x002040D0};

// The count may be 3 at most, since each page takes its colour from kPageColors by index.
std::vector<CanvasContentPtr> Pages(int count) {
  std::vector<CanvasContentPtr> pages;
  for (int i = 0; i < count; ++i)
    pages.push_back(std::make_shared<FlatPage>(600, 400, kPageColors[i]));
  return pages;
}

std::vector<Notice> Written(int count) {
  std::vector<Notice> notices;
  // The fixed "00" gives three digits for counts up to 9; the tests go no further than 6.
  for (int i = 1; i <= count; ++i) notices.push_back({"00" + std::to_string(i) + ".jpg", false});
  return notices;
}

// Which of the test pages a preview shows, told by its centre pixel; -1 for none.
int PageShown(const plat::PicturePtr& preview) {
  if (!preview) return -1;
  // The centre is read because the preview has other proportions (250 by 150) than the pages (600
  // by 400), so its edges need not show the page.
  const QRgb centre =
      preview->Image().pixel(preview->Image().width() / 2, preview->Image().height() / 2);
  for (int i = 0; i < 3; ++i) {
    const QRgb want = 0xFF000000u | kPageColors[i];
    // Each channel may be off by 3, which leaves room for rounding when the page is scaled down.
    // The alpha set in the wanted colour plays no part.
    if (std::abs(qRed(centre) - qRed(want)) <= 3 && std::abs(qGreen(centre) - qGreen(want)) <= 3 &&
        std::abs(qBlue(centre) - qBlue(want)) <= 3)
      return i;
  }
  // A picture is there but matches no test page; kept apart from -1 so that a failure tells a
  // wrong preview from a missing one.
  return -2;
}

struct ProgressWindows : ::testing::Test {
  ProgressWindows() : mClock(std::make_shared<plat::ManualTimerService>()) {
    // The clock is installed before a window is built, because the window arms its start timer in
    // the constructor.
    plat::TimerService::SetInstance(mClock);
    plat::ExportWindowsFake::Install([this](Fake& window) { WhileShown(window); }, nullptr);
  }
  ~ProgressWindows() override {
    plat::ExportWindowsFake::Uninstall();
    plat::TimerService::SetInstance(nullptr);
  }

  // The event loop while the window is up: time passes until the window closes itself.
  void WhileShown(Fake& window) {
    // Steps of 5 ms meet the 15 ms timers exactly. Closing the window ends the loop, and the limit
    // of 10 seconds ends it for a window that never closes.
    for (int ms = 0; window.IsVisible() && ms < 10000; ms += 5) mClock->Advance(5);
  }

  // A run of these notices, handed to a window; the run stays reachable for checks.
  std::unique_ptr<ScriptedRun> Run(std::vector<Notice> notices) {
    auto run = std::make_unique<ScriptedRun>(std::move(notices));
    // The plain pointer is taken before ownership moves to the window, and may be used only while
    // that window lives. The tests keep the window to the end of their body.
    mRun = run.get();
    return run;
  }

  std::shared_ptr<plat::ManualTimerService> mClock;
  ScriptedRun* mRun = nullptr;
};

TEST_F(ProgressWindows, OpenWithTheFirstCountAnEmptyFileLineAndThePreviewOfTheFirstPage) {
  ExportWindow window(Run(Written(3)), Pages(3));
  // The fake's state can be read without showing the window: the constructor already fills in
  // count, bar and preview.
  Fake& shown = *plat::ExportWindowsFake::LastProgress();
  EXPECT_EQ("1 of 3", shown.Shown.countText);
  EXPECT_EQ("", shown.Shown.fileLine);
  EXPECT_EQ(3, shown.Shown.barMaximum);
  EXPECT_EQ(0, shown.Shown.barValue);
  ASSERT_NE(nullptr, shown.Shown.preview);
  EXPECT_EQ(250, shown.Shown.preview->Image().width());
  EXPECT_EQ(150, shown.Shown.preview->Image().height());
  EXPECT_EQ(0, PageShown(shown.Shown.preview));
}

TEST_F(ProgressWindows, StartTheRunOnce15MsAfterConstructionAndWriteNothingBefore) {
  ExportWindow window(Run(Written(2)), Pages(2));
  EXPECT_EQ(0, mRun->Starts) << "the constructor only arms the start timer";
  // The start timer fires at 15 ms and the run's ticks follow at 30 and 45 ms, so 14 ms shows
  // nothing, 15 ms the start alone, and 115 ms both items.
  mClock->Advance(14);
  EXPECT_EQ(0, mRun->Starts);
  mClock->Advance(1);
  EXPECT_EQ(1, mRun->Starts);
  EXPECT_EQ(15, mRun->StartPeriod);
  EXPECT_EQ(0, mRun->Ticks) << "the first item comes one period after the start";
  mClock->Advance(100);
  EXPECT_EQ(1, mRun->Starts) << "the start timer fires once";
  EXPECT_EQ(2, mRun->Ticks);
}

TEST_F(ProgressWindows, AdvanceCountBarFileLineAndPreviewWithEveryNotice) {
  ExportWindow window(Run({{"Cover.jpg", false}, {"001.jpg", false}, {"002-003.jpg", false}}),
                      Pages(3));
  window.ShowModalWithin(nullptr);
  const Fake& shown = *plat::ExportWindowsFake::LastProgress();
  ASSERT_EQ(3u, shown.Repaints.size());
  // After a notice the file line names the item just done, while count and preview are already on
  // the next: the first notice gives "2 of 3" and page 1. The bar holds the number done. The last
  // notice has no next page, so the preview stays on page 2.
  const struct {
    const char* count;
    const char* fileLine;
    int bar;
    int preview;
  } want[] = {{"2 of 3", "Cover.jpg complete", 1, 1},
              {"3 of 3", "001.jpg complete", 2, 2},
              {nullptr, "002-003.jpg complete", 3, 2}};  // closes straight after
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The last row leaves the count open, as the window closes in the same tick.
    if (want[i].count) {
      EXPECT_EQ(want[i].count, shown.Repaints[i].countText);
    }
    EXPECT_EQ(want[i].fileLine, shown.Repaints[i].fileLine);
    EXPECT_EQ(3, shown.Repaints[i].barMaximum);
    EXPECT_EQ(want[i].bar, shown.Repaints[i].barValue);
    EXPECT_EQ(want[i].preview, PageShown(shown.Repaints[i].preview));
  }
}

TEST_F(ProgressWindows, AnErrorNoticeEmptiesTheFileLineAndTheNextOneShowsItsNameAgain) {
  // The failing item sits in the middle so that both the emptying of the line and its return can
  // be seen.
  ExportWindow window(Run({{"001.jpg", false}, {"002.jpg", true}, {"003.jpg", false}}), Pages(3));
  window.ShowModalWithin(nullptr);
  const Fake& shown = *plat::ExportWindowsFake::LastProgress();
  ASSERT_EQ(3u, shown.Repaints.size());
  EXPECT_EQ("001.jpg complete", shown.Repaints[0].fileLine);
  EXPECT_EQ("", shown.Repaints[1].fileLine);
  EXPECT_EQ("3 of 3", shown.Repaints[1].countText) << "the count advances as for any item";
  EXPECT_EQ(2, shown.Repaints[1].barValue);
  EXPECT_EQ(2, PageShown(shown.Repaints[1].preview));
  EXPECT_EQ("003.jpg complete", shown.Repaints[2].fileLine);
}

TEST_F(ProgressWindows, AOnePageExportClosesInTheTickOfItsOnlyItem) {
  ExportWindow window(Run(Written(1)), Pages(1));
  const Fake& shown = *plat::ExportWindowsFake::LastProgress();
  EXPECT_EQ("1 of 1", shown.Shown.countText);
  EXPECT_EQ(0, shown.Shown.barValue);
  EXPECT_EQ(1, shown.Shown.barMaximum);
  window.ShowModalWithin(nullptr);
  EXPECT_EQ(1, mRun->Ticks);
  // One close, made by the run's Finished in the same tick as the only notice.
  EXPECT_EQ(1, shown.CloseCount);
  EXPECT_TRUE(shown.ReturnedClosed);
  ASSERT_EQ(1u, shown.Repaints.size());
  EXPECT_EQ(1, shown.Repaints[0].barValue);
  EXPECT_EQ(0, PageShown(shown.Repaints[0].preview)) << "no preview after the last item";
  window.Close();
  EXPECT_EQ(1, shown.CloseCount) << "closing a closed window does nothing";
}

TEST_F(ProgressWindows, HandSplitAndHeightToTheRunWhenItStartsAndProoferAtOnce) {
  ExportWindow window(Run(Written(2)), Pages(2));
  window.SplitSpreads = true;
  window.FixedHeight = 1000;
  // Split and height are plain fields that wait in the window until the start, whereas the proofer
  // setting goes through a setter that passes it on at once. Both fields must therefore be set
  // before the start timer fires.
  EXPECT_FALSE(mRun->SplitSpreads) << "read only when the export starts";
  EXPECT_EQ(-1, mRun->FixedHeight);
  window.SetProoferAdjustments(true);
  EXPECT_TRUE(mRun->ProoferAdjustments);
  EXPECT_TRUE(window.ProoferAdjustments());
  window.ShowModalWithin(nullptr);
  EXPECT_TRUE(mRun->SplitAtStart);
  EXPECT_EQ(1000, mRun->HeightAtStart);
}

TEST_F(ProgressWindows, KeepThePreviousPreviewWhenAPageGivesNoPicture) {
  auto pages = Pages(2);
  // The second notice would move the preview on to this page. It yields no picture, so page 1 from
  // the first notice has to stay.
  pages.push_back(std::make_shared<FlatPage>(0, 0, 0x00FFFFFF));
  ExportWindow window(Run(Written(3)), pages);
  window.ShowModalWithin(nullptr);
  const Fake& shown = *plat::ExportWindowsFake::LastProgress();
  ASSERT_EQ(3u, shown.Repaints.size());
  EXPECT_EQ(1, PageShown(shown.Repaints[1].preview));
}

TEST_F(ProgressWindows, ABatchCountsPagesTimesSizesAndPreviewsThePageOfEachItem) {
  // Three pages in two sizes make six items, and item i counted from 0 belongs to page i / 2:
  // items 2 and 3 both show page 1.
  BatchExportWindow window(Run(Written(6)), Pages(3), 2);
  const Fake& shown = *plat::ExportWindowsFake::LastProgress();
  EXPECT_EQ("1 of 6", shown.Shown.countText);
  EXPECT_EQ(6, shown.Shown.barMaximum);
  std::vector<int> previews{PageShown(shown.Shown.preview)};
  window.ShowModalWithin(nullptr);
  ASSERT_EQ(6u, shown.Repaints.size());
  // The last repaint is left out, as no item follows it whose page could be previewed.
  for (std::size_t i = 0; i + 1 < shown.Repaints.size(); ++i)
    previews.push_back(PageShown(shown.Repaints[i].preview));
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 2, 2}), previews);
  EXPECT_EQ("6 of 6", shown.Repaints[4].countText);
  EXPECT_EQ(6, shown.Repaints[5].barValue);
  EXPECT_EQ(1, shown.CloseCount);
}

TEST_F(ProgressWindows, ABatchRunStartsWithTheWindowsDefaults) {
  // One page in two sizes: two notices are enough to finish the run.
  BatchExportWindow window(Run(Written(2)), Pages(1), 2);
  window.ShowModalWithin(nullptr);
  EXPECT_FALSE(mRun->SplitAtStart);
  EXPECT_EQ(-1, mRun->HeightAtStart);
  EXPECT_FALSE(mRun->ProoferAdjustments);
  EXPECT_EQ(2, mRun->Ticks);
}

}  // namespace
