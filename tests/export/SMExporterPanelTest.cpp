// The branded-image export panel on a real project store: the queue (clamps, duplicates,
// picks from the recent sizes, removal), the recent list and the retention of stored sizes,
// the export's checks in their order, and an export that runs the batch window with the
// queued sizes and puts the autosave back as it found it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ExportPanelFixture.h"
#include "FullDisk.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "export/SMExporterPanel.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"

namespace {

// Drives the panel through its own controls, as a user would. Stored sizes and pages can be
// prepared before the first use of Panel(), and resetting mPanel gives the next step a new panel
// with an empty queue.
class SMExporterPanelTest : public ExportPanelFixture {
 protected:
  void SetUp() override {
    ExportPanelFixture::SetUp();
    Manager().AddSubProject(GlobalDefs::EnumSubProjects::Branding);
    // A current batch of another type gives null here, and the assertion then ends the set-up.
    mBatch = std::dynamic_pointer_cast<Stampra>(Manager().CurrentStampra());
    ASSERT_TRUE(mBatch);
  }
  void TearDown() override {
    // Panel and batch are let go before the base fixture takes down what they were built on.
    mPanel.reset();
    mBatch.reset();
    ExportPanelFixture::TearDown();
  }

  // Created on first use, so whatever a test stores beforehand is there when the panel reads its
  // lists.
  SMExporterPanel& Panel() {
    if (!mPanel) mPanel = SMExporterPanel::Create();
    return *mPanel;
  }
  // Types into both fields and presses the label; the press has to report that it was handled. A
  // refused duplicate passes too, so callers check the queue itself.
  void Queue(const std::string& size, const std::string& quality) {
    Panel().SizeField()->Text = size;
    Panel().QualityField()->Text = quality;
    EXPECT_TRUE(Panel().AddToBatchLabel()->OnMouseDown.Raise(3, 3));
  }
  // Reduces a list to (MaxSize, Quality) pairs from top to bottom, so order and content are
  // compared in one step.
  static std::vector<std::pair<int, int>> Rows(const ExportSizeList& list) {
    std::vector<std::pair<int, int>> rows;
    for (const auto& entry : list.ListEntries)
      rows.emplace_back(entry->Size->MaxSize, entry->Size->Quality);
    return rows;
  }
  // Names restart at IMG_0 with every call. The exported files are looked up by these names, so a
  // second call on the same batch would produce equal ones.
  void AddPages(int count) {
    for (int i = 0; i < count; ++i)
      mBatch->Pages.push_back(
          StampraPage::Create(mBatch->Id, Original(120, 80, "IMG_" + std::to_string(i))));
  }
  void Export() { Panel().ExportButton()->OnAction.Raise(); }

