// The import window over a real project store: which files are imported, updated or
// skipped, what the dialog shows, the events it queues and the failures it reports.
#include <sys/stat.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "FullDisk.h"
#include "LifecycleFixture.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "foundation/SimpleLock.h"
#include "foundation/Theme.h"
#include "foundation/events/ImageImportedEvent.h"
#include "images/ThumbCache.h"
#include "library/ImportFileList.h"
#include "library/ImportPreparer.h"
#include "library/ImportProgressView.h"
#include "library/ImportSaver.h"
#include "library/ImportTexts.h"
#include "library/ImportWindow.h"
#include "persistence/DatabaseRecord.h"
#include "persistence/PersistenceManager.h"
#include "persistence/Registry.h"
#include "persistence/SqlConnection.h"
#include "platform/FakeHostSurface.h"
#include "platform/Graphics.h"
#include "platform/ModalDialogFake.h"
#include "platform/Picture.h"
#include "platform/Threads.h"
#include "platform/imaging/PictureLimits.h"
#include "shell/MainFrame.h"
#include "shell/UnfinishedImportNotice.h"
#include "toolkit/FlatUIRoot.h"

namespace fs = std::filesystem;
using Behavior = GlobalDefs::EnumImportBehaviorType;
using Answer = plat::MessageBox::Answer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The bus as the application's: records every queued event's type, in queueing order.
class RecordingEventManager final : public EventManager {
 public:
  void FireAsync(const EventObjectPtr& event) override {
    Queued.push_back(event->EventType.Code());
    if (HoldOthers && event->EventType.Code() != static_cast<int>(EventCode::ImageImported))
      Held.push_back(event);
    else
      EventManager::FireAsync(event);
  }
  // Queues what was held back.
  void QueueHeld() {
    HoldOthers = false;
    for (const EventObjectPtr& event : Held) EventManager::FireAsync(event);
    Held.clear();
  }
  std::vector<int> Queued;
  bool HoldOthers = false;  // keeps every event but the ImageImported ones back
  std::vector<EventObjectPtr> Held;
};

Date dateOf(const fs::path& file) {
  return Date::FromLocalTime(*plat::FolderItem(file).ModificationDate());
}

// What became of the project's one stored image, or of a new one, after a run.
enum class Outcome { Imported, Relinked, Reread, Skipped };

std::string nameOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::Imported: return "imported";
    case Outcome::Relinked: return "relinked";
    case Outcome::Reread: return "re-read";
    case Outcome::Skipped: return "skipped";
  }
  return "?";
}

}  // namespace

class ImportWindowTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    mEvents = std::make_shared<RecordingEventManager>();
    AppServices::SetEventManager(mEvents);
    // The project manager listens on the bus the window queues on.
    ProjectManager::ResetInstance();
    ASSERT_TRUE(Manager().AddProject("Alpha"));
    plat::ModalDialogFake::Install([this](plat::ModalDialogFake& dialog) {
      mDialog = &dialog;
      // The ticks go on while the save thread stores the last group, however many pass;
      // only a run that never ends meets the bound.
      const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (dialog.IsVisible() && std::chrono::steady_clock::now() < bound) {
        if (OnTick) OnTick();
        if (mPaced) mPaced->WaitForReading();
        mClock->Advance(ImportWindow::kWorkPeriodMs);
      }
    });
    mCard = testsupport::FreshFolder("card");
  }
  void TearDown() override {
    plat::ModalDialogFake::Uninstall();
    MainFrame::ResetInstance();
    LifecycleFixture::TearDown();
  }

  // A copy of a test photograph in the folder under the given name.
  fs::path Copy(const std::string& photo, const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    fs::copy_file(testsupport::Photo(photo), folder / name, fs::copy_options::overwrite_existing);
    return folder / name;
  }
  // A stored image of the project standing for the file, with a small picture of its own so
  // that a re-read shows in its sizes.
  ImagePtr Store(const fs::path& path, std::optional<Date> lastModified) {
    auto image = Image::FromPicture(plat::Picture::Create(40, 30), path.filename().string(), path,
                                    Date(2001, 1, 1));
    image->SetLastModified(lastModified);
    EXPECT_TRUE(image->Save());
    Manager().AddImage(image);
    return image;
  }
  // Runs an import as the openers do and lets the bus deliver what it queued. With paced,
  // each tick comes once the file it takes has been read, so that every tick takes one.
  void Run(ImportWindow& window, bool paced = true) {
    mPaced = paced ? &window : nullptr;
    window.ShowModalWithin(nullptr);
    mPaced = nullptr;
    mClock->Advance(EventManager::kQueuePeriodMs);
  }
  // Every new row of the project's images takes a while to insert, as on a slow disk;
  // updates of rows are written at the usual speed.
  void SlowInserts(int count = 150000) {
    Exec(FileOf("Alpha"),
         "CREATE TRIGGER slow BEFORE INSERT ON Images BEGIN SELECT count(*) FROM (WITH "
         "RECURSIVE c(x) AS (VALUES(1) UNION ALL SELECT x + 1 FROM c WHERE x < " +
             std::to_string(count) + ") SELECT x FROM c); END;");
  }
  std::vector<std::string> StoredNames() {
    return Column(FileOf("Alpha"), "SELECT FolderPath FROM Images ORDER BY FolderPath");
  }
  // What the next start would tell, were the run cut off now; the record stays as it was.
  std::string ToldByTheNextStart() {
    const Variant kept =
        SettingsManager::Instance()->GetPreference(SettingsManager::kUnfinishedImport);
    const size_t before = mBoxes->Texts().size();
    UnfinishedImportNotice::Tell();
    SettingsManager::Instance()->SetPreference(SettingsManager::kUnfinishedImport, kept);
    return mBoxes->Texts().size() > before ? mBoxes->Texts().back() : "";
  }
  int Count(int code) const {
    return static_cast<int>(std::count(mEvents->Queued.begin(), mEvents->Queued.end(), code));
  }

  std::shared_ptr<RecordingEventManager> mEvents;
  fs::path mCard;
  std::function<void()> OnTick;
  plat::ModalDialogFake* mDialog = nullptr;  // the progress window while it runs
  ImportWindow* mPaced = nullptr;            // the window whose ticks wait for its readers
};

// ---- the behaviour matrix: behaviour x the file present or absent x its date

TEST_F(ImportWindowTest, EachBehaviourImportsUpdatesOrSkipsByPresenceAndDate) {
  struct Case {
    Behavior behavior;
    bool present;
    bool sameDate;
    Outcome expected;
  };
  const Case cases[] = {
      {Behavior::AddNewOnly, false, false, Outcome::Imported},
      {Behavior::AddNewOnly, true, true, Outcome::Skipped},
      {Behavior::AddNewOnly, true, false, Outcome::Skipped},
      {Behavior::AddNewAndUpdate, false, false, Outcome::Imported},
      {Behavior::AddNewAndUpdate, true, true, Outcome::Relinked},
      {Behavior::AddNewAndUpdate, true, false, Outcome::Reread},
      {Behavior::UpdateExistingOnly, false, false, Outcome::Skipped},
      {Behavior::UpdateExistingOnly, true, true, Outcome::Relinked},
      {Behavior::UpdateExistingOnly, true, false, Outcome::Reread},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.behavior)) +
                 (c.present ? " present" : " absent") +
                 (c.sameDate ? " same date" : " other date") + " → " + nameOf(c.expected));
    Manager().Images.clear();
    Exec(FileOf("Alpha"), "DELETE FROM Images");
    mEvents->Queued.clear();
    const fs::path file = Copy("Canon_40D.jpg", mCard / std::to_string(++round), "IMG_0001.JPG");
    ImagePtr stored;
    if (c.present) stored = Store(file, c.sameDate ? dateOf(file) : Date(2001, 1, 1));

    ImportWindow window(plat::FolderItem(file.parent_path()), c.behavior);
    Run(window);
    window.Close();

    EXPECT_EQ(Count(1), c.expected == Outcome::Imported ? 1 : 0);
    EXPECT_EQ(StoredNames().size(), 1u - (c.expected == Outcome::Skipped && !c.present ? 1 : 0));
    if (stored) {
      // A re-read takes the photograph's own size; a relink only the path.
      const bool reread = c.expected == Outcome::Reread;
      EXPECT_EQ(stored->OriginalWidth(), reread ? 100 : 40);
      EXPECT_EQ(stored->LastModified(), c.sameDate || reread ? dateOf(file) : Date(2001, 1, 1));
    }
    if (c.expected == Outcome::Imported) {
      ASSERT_EQ(Manager().Images.size(), 1u);
      EXPECT_EQ(Manager().Images[0]->FolderPath(), file.string());
      EXPECT_EQ(Manager().Images[0]->OriginalWidth(), 100);
    }
  }
}

