#pragma once
// A headless window holding a page-grid planner made of test tiles: tiles with a page carry
// a drag handle in their menu, and every undo point a tile asks for is recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/MiniMenuDragHandle.h"
#include "home/GenericPlannerPage.h"
#include "home/GenericPlannerView.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

class TestTile : public GenericPlannerPage {
 public:
  std::shared_ptr<std::vector<std::string>> Snapshots =
      std::make_shared<std::vector<std::string>>();
  std::shared_ptr<MiniMenuDragHandle> Handle;

  TestTile() {
    auto keys = Snapshots;
    TakeSnapshot = [keys](const std::string& key) { keys->push_back(key); };
  }
  void MakeMenuItems() override {
    Handle = std::make_shared<MiniMenuDragHandle>(20, 20);
    Menu->AddChild(Handle);
    BindDragHandle(*Handle);
  }
  // A drag step as the handle reports it.
  void Drag(int dx, int dy) { Handle->OnHandleDragged.Raise(dx, dy); }
  void Release() { Handle->OnHandleReleased.Raise(); }
};

class TestPlanner : public GenericPlannerView {
 public:
  double Ratio = 1.0;
  std::vector<std::pair<GenericPlannerPagePtr, int>> Moves;  // PageIndexChanged, in order
  std::vector<int> DoubleClicks;

  TestPlanner() {
    OnPageIndexChanged.Bind(
        [this](const GenericPlannerPagePtr& page, int index) { Moves.emplace_back(page, index); });
    OnPageDoubleClicked.Bind([this](int index) { DoubleClicks.push_back(index); });
  }
  // Appends a tile with a page, or a blank tile, as a subclass builds its grid.
  std::shared_ptr<TestTile> Append(bool withPage);

  using GenericPlannerView::DeletePage;
  using GenericPlannerView::HidePages;
  using GenericPlannerView::MakeBlankPage;

 protected:
  GenericPlannerPagePtr ConstructPage() override { return std::make_shared<TestTile>(); }
  double PageWHRatio() override { return Ratio; }
};

class PlannerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a planner of the given size in the window with tiles (true: with a page) laid out.
  std::shared_ptr<TestPlanner> Open(int width, int height, const std::vector<bool>& tiles,
                                    double ratio = 1.0);
  std::shared_ptr<TestTile> Tile(size_t index) const;
  // The indexes of the selected tiles.
  std::vector<int> SelectedIndexes() const;

  plat::FakeHostSurface surface{1800, 1200};
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<TestPlanner> view;
};
