#pragma once
// The branding view in a headless 1000 x 700 window on the fake host, over a branding batch
// loaded in a fresh project manager, with the scripted dialogs and message boxes, a fresh
// event bus, the application database for personal styles and the history on a clock moved
// by hand. The view is opened as the main window opens it (added to the root widget) and
// activated as the module switch activates it (the module-isolated event).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImagesTestSupport.h"
#include "branding/ImageStampraView.h"
#include "branding/SMPlannerView.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "common/FakeServices.h"
#include "database/DatabaseManager.h"
#include "database/ManagedDatabases.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "home/GenericPlannerPage.h"
#include "images/Image.h"
#include "persistence/PersistenceManager.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

class ImageStampraViewTest : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 1000;
  static constexpr int kWindowHeight = 700;

  void SetUp() override {
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::ResetInstance();
    SettingsManager::ResetInstance();
    DatabaseManager::SetTemplateFile(std::filesystem::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    mFakes = testsupport::InstallFakeServices();
    ProjectManager::ResetInstance();
    ProjectManager::Instance();
    mImages.Install();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    MiniMenuBase::SetFactory(
        [](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
    // The history outlives the tests: start well after the last snapshot it took.
    mMicros = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    History::Instance().SetClock([this] { return mMicros; });
    mBatch = PersistentObject::New<Stampra>();
    ProjectManager::Instance()->SetCurrentStampra(mBatch);
    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mView = std::make_shared<ImageStampraView>();
    mHost->FlatUI->AddChild(mView);
  }

  void TearDown() override {
    plat::Keys::OverrideAsyncModifiers(nullptr);
    if (mHost) mHost->FlatUI->ClearChildren();
    mView.reset();
    History::Instance().Reset(nullptr, false);
    History::Instance().FinishBackgroundSaves();
    History::Instance().SetClock({});
    MiniMenuBase::SetFactory({});
    plat::Desktop::SetResourcesFolder({});
    mImages.Remove();
    ProjectManager::ResetInstance();
    testsupport::RemoveFakeServices();
    PersistenceManager::SetDatabaseProvider(nullptr);
    SqlConnection::ReleaseCachedHandles();
    SettingsManager::ResetInstance();
    DatabaseManager::ResetInstance();
    DatabaseManager::SetTemplateFile({});
  }

  // An image of that pixel size whose proxy is in memory, so drawing reads no database.
  ImagePtr Photo(int width, int height, const std::string& name = "photo.jpg") {
    return mImages.Add(width, height, plat::Color{0x00808080u}, name);
  }
  // Appends a page for an image of that size to the batch, holding the look when given.
  StampraPagePtr AddPage(int width, int height, const StampraLookPtr& look = nullptr) {
    auto page = StampraPage::Create(mBatch->Id, Photo(width, height));
    mBatch->Pages.push_back(page);
    if (look) page->SetLook(look);
    return page;
  }
  // A look of the batch, as a page holds it after an earlier apply.
  StampraLookPtr StoredLook() {
    auto look = PersistentObject::New<StampraLook>();
    look->BarColor = plat::Color{0x000000FFu};
    return look;
  }

  void Activate() {
    FireComplexEvent(std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::Branding));
  }
  // Marks the tiles of those page indexes selected, the first of them as the planner's pick.
  void Select(std::initializer_list<std::size_t> indexes) {
    bool first = true;
    for (std::size_t i : indexes) {
      mView->Planner->Pages.at(i)->Selected = true;
      if (first) mView->Planner->SetSelectedPageIndex(static_cast<int>(i));
      first = false;
    }
  }
  static MiniMenuButton& Button(const MiniMenuPtr& menu, std::size_t index) {
    return dynamic_cast<MiniMenuButton&>(*menu->Children.at(index));
  }
  static void Press(const MiniMenuPtr& menu, std::size_t index) {
    Button(menu, index).OnAction.Raise();
  }
  void ToDesigner() { Press(mView->PlannerMenu, 0); }
  void Cancel() { Press(mView->VovovodaMenu, 0); }
  void Revert() { Press(mView->VovovodaMenu, 1); }
  void ApplyChanges() { Press(mView->VovovodaMenu, 2); }
  void PinStyle() { Press(mView->CanvasTools(), 0); }
  void FileNameButton() { Press(mView->CanvasTools(), 2); }
  void ColorBarButton() { Press(mView->CanvasTools(), 4); }
  // The texts of the open apply-to drop-down's rows.
  std::vector<std::string> ApplyRows() const {
    std::vector<std::string> rows;
    if (mView->ApplyMenu)
      for (const auto& row : mView->ApplyMenu->Buttons) rows.push_back(row->Text);
    return rows;
  }
  void ChooseApplyRow(const std::string& text) {
    ASSERT_TRUE(mView->ApplyMenu);
    for (const auto& row : mView->ApplyMenu->Buttons)
      if (row->Text == text) return row->OnAction.Raise();
    FAIL() << "no row " << text;
  }

  CanvasContentPtr Shown() const { return mView->DesignCanvas()->Page(); }
  bool Designing() const { return !mView->Planner->Visible(); }
  std::string Count() const { return mView->ImageCountLabel->Text(); }
  void Advance(int ms) { mMicros += std::int64_t{ms} * 1000; }
  // The personal styles of the application database with that name.
  static std::size_t StylesNamed(const std::string& name) {
    const auto looks = SettingsManager::Instance()->GetCustomLooks();
    return static_cast<std::size_t>(std::count_if(
        looks.begin(), looks.end(), [&name](const auto& look) { return look->Name == name; }));
  }

  testsupport::FakeServices mFakes;
  plat::FakeHostSurface mSurface{kWindowWidth, kWindowHeight};
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<ImageStampraView> mView;
  std::shared_ptr<Stampra> mBatch;
  InMemoryImages mImages;
  std::int64_t mMicros = 0;
};
