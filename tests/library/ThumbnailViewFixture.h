#pragma once
// A thumbnail grid in a host on a fake surface, over a real open project whose images are
// one-coloured pictures linked to small files of a fresh folder. The grid's ways out to
// windows (import, preview) are recorded instead of shown.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LifecycleFixture.h"
#include "library/ThumbnailView.h"
#include "platform/Color.h"
#include "platform/DialogsFake.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "toolkit/FlatUIRoot.h"

// The grid with its geometry opened up and its windows recorded.
class RecordingGrid final : public ThumbnailView {
 public:
  struct ImportCall {
    std::vector<std::filesystem::path> files;
    GlobalDefs::EnumImportBehaviorType behavior;
    ImportWindow::Matching matching;
    std::vector<ImagePtr> nameCandidates;
  };

  using ThumbnailView::AllThumbsHeight;
  using ThumbnailView::PicturesPerRow;

  std::vector<ImportCall> Imports;              // every import asked for, in order
  std::vector<plat::PicturePtr> Previews;       // every picture previewed, in order
  std::vector<std::string> PreviewTitles;       // the title of each preview
  std::vector<std::vector<std::string>> Drops;  // the files of every drop imported

 protected:
  void RunImport(const std::vector<plat::FolderItemPtr>& files,
                 GlobalDefs::EnumImportBehaviorType behavior, ImportWindow::Matching matching,
                 const std::vector<ImagePtr>& nameCandidates) override;
  void RunImportOfDrop(const plat::DragItem& item) override;
  void ShowPreview(const plat::PicturePtr& picture, const std::string& title) override;
};

// Pointer input in the grid's own coordinates, delivered through the surface.
class GridPointer {
 public:
  GridPointer(plat::FakeHostSurface& surface, plat::Point offset)
      : mSurface(surface), mOffset(offset) {}
  bool MouseDown(int x, int y, bool contextual = false) {
    return mSurface.MouseDown(x + mOffset.X, y + mOffset.Y, contextual);
  }
  void MouseDrag(int x, int y) { mSurface.MouseDrag(x + mOffset.X, y + mOffset.Y); }
  void MouseUp(int x, int y) { mSurface.MouseUp(x + mOffset.X, y + mOffset.Y); }
  void MouseMove(int x, int y) { mSurface.MouseMove(x + mOffset.X, y + mOffset.Y); }
  bool MouseWheel(int x, int y, int dx, int dy) {
    return mSurface.MouseWheel(x + mOffset.X, y + mOffset.Y, dx, dy);
  }
  void DoubleClick(int x, int y) { mSurface.DoubleClick(x + mOffset.X, y + mOffset.Y); }
  void Drop(int x, int y, plat::DragItem& item) {
    mSurface.Drop(x + mOffset.X, y + mOffset.Y, item);
  }

 private:
  plat::FakeHostSurface& mSurface;
  plat::Point mOffset;  // the grid's top-left corner in the host
};

class ThumbnailViewFixture : public LifecycleFixture {
 public:
  enum class FileState { Current, Modified, Missing };

 protected:
  // The grid's size: 2 columns of 113-pixel cells fit in 250 pixels. It lies in a panel,
  // away from the host's corner, as in the application.
  static constexpr int kGridWidth = 250;
  static constexpr int kGridHeight = 500;
  static constexpr plat::Point kPanelAt{60, 8};
  static constexpr plat::Point kGridInPanel{12, 32};
  static constexpr plat::Point kGridAt{kPanelAt.X + kGridInPanel.X, kPanelAt.Y + kGridInPanel.Y};

  void SetUp() override;
  void TearDown() override;

  // An image of the open project: a one-coloured picture linked to its own small file,
  // which is then left as it is, touched to a later time, or deleted.
  ImagePtr AddImage(const std::string& fileName, plat::Color color,
                    Date captured = Date(2024, 1, 1), FileState state = FileState::Current);
  std::filesystem::path FileOf(const std::string& fileName) const { return mPhotos / fileName; }

  // Lets the host paint what was invalidated.
  void Paint() { surface.PaintPending(); }
  // The current project opened again from its file, its images read as a restart reads
  // them, and the grid rebuilt and painted.
  void ReopenProject();
  // The screen at a point given in the grid's coordinates.
  plat::Color ScreenPixel(int x, int y) const {
    return surface.Screen()->Pixel(x + kGridAt.X, y + kGridAt.Y);
  }
  // The centre of cell i on the screen, in the grid's coordinates.
  plat::Point CellCentre(int index) const;

  // Presses and releases at a point, holding the modifiers.
  void Click(plat::Point at, plat::Modifiers keys = {});
  void Hold(plat::Modifiers keys);
  // The indexes of the selected cells.
  std::vector<int> Selected() const;
  // The file names of the cells, in grid order.
  std::vector<std::string> CellNames() const;

  plat::FakeHostSurface surface{600, 700};
  GridPointer pointer{surface, kGridAt};
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<RecordingGrid> grid;
  std::shared_ptr<plat::DialogsFake> dialogs = std::make_shared<plat::DialogsFake>();

 private:
  std::filesystem::path mPhotos;  // the folder of the images' files
  plat::Modifiers mKeys;          // the modifiers held now
};