TEST_F(ImportWindowTest, TheDialogTellsWhatItDidToEachFile) {
  const fs::path file = Copy("Canon_40D.jpg", mCard, "IMG_0001.JPG");
  Store(file, dateOf(file));
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewAndUpdate);
  auto* dialog = plat::ModalDialogFake::Last();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Title, "Image Importer");
  EXPECT_EQ(dialog->FixedWidth, 460);
  EXPECT_EQ(dialog->FixedHeight, 180);
  EXPECT_EQ(dialog->BackColor, GlobalDefs::Theme::PopUpBg);
  EXPECT_EQ(window.View()->Verb(), "Importing Image:");
  // Before the file is read, its name shows and no stand-in picture does.
  EXPECT_EQ(window.View()->CurrentObject(), "IMG_0001.JPG");
  EXPECT_EQ(window.View()->Picture(), nullptr);
  Run(window);
  EXPECT_TRUE(dialog->ReturnedHidden);
  EXPECT_EQ(window.View()->Verb(), "Updating Image:");
  EXPECT_EQ(window.View()->CurrentObject(), "IMG_0001.JPG");
  ASSERT_NE(window.View()->Picture(), nullptr);
  EXPECT_EQ(window.View()->Picture()->Width(), 150);
  EXPECT_EQ(window.View()->Picture()->Height(), 150);
}

// The window's controls on a headless surface of the dialog's size, painted as the host does.
class ImportProgressViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = FlatUIRoot::Create(mSurface);
    mView = std::make_shared<ImportProgressView>();
    mRoot->AddChild(mView);
    mView->SetWidth(460);
    mView->SetHeight(180);
    mView->Build();
    mSurface.Open();
  }
  QImage Shown(const QRect& area) {
    mSurface.PaintPending();
    return mSurface.Screen()->Image().copy(area);
  }

  plat::FakeHostSurface mSurface{460, 180};
  std::shared_ptr<FlatUIRoot> mRoot;
  std::shared_ptr<ImportProgressView> mView;
};

namespace {

// The smallest box holding every pixel that text covers at least half of, judged against
// the area's background: the pixel is nearer the text's colour than the background's.
QRect inkBox(const QImage& area, QRgb background, QRgb ink) {
  const int middle = (qGray(background) + qGray(ink)) / 2;
  const bool darkInk = qGray(ink) < qGray(background);
  QRect box;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const int grey = qGray(area.pixel(x, y));
      if (darkInk ? grey < middle : grey > middle) box |= QRect(x, y, 1, 1);
    }
  return box;
}

// The text drawn whole in the labels' font from the left edge, as a label draws it, on a
// picture with room around every glyph.
QRect inkBoxUnclipped(const std::string& text) {
  auto picture = plat::Picture::Create(400, 100);
  picture->Fill(plat::Color(0xFFFFFFu));
  {
    plat::Graphics g = plat::Graphics::ForPicture(picture);
    g.SetTextFont("System");
    g.SetTextSize(18);
    g.SetForeColor(plat::Color(0x000000u));
    g.DrawString(text, 0, 50);
  }
  return inkBox(picture->Image(), qRgb(255, 255, 255), qRgb(0, 0, 0));
}

}  // namespace

// However many files, the count shows whole: never "301 of 20…".
TEST_F(ImportProgressViewTest, TheCountIsNeverCut) {
  for (const char* count : {"7 of 24", "301 of 2000", "2000 of 2000", "99000000 of 99000000"}) {
    SCOPED_TRACE(count);
    mView->SetCount(count);
    EXPECT_EQ(mView->Count(), count);
    EXPECT_TRUE(mView->CountShownWhole());
  }
}

TEST_F(ImportProgressViewTest, ATextOfTheSameWidthStillReachesTheScreen) {
  const QRect countLabel(340, 42, 107, 25);
  auto shownCount = [&](const std::string& text) {
    mView->SetCount(text);
    return Shown(countLabel);
  };
  const QImage first = shownCount("1 of 2");
  // "2 of 2" is as wide as "1 of 2": nothing moves, so only an explicit repaint shows it.
  EXPECT_NE(shownCount("2 of 2"), first);
  EXPECT_EQ(shownCount("1 of 2"), first);
}

// The caption after a file, set in the window's order: the file's name, the count, the verb.
// The verb and the count share a row of the layout and so a baseline, whichever verb
// shows; the verb and the name are drawn whole, not cut short nor clipped at descenders.
TEST_F(ImportProgressViewTest, TheCaptionSharesOneBaselineAndDrawsItsTextsWhole) {
  const QRgb background = GlobalDefs::Theme::PopUpBg.ToQColor().rgb();
  const QRgb text = qRgb(0, 0, 0);
  // Rows 35 to 73 hold the verb's and the count's row whatever their labels' heights, rows
  // 68 to 116 the name's (above the bar). The baseline is that of the verb's first letter,
  // which has no descender, like "7 of 24".
  const int rowTop = 35;
  const int rowHeight = 39;
  const QRect verbStart(184, rowTop, 12, rowHeight);
  const QRect count(340, rowTop, 120, rowHeight);
  const QRect name(184, 68, 276, 49);
  for (const char* verb : {"Importing Image:", "Updating Image:"}) {
    SCOPED_TRACE(verb);
    mView->SetCurrentObject("landscape_1.jpg");
    mView->SetCount("7 of 24");
    mView->SetVerb(verb);
    const QRect verbRow = inkBox(Shown(verbStart), background, text);
    ASSERT_FALSE(verbRow.isEmpty());
    EXPECT_EQ(verbRow.bottom(), inkBox(Shown(count), background, text).bottom());
    // The verb alone, up to just short of the count's gap.
    const QRect verbWhole = inkBoxUnclipped(verb);
    const QRect verbArea(184, rowTop, verbWhole.right() + 3, rowHeight);
    EXPECT_EQ(inkBox(Shown(verbArea), background, text).width(), verbWhole.width());
    EXPECT_EQ(inkBox(Shown(name), background, text).height(),
              inkBoxUnclipped("landscape_1.jpg").height());
  }
}

TEST_F(ImportWindowTest, TheShellsRunnerShowsTheWindowOverTheMainWindowUntilItIsDone) {
  Copy("Canon_40D.jpg", mCard, "a.jpg");
  Copy("Nikon_D70.jpg", mCard, "b.jpg");
  struct Case {
    std::vector<fs::path> items;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{mCard}, {"a.jpg", "b.jpg"}},                             // a folder: its listing order
      {{mCard / "a.jpg", mCard / "b.jpg"}, {"b.jpg", "a.jpg"}},  // a list: the last first
  };
  for (const Case& c : cases) {
    Manager().Images.clear();
    Exec(FileOf("Alpha"), "DELETE FROM Images");
    ImportWindow::RunModal(c.items, Behavior::AddNewOnly, ImportMatching::ByPath);
    mClock->Advance(EventManager::kQueuePeriodMs);
    EXPECT_EQ(Manager().Images.size(), c.order.size());
    // The rows in the order they were written, which is the order the files were taken.
    std::vector<std::string> names;
    for (const std::string& path :
         Column(FileOf("Alpha"), "SELECT FolderPath FROM Images ORDER BY rowid"))
      names.push_back(fs::path(path).filename().string());
    EXPECT_EQ(names, c.order);
  }
  EXPECT_EQ(plat::ModalDialogFake::Last(), nullptr);  // closed by the runner
}

// A new project's panel hands over its folder's entries: a lone entry that is a subfolder is
// such an entry, not a folder to open.
TEST_F(ImportWindowTest, AListOfFilesIsTakenAsGivenEvenWithOneSubfolder) {
  Copy("Canon_40D.jpg", mCard / "inner", "a.jpg");
  Manager().Images.clear();
  ImportWindow::RunModalOnFiles({mCard / "inner"}, Behavior::AddNewOnly);
  mClock->Advance(EventManager::kQueuePeriodMs);
  EXPECT_TRUE(Manager().Images.empty());
  ImportWindow::RunModalOnFiles({mCard / "inner" / "a.jpg"}, Behavior::AddNewOnly);
  mClock->Advance(EventManager::kQueuePeriodMs);
  ASSERT_EQ(Manager().Images.size(), 1u);
  EXPECT_EQ(Manager().Images[0]->FileName(), "a.jpg");
}

