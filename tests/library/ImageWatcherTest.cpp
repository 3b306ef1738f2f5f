// Sending an image to the external editor and watching its file: the launch without a
// shell, the messages of a missing file or editor, and the watcher's checks (a file is
// re-read only once it has stayed the same over two checks, one event per check that
// re-read something, a version given up after repeated failures, entries dropped for gone
// files, for images that left the project and when the project is left).
#include <chrono>
#include <filesystem>
#include <fstream>

#include "LifecycleFixture.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "images/Image.h"
#include "images/ImageHelper.h"
#include "library/ImageWatcher.h"
#include "platform/DesktopFake.h"
#include "platform/DialogsFake.h"
#include "shell/App.h"

namespace fs = std::filesystem;

namespace {

// Source photographs. Tests work on copies made in the fixture's folder, so overwriting,
// truncating or deleting a watched file leaves these as they were.
const fs::path kPhotos = fs::path(KORVO_TESTDATA_DIR) / "photos";
constexpr int kBusTickMs = 500;  // the event bus delivers queued events this often

}  // namespace

// Runs a watcher on a clock the test moves by hand. Photo and Imported put a picture on disk and
// into the project, Save plays the editor, and Tick runs one check and returns how many
// image-edited events came out of it. A changed file therefore needs two Ticks before its image
// differs: the first sees the change, the second finds it unchanged since and reads it.
class ImageWatcherTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    // The callbacks look up the manager at each call instead of capturing a project, so they
    // follow a switch from one project to another.
    Image::SetProjectLink({
        [] { return ProjectManager::Instance()->CurrentProject() != nullptr; },
        [] { return false; },
        [] { ProjectManager::Instance()->FlushProxies(); },
    });
    ASSERT_TRUE(Manager().AddProject("Alpha"));
    mEdited = std::make_shared<int>(0);
    // The delegate captures its own shared pointer to the counter, not the fixture, so an event
    // delivered late still counts into live memory.
    auto edited = mEdited;
    AppServices::GetEventManager()->AddEventListener(
        EventListener::Create(
            EventCode::ImageEditedComplete,
            EventDelegate([edited](const EventObjectPtr&) { ++*edited; }, nullptr), edited),
        false);
    // Taken after the project is added, so WatcherLog skips the lines of that step and of whatever
    // wrote to the log before.
    mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
  }
  void TearDown() override {
    // The link is static and would outlive the test. It is cleared before the base tear-down so
    // its callbacks cannot reach the manager while that runs.
    Image::SetProjectLink({});
    LifecycleFixture::TearDown();
  }

  fs::path Photo(const std::string& name, const std::string& as) {
    const fs::path copy = Folder() / as;
    // Overwriting lets one test ask for the same name repeatedly: the table in WhatLeavesTheList
    // gets a good photo.jpg back after a case has spoiled or removed it.
    fs::copy_file(kPhotos / name, copy, fs::copy_options::overwrite_existing);
    return copy;
  }
  // The file must be a picture that decodes, since the result is dereferenced without a check. The
  // record is saved before it joins the project, so it has the Id that a later DeleteImage needs.
  ImagePtr Imported(const fs::path& file) {
    const auto read = ImageHelper::ImportPictureToImageMBS(plat::FolderItem(file), true, {}, true);
    auto image = Image::FromImported(*read);
    image->Save();
    image->FlushProxy();
    Manager().AddImage(image);
    return image;
  }
  // The editor saves: the file's content and modification time change.
  static void Save(const fs::path& file, const std::string& photo, std::chrono::hours shift) {
    // The old time is read before the copy, which stamps the file anew. Setting old time plus
    // shift afterwards makes the change visible without waiting: a shift of 1 hour gives a later
    // date, one of -30 hours an earlier one.
    const auto imported = fs::last_write_time(file);
    fs::copy_file(kPhotos / photo, file, fs::copy_options::overwrite_existing);
    fs::last_write_time(file, imported + shift);
  }
  // One timer check, and the bus's delivery of what it queued; the events it delivered.
  int Tick() {
    const int before = *mEdited;
    // The order matters: the watcher's check queues the event, and only then can the bus deliver
    // it. With the bus's step first, the event would be missing from this Tick's count.
    mClock->Advance(ImageWatcher::kPeriodMs);
    mClock->Advance(kBusTickMs);
    return *mEdited - before;
  }
  // Lines the watcher logged since the test began.
  std::vector<std::string> WatcherLog() const {
    std::vector<std::string> out;
    const auto lines = testsupport::ReadLines(Debug::AppLog());
    // Starts at the first line written after SetUp; a log no longer than that gives an empty list.
    for (size_t i = mLogStart; i < lines.size(); ++i)
      if (lines[i].find("ImageWatcher | ") != std::string::npos) out.push_back(lines[i]);
    return out;
  }

  std::shared_ptr<int> mEdited;  // image-edited-complete events delivered
  size_t mLogStart = 0;
};

