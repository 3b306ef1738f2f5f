// The album export run on the manual clock: file names of covers, singles, spreads and
// splits, the proofer's grey pictures, and how a page that fails to render, throws or is
// refused by its writer is reported while the run goes on to Finished.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImagingFixtures.h"
#include "WriterFixtures.h"
#include "common/TestSupport.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "pages/CanvasContent.h"
#include "platform/Color.h"
#include "platform/Timer.h"

namespace fs = std::filesystem;

namespace {

using Notice = ExportWindowRun::Notice;

// Differs from the proofer grey 0x404040 in each of red, green and blue, so the padding tests can
// tell page from grey by a single pixel.
constexpr uint32_t kPageColor = 0x002060C0;

// An album page of a given kind, position and pixel size, in one colour.
class AlbumPage final : public CanvasContent {
 public:
  AlbumPage(const std::string& type, int index, int width, int height)
      : mWidth(width), mHeight(height) {
    // Type and position feed PageFileName, which works out the page numbers from them together
    // with the run's HasCover and HasSingle.
    PageType = type;
    PageIndex = index;
    SetBackgroundColor(plat::Color(kPageColor));
  }
  std::int32_t GetWidth() const override { return mWidth; }
  std::int32_t GetHeight() const override { return mHeight; }

 private:
  int mWidth;
  int mHeight;
};

// A size of 0 by 0 is allowed and serves as a page that cannot be rendered; the default 200 by 100
// is for tests where the size plays no part.
CanvasContentPtr Page(const std::string& type, int index, int width = 200, int height = 100) {
  return std::make_shared<AlbumPage>(type, index, width, height);
}

// A writer that keeps what it is given and leaves an empty file for each success; names in
// Refused are reported as failures although a file is left, names in Throwing throw.
class RecordingWriter final : public IExporter {
 public:
  struct Call {
    std::string Name;
    plat::PicturePtr Picture;
    int Dpi = 0;
  };

  // The call is recorded before anything can go wrong, so refused and throwing names still show up
  // in Calls and in WrittenNames. A throwing name leaves no file, a refused one does.
  ExportOutcome SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                         int dpi) override {
    const std::string name = file.Path().filename().string();
    Calls.push_back({name, picture, dpi});
    if (Throwing.count(name) > 0) throw std::runtime_error("encoder blew up");
    std::ofstream(file.Path()) << "x";
    // Checked after the file is made, so a run that judged success by the file being there, and
    // not by the outcome, would fail the tests.
    if (Refused.count(name) > 0) return ExportOutcome::Failed(ExportFailure::NotWritten, "refused");
    return ExportOutcome::Written();
  }

  // Gives the first call of that name, or null. The pointer goes into Calls and is invalid once a
  // further SaveFile makes the vector grow, so look names up after the run has stopped.
  const Call* Find(const std::string& name) const {
    for (const auto& call : Calls)
      if (call.Name == name) return &call;
    return nullptr;
  }

  std::vector<Call> Calls;
  // Both sets hold full file names with extension, as in "002.jpg". In a split run a name stands
  // for one half, not for the spread.
  std::set<std::string> Refused;
  std::set<std::string> Throwing;
};

// The real run, except that pages can be rigged to throw while they render.
class RiggedRun final : public ExportTimer {
 public:
  // Pages are matched by address, so a rigged page must stay alive for the run; ExportPages holds
  // it through its shared pointer.
  std::set<CanvasContent*> ThrowOnRender;

 protected:
  plat::PicturePtr RenderPage(const CanvasContentPtr& page) override {
    // Throws before the real renderer is reached, and so before the writer is asked: such a page
    // never appears in the writer's Calls.
    if (ThrowOnRender.count(page.get()) > 0) throw std::runtime_error("renderer blew up");
    return ExportTimer::RenderPage(page);
  }
};

