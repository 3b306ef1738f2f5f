/*
 * Builds a live thumbnail grid over a real project for tests and turns its import, drop and
 * preview calls into lists they can read. SetUp installs the shared instances before the project
 * and the widgets exist, and TearDown takes them out before the base class does its own part.
 * AddImage marks the grid stale without drawing it, so a test paints before it reads cells or
 * pixels. CellCentre repeats the grid's layout arithmetic, which lets a test aim at a cell by its
 * index.
 */
#include "ThumbnailViewFixture.h"

#include <chrono>
#include <fstream>

#include "common/TestSupport.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "shell/IProjectManager.h"
#include "shell/Pictures.h"

namespace fs = std::filesystem;

void RecordingGrid::RunImport(const std::vector<plat::FolderItemPtr>& files,
                              GlobalDefs::EnumImportBehaviorType behavior,
                              ImportWindow::Matching matching,
                              const std::vector<ImagePtr>& nameCandidates) {
  ImportCall call{{}, behavior, matching, nameCandidates};
  for (const auto& file : files) call.files.push_back(file->Path());
  Imports.push_back(call);
}

void RecordingGrid::RunImportOfDrop(const plat::DragItem& item) { Drops.push_back(item.Files()); }

void RecordingGrid::ShowPreview(const plat::PicturePtr& picture, const std::string& title) {
  Previews.push_back(picture);
  PreviewTitles.push_back(title);
}

void ThumbnailViewFixture::SetUp() {
  LifecycleFixture::SetUp();
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
  plat::Dialogs::SetInstance(dialogs);
  // As the application wires it: the grid's guarded saves reach the project through it.
  IProjectManager::SetInstance(ProjectManager::Instance());
  ASSERT_TRUE(Manager().AddProject("Grid"));
  mPhotos = testsupport::FreshFolder("photos");
  host = FlatUIRoot::Create(surface);
  surface.Open();
  auto panel = std::make_shared<FlatUIObject>();
  // The panel is 290 by 580, larger than the grid it holds. The grid's corner lands at (60 + 12, 8
  // + 32) = (72, 40) in the host, the same offset the pointer and ScreenPixel add.
  panel->Reposition(kPanelAt.X, kPanelAt.Y, kGridWidth + 40, kGridHeight + 80);
  host->AddChild(panel);
  grid = std::make_shared<RecordingGrid>();
  grid->Reposition(kGridInPanel.X, kGridInPanel.Y, kGridWidth, kGridHeight);
  grid->SetFilterUnused(false);
  panel->AddChild(grid);
  Paint();
}

void ThumbnailViewFixture::TearDown() {
  // The override points at mKeys, a member of this fixture, so it is lifted before the fixture
  // goes away.
  plat::Keys::OverrideAsyncModifiers(nullptr);
  grid.reset();
  host.reset();
  IProjectManager::SetInstance(nullptr);
  plat::Dialogs::SetInstance(nullptr);
  plat::Desktop::SetResourcesFolder({});
  Pictures::ForgetLoaded();
  LifecycleFixture::TearDown();
}

ImagePtr ThumbnailViewFixture::AddImage(const std::string& fileName, plat::Color color,
                                        Date captured, FileState state) {
  const fs::path file = FileOf(fileName);
  std::ofstream(file) << fileName;
  auto picture = plat::Picture::Create(200, 150);
  picture->Fill(color);
  auto image = Image::FromPicture(picture, fileName, file, captured);
  image->Save();
  Manager().AddImage(image);
  // As the end of an import run would, so the next paint shows the image.
  grid->ImageListInvalid = true;
  grid->Invalidate();
  // The file changes after the image was made from it and saved, so the project still holds the
  // earlier state.
  if (state == FileState::Modified)
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
  if (state == FileState::Missing) fs::remove(file);
  return image;
}

void ThumbnailViewFixture::ReopenProject() {
  const ProjectPtr project = Manager().CurrentProject();
  ASSERT_TRUE(Manager().AddProject("Other"));
  ASSERT_TRUE(Manager().LoadProject(project));
  grid->ImageListInvalid = true;
  grid->Invalidate();
  Paint();
}

plat::Point ThumbnailViewFixture::CellCentre(int index) const {
  const int perRow = grid->PicturesPerRow();
  const int pitch = grid->ThumbnailSize + grid->ThumbSpacingHorizontal;
  const int rowPitch = grid->ThumbnailSize + grid->ThumbSpacingVertical;
  // With two cells a row, index 5 falls in column 5 % 2 = 1 and row 5 / 2 = 2. Scrolling down
  // moves the cells up, hence the subtraction.
  return {1 + grid->ThumbSpacingHorizontal + (index % perRow) * pitch + grid->ThumbnailSize / 2,
          1 + grid->ThumbSpacingVertical + (index / perRow) * rowPitch + grid->ThumbnailSize / 2 -
              grid->VScroll()};
}

void ThumbnailViewFixture::Hold(plat::Modifiers keys) {
  mKeys = keys;
  // Click leaves its keys held through this pointer, until the next Hold or TearDown.
  plat::Keys::OverrideAsyncModifiers(&mKeys);
}

void ThumbnailViewFixture::Click(plat::Point at, plat::Modifiers keys) {
  Hold(keys);
  pointer.MouseDown(at.X, at.Y);
  pointer.MouseUp(at.X, at.Y);
}

std::vector<int> ThumbnailViewFixture::Selected() const {
  std::vector<int> indexes;
  for (int i = 0; i < grid->PictureCount(); ++i)
    if (grid->Thumbs[static_cast<size_t>(i)]->Selected) indexes.push_back(i);
  return indexes;
}

std::vector<std::string> ThumbnailViewFixture::CellNames() const {
  std::vector<std::string> names;
  for (const ThumbPtr& cell : grid->Thumbs) names.push_back(cell->Image->FileName());
  return names;
}