// ---- the watcher

TEST_F(ImageWatcherTest, AFileIsReadOnlyOnceItHasStayedTheSameOverTwoChecks) {
  const fs::path file = Photo("Canon_PowerShot_S40.jpg", "photo.jpg");
  const ImagePtr image = Imported(file);
  // The two photographs differ in width, so the width tells which version the record holds.
  const int oldWidth = image->OriginalWidth();
  const auto watcher = ImageWatcher::Create(false, true);
  watcher->AddImage(image);

  EXPECT_EQ(Tick(), 0);  // nothing changed
  Save(file, "Canon_40D.jpg", std::chrono::hours(1));
  EXPECT_EQ(Tick(), 0);  // changed, but maybe still being written
  EXPECT_EQ(image->OriginalWidth(), oldWidth);
  // Written to again before the next check: still not stable.
  std::ofstream(file, std::ios::app) << "tail";
  // The temporary stream above closes at the end of its statement, so its bytes are written before
  // the time is set. The other way round, the write would replace the new time.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(image->OriginalWidth(), oldWidth);

  // The file is now as the previous check saw it, so this check reads it and queues the event.
  EXPECT_EQ(Tick(), 1);
  EXPECT_NE(image->OriginalWidth(), oldWidth);
  EXPECT_TRUE(image->FileCurrent());
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(watcher->WatchList().size(), 1u);  // kept for the next save

  // A later save, even to an older date, is taken in as well.
  Save(file, "Canon_PowerShot_S40.jpg", -std::chrono::hours(30));
  // The time went back by 30 hours, so a watcher looking only for newer files would miss this
  // save. Any difference counts, with the same two checks.
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(), 1);
  EXPECT_EQ(image->OriginalWidth(), oldWidth);
}

TEST_F(ImageWatcherTest, OneCheckReadsEveryStableFileAndQueuesOneEvent) {
  const fs::path first = Photo("Canon_PowerShot_S40.jpg", "first.jpg");
  const fs::path second = Photo("Canon_PowerShot_S40.jpg", "second.jpg");
  const ImagePtr a = Imported(first), b = Imported(second);
  const auto watcher = ImageWatcher::Create(false, true);
  watcher->AddImage(a);
  watcher->AddImage(b);
  // The list keeps the duplicate, as the last expectation shows, yet the check that reads the
  // files still yields a single event.
  watcher->AddImage(a);  // sent to the editor twice

  Save(first, "Canon_40D.jpg", std::chrono::hours(1));
  Save(second, "Canon_40D.jpg", std::chrono::hours(2));
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(), 1);
  EXPECT_TRUE(a->FileCurrent());
  EXPECT_TRUE(b->FileCurrent());
  EXPECT_EQ(watcher->WatchList(), (std::vector<ImagePtr>{a, b, a}));
}

TEST_F(ImageWatcherTest, WhatLeavesTheList) {
  struct Case {
    std::string what;
    bool singleEvent;
    std::function<void(const fs::path&)> change;
    // Ticks to run. The first only notices the change and each later one is a failed read for a
    // file that does not decode, so 1 + kMaxFailures - 1 stops one failure short of giving up.
    int checks;
    bool stays;
    int events;
  } cases[] = {
      {"single event, re-read", true,
       [](const fs::path& f) { Save(f, "Canon_40D.jpg", std::chrono::hours(1)); }, 2, false, 1},
      {"file deleted", false, [](const fs::path& f) { fs::remove(f); }, 1, false, 0},
      {"decodes no more, retried", true,
       [](const fs::path& f) {
         // Read before the truncation, which would stamp the file with the present time.
         const auto imported = fs::last_write_time(f);
         std::ofstream(f, std::ios::trunc) << "half written";
         fs::last_write_time(f, imported + std::chrono::hours(1));
       },
       1 + ImageWatcher::kMaxFailures - 1, true, 0},
      // Given up on that version only: the editor's next save is still awaited.
      {"decodes no more, given up", true,
       [](const fs::path& f) {
         const auto imported = fs::last_write_time(f);
         std::ofstream(f, std::ios::trunc) << "half written";
         fs::last_write_time(f, imported + std::chrono::hours(1));
       },
       1 + ImageWatcher::kMaxFailures, true, 0},
  };
  for (const Case& c : cases) {
    const fs::path file = Photo("Canon_PowerShot_S40.jpg", "photo.jpg");
    const ImagePtr image = Imported(file);
    const auto watcher = ImageWatcher::Create(c.singleEvent, true);
    watcher->AddImage(image);
    c.change(file);
    // Summed over all checks, so a surplus event in any of them fails the case.
    int events = 0;
    for (int n = 0; n < c.checks; ++n) events += Tick();
    EXPECT_EQ(watcher->WatchList().size(), c.stays ? 1u : 0u) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
  }
}

