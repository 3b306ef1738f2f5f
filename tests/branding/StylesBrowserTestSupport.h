#pragma once
// The styles tests' world: the real project store over a fresh application database (no
// personal look in it), a manual clock, a fresh event bus and the bundle pictures;
// a host of 800 x 800 to open panels and tiles in. Personal looks are stored with chosen
// last-use times, so their order is known.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ProjectStoreSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "pages/StampraLook.h"
#include "persistence/DatabaseSession.h"
#include "persistence/PersistenceManager.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"

namespace stylestest {

class StylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsManager::ResetInstance();
    testsupport::ResetProjectStore();
    testsupport::OpenProjectStore();
    plat::TimerService::SetInstance(mClock);
    AppServices::SetEventManager(nullptr);
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    // The application database outlives a test within the run.
    Execute("DELETE FROM StampraText");
    Execute("DELETE FROM StampraLook");
    mSurface.Open();
  }

  void TearDown() override {
    mHost->FlatUI->ClearChildren();
    testsupport::CloseProjectStore();
    AppServices::SetEventManager(nullptr);
    plat::TimerService::SetInstance(nullptr);
    SettingsManager::ResetInstance();
  }

  // A project open, as whenever the styles can be shown.
  static void OpenProject() { ASSERT_TRUE(ProjectManager::Instance()->AddProject("Styles")); }

  static void Execute(const std::string& sql) {
    DatabaseManagerPtr manager = DatabaseManager::Instance();
    DatabaseSession session(manager->AppDbLock(), manager->AppDataDb());
    ASSERT_TRUE(session.Connect());
    ASSERT_TRUE(session->Execute(sql)) << sql;
  }

  static int Count(const std::string& table) {
    DatabaseManagerPtr manager = DatabaseManager::Instance();
    DatabaseSession session(manager->AppDbLock(), manager->AppDataDb());
    EXPECT_TRUE(session.Connect());
    auto rs = session->Select("SELECT count(*) FROM " + table);
    return rs && !rs->AtEnd() ? static_cast<int>(rs->Value(0).AsInt64()) : -1;
  }

  // A personal style as the application database keeps it, last used minute after minute
  // from the first one stored, with one text.
  StampraLookPtr StoreLook(const std::string& name, bool pinned) {
    auto look = PersistentObject::New<StampraLook>();
    look->ProjectDb = false;
    look->Name = name;
    look->Pinned = pinned;
    look->LastUsed = Date(2026, 1, 1, 10 + mStored / 60, mStored % 60, 0);
    ++mStored;
    auto text = PersistentObject::New<StampraText>();
    text->ProjectDb = false;
    text->LookId = look->Id;
    text->SetRawText(name);
    look->Text.push_back(text);
    look->Save();
    return look;
  }

  // The ids of the stored personal styles.
  static std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    for (const StampraLookPtr& look : SettingsManager::Instance()->GetCustomLooks())
      ids.push_back(look->Id->GuidString());
    return ids;
  }

  // Host coordinates of a point of a widget.
  static plat::Point At(const FlatUIObject& widget, int x, int y) {
    return {widget.AbsoluteLeft() + x, widget.AbsoluteTop() + y};
  }
  void Press(const FlatUIObject& widget, int x, int y) {
    const plat::Point p = At(widget, x, y);
    mSurface.MouseMove(p.X, p.Y);
    mSurface.MouseDown(p.X, p.Y);
    mSurface.MouseUp(p.X, p.Y);
  }
  void Paint() { mSurface.PaintAreas({}); }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  plat::FakeHostSurface mSurface{800, 800};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  int mStored = 0;  // looks stored so far
};

}  // namespace stylestest