struct AlbumRun : ::testing::Test {
  AlbumRun() : mClock(std::make_shared<plat::ManualTimerService>()) {
    // The manual clock must be in place before a run starts, because the tests move time by hand
    // and a timer from another service would not follow mClock.
    plat::TimerService::SetInstance(mClock);
    mFolder = testsupport::FreshFolder("album-export");
    mRun = std::make_unique<RiggedRun>();
    // The fixture keeps its own share of the writer, so what was recorded can be read after the
    // run is done with it.
    mRun->Exporter = mWriter;
    mRun->ExportFolder = mFolder;
    mRun->UpdateUI.Bind(
        [this](ExportWindowRun&, const Notice& notice) { mNotices.push_back(notice); });
    mRun->Finished.Bind([this](ExportWindowRun&) {
      ++mFinished;
      // Freezes the number of notices seen when Finished arrives. A value of 3 after a three-page
      // run proves that the last page was reported before Finished, not after it.
      mNoticesAtFinish = mNotices.size();
    });
  }
  ~AlbumRun() override {
    // The run goes while the timer service is still installed. Left to the member destructors it
    // would go after this body, when the service has already been taken away.
    mRun.reset();
    plat::TimerService::SetInstance(nullptr);
  }

  // Starts the run and lets time pass until it stops, at most 100 ticks.
  void RunToEnd() {
    mRun->StartRepeating(15);
    // The step equals the period, so a pass gives one tick. The limit of 100 keeps a run that
    // never stops from hanging the test; IsRunning then still tells.
    for (int tick = 0; tick < 100 && mRun->IsRunning(); ++tick) mClock->Advance(15);
  }

  // Names as reported to the window, one per exported page. They differ from WrittenNames, which
  // has one per file: a split spread is one notice and two files, and a grey placeholder is a file
  // without a notice.
  std::vector<std::string> NoticeNames() const {
    std::vector<std::string> names;
    for (const auto& notice : mNotices) names.push_back(notice.FileName);
    return names;
  }
  std::vector<std::string> WrittenNames() const {
    std::vector<std::string> names;
    for (const auto& call : mWriter->Calls) names.push_back(call.Name);
    return names;
  }

  std::shared_ptr<plat::ManualTimerService> mClock;
  std::shared_ptr<RecordingWriter> mWriter = std::make_shared<RecordingWriter>();
  fs::path mFolder;
  std::unique_ptr<RiggedRun> mRun;
  std::vector<Notice> mNotices;
  int mFinished = 0;
  std::size_t mNoticesAtFinish = 0;
};

TEST(ExportTimerNames, NumbersArePaddedToThreeDigitsAndSpreadsJoined) {
  struct Case {
    const char* first;
    const char* second;
    const char* name;
  };
  // Numbers are padded, never cut: "8" becomes 008 while "1234" keeps its four digits. An empty
  // second number gives a plain name without a dash.
  const Case cases[] = {{"1", "", "001.jpg"},
                        {"8", "9", "008-009.jpg"},
                        {"98", "99", "098-099.jpg"},
                        {"100", "101", "100-101.jpg"},
                        {"1234", "", "1234.jpg"}};
  for (const auto& c : cases)
    EXPECT_EQ(c.name, ExportTimer::CreateFileName(c.first, c.second)) << c.first << " " << c.second;
}