TEST_F(ImageWatcherTest, GivingUpIsLogged) {
  const fs::path file = Photo("Canon_PowerShot_S40.jpg", "photo.jpg");
  const ImagePtr image = Imported(file);
  const auto watcher = ImageWatcher::Create(false, true);
  watcher->AddImage(image);
  std::ofstream(file, std::ios::trunc) << "not a picture";
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
  // Runs kMaxFailures + 1 checks: one that notices the change, then as many failed reads as the
  // limit allows.
  for (int n = 0; n <= ImageWatcher::kMaxFailures; ++n) Tick();
  const auto log = WatcherLog();
  ASSERT_FALSE(log.empty());
  EXPECT_THAT(log.back(), ::testing::HasSubstr("Gave up re-reading " + file.string()));
}

TEST_F(ImageWatcherTest, AVersionGivenUpIsNotTriedAgainButTheNextSaveIsTakenIn) {
  const fs::path file = Photo("Canon_PowerShot_S40.jpg", "photo.jpg");
  const ImagePtr image = Imported(file);
  const int oldWidth = image->OriginalWidth();
  const auto watcher = ImageWatcher::Create(false, true);
  watcher->AddImage(image);
  std::ofstream(file, std::ios::trunc) << "not a picture";
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
  // Three checks more than giving up takes. Were the version tried again, a further log line could
  // appear, which the count below would catch.
  for (int n = 0; n <= ImageWatcher::kMaxFailures + 3; ++n) EXPECT_EQ(Tick(), 0);
  int gaveUp = 0;
  for (const std::string& line : WatcherLog())
    gaveUp += line.find("Gave up re-reading") != std::string::npos;
  EXPECT_EQ(gaveUp, 1);
  EXPECT_EQ(image->OriginalWidth(), oldWidth);

  // The editor saves a good file later: a new version, read once it is stable.
  Save(file, "Canon_40D.jpg", std::chrono::hours(1));
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(), 1);
  EXPECT_NE(image->OriginalWidth(), oldWidth);
  EXPECT_TRUE(image->FileCurrent());
}

TEST_F(ImageWatcherTest, LeavingTheProjectEmptiesTheListOfAListeningWatcher) {
  const ImagePtr image = Imported(Photo("Canon_PowerShot_S40.jpg", "photo.jpg"));
  const auto listening = ImageWatcher::Create(false, true);
  const auto deaf = ImageWatcher::Create(false, false);
  listening->AddImage(image);
  deaf->AddImage(image);
  // No Tick follows, so it is the change of project that empties the list, not a check finding the
  // image gone.
  ASSERT_TRUE(Manager().AddProject("Beta"));
  EXPECT_TRUE(listening->WatchList().empty());
  EXPECT_EQ(deaf->WatchList().size(), 1u);
}

TEST_F(ImageWatcherTest, OnlyImageRecordsAreWatched) {
  const auto watcher = ImageWatcher::Create(false, true);
  watcher->AddImage(PersistentObjectPtr(PersistentObject::New<Image>()));
  // A null record is not added, while the new image above is accepted without a path and goes at
  // the next check.
  watcher->AddImage(PersistentObjectPtr());
  EXPECT_EQ(watcher->WatchList().size(), 1u);
  EXPECT_EQ(Tick(), 0);  // no path: dropped
  EXPECT_TRUE(watcher->WatchList().empty());
}

// ---- sending to the editor

class ImageEditTest : public ImageWatcherTest {
 protected:
  // OpenEdit takes no arguments, so it reaches the preferences and the watcher through the
  // registered App. The fakes are installed before the App is made.
  void SetUp() override {
    ImageWatcherTest::SetUp();
    plat::Desktop::SetInstance(mDesktop);
    plat::Dialogs::SetInstance(mDialogs);
    mApp = std::make_unique<App>();
    mApp->Register();
    mWatcher = ImageWatcher::Create(false, true);
    mApp->ImageWatcher = mWatcher;
    mEditor = Folder() / "editor";
    // The editor has to exist, as a path with nothing behind it ends in the launch error tested
    // below. The desktop fake records the launch.
    std::ofstream(mEditor) << "#!/bin/sh\n";
    fs::permissions(mEditor, fs::perms::owner_all);
  }
  void TearDown() override {
    // The App goes first, while the fakes are still installed, and the base fixture last: the
    // reverse of SetUp.
    mApp.reset();
    plat::Dialogs::SetInstance(nullptr);
    plat::Desktop::SetInstance(nullptr);
    ImageWatcherTest::TearDown();
  }