// ---- duplicates: the same name on another card is another photograph

TEST_F(ImportWindowTest, ASecondCardsFileOfTheSameNameIsNeverSkippedOrSwappedIn) {
  const fs::path first = Copy("Canon_40D.jpg", mCard / "first", "IMG_0001.JPG");
  const fs::path second = Copy("Nikon_D70.jpg", mCard / "second", "img_0001.jpg");
  for (Behavior behavior : {Behavior::AddNewOnly, Behavior::AddNewAndUpdate}) {
    SCOPED_TRACE(static_cast<int>(behavior));
    Manager().Images.clear();
    Exec(FileOf("Alpha"), "DELETE FROM Images");
    ImagePtr stored = Store(first, dateOf(first));
    ImportWindow window(plat::FolderItem(second.parent_path()), behavior);
    Run(window);
    EXPECT_EQ(stored->FolderPath(), first.string());
    EXPECT_EQ(stored->OriginalWidth(), 40);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{first.string(), second.string()}));
    EXPECT_TRUE(mBoxes->Texts().empty());
  }
}

TEST_F(ImportWindowTest, UpdatingByPathLeavesAFileOfTheSameNameElsewhereAlone) {
  const fs::path first = Copy("Canon_40D.jpg", mCard / "first", "IMG_0001.JPG");
  const fs::path second = Copy("Nikon_D70.jpg", mCard / "second", "IMG_0001.JPG");
  ImagePtr stored = Store(first, Date(2001, 1, 1));
  ImportWindow window(plat::FolderItem(second), Behavior::UpdateExistingOnly);
  Run(window);
  EXPECT_EQ(stored->FolderPath(), first.string());
  EXPECT_EQ(stored->OriginalWidth(), 40);
  EXPECT_EQ(window.View()->ProgressValue(), 0);
}

TEST_F(ImportWindowTest, ReSyncRelinksByNameOnlyAfterTheUserAgreed) {
  struct Case {
    Answer answer;
    bool relinked;
  };
  for (const Case& c : {Case{Answer::Cancel, false}, Case{Answer::Ok, true}}) {
    SCOPED_TRACE(c.relinked);
    Manager().Images.clear();
    Exec(FileOf("Alpha"), "DELETE FROM Images");
    const fs::path old = mCard / "old" / "IMG_0001.JPG";
    const fs::path moved = Copy("Canon_40D.jpg", mCard / "moved", "img_0001.jpg");
    ImagePtr stored = Store(old, dateOf(moved));
    mBoxes->AnswerNext(c.answer);
    const size_t shownBefore = mBoxes->Texts().size();
    ImportWindow window({std::make_shared<plat::FolderItem>(moved)}, Behavior::UpdateExistingOnly,
                        ImportMatching::ByNameAsking);
    Run(window);
    ASSERT_EQ(mBoxes->Texts().size(), shownBefore + 1);
    EXPECT_THAT(mBoxes->Texts().back(), HasSubstr(moved.string()));
    EXPECT_EQ(stored->FolderPath(), (c.relinked ? moved : old).string());
    EXPECT_EQ(Column(FileOf("Alpha"), "SELECT FolderPath FROM Images"),
              (std::vector<std::string>{(c.relinked ? moved : old).string()}));
    EXPECT_EQ(Count(1), 0);
  }
}

TEST_F(ImportWindowTest, AReSyncOfOneImageNeverRelinksAnotherOfTheSameName) {
  // Two cards' IMG_0001.JPG in the project; the user re-syncs the first card's image only.
  const fs::path firstOld = mCard / "first" / "IMG_0001.JPG";
  const fs::path secondOld = mCard / "second" / "IMG_0001.JPG";
  const fs::path moved = Copy("Canon_40D.jpg", mCard / "moved", "IMG_0001.JPG");
  ImagePtr first = Store(firstOld, dateOf(moved));
  ImagePtr second = Store(secondOld, dateOf(moved));
  mBoxes->AnswerNext(Answer::Ok);
  ImportWindow window({std::make_shared<plat::FolderItem>(moved)}, Behavior::UpdateExistingOnly,
                      ImportMatching::ByNameAsking);
  window.MatchNamesAmong({first});
  Run(window);
  EXPECT_EQ(first->FolderPath(), moved.string());
  EXPECT_EQ(second->FolderPath(), secondOld.string());
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{moved.string(), secondOld.string()}));
}

// ---- events and progress

TEST_F(ImportWindowTest, FiveFilesQueueFiveImportsThenCompleteThenEdited) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "Nikon_D70.jpg",
                          "no_exif.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  EXPECT_EQ(window.View()->Count(), "1 of 5");
  EXPECT_EQ(window.View()->ProgressMaximum(), 5);
  std::vector<std::string> shown;
  OnTick = [&] {
    if (shown.empty() || shown.back() != window.View()->CurrentObject())
      shown.push_back(window.View()->CurrentObject());
  };
  Run(window);
  OnTick();  // the last tick handled the last file and ended the run
  EXPECT_THAT(mEvents->Queued, ElementsAre(1, 1, 1, 1, 1, 5, 11));
  EXPECT_EQ(window.View()->Count(), "5 of 5");
  EXPECT_EQ(window.View()->ProgressValue(), 5);
  // The folder's own listing order, entry 1 first; the first frame already names it.
  std::vector<std::string> sorted(std::begin(photos), std::end(photos));
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(shown, sorted);
  ASSERT_EQ(Manager().Images.size(), 5u);
  EXPECT_FALSE(window.Cancelled);
}

TEST_F(ImportWindowTest, AnEmptyQueueCompletesAtOnceWithBothEvents) {
  fs::create_directories(mCard);
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  Run(window);
  EXPECT_THAT(mEvents->Queued, ElementsAre(5, 11));
  EXPECT_TRUE(mBoxes->Texts().empty());
}

// ---- failures are counted and summed up, never shown as success

TEST_F(ImportWindowTest, FilesThatCannotBeReadAreListedInTheClosingSummary) {
  Copy("Canon_40D.jpg", mCard, "a_good.jpg");
  Copy("corrupted.jpg", mCard, "b_damaged.jpg");
  {
    std::ofstream junk(mCard / "c_junk.jpg");
    junk << "not a picture";
  }
  std::ofstream(mCard / "d_empty.jpg").close();
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  // The summary stands alone: the progress window is gone by the time it shows.
  std::vector<bool> progressShownUnderBox;
  mBoxes->WhileShown = [&](const plat::MessageBoxFake::Shown&) {
    progressShownUnderBox.push_back(mDialog && mDialog->IsVisible());
  };
  Run(window);
  EXPECT_THAT(progressShownUnderBox, ElementsAre(false));
  EXPECT_THAT(window.FailedFiles(), ElementsAre("b_damaged.jpg", "c_junk.jpg", "d_empty.jpg"));
  EXPECT_THAT(mEvents->Queued, ElementsAre(1, 5, 11));
  EXPECT_EQ(window.View()->ProgressValue(), 1);
  EXPECT_EQ(window.View()->ProgressMaximum(), 4);
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("3 of 4 files could not be imported or updated"));
  // Each beside why, in the decoder's words; an empty file as what it is.
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("\nb_damaged.jpg: "));
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("\nc_junk.jpg: Not a JPEG file"));
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("\nd_empty.jpg: The file is empty"));
}

TEST_F(ImportWindowTest, AFullDiskStopsTheRunSaysSoAndKeepsWhatWasStored) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "Nikon_D70.jpg",
                          "no_exif.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  // A photograph the project has already, which the run passes over: not one of those
  // the message says are left to import.
  Store(Copy("portrait_3.jpg", mCard, "known.jpg"), Date(2001, 1, 1));
  // The save thread opens its database during the run, through the layer.
  FullDisk::InstallLayer();
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  // The photographs are committed in twos; the disk fills up once the first two are
  // stored, so the second group's commit fails with two photographs shown as imported.
  window.SetGroupPeriodMs(ImportWindow::kWorkPeriodMs);
  std::optional<FullDisk> full;
  OnTick = [&] {
    window.WaitForSaves();
    if (!full && StoredNames().size() == 3) full.emplace();
  };
  EXPECT_NO_THROW(Run(window));
  full.reset();
  EXPECT_TRUE(window.StoppedForFullDisk());
  EXPECT_THAT(window.FailedFiles(), IsEmpty()) << "the files are sound";
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{ImportTexts::DiskFullText(2, 5)});
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("the disk is full"));
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("2 of 5 photographs were stored"));
  EXPECT_EQ(StoredNames().size(), 3u);
  EXPECT_EQ(Manager().Images.size(), 3u);
  EXPECT_THAT(mEvents->Queued, ElementsAre(1, 1, 5, 11));
}

