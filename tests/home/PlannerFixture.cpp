/*
 * Builds planners out of test tiles inside a fake window. Open creates the view, puts it in the
 * window, appends the tiles and lays them out once; the accessors then read the view that was
 * opened last.
 */
#include "PlannerFixture.h"

#include <filesystem>

#include "pages/CanvasContent.h"
#include "persistence/PersistentObject.h"
#include "platform/Desktop.h"
#include "platform/Keys.h"

std::shared_ptr<TestTile> TestPlanner::Append(bool withPage) {
  std::shared_ptr<TestTile> tile;
  if (withPage) {
    tile = std::make_shared<TestTile>();
    tile->Content = PersistentObject::New<CanvasContent>();
    AddHandlersToPage(tile);
    AddChild(tile);
  } else {
    // The unchecked cast relies on TestPlanner::ConstructPage making TestTile objects.
    tile = std::static_pointer_cast<TestTile>(MakeBlankPage());
  }
  Pages.push_back(tile);
  return tile;
}

void PlannerFixture::SetUp() {
  // The blank tile draws the application's add-images picture.
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  host = FlatUIRoot::Create(surface);
  surface.Open();
}

void PlannerFixture::TearDown() {
  // The modifier override is global and would otherwise carry over into the next test.
  plat::Keys::OverrideAsyncModifiers(nullptr);
  if (host) host->FlatUI->ClearChildren();
}

std::shared_ptr<TestPlanner> PlannerFixture::Open(int width, int height,
                                                  const std::vector<bool>& tiles, double ratio) {
  view = std::make_shared<TestPlanner>();
  view->Ratio = ratio;
  view->SetWidth(width);
  view->SetHeight(height);
  host->FlatUI->AddChild(view);
  for (bool withPage : tiles) view->Append(withPage);
  // Append does not position anything, so the layout runs once all tiles are in.
  view->PositionPages(nullptr);
  return view;
}

std::shared_ptr<TestTile> PlannerFixture::Tile(size_t index) const {
  // An index out of range throws instead of reading past the end.
  return std::static_pointer_cast<TestTile>(view->Pages.at(index));
}

std::vector<int> PlannerFixture::SelectedIndexes() const {
  std::vector<int> out;
  for (size_t i = 0; i < view->Pages.size(); ++i) {
    if (view->Pages[i]->Selected) out.push_back(static_cast<int>(i));
  }
  return out;
}