  // The manager's current batch, shared with it: pages pushed here are the ones the panel finds.
  std::shared_ptr<Stampra> mBatch;
  std::shared_ptr<SMExporterPanel> mPanel;
};

// Sizes are held within 1 to 10000 and qualities within 1 to 100. Fractions round to the nearest
// whole number, so 799.6 gives 800 and 79.4 gives 79, and empty text ends at the lower bound like
// 0.
TEST_F(SMExporterPanelTest, TypedSizesAreClampedAndQueuedAsJpegOnTop) {
  struct Case {
    const char* size;
    const char* quality;
    std::pair<int, int> queued;
  };
  const Case cases[] = {
      {"", "", {1, 1}},           {"25000", "250", {10000, 100}}, {"0", "0", {1, 1}},
      {"2048", "85", {2048, 85}}, {"799.6", "79.4", {800, 79}},
  };
  for (const Case& c : cases) {
    // A new panel for each case keeps the queue at the one entry that is compared below.
    mPanel.reset();
    Queue(c.size, c.quality);
    SCOPED_TRACE(std::string(c.size) + "/" + c.quality);
    ASSERT_EQ(Rows(*Panel().BatchList()), (std::vector<std::pair<int, int>>{c.queued}));
    const auto& size = *Panel().BatchList()->ListEntries.front()->Size;
    EXPECT_EQ(size.Format, "public.jpeg");
    EXPECT_EQ(size.DPI, 72);
    EXPECT_FALSE(size.LastUsed);
    EXPECT_EQ(Panel().SizeField()->Text, c.size);  // the fields keep their text
  }
}

TEST_F(SMExporterPanelTest, QueueTakesEachSizeOnceAndAClickRemovesIt) {
  const auto stored = StoredSize(1024, 90, 1);
  Queue("2048", "85");
  Queue("2048", "85");
  Queue("1024", "90");
  // The second 2048/85 is dropped, and 1024/90, queued last, stands on top. Being among the recent
  // sizes does not keep 1024/90 out of the queue.
  EXPECT_EQ(Rows(*Panel().BatchList()), (std::vector<std::pair<int, int>>{{1024, 90}, {2048, 85}}));

  // A recent size equal to a queued one changes nothing; the recent list stays as it was.
  Panel().RecentList()->OnSizeClicked.Raise(Panel().RecentList()->ListEntries.front()->Size);
  EXPECT_EQ(Rows(*Panel().BatchList()), (std::vector<std::pair<int, int>>{{1024, 90}, {2048, 85}}));
  EXPECT_EQ(Rows(*Panel().RecentList()), (std::vector<std::pair<int, int>>{{1024, 90}}));

  // The newest entry is at the front, so back() is 2048/85, the first one queued.
  Panel().BatchList()->OnSizeClicked.Raise(Panel().BatchList()->ListEntries.back()->Size);
  EXPECT_EQ(Rows(*Panel().BatchList()), (std::vector<std::pair<int, int>>{{1024, 90}}));
}

// Building the list also trims the store: with twelve rows, 111 down to 102 are shown and the rows
// for 100 and 101 are deleted.
TEST_F(SMExporterPanelTest, RecentListShowsTheTenMostRecentAndDeletesTheOlderRows) {
  // The last argument sets the age: a larger i is a more recent use.
  for (int i = 0; i < 12; ++i) StoredSize(100 + i, 80, i);
  std::vector<std::pair<int, int>> expected;
  for (int i = 11; i >= 2; --i) expected.emplace_back(100 + i, 80);
  EXPECT_EQ(Rows(*Panel().RecentList()), expected);
  EXPECT_EQ(Stored().size(), 10u);
  // Stored() gives the oldest row first, so 102 at the front means the two oldest went.
  EXPECT_EQ(Stored().front()->MaxSize, 102);
}

TEST_F(SMExporterPanelTest, OlderRowsTheFullDiskKeepsAreToldOnceAndTheTenMostRecentShow) {
  UserSave::Reset();
  for (int i = 0; i < 12; ++i) StoredSize(100 + i, 80, i);
  std::vector<std::pair<int, int>> expected;
  for (int i = 11; i >= 2; --i) expected.emplace_back(100 + i, 80);
  {
    FullDisk full;
    // The list has to come out right although the deletion behind it fails.
    EXPECT_EQ(Rows(*Panel().RecentList()), expected);
  }
  const auto& texts = mFakes.boxes->Texts();
  // Two rows could not be deleted, yet a single message is expected.
  ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
  // A result of 0 from rfind with position 0 means "starts with"; what follows the sentence is
  // left open.
  EXPECT_EQ(texts[0].rfind("The list of recent export sizes could not be saved: the disk is full.", 0),
            0u);
  EXPECT_EQ(Stored().size(), 12u);
}

// Eleven rows are stored and 500 falls out as the oldest. The ten that stay hold 505/80 twice, so
// nine are shown: duplicates are merged after the cut to ten, and no older row moves up to fill
// the gap.
TEST_F(SMExporterPanelTest, EqualStoredSizesCountAmongTheTenButShowOnce) {
  StoredSize(500, 80, 0);  // the eleventh most recent
  for (int i = 1; i <= 9; ++i) StoredSize(500 + i, 80, i);
  StoredSize(505, 80, 10);  // equal to one of the ten
  EXPECT_EQ(Panel().RecentList()->ListEntries.size(), 9u);
  EXPECT_EQ(Stored().size(), 10u);
  // The newer of the two equal rows comes when 505 is listed already, so it adds nothing.
  const auto rows = Rows(*Panel().RecentList());
  // 509 leads although 505 was used later: the repeated row does not move the entry already
  // listed.
  EXPECT_EQ(rows.front(), std::make_pair(509, 80));
  EXPECT_EQ(std::count(rows.begin(), rows.end(), std::make_pair(505, 80)), 1);
  EXPECT_EQ(Stored().front()->MaxSize, 501);
}

// A page is present, so the queue is all that is missing. No folder dialog may open and nothing
// may be stored.
TEST_F(SMExporterPanelTest, EmptyQueueAsksForASizeBeforeAnythingElse) {
  AddPages(1);
  Export();
  EXPECT_EQ(mFakes.boxes->Texts(), std::vector<std::string>{SMExporterPanel::NeedSizesTxt()});
  EXPECT_TRUE(mFakes.dialogs->OpenedDialogs().empty());
  EXPECT_TRUE(Stored().empty());
}

// Storing the sizes comes before the check for pages, so the queued size is remembered even though
// the export stops there.
TEST_F(SMExporterPanelTest, QueueWithoutPagesStoresTheSizesAndSaysSo) {
  Queue("2048", "85");
  Export();
  EXPECT_EQ(mFakes.boxes->Texts(), std::vector<std::string>{SMExporterPanel::NeedImagesTxt()});
  ASSERT_EQ(Stored().size(), 1u);
  // The entry had no LastUsed while it was queued; the export attempt sets it.
  EXPECT_TRUE(Stored().front()->LastUsed);
  EXPECT_TRUE(mFakes.dialogs->OpenedDialogs().empty());
}

// Cancelling comes after the sizes are stored and before the batch window and the autosave stop,
// so one row is stored, no window is shown and the timer still runs.
TEST_F(SMExporterPanelTest, CancelledFolderKeepsThePanelAndItsQueue) {
  AddPages(1);
  Queue("2048", "85");
  mFakes.dialogs->CancelNext();
  Export();
  EXPECT_EQ(mWindowsShown, 0);
  EXPECT_EQ(Panel().BatchList()->ListEntries.size(), 1u);
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());
}