TEST(ExportTimerNames, PageNamesFollowTheAlbumsPositionsAndKinds) {
  struct Case {
    bool cover;
    bool single;
    const char* type;
    int index;
    const char* name;
  };
  // With a cover and a single first page a spread at index i starts at page 2i - 2, so index 4
  // gives 006-007. With a cover alone it is 2i - 1, with a single alone 2i, and with neither 2i +
  // 1, so index 9 gives 019-020. A closing single follows the same count (index 5 is 008), while
  // the opening single is 001.
  const Case cases[] = {
      {true, true, "AlbumCover", 0, "Cover.jpg"},
      {true, true, "AlbumSingle", 1, "001.jpg"},
      {true, true, "AlbumDouble", 2, "002-003.jpg"},
      {true, true, "AlbumDouble", 4, "006-007.jpg"},
      {true, true, "AlbumSingle", 5, "008.jpg"},
      {false, false, "AlbumDouble", 0, "001-002.jpg"},
      {false, false, "AlbumDouble", 9, "019-020.jpg"},
      {true, false, "AlbumCover", 0, "Cover.jpg"},
      {true, false, "AlbumDouble", 1, "001-002.jpg"},
      {false, true, "AlbumSingle", 0, "001.jpg"},
      {false, true, "AlbumDouble", 1, "002-003.jpg"},
      {false, true, "AlbumSingle", 3, "006.jpg"},
  };
  for (const auto& c : cases) {
    // A new run for each row, so no flag carries over from the row before.
    ExportTimer run;
    run.HasCover = c.cover;
    run.HasSingle = c.single;
    EXPECT_EQ(c.name, run.PageFileName(*Page(c.type, c.index)))
        << c.cover << c.single << " " << c.type << " " << c.index;
  }
}

TEST_F(AlbumRun, OnePagePerTickThenFinishedInTheTickOfTheLast) {
  mRun->HasCover = true;
  mRun->HasSingle = true;
  mRun->ExportPages = {Page("AlbumCover", 0), Page("AlbumSingle", 1), Page("AlbumDouble", 2)};
  mRun->StartRepeating(15);
  // One period gives exactly one page, and Finished must not have come yet.
  mClock->Advance(15);
  EXPECT_EQ(std::vector<std::string>{"Cover.jpg"}, NoticeNames());
  EXPECT_EQ(0, mFinished);
  // Two periods at once cover the two pages left. Finished is then already counted, so it needs no
  // tick of its own.
  mClock->Advance(30);
  EXPECT_EQ((std::vector<std::string>{"Cover.jpg", "001.jpg", "002-003.jpg"}), NoticeNames());
  EXPECT_EQ(1, mFinished);
  EXPECT_EQ(3u, mNoticesAtFinish);
  EXPECT_FALSE(mRun->IsRunning());
  // Time goes on after the end to show that the stopped timer raises no more notices.
  mClock->Advance(100);
  EXPECT_EQ(3u, mNotices.size());
  for (const auto& notice : mNotices) EXPECT_FALSE(notice.Error) << notice.FileName;
}

TEST_F(AlbumRun, ARangeFromMidAlbumKeepsTheAlbumsNumbers) {
  mRun->HasCover = true;
  mRun->HasSingle = true;
  // Index 3 with cover and single gives 2 * 3 - 2 = 4, so the first file is 004-005 although it is
  // the first page exported. Names come from PageIndex, not from the place in ExportPages.
  mRun->ExportPages = {Page("AlbumDouble", 3), Page("AlbumDouble", 4)};
  RunToEnd();
  EXPECT_EQ((std::vector<std::string>{"004-005.jpg", "006-007.jpg"}), NoticeNames());
  EXPECT_EQ((exporttest::Entries(mFolder)),
            (std::vector<std::string>{"004-005.jpg", "006-007.jpg"}));
}

TEST_F(AlbumRun, FullResolutionPagesAreWrittenAtTheirOwnSizeAndResolution) {
  // FixedHeight, HasCover and HasSingle keep their defaults here; the name 001-002 for index 0 is
  // that of an album with neither cover nor single.
  mRun->ExportPages = {Page("AlbumDouble", 0, 640, 320)};
  RunToEnd();
  const auto* call = mWriter->Find("001-002.jpg");
  ASSERT_NE(nullptr, call);
  EXPECT_EQ(640, call->Picture->Width());
  EXPECT_EQ(320, call->Picture->Height());
  EXPECT_EQ(300, call->Dpi);
}