  std::shared_ptr<plat::DesktopFake> mDesktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<plat::DialogsFake> mDialogs = std::make_shared<plat::DialogsFake>();
  std::unique_ptr<App> mApp;
  // The same watcher the App holds, so tests can see what OpenEdit added.
  std::shared_ptr<ImageWatcher> mWatcher;
  fs::path mEditor;
};

TEST_F(ImageEditTest, TheEditorGetsThePathAsOneArgumentAndTheImageIsWatched) {
  // Spaces, a semicolon, a command substitution and quotes would each be split or interpreted by a
  // shell. The launch must carry the path unchanged as its one argument.
  const fs::path file = Photo("Canon_PowerShot_S40.jpg", "my photo; $(rm -rf x) 'a' & \"b\".jpg");
  const ImagePtr image = Imported(file);
  mApp->UserPrefs->EditAppPath = mEditor.string();
  image->OpenEdit();
  ASSERT_EQ(mDesktop->LaunchedPrograms().size(), 1u);
  EXPECT_EQ(mDesktop->LaunchedPrograms()[0].program, mEditor);
  EXPECT_EQ(mDesktop->LaunchedPrograms()[0].arguments, std::vector<std::string>{file.string()});
  EXPECT_EQ(mWatcher->WatchList(), std::vector<ImagePtr>{image});
  EXPECT_TRUE(mBoxes->Texts().empty());
}

TEST_F(ImageEditTest, AnImageDeletedFromTheProjectIsNeverWrittenBack) {
  const fs::path file = Photo("Canon_PowerShot_S40.jpg", "photo.jpg");
  const ImagePtr image = Imported(file);
  mApp->UserPrefs->EditAppPath = mEditor.string();
  image->OpenEdit();
  // A watcher that the deletion does not reach finds out for itself.
  const auto unaware = ImageWatcher::Create(false, false);
  unaware->AddImage(image);
  ASSERT_EQ(mWatcher->WatchList(), std::vector<ImagePtr>{image});

  Manager().DeleteImage(*image->Id);
  // Emptied by the deletion itself, before any check has run.
  EXPECT_TRUE(mWatcher->WatchList().empty());
  Save(file, "Canon_40D.jpg", std::chrono::hours(1));
  // Two checks are what a changed file needs to be read, so a watcher still holding the image
  // would have had its chance to save it. The row count of 0 shows that nothing was written back.
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(), 0);
  EXPECT_TRUE(unaware->WatchList().empty());
  EXPECT_EQ(Column(Manager().ProjectDbFile(), "SELECT COUNT(*) FROM Images"),
            std::vector<std::string>{"0"});
}

TEST_F(ImageEditTest, WithoutAnEditorTheUserChoosesOne) {
  const ImagePtr image = Imported(Photo("Canon_PowerShot_S40.jpg", "photo.jpg"));
  for (const std::string preference : {"", "DEFAULT", "default"}) {
    mApp->UserPrefs->EditAppPath = preference;
    // The answer is queued beforehand because the dialog opens and returns inside OpenEdit.
    // Cancelling it is no error: nothing is launched and no message appears.
    mDialogs->CancelNext();
    image->OpenEdit();
    EXPECT_TRUE(mDesktop->LaunchedPrograms().empty()) << preference;
    EXPECT_TRUE(mBoxes->Texts().empty()) << preference;
  }
  // The preference is still "default" from the loop's last pass, so the user is asked again and
  // this time chooses.
  mDialogs->ChooseNext(mEditor);
  image->OpenEdit();
  EXPECT_EQ(mDesktop->LaunchedPrograms().size(), 1u);
  EXPECT_EQ(mWatcher->WatchList().size(), 1u);
}

TEST_F(ImageEditTest, AMissingFileOrEditorIsToldAndNothingIsWatched) {
  const fs::path file = Photo("Canon_PowerShot_S40.jpg", "photo.jpg");
  const ImagePtr image = Imported(file);
  mApp->UserPrefs->EditAppPath = (Folder() / "no editor").string();
  image->OpenEdit();
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_EQ(mBoxes->Texts()[0],
            "Error while launching photo editing application. (Shell error code:  -1)\n\n"
            "Please verify locations of image and editing application");

  fs::remove(file);
  // With a working editor set, the second message can only come from the missing image.
  mApp->UserPrefs->EditAppPath = mEditor.string();
  image->OpenEdit();
  // Texts accumulate over the test: the first message stays at index 0 and the new one follows it.
  ASSERT_EQ(mBoxes->Texts().size(), 2u);
  EXPECT_EQ(mBoxes->Texts()[1], "Unable to find original image at " + file.string() +
                                    "\n\nGo to Edit->Manage Images->Re-Sync to update from the "
                                    "new location");
  EXPECT_TRUE(mDesktop->LaunchedPrograms().empty());
  EXPECT_TRUE(mWatcher->WatchList().empty());
}