// What a crash in the middle of a run would find in the file: each group once its period
// has passed, the last one before the run ends.
TEST_F(ImportWindowTest, PhotographsAreStoredGroupByGroup) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "Nikon_D70.jpg",
                          "no_exif.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  window.SetGroupPeriodMs(2 * ImportWindow::kWorkPeriodMs);  // three ticks a group
  std::vector<size_t> seen;
  OnTick = [&] {
    window.WaitForSaves();
    const size_t stored = StoredNames().size();
    if (seen.empty() || seen.back() != stored) seen.push_back(stored);
  };
  Run(window);
  EXPECT_THAT(seen, ElementsAre(0u, 3u, 5u));
  EXPECT_EQ(StoredNames().size(), 5u);
  EXPECT_EQ(Manager().Images.size(), 5u);
  EXPECT_EQ(window.View()->ProgressValue(), 5);
  EXPECT_TRUE(mBoxes->Texts().empty());
}

// While the save thread has nothing to store, a group goes to it once it is a little old
// rather than a whole group period, so the thread starts on the first photographs at once.
TEST_F(ImportWindowTest, AnIdleSaveThreadTakesTheFirstPhotographsEarly) {
  const int photographs = 12;
  for (int i = 0; i < photographs; ++i)
    Copy("landscape_1.jpg", mCard, "p" + std::to_string(10 + i) + ".jpg");
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  std::vector<std::pair<int, size_t>> seen;  // photographs shown, then stored
  OnTick = [&] {
    window.WaitForSaves();
    const size_t stored = StoredNames().size();
    if (seen.empty() || seen.back().second != stored)
      seen.emplace_back(window.View()->ProgressValue(), stored);
  };
  Run(window);
  // A photograph a tick; the group is old enough on the ninth, long before a group period.
  static_assert(photographs * ImportWindow::kWorkPeriodMs < ImportWindow::kGroupPeriodMs);
  const int early = ImportWindow::kIdleGroupPeriodMs / ImportWindow::kWorkPeriodMs + 2;
  EXPECT_THAT(seen, ElementsAre(std::make_pair(0, 0u), std::make_pair(early, size_t(early)),
                                std::make_pair(photographs, size_t(photographs))));
  EXPECT_EQ(Manager().Images.size(), size_t(photographs));
}

// The project hears of each stored photograph while the file is busy with the next
// transaction (here another connection's), since it takes the stored records rather than
// reading their rows back; it holds them as rows read without pictures would be, and a
// later save of one leaves its stored proxy as it is.
TEST_F(ImportWindowTest, TheProjectTakesTheStoredPhotographsWithoutReadingThemBack) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  const std::int32_t proxiesBefore = Image::ProxyCount();
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  // The closing events come once every photograph is stored and the file is free again.
  mEvents->HoldOthers = true;
  window.ShowModalWithin(nullptr);
  ASSERT_EQ(StoredNames().size(), 3u);

  std::mutex guard;
  std::condition_variable changed;
  bool locked = false, release = false;
  std::thread writer([&] {
    auto db = SqlConnection::Make(FileOf("Alpha"), DatabaseKeys::ProjectKey());
    const bool began = db->Connect() && db->Execute("BEGIN EXCLUSIVE");
    std::unique_lock<std::mutex> wait(guard);
    locked = began;
    changed.notify_all();
    changed.wait_for(wait, std::chrono::seconds(30), [&] { return release; });
    if (began) db->Rollback();
    db->Close();
    SqlConnection::ReleaseCachedHandles();
  });
  // The writer lets go and ends however the delivery went.
  struct Ending {
    std::function<void()> mRun;
    ~Ending() { mRun(); }
  } ending{[&] {
    {
      std::lock_guard<std::mutex> hold(guard);
      release = true;
    }
    changed.notify_all();
    writer.join();
  }};
  {
    std::unique_lock<std::mutex> wait(guard);
    changed.wait(wait, [&] { return locked; });
  }
  mClock->Advance(EventManager::kQueuePeriodMs);
  ASSERT_EQ(Manager().Images.size(), 3u);
  ending.mRun();
  ending.mRun = [] {};
  mEvents->QueueHeld();
  mClock->Advance(EventManager::kQueuePeriodMs);
  std::set<std::string> names;
  for (const ImagePtr& image : Manager().Images) {
    names.insert(image->FileName());
    EXPECT_EQ(image->Proxy(), nullptr) << image->FileName();
    EXPECT_TRUE(image->HasThumb() && !image->HasDecodedThumb()) << image->FileName();
    EXPECT_EQ(image->CachedCopy, nullptr) << image->FileName();
  }
  EXPECT_EQ(names, std::set<std::string>(std::begin(photos), std::end(photos)));
  EXPECT_EQ(Image::ProxyCount(), proxiesBefore);
  const ImagePtr& edited = Manager().Images.front();
  edited->SetLastModified(Date(2002, 2, 2));
  ASSERT_TRUE(edited->Save());
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT Proxy IS NULL FROM Images"),
              ElementsAre("0", "0", "0"));
  // The thumbnail's kept bytes still draw.
  EXPECT_FALSE(edited->Thumb()->Image().isNull());
}

// The database stays busy (another writer holds its lock) while the photographs come in:
// the window shows photographs until kMaxUnstoredImages wait to be stored, then goes on
// ticking and painting without taking more, and stores them all once the database is free.
TEST_F(ImportWindowTest, TheWindowGoesOnWhileTheDatabaseIsBusy) {
  const int photographs = ImportWindow::kMaxUnstoredImages + 4;
  for (int i = 0; i < photographs; ++i)
    Copy("landscape_1.jpg", mCard, "p" + std::to_string(100 + i) + ".jpg");
  SimpleLock& lock = PersistenceManager::Databases()->ProjDbLock();
  ASSERT_TRUE(lock.TryEnter());
  // Should the window wait for the lock, it would wait for ever: a watchdog frees the lock
  // after a while, and the test then fails on what the window showed meanwhile.
  std::mutex guard;
  std::condition_variable freed;
  bool held = true;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> wait(guard);
    if (!freed.wait_for(wait, std::chrono::seconds(30), [&] { return !held; })) {
      held = false;
      lock.Leave();
    }
  });
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  window.SetGroupPeriodMs(ImportWindow::kWorkPeriodMs);
  // Once the window stops taking files, it is left to tick this many times more.
  const int ticksStopped = 40;
  int shownWhileBusy = 0, ticksAtMost = 0;
  size_t storedWhileBusy = 0;
  bool visibleWhileBusy = true;
  OnTick = [&] {
    std::lock_guard<std::mutex> hold(guard);
    if (!held) return;
    const int shown = window.View()->ProgressValue();
    ticksAtMost = shown == shownWhileBusy ? ticksAtMost + 1 : 0;
    shownWhileBusy = shown;
    storedWhileBusy = StoredNames().size();
    visibleWhileBusy = visibleWhileBusy && mDialog->IsVisible();
    if (ticksAtMost < ticksStopped) return;
    held = false;
    lock.Leave();
    freed.notify_all();
  };
  Run(window);
  watchdog.join();
  EXPECT_EQ(shownWhileBusy, ImportWindow::kMaxUnstoredImages);
  EXPECT_EQ(ticksAtMost, ticksStopped) << "the ticks went on";
  EXPECT_TRUE(visibleWhileBusy);
  EXPECT_EQ(storedWhileBusy, 0u);
  EXPECT_EQ(StoredNames().size(), size_t(photographs));
  EXPECT_EQ(Manager().Images.size(), size_t(photographs));
  EXPECT_EQ(Count(1), photographs);
  EXPECT_THAT(std::vector<int>(mEvents->Queued.end() - 2, mEvents->Queued.end()),
              ElementsAre(5, 11));
}