TEST_F(AlbumRun, AFixedHeightRendersEveryPageThatHigh) {
  mRun->FixedHeight = 50;
  // Width follows height in proportion: 400 by 200 brought to a height of 50 is scaled by a
  // quarter, giving 100 by 50.
  mRun->ExportPages = {Page("AlbumDouble", 0, 400, 200)};
  RunToEnd();
  const auto* call = mWriter->Find("001-002.jpg");
  ASSERT_NE(nullptr, call);
  EXPECT_EQ(100, call->Picture->Width());
  EXPECT_EQ(50, call->Picture->Height());
}

TEST_F(AlbumRun, ASplitSpreadWritesTwoHalvesAndAnOddColumnGoesRight) {
  mRun->HasCover = true;
  mRun->HasSingle = true;
  mRun->SplitSpreads = true;
  // The odd width is deliberate for the halves: 201 / 2 is 100 for the left one, and the remaining
  // 101 columns go right, so no column is lost.
  mRun->ExportPages = {Page("AlbumSingle", 1, 100, 100), Page("AlbumDouble", 2, 201, 100)};
  RunToEnd();
  // A split spread is still one item of the run, so both file names share one notice and the
  // progress count stays one per page.
  EXPECT_EQ((std::vector<std::string>{"001.jpg", "002.jpg and 003.jpg"}), NoticeNames());
  const auto* left = mWriter->Find("002.jpg");
  const auto* right = mWriter->Find("003.jpg");
  ASSERT_NE(nullptr, left);
  ASSERT_NE(nullptr, right);
  EXPECT_EQ(100, left->Picture->Width());
  EXPECT_EQ(101, right->Picture->Width());
  // The spread's last column is in the right half, not left transparent.
  EXPECT_EQ(255, qAlpha(right->Picture->Image().pixel(100, 50)));
  // SplitSpreads leaves a single page whole, at its full width of 100.
  EXPECT_EQ(100, mWriter->Find("001.jpg")->Picture->Width());
}

TEST_F(AlbumRun, ASplitSpreadWithOneHalfRefusedIsAnError) {
  mRun->SplitSpreads = true;
  // The right half is refused while the left one is written. One failed half is enough to mark the
  // shared notice as an error, and the notice still names both files.
  mWriter->Refused = {"002.jpg"};
  mRun->ExportPages = {Page("AlbumDouble", 0, 200, 100)};
  RunToEnd();
  ASSERT_EQ(1u, mNotices.size());
  EXPECT_EQ("001.jpg and 002.jpg", mNotices[0].FileName);
  EXPECT_TRUE(mNotices[0].Error);
}

TEST_F(AlbumRun, TheProoferOfSpreadsOnlyGetsGreyCoverAndBackCoverFirst) {
  mRun->FixedHeight = 1000;
  mRun->ProoferAdjustments = true;
  // Without a cover in the album both outer pages have to be made up. Their width is half a spread
  // at the fixed height, 3000 / 2 = 1500.
  mRun->ExportPages = {Page("AlbumDouble", 0, 3000, 1000), Page("AlbumDouble", 1, 3000, 1000)};
  RunToEnd();
  // Calls keeps the order of writing, so this also proves that the placeholders come before the
  // pages. The notices checked next leave them out, so they do not move the progress count.
  EXPECT_EQ((std::vector<std::string>{"Cover.jpg", "BackCover.jpg", "001-002.jpg", "003-004.jpg"}),
            WrittenNames());
  EXPECT_EQ((std::vector<std::string>{"001-002.jpg", "003-004.jpg"}), NoticeNames());
  for (const char* name : {"Cover.jpg", "BackCover.jpg"}) {
    const auto* call = mWriter->Find(name);
    EXPECT_EQ(1500, call->Picture->Width()) << name;
    EXPECT_EQ(1000, call->Picture->Height()) << name;
    EXPECT_EQ(72, call->Dpi) << name;
    EXPECT_EQ(qRgb(0x40, 0x40, 0x40), call->Picture->Image().pixel(10, 10)) << name;
  }
}

