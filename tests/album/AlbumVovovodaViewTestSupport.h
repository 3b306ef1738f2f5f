#pragma once
// The album view in a headless window on the fake host, over an album loaded in a fresh
// project manager, with a scripted colour dialog, a fresh event bus and the history on a
// clock moved by hand. The view is opened as the main window opens it (added to the root
// widget) and activated as the module switch activates it (the module-isolated event).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AlbumFixture.h"
#include "album/AlbumCover.h"
#include "album/AlbumPlannerView.h"
#include "album/AlbumSinglePage.h"
#include "album/AlbumVovovodaView.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "database/ManagedDatabases.h"
#include "foundation/AppServices.h"
#include "foundation/events/ModuleIsolateEvent.h"
#include "persistence/PersistenceManager.h"
#include "platform/ColorDialogFake.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "projects/History.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

class AlbumVovovodaViewTest : public AlbumFixture {
 protected:
  // Room for a canvas of exactly 1000 x 600 around a page of those proportions.
  static constexpr int kWindowWidth = 1100;
  static constexpr int kWindowHeight = 700;

  void SetUp() override {
    AlbumFixture::SetUp();
    AppServices::SetEventManager(nullptr);
    // Leaving a page with undo points saves it; without a loaded project nothing is written.
    PersistenceManager::SetDatabaseProvider(std::make_shared<ManagedDatabases>());
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    MiniMenuBase::SetFactory(
        [](int left, int top) { return std::make_shared<MiniMenu>(left, top); });
    mColors = std::make_shared<plat::ColorDialogFake>();
    plat::ColorDialog::SetInstance(mColors);
    mMicros = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    History::Instance().SetClock([this] { return mMicros; });
    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mView = std::make_shared<AlbumVovovodaView>(-1);
    mHost->FlatUI->AddChild(mView);
  }
  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mView.reset();
    History::Instance().Reset(nullptr, false);
    History::Instance().FinishBackgroundSaves();
    History::Instance().SetClock({});
    PersistenceManager::SetDatabaseProvider(nullptr);
    plat::ColorDialog::SetInstance(nullptr);
    MiniMenuBase::SetFactory({});
    plat::Desktop::SetResourcesFolder({});
    AppServices::SetEventManager(nullptr);
    AlbumFixture::TearDown();
  }

  // Gives the album a print size in pixels (with single pages of half its width when
  // singles), a cover size when the kinds start with a cover, and the pages spelt out: C
  // cover, S single, D spread. Loads it.
  void MakeAlbum(const std::string& kinds, int width = 1000, int height = 600) {
    const bool singles = kinds.find('S') != std::string::npos;
    mAlbum->SetPrintSize(
        MakeSize(width, height, 300, "pixels", singles ? width / 2.0 : 0, singles ? height : 0));
    if (!kinds.empty() && kinds.front() == 'C')
      mAlbum->SetCoverSize(MakeSize(width, height, 300, "pixels"));
    mAlbum->Pages.clear();
    for (char kind : kinds) {
      if (kind == 'C') mAlbum->Pages.push_back(AlbumCover::Create(mAlbum->Id));
      if (kind == 'S') mAlbum->Pages.push_back(AlbumSinglePage::Create(mAlbum->Id));
      if (kind == 'D') mAlbum->Pages.push_back(AlbumPage::Create(mAlbum->Id));
    }
    mAlbum->SetPageIndexProperties();
    Load(mAlbum);
  }
  std::string Kinds() const {
    std::string kinds;
    for (const auto& page : mAlbum->Pages)
      kinds += page->PageType == AlbumPage::kCover    ? 'C'
               : page->PageType == AlbumPage::kSingle ? 'S'
                                                      : 'D';
    return kinds;
  }

  void Activate() {
    FireComplexEvent(
        std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::AlbumDesigner));
  }
  // The button of a tool bar, by its place.
  static MiniMenuButton& Button(const MiniMenuPtr& menu, std::size_t index) {
    return dynamic_cast<MiniMenuButton&>(*menu->Children.at(index));
  }
  static void Press(const MiniMenuPtr& menu, std::size_t index) {
    Button(menu, index).OnAction.Raise();
  }
  // The view's tool-bar buttons by their role.
  void ToDesigner() { Press(mView->PlannerMenu, 1); }
  void ToPlanner() { Press(mView->VovovodaMenu, 3); }
  void AddSpread() { Press(mView->VovovodaMenu, 0); }
  void PreviousPage() { Press(mView->VovovodaMenu, 1); }
  void NextPage() { Press(mView->VovovodaMenu, 2); }
  void TextButton() { Press(mView->CanvasTools(), 2); }
  // Activates and shows the album page at that index in the designer, picked in the planner.
  void ShowInDesigner(std::size_t pageIndex) {
    Activate();
    const auto& page = mAlbum->Pages.at(pageIndex);
    const auto& tiles = mView->PlannerView->Pages;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (tiles[i]->Content == page) mView->PlannerView->SetSelectedPageIndex(static_cast<int>(i));
    }
    ToDesigner();
    ASSERT_EQ(Shown(), page);
  }
  // An image whose proxy is in memory, so drawing it reads no database.
  std::shared_ptr<Image> Photo(int width, int height) {
    auto image = MakeImage(width, height);
    auto proxy = plat::Picture::Create(width, height);
    proxy->Fill(plat::Color{0x00808080u});
    image->SetProxy(proxy);
    return image;
  }
  CanvasContentPtr Shown() const { return mView->DesignCanvas()->Page(); }
  void Advance(int ms) { mMicros += std::int64_t{ms} * 1000; }
  std::size_t UndoPoints() const { return History::Instance().Snapshots().size(); }

  plat::FakeHostSurface mSurface{kWindowWidth, kWindowHeight};
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<AlbumVovovodaView> mView;
  std::shared_ptr<plat::ColorDialogFake> mColors;
  std::int64_t mMicros = 0;
};