// A photograph shown as imported is the save thread's until it is stored: the window keeps
// it out of the thumbnail cache, so that the grid's use of more thumbnails than the cache
// keeps decoded, meanwhile, never changes the record being stored (run under the thread
// checker, the race shows there too).
TEST_F(ImportWindowTest, APhotographBeingStoredStaysOutOfTheThumbnailCache) {
  Copy("landscape_1.jpg", mCard, "a.jpg");
  Copy("portrait_2.jpg", mCard, "b.jpg");
  SlowInserts();
  std::vector<ImagePtr> others;
  for (int i = 0; i <= plat::PictureLimits::kMaxDecodedThumbs; ++i)
    others.push_back(
        Image::FromPicture(plat::Picture::Create(40, 30), "o.jpg", "", Date(2001, 1, 1)));
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  window.SetGroupPeriodMs(ImportWindow::kWorkPeriodMs);
  const size_t cachedBefore = ThumbCache::Size();
  std::optional<size_t> cachedWhileStoring;
  OnTick = [&] {
    // The first photograph was handed over on the tick that showed it; it is being stored.
    if (cachedWhileStoring || window.View()->ProgressValue() < 1) return;
    cachedWhileStoring = ThumbCache::Size();
    for (const ImagePtr& other : others) other->Thumb();
  };
  Run(window);
  ASSERT_TRUE(cachedWhileStoring);
  EXPECT_EQ(*cachedWhileStoring, cachedBefore);
  ASSERT_EQ(Manager().Images.size(), 2u);
  for (const ImagePtr& image : Manager().Images) {
    // The record knows the thumbnail it holds for the stored one, lets it go and reads it back.
    EXPECT_TRUE(image->ReleaseStoredThumb()) << image->FileName();
    ASSERT_NE(image->Thumb(), nullptr) << image->FileName();
    EXPECT_FALSE(image->Thumb()->Image().isNull()) << image->FileName();
  }
  EXPECT_THAT(StoredNames(), ElementsAre((mCard / "a.jpg").string(), (mCard / "b.jpg").string()));
}

// In a folder of new and known files, a known file's update is written while the new
// photographs before it are still being stored, not after all of them: the file itself
// notes how many rows it held when the update came.
TEST_F(ImportWindowTest, AKnownFileIsUpdatedWithoutWaitingForTheNewOnesBeforeIt) {
  const int fresh = 20;  // several groups, however many files a busy tick takes at once
  for (int i = 0; i < fresh; ++i) Copy("landscape_1.jpg", mCard, "a" + std::to_string(i) + ".jpg");
  const fs::path known = Copy("Canon_40D.jpg", mCard, "z.jpg");  // handled last
  const ImagePtr stored = Store(known, Date(2001, 1, 1));        // another date: re-read
  SlowInserts(450000);  // more than half a second a row: the new ones take seconds
  Exec(FileOf("Alpha"), "CREATE TABLE Seen (Rows INTEGER)");
  Exec(FileOf("Alpha"),
       "CREATE TRIGGER seen AFTER UPDATE ON Images WHEN NEW.FileName = 'z.jpg' "
       "BEGIN INSERT INTO Seen SELECT count(*) FROM Images; END;");
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewAndUpdate);
  window.SetGroupPeriodMs(ImportWindow::kWorkPeriodMs);
  Run(window);
  const auto seen = Column(FileOf("Alpha"), "SELECT Rows FROM Seen");
  ASSERT_FALSE(seen.empty());
  EXPECT_LT(std::stoi(seen.front()), fresh + 1) << "the update waited for every new photograph";
  EXPECT_EQ(StoredNames().size(), size_t(fresh + 1));
  EXPECT_EQ(stored->LastModified(), dateOf(known));
  EXPECT_EQ(stored->OriginalWidth(), 100);
  EXPECT_EQ(Count(1), fresh);
  EXPECT_THAT(window.FailedFiles(), IsEmpty());
}

// On a disk nearly full, a group that does not fit is stored photograph by photograph: every
// one that still fits is stored, and the run stops at the first that does not.
TEST_F(ImportWindowTest, ANearlyFullDiskStoresEveryPhotographThatFits) {
  FullDisk::InstallLayer();
  // One photograph first, to learn what one takes in the file.
  Copy("landscape_1.jpg", mCard / "first", "a.jpg");
  {
    ImportWindow first(plat::FolderItem(mCard / "first"), Behavior::AddNewOnly);
    Run(first);
  }
  const auto sizeBefore = fs::file_size(FileOf("Alpha"));
  Copy("landscape_1.jpg", mCard / "second", "b.jpg");
  {
    ImportWindow second(plat::FolderItem(mCard / "second"), Behavior::AddNewOnly);
    Run(second);
  }
  const auto one = static_cast<std::int64_t>(fs::file_size(FileOf("Alpha")) - sizeBefore);
  ASSERT_GT(one, 0);
  for (const char* name : {"c.jpg", "d.jpg", "e.jpg", "f.jpg"})
    Copy("landscape_1.jpg", mCard / "third", name);
  mEvents->Queued.clear();
  // Room for two and a half: the four together do not fit, two of them one by one do.
  FullDisk nearlyFull(FileOf("Alpha"), one * 5 / 2);
  ImportWindow third(plat::FolderItem(mCard / "third"), Behavior::AddNewOnly);
  Run(third);
  EXPECT_TRUE(third.StoppedForFullDisk());
  EXPECT_THAT(third.FailedFiles(), IsEmpty());
  EXPECT_EQ(StoredNames().size(), 4u);
  EXPECT_EQ(mBoxes->Texts(), std::vector<std::string>{ImportTexts::DiskFullText(2, 4)});
  EXPECT_THAT(mEvents->Queued, ElementsAre(1, 1, 5, 11));
}

// A record whose saves raise: the first a standard exception, every later one something
// that is none (an int), as foreign code may.
class RaisingImage : public Image {
 public:
  void ToRecord(DatabaseRecord& row) const override {
    if (mRaise && mRaised++ > 0) throw 42;
    if (mRaise) throw std::runtime_error("refused");
    Image::ToRecord(row);
  }
  bool mRaise = false;
  mutable int mRaised = 0;
};

// The group fails together, then one record raises something that is no standard exception
// while the others are stored one by one: the outcomes say which were committed, and the
// thread goes on with the next group.
TEST_F(ImportWindowTest, TheSaveThreadSaysExactlyWhichImagesWereCommitted) {
  Registry::Instance().RegisterOnce("RaisingImage", [](Registry& r) {
    r.cls<RaisingImage, Image>("RaisingImage").attr("table", "Images");
  });
  auto group = [&](const std::vector<std::string>& names, const std::string& raising) {
    ImportSaver::Group made;
    for (const std::string& name : names) {
      auto record = PersistentObject::New<RaisingImage>();
      record->SetFileName(name);
      record->SetFolderPath((mCard / name).string());
      record->mRaise = name == raising;
      made.emplace_back(std::make_shared<plat::FolderItem>(mCard / name), record);
    }
    return made;
  };
  ImportSaver saver;
  saver.Store(group({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, "c.jpg"));
  saver.Store(group({"e.jpg"}, ""));
  saver.Finish();
  std::vector<std::pair<std::string, ImportSaver::Outcome>> outcomes;
  for (const ImportSaver::Saved& saved : saver.TakeOutcomes())
    outcomes.emplace_back(saved.mFile->Name(), saved.mOutcome);
  using O = ImportSaver::Outcome;
  EXPECT_THAT(outcomes,
              ElementsAre(std::make_pair("a.jpg", O::Stored), std::make_pair("b.jpg", O::Stored),
                          std::make_pair("c.jpg", O::Failed), std::make_pair("d.jpg", O::Stored),
                          std::make_pair("e.jpg", O::Stored)));
  EXPECT_EQ(StoredNames().size(), 4u);
}

// A window released before its run ended (the application closing) stores every photograph
// it showed as imported, each once, and none it did not reach.
TEST_F(ImportWindowTest, AWindowClosedMidwayStoresWhatItShowedOnce) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg",
                          "Nikon_D70.jpg",   "no_exif.jpg",    "portrait_3.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  int ticks = 0;
  plat::ModalDialogFake::Install([&](plat::ModalDialogFake& dialog) {
    // The start delay, then four files (the first group of two and two more).
    const int last = ImportWindow::kStartDelayMs / ImportWindow::kWorkPeriodMs + 4;
    while (dialog.IsVisible() && ticks++ < last) {
      if (mPaced) mPaced->WaitForReading();
      mClock->Advance(ImportWindow::kWorkPeriodMs);
    }
  });
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  window.SetGroupPeriodMs(ImportWindow::kWorkPeriodMs);
  mPaced = &window;
  window.ShowModalWithin(nullptr);
  mPaced = nullptr;
  const int shown = window.View()->ProgressValue();
  ASSERT_GT(shown, 2);
  ASSERT_LT(shown, 6);
  window.Close();
  mClock->Advance(EventManager::kQueuePeriodMs);
  const auto stored = StoredNames();
  EXPECT_EQ(stored.size(), size_t(shown));
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size());
  EXPECT_EQ(Count(1), shown);
  EXPECT_EQ(Manager().Images.size(), size_t(shown));
  // The run says it ended and how many it stored: the project hears of it, and the log.
  EXPECT_EQ(Count(5), 1);
  EXPECT_EQ(Count(11), 1);
  EXPECT_NE(testsupport::ReadFile(Debug::AppLog()).find(ImportTexts::EndedEarlyText(shown, 6)),
            std::string::npos);
  window.Close();
  EXPECT_EQ(Count(5), 1) << "said once";
  // The next start tells the user, once.
  UnfinishedImportNotice::Tell();
  EXPECT_THAT(mBoxes->Texts(), ElementsAre(UnfinishedImportNotice::Text("Alpha", shown, 6)));
  UnfinishedImportNotice::Tell();
  EXPECT_EQ(mBoxes->Texts().size(), 1u) << "told once";
}