TEST_F(AlbumRun, TheProoferWithACoverPadsSinglesAndANarrowCover) {
  mRun->FixedHeight = 100;
  mRun->ProoferAdjustments = true;
  mRun->HasCover = true;
  mRun->HasSingle = true;
  // The album has a real cover, so BackCover.jpg is the sole placeholder. At height 100 the cover
  // is 100 wide and the singles are 200 wide, and these are the ones to be widened.
  mRun->ExportPages = {Page("AlbumCover", 0, 100, 100), Page("AlbumSingle", 1, 200, 100),
                       Page("AlbumDouble", 2, 400, 100), Page("AlbumSingle", 3, 200, 100)};
  RunToEnd();
  EXPECT_EQ("BackCover.jpg", WrittenNames().front());
  // The run's page width at height 1000 is that of its last single page: 2000.
  const auto* back = mWriter->Find("BackCover.jpg");
  EXPECT_EQ(2000, back->Picture->Width());
  EXPECT_EQ(100, back->Picture->Height());

  const QImage cover = mWriter->Find("Cover.jpg")->Picture->Image();
  ASSERT_EQ(2000, cover.width());
  // The narrow cover is brought to the back cover's width of 2000 with grey on its left; pixel
  // 1995 lies within the 100 columns of the page at the right edge.
  EXPECT_EQ(qRgb(0x40, 0x40, 0x40), cover.pixel(5, 50));
  EXPECT_NE(qRgb(0x40, 0x40, 0x40), cover.pixel(1995, 50));

  const QImage first = mWriter->Find("001.jpg")->Picture->Image();
  ASSERT_EQ(400, first.width());
  // A single becomes as wide as a spread, 2 * 200 = 400. The first page sits on the right with
  // grey before it.
  EXPECT_EQ(qRgb(0x40, 0x40, 0x40), first.pixel(5, 50));
  EXPECT_NE(qRgb(0x40, 0x40, 0x40), first.pixel(395, 50));
  // Index 3 gives page 2 * 3 - 2 = 4. This closing single sits on the left, so its grey is on the
  // other side from that of page 001.
  const QImage last = mWriter->Find("004.jpg")->Picture->Image();
  ASSERT_EQ(400, last.width());
  EXPECT_NE(qRgb(0x40, 0x40, 0x40), last.pixel(5, 50));
  EXPECT_EQ(qRgb(0x40, 0x40, 0x40), last.pixel(395, 50));
}

TEST_F(AlbumRun, AProoferRunOfOnlyTheCoverWritesNoPlaceholder) {
  mRun->FixedHeight = 100;
  mRun->ProoferAdjustments = true;
  mRun->HasCover = true;
  // There is neither a single nor a spread in this run, unlike the tests above, where those pages
  // set the placeholder's width. The cover is then the one file written.
  mRun->ExportPages = {Page("AlbumCover", 0, 100, 100)};
  RunToEnd();
  EXPECT_EQ(std::vector<std::string>{"Cover.jpg"}, WrittenNames());
  EXPECT_EQ(1, mFinished);
}

TEST_F(AlbumRun, FullResolutionProoferWritesNoGrey) {
  // FixedHeight is left alone: the proofer flag by itself adds no placeholder, it takes a fixed
  // height as well.
  mRun->ProoferAdjustments = true;
  mRun->ExportPages = {Page("AlbumDouble", 0, 200, 100)};
  RunToEnd();
  EXPECT_EQ(std::vector<std::string>{"001-002.jpg"}, WrittenNames());
}