// Runs once with the autosave on and once with it off, because restoring must mean the earlier
// state and not simply starting the timer.
TEST_F(SMExporterPanelTest, ExportRunsEverySizeOfEveryPageAndRestoresTheAutosave) {
  struct Case {
    bool autosaveOn;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.autosaveOn ? "autosave on" : "autosave off");
    mPanel.reset();
    if (c.autosaveOn)
      ASSERT_TRUE(Manager().AutosaveTimer().IsRunning());
    else
      Manager().AutosaveTimer().Stop();
    // The batch outlives the panel, so the second round finds the two pages of the first; adding
    // more would break the count of four.
    if (mBatch->Pages.empty()) AddPages(2);
    Queue("64", "80");
    Queue("32", "90");
    mFakes.dialogs->ChooseNext(mTarget);
    // Starts as true, so the check below can pass only if the run itself recorded a stopped timer.
    mAutosaveDuringExport = true;
    Export();

    // Two pages times two sizes, counted for this run alone.
    EXPECT_EQ(mShownItems, 4);
    EXPECT_FALSE(mAutosaveDuringExport);
    EXPECT_EQ(Manager().AutosaveTimer().IsRunning(), c.autosaveOn);
    if (c.autosaveOn) {
      // Running is not enough: the timer must be back at its usual period.
      EXPECT_EQ(Manager().AutosaveTimer().Period(), ProjectManager::kAutosavePeriodMs);
    }
    // The folder name gives the quality before the size, so size 32 at quality 90 goes to
    // jpg-90-32px.
    EXPECT_TRUE(std::filesystem::exists(mTarget / "jpg-90-32px" / "IMG_0.jpg"));
    EXPECT_TRUE(std::filesystem::exists(mTarget / "jpg-80-64px" / "IMG_1.jpg"));
    EXPECT_EQ(SettingsManager::Instance()->GetPreference("StampraExportFolder").ToText(),
              mTarget.string());
  }
  // The next panel's dialog starts in the folder chosen last.
  mPanel.reset();
  Queue("64", "80");
  mFakes.dialogs->CancelNext();
  Export();
  // The folder came from the earlier exports through the stored preference, as this panel is new
  // and has chosen none.
  EXPECT_EQ(mFakes.dialogs->OpenedDialogs().back().initial, mTarget);
  const auto& asked = mFakes.dialogs->OpenedDialogs().back().folder;
  EXPECT_EQ(asked.title, "Select Export Folder");
  EXPECT_EQ(asked.prompt, "Select the folder for exported images");
  EXPECT_EQ(asked.acceptCaption, "Select");
}

TEST_F(SMExporterPanelTest, AFullDiskForTheRecordsIsToldOnceAndEveryFileIsStillWritten) {
  UserSave::Reset();
  AddPages(1);
  Queue("64", "80");
  Queue("32", "90");
  mFakes.dialogs->ChooseNext(mTarget);
  {
    FullDisk full;  // the databases only: the chosen folder may be on another disk
    Export();
  }
  const auto& texts = mFakes.boxes->Texts();
  // Two sizes failed to be remembered: one message for both; then the batch and the project
  // that could not be saved, and what was written.
  ASSERT_EQ(texts.size(), 4u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0].rfind("The export settings could not be saved: the disk is full.", 0), 0u);
  // Searched for anywhere in the text, since other words come before it.
  EXPECT_NE(texts[1].find("could not be saved: the disk is full."), std::string::npos);
  EXPECT_EQ(texts[2].rfind("The project ", 0), 0u);
  EXPECT_EQ(texts[3], "Export Complete\n\n2 files were written.");
  // One page in two sizes: the failed saves of the records cost no item.
  EXPECT_EQ(mShownItems, 2);
  EXPECT_TRUE(std::filesystem::exists(mTarget / "jpg-80-64px" / "IMG_0.jpg"));
  EXPECT_TRUE(std::filesystem::exists(mTarget / "jpg-90-32px" / "IMG_0.jpg"));
  // The autosave comes back on even though the saves around the export failed.
  EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());
}

}  // namespace