// The application's quit ends the runner's modal display midway: what the runner then
// stored is what the next start tells.
TEST_F(ImportWindowTest, AQuitDuringTheShellsRunnerLeavesTheNextStartItsCount) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "Nikon_D70.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  plat::ModalDialogFake::Install([&](plat::ModalDialogFake& dialog) {
    const int last = ImportWindow::kStartDelayMs / ImportWindow::kWorkPeriodMs + 2;
    for (int ticks = 0; dialog.IsVisible() && ticks < last; ++ticks) {
      // The runner's window is out of reach: its readers are given the time to keep ahead
      // once they have started, as real ticks would.
      const bool reading = ticks > ImportWindow::kStartDelayMs / ImportWindow::kWorkPeriodMs;
      std::this_thread::sleep_for(std::chrono::milliseconds(reading ? 1000 : 0));
      mClock->Advance(ImportWindow::kWorkPeriodMs);
    }
  });
  ImportWindow::RunModal({mCard}, Behavior::AddNewOnly, ImportMatching::ByPath);
  const int stored = static_cast<int>(StoredNames().size());
  ASSERT_GT(stored, 0);
  ASSERT_LT(stored, 4);
  UnfinishedImportNotice::Tell();
  EXPECT_THAT(mBoxes->Texts(), ElementsAre(UnfinishedImportNotice::Text("Alpha", stored, 4)));
}

// A run that completes leaves the next start nothing to tell, also when a run cut short
// earlier had left a record.
TEST_F(ImportWindowTest, ACompletedRunLeavesNothingForTheNextStart) {
  Copy("landscape_1.jpg", mCard, "landscape_1.jpg");
  Copy("portrait_2.jpg", mCard, "portrait_2.jpg");
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "a record left before" : "none left before");
    if (earlier) UnfinishedImportNotice::Keep("Alpha", 1, 2);
    ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewAndUpdate);
    Run(window);
    window.Close();
    ASSERT_EQ(window.View(), nullptr);
    UnfinishedImportNotice::Tell();
    EXPECT_THAT(mBoxes->Texts(), IsEmpty());
  }
}

// A run that never completes (a crash, a kill, a power cut: the window is never closed)
// still leaves the next start what it stored: the record is kept from the start and
// refreshed as groups are committed and images updated, never counting one not yet stored,
// and forgotten once the run completes.
TEST_F(ImportWindowTest, ARunCutOffAnyTimeLeavesTheNextStartWhatItStored) {
  const struct {
    const char* name;
    Behavior behavior;
    int known;   // of the six files, those the project has under an older date
    int writes;  // of the six, those the run stores or updates: what the record counts of
  } cases[] = {{"new photographs", Behavior::AddNewOnly, 0, 6},
               {"new and updated photographs", Behavior::AddNewAndUpdate, 3, 6},
               // The files the behaviour passes over are not photographs left unstored.
               {"new photographs beside known ones", Behavior::AddNewOnly, 3, 3},
               {"known photographs beside new ones", Behavior::UpdateExistingOnly, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Manager().Images.clear();
    Exec(FileOf("Alpha"), "DELETE FROM Images");
    const fs::path card = testsupport::FreshFolder("cut-off");
    const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg",
                            "Nikon_D70.jpg",   "no_exif.jpg",    "portrait_3.jpg"};
    for (int i = 0; i < 6; ++i) {
      const fs::path file = Copy(photos[i], card, std::string(1, char('a' + i)) + ".jpg");
      if (i < c.known) Store(file, Date(2001, 1, 1));  // 40 pixels wide until re-read
    }
    // Rows this run wrote: the new ones, and the known ones re-read at their own size.
    const auto written = [&] {
      return std::stoi(Column(FileOf("Alpha"), "SELECT count(*) FROM Images WHERE Width <> 40")[0]);
    };
    ImportWindow window(plat::FolderItem(card), c.behavior);
    window.SetGroupPeriodMs(ImportWindow::kWorkPeriodMs);
    std::vector<std::string> told;  // what a start would tell, were the run cut off then
    int writtenBefore = 0;          // rows written when the tick before began
    bool started = false;
    OnTick = [&] {
      const std::string now = ToldByTheNextStart();
      started = started || !now.empty();
      EXPECT_EQ(now, started ? UnfinishedImportNotice::Text("Alpha", writtenBefore, c.writes) : "");
      if (told.empty() || told.back() != now) told.push_back(now);
      window.WaitForSaves();
      writtenBefore = written();
    };
    Run(window);
    OnTick = nullptr;
    ASSERT_EQ(written(), c.writes);
    // Told from the start, then as the run went on (the groups are of one or two
    // photographs), and nothing once it completed.
    ASSERT_GE(told.size(), size_t(1 + (c.writes + 1) / 2));
    EXPECT_EQ(told[0], "");
    EXPECT_EQ(told[1], UnfinishedImportNotice::Text("Alpha", 0, c.writes));
    EXPECT_EQ(ToldByTheNextStart(), "");
    window.Close();
    EXPECT_EQ(ToldByTheNextStart(), "");
  }
}

// The record for the next start is written as groups are committed, not for every
// photograph: the settings database is not the import's to keep busy.
TEST_F(ImportWindowTest, TheRecordForTheNextStartIsNotWrittenForEveryPhotograph) {
  const int photographs = 12;
  for (int i = 0; i < photographs; ++i)
    Copy("landscape_1.jpg", mCard, "p" + std::to_string(10 + i) + ".jpg");
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  const std::uint64_t before = SettingsManager::PreferenceWrites();
  Run(window);
  EXPECT_EQ(Manager().Images.size(), size_t(photographs));
  EXPECT_LT(SettingsManager::PreferenceWrites() - before, std::uint64_t(photographs / 2));
}

// A file whose reading's allocation fails (the memory a large import takes running short)
// neither freezes the window nor ends the run: it is tried once more, and when that fails as
// well the file fails alone, with its reason in the summary and the log.
TEST_F(ImportWindowTest, AFileWhoseAllocationFailsNeitherFreezesNorEndsTheRun) {
  for (const int failures : {1, 2}) {
    SCOPED_TRACE("allocation fails " + std::to_string(failures) + " times");
    mEvents->Queued.clear();
    const size_t storedBefore = StoredNames().size();
    const size_t boxesBefore = mBoxes->Texts().size();
    const fs::path card = testsupport::FreshFolder("throwing");
    const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "Nikon_D70.jpg",
                            "no_exif.jpg"};
    for (int i = 0; i < 5; ++i) Copy(photos[i], card, std::string(1, char('a' + i)) + ".jpg");
    const std::string failing = (card / "b.jpg").string();  // the second the window takes
    std::atomic<int> throws{0};
    std::atomic<int> onMainThread{0};
    ImportWindow window(plat::FolderItem(card), Behavior::AddNewOnly);
    window.ReadFilesWith([&](const plat::FolderItem& file) {
      if (plat::Threads::IsMainThread()) ++onMainThread;
      if (file.NativePath() == failing && throws < failures) {
        ++throws;
        throw std::bad_alloc();
      }
      return ImportPreparer::Prepare(file);
    });
    Run(window);
    EXPECT_EQ(throws, failures);
    EXPECT_EQ(onMainThread, 0) << "the window reads nothing itself";
    EXPECT_TRUE(plat::ModalDialogFake::Last()->ReturnedHidden) << "the run completed";
    const size_t stored = failures == 1 ? 5u : 4u;
    EXPECT_EQ(StoredNames().size() - storedBefore, stored);
    EXPECT_EQ(Count(1), int(stored));
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(Count(11), 1);
    std::vector<std::string> boxes = mBoxes->Texts();
    boxes.erase(boxes.begin(), boxes.begin() + std::ptrdiff_t(boxesBefore));
    if (failures == 2) {
      EXPECT_THAT(window.FailedFiles(), ElementsAre("b.jpg"));
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_THAT(boxes[0], HasSubstr("1 of 5 files could not be imported or updated"));
      EXPECT_THAT(boxes[0], HasSubstr("b.jpg: not enough memory to read it"));
      EXPECT_THAT(
          testsupport::ReadFile(Debug::AppLog()),
          HasSubstr("Could not import or update " + failing + ": not enough memory to read it"));
    } else {
      EXPECT_THAT(window.FailedFiles(), IsEmpty());
      EXPECT_THAT(boxes, IsEmpty());
    }
    window.Close();
  }
}