TEST_F(AlbumRun, AFailingPageIsAnErrorAndTheRunGoesOnToFinished) {
  auto throwing = Page("AlbumDouble", 1);
  mRun->ThrowOnRender = {throwing.get()};
  mWriter->Refused = {"007-008.jpg"};
  mWriter->Throwing = {"009-010.jpg"};
  // In order: a good page, one that throws while rendering, one of no size, one refused by the
  // writer, one whose writer throws, and a good page again. The last shows that the run outlives
  // each kind of failure.
  mRun->ExportPages = {Page("AlbumDouble", 0),       throwing,
                       Page("AlbumDouble", 2, 0, 0), Page("AlbumDouble", 3),
                       Page("AlbumDouble", 4),       Page("AlbumDouble", 5)};
  RunToEnd();
  ASSERT_EQ(6u, mNotices.size());
  // Lines up with ExportPages by position. Failed pages keep their file names in the notices, as
  // the list of names below checks.
  const bool errors[] = {false, true, true, true, true, false};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(errors[i], mNotices[i].Error) << i;
  EXPECT_EQ((std::vector<std::string>{"001-002.jpg", "003-004.jpg", "005-006.jpg", "007-008.jpg",
                                      "009-010.jpg", "011-012.jpg"}),
            NoticeNames());
  EXPECT_EQ(1, mFinished);
  EXPECT_FALSE(mRun->IsRunning());
}

TEST_F(AlbumRun, RealFilesAndAFolderThatCannotTakeThem) {
  auto writer = std::make_shared<JpgExporter>();
  writer->Quality = 85;
  mRun->Exporter = writer;
  mRun->ExportPages = {Page("AlbumDouble", 0, 80, 40)};
  RunToEnd();
  ASSERT_EQ(1u, mNotices.size());
  EXPECT_FALSE(mNotices[0].Error);
  EXPECT_EQ(std::vector<std::string>{"001-002.jpg"}, exporttest::Entries(mFolder));

  ExportTimer missing;
  missing.Exporter = writer;
  // Below the fixture's fresh folder and never created, so the real writer has nowhere to put the
  // file.
  missing.ExportFolder = mFolder / "gone";
  missing.ExportPages = {Page("AlbumDouble", 0, 80, 40)};
  std::vector<Notice> notices;
  int finished = 0;
  missing.UpdateUI.Bind([&](ExportWindowRun&, const Notice& n) { notices.push_back(n); });
  missing.Finished.Bind([&](ExportWindowRun&) { ++finished; });
  missing.StartRepeating(15);
  // The fixture's own run has already stopped, so this tick drives the second run alone. The
  // failure and Finished both arrive in it.
  mClock->Advance(15);
  ASSERT_EQ(1u, notices.size());
  EXPECT_TRUE(notices[0].Error);
  EXPECT_EQ("001-002.jpg", notices[0].FileName);
  EXPECT_EQ(1, finished);
}

TEST_F(AlbumRun, TheProofersTwoGreyPlaceholdersAreEachConvertedOnce) {
  // One grey picture serves both placeholders: writing the first must leave the picture the
  // second is written from as it was, so the two files are the same.
  auto writer = std::make_shared<JpgExporter>();
  // A profile other than the working one makes the writer convert colours, without which a second
  // conversion of the shared picture could not show up.
  writer->ColorProfile = exporttest::WideGamutProfile();
  mRun->Exporter = writer;
  // The fixed height is needed for the placeholders to be written at all.
  mRun->FixedHeight = 20;
  mRun->ProoferAdjustments = true;
  mRun->ExportPages = {Page("AlbumDouble", 0, 80, 40)};
  RunToEnd();
  ASSERT_EQ((std::vector<std::string>{"001-002.jpg", "BackCover.jpg", "Cover.jpg"}),
            exporttest::Entries(mFolder));
  // Whole files are compared, so a difference in pixels or in the embedded profile would be
  // noticed.
  EXPECT_EQ(imagingtest::ReadBytes(mFolder / "Cover.jpg"),
            imagingtest::ReadBytes(mFolder / "BackCover.jpg"));
}

}  // namespace
