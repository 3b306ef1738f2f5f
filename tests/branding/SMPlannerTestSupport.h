#pragma once
// A batch planner in a headless window over a batch loaded in a fresh project manager. The
// batch is the undo subject of the application's history, whose clock the test moves;
// images are found again by id and carry an in-memory proxy, so drawing reads no database.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImagesTestSupport.h"
#include "branding/SMPlannerPage.h"
#include "branding/SMPlannerView.h"
#include "branding/Stampra.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/PrivateDrag.h"
#include "images/Image.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "platform/Timer.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectRecords.h"
#include "toolkit/FlatUIRoot.h"

class SMPlannerFixture : public ::testing::Test {
 protected:
  static constexpr int kPlannerWidth = 1200;
  static constexpr int kPlannerHeight = 700;
  static constexpr std::uint32_t kPhotoColour = 0x00C02020u;

  void SetUp() override {
    ProjectRecords::Register();
    Stampra::Register();
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    ProjectManager::ResetInstance();
    ProjectManager::Instance();
    mImages.Install();
    // The blank tile and the close buttons draw the application's pictures.
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    // The history outlives the tests: start well after the last snapshot it took.
    mNow = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    History::Instance().SetClock([this] { return mNow; });
    batch = PersistentObject::New<Stampra>();
    ProjectManager::Instance()->SetCurrentStampra(batch);
    History::Instance().Reset(batch, false);
    host = FlatUIRoot::Create(surface);
    surface.Open();
  }

  void TearDown() override {
    plat::Keys::OverrideAsyncModifiers(nullptr);
    if (host) host->FlatUI->ClearChildren();
    History::Instance().Reset(nullptr, false);
    History::Instance().SetClock({});
    plat::Desktop::SetResourcesFolder({});
    mImages.Remove();
    ProjectManager::ResetInstance();
    plat::TimerService::SetInstance(nullptr);
  }

  // An image of that pixel size in one flat colour.
  ImagePtr Photo(int width, int height) {
    return mImages.Add(width, height, plat::Color{kPhotoColour});
  }

  // Pages of landscape photos already in the batch, before the planner shows it.
  void AddPages(int count) {
    for (int i = 0; i < count; ++i) {
      batch->Pages.push_back(StampraPage::Create(batch->Id, Photo(300, 200)));
    }
  }

  // Opens a planner of that width in the window, with fresh default looks, showing the batch.
  void OpenPlanner(int width = kPlannerWidth) {
    planner = std::make_shared<SMPlannerView>();
    planner->SetWidth(width);
    planner->SetHeight(kPlannerHeight);
    host->FlatUI->AddChild(planner);
    planner->InitializeDefaultLooks();
    planner->SetStampra(batch);
  }

  SMPlannerPagePtr Tile(size_t index) const {
    return std::static_pointer_cast<SMPlannerPage>(planner->Pages.at(index));
  }

  // Images dragged from the thumbnail grid, dropped on the planner through the window.
  void DropImages(const std::vector<ImagePtr>& images, bool marked = true) {
    ProjectManager::Instance()->DraggedImages = images;
    plat::DragItem item;
    item.SetText("DraggedImages");
    if (marked) PrivateDrag::Mark(item, PrivateDrag::Kind::Images);
    const auto last = planner->Pages.back();
    surface.Drop(last->AbsoluteLeft() + last->Width() / 2, last->AbsoluteTop() + 5, item,
                 plat::DragAction::Copy);
    ProjectManager::Instance()->DraggedImages.clear();
  }

  // The images the tiles show, in tile order; null for the blank tile.
  std::vector<ImagePtr> TileImages() const {
    std::vector<ImagePtr> images;
    for (const auto& tile : planner->Pages) {
      auto page = std::dynamic_pointer_cast<StampraPage>(tile->Content);
      images.push_back(page ? page->Img() : nullptr);
    }
    return images;
  }

  std::vector<ImagePtr> BatchImages() const {
    std::vector<ImagePtr> images;
    for (const auto& page : batch->Pages) images.push_back(page->Img());
    return images;
  }

  // Selects tiles as clicks on their canvases would, with Command held after the first.
  void Select(const std::vector<size_t>& tiles) {
    const plat::Modifiers command{false, true, false, false};
    for (size_t i = 0; i < tiles.size(); ++i) {
      plat::Keys::OverrideAsyncModifiers(i == 0 ? nullptr : &command);
      Tile(tiles[i])->OnSelectedClick.Raise();
    }
    plat::Keys::OverrideAsyncModifiers(nullptr);
  }

  std::vector<size_t> SelectedTiles() const {
    std::vector<size_t> selected;
    for (size_t i = 0; i < planner->Pages.size(); ++i) {
      if (planner->Pages[i]->Selected) selected.push_back(i);
    }
    return selected;
  }

  // The contextual menu of a tile, answered with the row of that text (empty: dismissed).
  std::vector<std::string> RightClick(size_t tile, const std::string& choose = {}) {
    surface.ChooseMenuItem = [choose](const plat::ContextMenuItem& menu) {
      return choose.empty() ? nullptr : menu.Find(choose);
    };
    const auto t = Tile(tile);
    const int shown = surface.MenusShown();
    surface.MouseDown(t->AbsoluteLeft() + t->Width() / 2, t->AbsoluteTop() + t->Height() / 2, true);
    surface.ChooseMenuItem = nullptr;
    if (surface.MenusShown() == shown) return {};
    return surface.LastMenuTexts();
  }

  void PaintAll() { surface.PaintAreas({}); }
  void LetTimePass() { mNow += 1'000'000; }
  std::size_t UndoPoints() const { return History::Instance().Snapshots().size(); }

  plat::FakeHostSurface surface{1400, 900};
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<Stampra> batch;
  SMPlannerViewPtr planner;
  InMemoryImages mImages;  // the project's images
  std::int64_t mNow = 0;   // microseconds of the history's clock
};