// A reader that does not come back (one inside a scaling that waits for threads a process
// short of memory cannot start) never holds the window: the ticks go on painting while it
// reads, the file fails once its reading is past the deadline, with that reason, and the
// files after it are stored.
TEST_F(ImportWindowTest, AReaderThatDoesNotComeBackFailsItsFileAndTheTicksGoOn) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "no_exif.jpg"};
  for (int i = 0; i < 4; ++i) Copy(photos[i], mCard, std::string(1, char('a' + i)) + ".jpg");
  const std::string blocked = (mCard / "b.jpg").string();
  // Let go at the latest after a while, so that a window that waits for it still ends.
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto reading = std::make_shared<std::atomic<bool>>(false);
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  window.ReadFilesWith(
      [released, reading, blocked](const plat::FolderItem& file) {
        if (file.NativePath() != blocked) return ImportPreparer::Prepare(file);
        *reading = true;
        released.wait_for(std::chrono::seconds(8));
        *reading = false;
        return ImportPreparer::Prepare(file);
      },
      std::chrono::milliseconds(3000));
  int ticksWhileBlocked = 0;
  OnTick = [&] {
    if (*reading) ++ticksWhileBlocked;
    // The ticks come at about the pace of the application's.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  Run(window, false);
  release->set_value();
  EXPECT_GT(ticksWhileBlocked, 10) << "the window went on while the file was read";
  EXPECT_THAT(window.FailedFiles(), ElementsAre("b.jpg"));
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("b.jpg: its reading did not end within 3 s"));
  EXPECT_THAT(StoredNames(), ElementsAre((mCard / "a.jpg").string(), (mCard / "c.jpg").string(),
                                         (mCard / "d.jpg").string()));
  for (int i = 0; i < 2000 && *reading; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// A photograph cut short that the decoder takes is imported and named in the summary as
// imported with its last rows missing, and the log names it too. The file is cut for real
// (its last 50 bytes, a few blocks of its last row), so the decoder's word reaches the
// summary through the import's reading.
TEST_F(ImportWindowTest, APhotographCutShortIsImportedAndNamedAsMissingItsLastRows) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg"};
  for (int i = 0; i < 3; ++i) Copy(photos[i], mCard, std::string(1, char('a' + i)) + ".jpg");
  const std::string cut = (mCard / "b.jpg").string();
  fs::resize_file(cut, fs::file_size(cut) - 50);
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  Run(window);
  EXPECT_THAT(window.FailedFiles(), IsEmpty());
  EXPECT_EQ(StoredNames().size(), 3u);
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  const std::string summary = mBoxes->Texts()[0];
  EXPECT_THAT(summary, HasSubstr("Import Complete"));
  EXPECT_THAT(
      summary,
      HasSubstr("1 photograph was imported with its last rows missing (the file ends early"));
  EXPECT_THAT(summary, HasSubstr("\nb.jpg"));
  EXPECT_THAT(summary, Not(HasSubstr("a.jpg")));
  EXPECT_THAT(testsupport::ReadFile(Debug::AppLog()),
              HasSubstr("Imported " + cut + " with its last rows missing"));
}

// A record the database refuses fails its own file only, even though it was stored in a
// group with others.
TEST_F(ImportWindowTest, ARefusedRecordFailsItsFileAloneAndTheRestAreStored) {
  const char* photos[] = {"landscape_1.jpg", "portrait_2.jpg", "Canon_40D.jpg", "Nikon_D70.jpg",
                          "no_exif.jpg"};
  for (const char* photo : photos) Copy(photo, mCard, photo);
  Exec(FileOf("Alpha"),
       "CREATE TRIGGER refuse BEFORE INSERT ON Images WHEN NEW.FileName = 'Nikon_D70.jpg' "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  Run(window);
  EXPECT_THAT(window.FailedFiles(), ElementsAre("Nikon_D70.jpg"));
  const auto stored = StoredNames();
  EXPECT_EQ(stored.size(), 4u);
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), 4u);
  EXPECT_EQ(Manager().Images.size(), 4u);
  EXPECT_THAT(mEvents->Queued, ElementsAre(1, 1, 1, 1, 5, 11));
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("1 of 5 files could not be imported or updated"));
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("Nikon_D70.jpg"));
}

TEST_F(ImportWindowTest, AFailedReReadKeepsTheImageAndIsNotShownAsUpdated) {
  const fs::path file = mCard / "IMG_0001.JPG";
  fs::create_directories(mCard);
  {
    std::ofstream junk(file);
    junk << "damaged since";
  }
  ImagePtr stored = Store(file, Date(2001, 1, 1));
  ImportWindow window(plat::FolderItem(file), Behavior::UpdateExistingOnly);
  Run(window);
  EXPECT_EQ(stored->OriginalWidth(), 40);
  EXPECT_EQ(stored->LastModified(), Date(2001, 1, 1));
  EXPECT_EQ(window.View()->Verb(), "Importing Image:");
  EXPECT_EQ(window.View()->ProgressValue(), 0);
  EXPECT_THAT(window.FailedFiles(), ElementsAre("IMG_0001.JPG"));
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0], HasSubstr("1 of 1 files"));
}

TEST_F(ImportWindowTest, AHeaderBeyondThePixelCapIsRefusedAndReported) {
  // A real photograph whose frame header claims 60,000 x 60,000 pixels.
  std::string bytes = testsupport::ReadFile(testsupport::Photo("Canon_40D.jpg"));
  // Walk the segments (an EXIF thumbnail inside APP1 has frame headers of its own).
  size_t frame = std::string::npos;
  for (size_t at = 2; at + 4 < bytes.size() && frame == std::string::npos;) {
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker >= 0xC0 && marker <= 0xC2) frame = at;
    at += 2 + (static_cast<unsigned char>(bytes[at + 2]) << 8) +
          static_cast<unsigned char>(bytes[at + 3]);
  }
  ASSERT_NE(frame, std::string::npos);
  for (size_t at : {frame + 5, frame + 7}) {
    bytes[at] = '\xEA';
    bytes[at + 1] = '\x60';
  }
  fs::create_directories(mCard);
  std::ofstream(mCard / "huge.jpg", std::ios::binary) << bytes;
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  Run(window);
  EXPECT_THAT(window.FailedFiles(), ElementsAre("huge.jpg"));
  EXPECT_THAT(mEvents->Queued, ElementsAre(5, 11));
  EXPECT_TRUE(Manager().Images.empty());
}

// ---- real photographs

TEST_F(ImportWindowTest, TheTestPhotographsImportAndOnlyTheDamagedOneFails) {
  ImportWindow window(plat::FolderItem(testsupport::Photo("Canon_40D.jpg").parent_path()),
                      Behavior::AddNewOnly);
  Run(window);
  EXPECT_THAT(window.FailedFiles(), ElementsAre("corrupted.jpg"));
  size_t photos = 0;
  for (const auto& entry :
       fs::directory_iterator(testsupport::Photo("Canon_40D.jpg").parent_path()))
    photos += entry.path().extension() == ".jpg";
  ASSERT_EQ(Manager().Images.size(), photos - 1);
  for (const ImagePtr& image : Manager().Images) {
    SCOPED_TRACE(image->FileName());
    EXPECT_GT(image->OriginalWidth(), 0);
    ASSERT_NE(image->Thumb(), nullptr);
    EXPECT_EQ(std::min(image->Thumb()->Width(), image->Thumb()->Height()), Image::kThumbSide);
  }
}

