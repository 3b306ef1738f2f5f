/*
 * Runs each test against a real project store while replacing the clock, message boxes and busy
 * overlay with test doubles. SetUp installs these and subscribes listeners that turn project
 * events into short strings. The overlay and the listeners append to vectors shared with the
 * fixture, which tests drain through the Take methods. Column and Exec go past the manager and
 * reach a project file directly, so a test can check or alter what is on disk.
 */
#include "LifecycleFixture.h"

#include "common/ProjectStoreSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseKeys.h"
#include "foundation/AppServices.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "foundation/FException.h"
#include "foundation/events/ProjectLoadedEvent.h"
#include "foundation/events/ProjectUnloadingEvent.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "persistence/SqlConnection.h"
#include "projects/BusyOverlay.h"
#include "shell/UserSave.h"

namespace fs = std::filesystem;

namespace {

// Shares ownership of the vector, so a Show that comes after the fixture is destroyed still has
// somewhere to write. Close leaves no trace: the list holds shown texts only.
class RecordingOverlay final : public BusyOverlay {
 public:
  explicit RecordingOverlay(std::shared_ptr<std::vector<std::string>> texts)
      : mTexts(std::move(texts)) {}
  void Show(const std::string& text, const ProjectPreviewPtr&) override { mTexts->push_back(text); }
  void Close() override {}

 private:
  std::shared_ptr<std::vector<std::string>> mTexts;
};

// A null project is a normal case: the first AddProject of a test is journalled as "unloading
// none".
std::string nameOf(const std::shared_ptr<Project>& project) {
  return project ? project->Name : "none";
}

}  // namespace

void LifecycleFixture::SetUp() {
  testsupport::ResetProjectStore();
  mClock = std::make_shared<plat::ManualTimerService>();
  plat::TimerService::SetInstance(mClock);
  // Dropped after the manual clock is in place, so the manager fetched below delivers its queued
  // events when a test advances mClock.
  AppServices::SetEventManager(nullptr);
  mBoxes = std::make_shared<plat::MessageBoxFake>();
  plat::MessageBox::SetInstance(mBoxes);
  mFolder = testsupport::OpenProjectStore();
  mOverlays = std::make_shared<std::vector<std::string>>();
  BusyOverlay::Install(std::make_shared<RecordingOverlay>(mOverlays));

  mJournal = std::make_shared<std::vector<std::string>>();
  // The listeners capture this local pointer by value, not the fixture, so they stay valid
  // independently of it.
  auto journal = mJournal;
  auto events = AppServices::GetEventManager();
  auto listen = [&](EventCode code, std::function<void(const EventObjectPtr&)> write) {
    events->AddEventListener(
        EventListener::Create(code, EventDelegate(std::move(write), nullptr), journal), false);
  };
  listen(EventCode::ProjectUnloading, [journal](const EventObjectPtr& e) {
    journal->push_back("unloading " + nameOf(EventObject::As<ProjectUnloadingEvent>(e)->Project));
  });
  listen(EventCode::ProjectLoaded, [journal](const EventObjectPtr& e) {
    journal->push_back("loaded " + nameOf(EventObject::As<ProjectLoadedEvent>(e)->Project));
  });
  listen(EventCode::SubProjectLoaded, [journal](const EventObjectPtr& e) {
    const auto kind = EventObject::As<SubProjectLoadedEvent>(e)->SubProjectType;
    journal->push_back("sub-project " + std::to_string(static_cast<int>(kind)));
  });
  listen(EventCode::UsedImagesChanged,
         [journal](const EventObjectPtr&) { journal->push_back("images changed"); });
  // Taken last, so ManagerLog skips everything logged up to the end of SetUp.
  mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
}

void LifecycleFixture::TearDown() {
  UserSave::Reset();
  // The store closes while the fake boxes and manual clock are still installed.
  testsupport::CloseProjectStore();
  plat::MessageBox::SetInstance(nullptr);
  plat::TimerService::SetInstance(nullptr);
  AppServices::SetEventManager(nullptr);
}

std::vector<std::string> LifecycleFixture::MapNames() {
  std::vector<std::string> names;
  for (const auto& [id, preview] : Manager().ProjectMap()) names.push_back(preview->Name);
  return names;
}

// Empties the vector in place. Replacing the pointer instead would leave the listeners appending
// to the old vector.
std::vector<std::string> LifecycleFixture::TakeJournal() { return std::exchange(*mJournal, {}); }

std::vector<std::string> LifecycleFixture::TakeOverlays() { return std::exchange(*mOverlays, {}); }

std::vector<std::string> LifecycleFixture::Column(const fs::path& file, const std::string& sql) {
  auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
  if (!db->Connect()) throw FException("cannot open " + file.string());
  auto rs = db->Select(sql);
  // Throws so that a failed query can't pass for one that found no rows.
  if (!rs) throw FException("test query failed: " + db->ErrorMessage());
  std::vector<std::string> out;
  for (; !rs->AtEnd(); rs->MoveNext())
    out.push_back(rs->Value(0).IsNull() ? "NULL" : rs->Value(0).AsText());
  return out;
}

void LifecycleFixture::Exec(const fs::path& file, const std::string& sql) {
  auto db = SqlConnection::Make(file, DatabaseKeys::ProjectKey());
  if (!db->Connect() || !db->Execute(sql)) throw FException("test statement failed: " + sql);
}

std::vector<std::string> LifecycleFixture::ManagerLog() const {
  std::vector<std::string> out;
  const auto lines = testsupport::ReadLines(Debug::AppLog());
  const std::string marker = "ProjectManager | ";
  for (size_t i = mLogStart; i < lines.size(); ++i)
    if (auto at = lines[i].find(marker); at != std::string::npos)
      out.push_back(lines[i].substr(at + marker.size()));
  return out;
}