// ---- the image limit

// Each failed file beside its reason, a long reason shortened at a word; past ten files,
// how many more; the files cut short in a list of their own.
TEST(ImportSummaryTest, NamesEachFileWithWhyShortenedAndTheCutShortApart) {
  const std::string longReason =
      "Corrupt JPEG data: 1234 extraneous bytes before marker 0xd9, and then a good deal more";
  const std::string summary = ImportTexts::Summary(
      {{"a.jpg", "Not a JPEG file: starts with 0x6e 0x6f"}, {"b.jpg", longReason}, {"c.jpg", ""}},
      {"d.jpg"}, 9);
  EXPECT_THAT(summary, HasSubstr("Import Incomplete\n\n3 of 9 files could not be imported"));
  EXPECT_THAT(summary, HasSubstr("\na.jpg: Not a JPEG file: starts with 0x6e 0x6f\n"));
  EXPECT_THAT(
      summary,
      HasSubstr("\nb.jpg: Corrupt JPEG data: 1234 extraneous bytes before marker 0xd9,…\n"));
  EXPECT_THAT(summary, HasSubstr("\nc.jpg\n"));
  EXPECT_THAT(
      summary,
      HasSubstr("1 photograph was imported with its last rows missing (the file ends early"));
  EXPECT_THAT(summary, HasSubstr("\nd.jpg"));
  std::vector<ImportTexts::Failure> many;
  for (int i = 0; i < 12; ++i) many.push_back({std::to_string(i) + ".jpg", "damaged"});
  const std::string listed = ImportTexts::Summary(many, {}, 12);
  EXPECT_THAT(listed, HasSubstr("\n9.jpg: damaged\n… and 2 more"));
  EXPECT_THAT(listed, Not(HasSubstr("10.jpg")));
  EXPECT_THAT(listed, Not(HasSubstr("last rows")));
}

TEST(ImportLimitTest, TheLimitRefusesWarnsOrLetsTheRunGo) {
  using Check = ImportTexts::LimitCheck;
  struct Case {
    Behavior behavior;
    long long existing;
    long long queued;
    Check expected;
  };
  const long long max = ImportTexts::kMaxImages;
  const Case cases[] = {
      {Behavior::AddNewOnly, 0, max, Check::Go},
      {Behavior::AddNewOnly, 0, max + 1, Check::Stop},
      {Behavior::AddNewOnly, 10, max - 10, Check::Go},
      {Behavior::AddNewOnly, 10, max - 9, Check::Warn},
      // Adding and updating counts only the files handed over.
      {Behavior::AddNewAndUpdate, 10, max, Check::Go},
      {Behavior::AddNewAndUpdate, 10, max + 1, Check::Warn},
      {Behavior::AddNewAndUpdate, 0, max + 1, Check::Stop},
      {Behavior::UpdateExistingOnly, 10, max + 1, Check::Go},
      {Behavior::UpdateExistingOnly, 0, max + 1, Check::Stop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImportTexts::CheckLimit(c.behavior, c.existing, c.queued), c.expected)
        << static_cast<int>(c.behavior) << " " << c.existing << " " << c.queued;
  EXPECT_EQ(ImportTexts::MaxImageCancelledText(),
            "Import Cancelled\n\nProjects may not contain more than 99000000 images.");
  EXPECT_EQ(ImportTexts::MaxImageWarningText().find("$NUM$"), std::string::npos);
  EXPECT_THAT(ImportTexts::MaxImageWarningText(), HasSubstr("no more than 99000000 images. "));
}

// ---- the list of files

class ImportFileListTest : public ::testing::Test {
 protected:
  void SetUp() override { mFolder = testsupport::FreshFolder("list"); }
  fs::path Touch(const std::string& name) {
    std::ofstream(mFolder / name) << "x";
    return mFolder / name;
  }
  static std::vector<std::string> Names(const std::vector<plat::FolderItemPtr>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->Name());
    return names;
  }
  fs::path mFolder;
};

TEST_F(ImportFileListTest, OnlyTheFoldersOwnRegularJpegFilesStayLastToFirst) {
  for (const char* name : {"a.jpg", "b.JPEG", "c.png", "d.jpe", "e.jfif", "notes.txt"}) Touch(name);
  fs::create_directories(mFolder / "f.jpg");
  std::ofstream(mFolder / "f.jpg" / "inner.jpg") << "x";
  ASSERT_EQ(mkfifo((mFolder / "g.jpg").c_str(), 0600), 0);
  fs::create_symlink(mFolder / "a.jpg", mFolder / "h.jpg");
  auto files = ImportFileList::FromItem(plat::FolderItem(mFolder));
  ImportFileList::KeepJpegFiles(files);
  EXPECT_THAT(Names(files), ElementsAre("h.jpg", "e.jfif", "d.jpe", "b.JPEG", "a.jpg"));
}

TEST_F(ImportFileListTest, ADragOfAFolderFirstTakesThatFolderAlone) {
  Touch("a.jpg");
  Touch("b.jpg");
  const fs::path other = testsupport::FreshFolder("other");
  std::ofstream(other / "loose.jpg") << "x";
  plat::DragItem folderFirst;
  folderFirst.AddFile(mFolder.string());
  folderFirst.AddFile((other / "loose.jpg").string());
  EXPECT_THAT(Names(ImportFileList::FromDrag(folderFirst)), ElementsAre("b.jpg", "a.jpg"));

  plat::DragItem filesFirst;
  filesFirst.AddFile((other / "loose.jpg").string());
  filesFirst.AddFile((mFolder / "a.jpg").string());
  filesFirst.AddFile(mFolder.string());
  EXPECT_THAT(Names(ImportFileList::FromDrag(filesFirst)),
              ElementsAre("loose.jpg", "a.jpg", mFolder.filename().string()));
  EXPECT_THAT(ImportFileList::FromDrag(plat::DragItem{}), IsEmpty());
}

// A photograph's proxy is read from the project when a page draws it large, and let go again
// when the proxies are flushed (an export window opening, too many in memory): a later save of
// the record, the one the import handed over or the one read when the project opens, leaves
// the stored proxy in place, and the reopened project still draws from it.
TEST_F(ImportWindowTest, AFlushedProxyStaysStoredThroughLaterSaves) {
  ProjectManager::LinkImages();
  const ProjectPtr alpha = Manager().CurrentProject();
  Copy("landscape_1.jpg", mCard, "a.jpg");
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewOnly);
  Run(window);
  window.Close();
  int others = 0;
  auto reopen = [&] {
    ASSERT_TRUE(Manager().AddProject("Other " + std::to_string(++others)));
    ASSERT_TRUE(Manager().LoadProject(alpha));
  };
  for (const char* record : {"imported", "reopened"}) {
    SCOPED_TRACE(record);
    if (std::string(record) == "reopened") reopen();
    ASSERT_EQ(Manager().Images.size(), 1u);
    const ImagePtr image = Manager().Images.front();
    ASSERT_NE(image->Picture(1000, 1000), nullptr);
    ASSERT_NE(image->Proxy(), nullptr);
    Manager().FlushProxies();
    image->SetFolderPath(image->FolderPath() + ".moved");
    Manager().SaveImages();
    EXPECT_THAT(Column(FileOf("Alpha"), "SELECT Proxy IS NULL FROM Images"), ElementsAre("0"));
  }
  reopen();
  ASSERT_EQ(Manager().Images.size(), 1u);
  const ImagePtr reread = Manager().Images.front();
  const PicturePtr drawn = reread->Picture(1000, 1000);
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(drawn->Width(), reread->Thumb()->Width());
}

// A stored photograph whose file changed is read again by the import, which stores the new
// proxy and lets it go from memory: the project's next save keeps the stored one.
TEST_F(ImportWindowTest, ARereadPhotographKeepsItsNewProxyThroughTheNextSave) {
  const fs::path file = Copy("Canon_40D.jpg", mCard, "IMG_0001.JPG");
  const ImagePtr stored = Store(file, Date(2001, 1, 1));
  ImportWindow window(plat::FolderItem(mCard), Behavior::AddNewAndUpdate);
  Run(window);
  window.Close();
  ASSERT_EQ(stored->OriginalWidth(), 100);  // read again from the file
  ASSERT_EQ(stored->Proxy(), nullptr);
  Manager().SaveImages();
  EXPECT_THAT(Column(FileOf("Alpha"), "SELECT Proxy IS NULL FROM Images"), ElementsAre("0"));
}
