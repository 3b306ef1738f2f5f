#pragma once
// The grid of square thumbnails of the open project's images, with a vertical scroll bar
// along its right edge. It lives in the images side panel for the life of the main window.
//
// Cells: the list is rebuilt from the project manager's image list (sorted in place by
// capture date or by file name, optionally without the images the active module's
// sub-project uses) whenever a paint finds it invalid; every rebuild makes new cells, so it
// empties the selection. Cells are drawn in pages of four rows; the pages on screen are
// cached between paints and the others dropped (with their reduced thumbnails), so a large
// project scrolled end to end holds only what is shown. Any change of cells, selection,
// size, style or file-name display drops the whole cache at once and a paint rebuilds only
// the pages it shows.
//
// Coordinates are the widget's own; the content is drawn through a clip whose origin lies
// at (1, 1), inside a one-pixel frame. VScroll is the number of content pixels above the
// visible area.
//
// Input: presses select (Shift extends from the anchor, Command or Control toggles), a move
// of more than 4 pixels with a selection drags the selected images out as "DraggedImages"
// (the images themselves travel in the project manager), a double click previews, files
// dropped on the grid are imported, and the right-click menu edits, updates, re-syncs,
// replaces or deletes the selection. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/EventObject.h"
#include "foundation/Guid.h"
#include "images/Image.h"
#include "library/ImportWindow.h"
#include "library/Thumb.h"
#include "platform/FolderItem.h"
#include "platform/NoCase.h"
#include "platform/Picture.h"
#include "platform/Point.h"
#include "platform/Timer.h"
#include "shell/ImportBehaviorType.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIScrollbar.h"

class ThumbnailView : public FlatUIObject {
 public:
  using ImageMap = std::map<std::string, ImagePtr, plat::NoCaseLess>;

  static constexpr int kRowsPerPage = 4;
  static constexpr int kScrollBarWidth = 11;
  static constexpr int kOpenedThumbnailSize = 113;
  static constexpr int kThumbnailSource = 120;  // the stored thumbnail is reduced to this first
  static constexpr int kRefreshPeriodMs = 30'000;
  static constexpr int kDragThreshold = 4;  // a drag starts past this many pixels
  static constexpr const char* kPrimaryToolTip = "Drag images to spreads to add to album.";
  static constexpr const char* kFileOutOfDateTooltip =
      "Cached image is out of date, right click and choose update or re-sync to refresh the "
      "image. ";
  static constexpr const char* kMissingFileTooltip =
      "Cannot find full resolution image on disk, right click to re-sync or replace the "
      "image. ";

  // ---- construction
  ThumbnailView();
  ~ThumbnailView() override;

  // ---- cells
  // Rebuilds imgRefs and the cells, resets the scroll range, drops every page, clears
  // ImageListInvalid and repaints.
  virtual void SyncImages();
  // Drops every cached thumbnail page and repaints.
  virtual void ClearThumbPages();
  // The handler of the refresh timer: drops every page, so badges follow the files.
  virtual void RefreshThumbs();
  virtual int PictureCount() const;
  // The cell at the index, or null past the last cell.
  virtual ThumbPtr ThumbnailPictureAtIndex(int index) const;

  std::vector<ThumbPtr> Thumbs;           // the cells in display order
  std::vector<Guid> imgRefs;              // ids the active module's sub-project uses (may repeat)
  bool ImageListInvalid = true;           // the next paint rebuilds the cells first
  int SortMode = 1;                       // 1: capture-date order; anything else: file-name order
  bool SquareStyle = true;                // true: cropped to the square; false: fitted inside it
  int ThumbnailSize = 0;                  // side of a cell; 113 from the opening on
  int ThumbSpacingHorizontal = 4;         // gap between columns, and left margin
  int ThumbSpacingVertical = 4;           // gap between rows, and top margin
  plat::Color SelectionColor{0x000000u};  // fill behind a selected cell

  // Setting a different value marks the cells stale and repaints.
  bool FilterUnused() const { return mFilterUnused; }
  void SetFilterUnused(bool value);

  // ---- geometry
  // Index of the cell whose picture holds the point (edges included), or -1.
  virtual int GetIndexAtXY(int x, int y) const;
  int PageHeight() const { return kRowsPerPage * (ThumbnailSize + ThumbSpacingVertical); }
  int VScroll() const;
  // Clamped to the content, then to the scroll bar's range.
  void SetVScroll(int value);
  // The vertical scroll bar (a child widget).
  const FlatUIScrollbarPtr& ScrollBar() const { return scrlVer; }
  // How many pages the cache has room for (each entry drawn or not yet).
  int ThumbPageCount() const { return static_cast<int>(ThumbPage.size()); }
  bool ThumbPageDrawn(int page) const;

  // ---- selection
  virtual void DeselectAll();
  // The images of the selected cells, in grid order.
  virtual std::vector<ImagePtr> GetSelectedImages() const;
  // File name (without regard to case) to image, over the selected cells.
  virtual ImageMap GetSelectedImagesMap() const;
  virtual int SelectedThumbCount() const;

  std::optional<plat::Point> ClickPoint;  // the last press; cleared when a drag starts
  bool DeselectOnMouseUp = false;         // the press hit a selected cell: the release decides
  int FirstSelectedIndex = -1;            // anchor of Shift ranges; survives rebuilds

  // ---- imports
  // What a drop of files on the grid does, for other places that take files dragged in:
  // the import window adds the new JPEG files of the drop, modally over the main window.
  static void ImportDrop(const plat::DragItem& item);

  // ---- events that owners bind
  // The grid raises OnOpen itself once it has set itself up.
  Event<void()> OnImagesAdded;  // an import run has completed

 protected:
  // Geometry that subclasses and benchmarks may read.
  virtual int AllThumbsHeight() const;
  virtual int PicturesPerRow() const;

  // The ways out to windows and dialogs, each a seam tests replace.
  // Runs the import window modally over the main window with the files; files match by
  // name only among the named images (none: any image of the project).
  virtual void RunImport(const std::vector<plat::FolderItemPtr>& files,
                         GlobalDefs::EnumImportBehaviorType behavior,
                         ImportWindow::Matching matching,
                         const std::vector<ImagePtr>& nameCandidates);
  // Runs the import window on the files of a drop.
  virtual void RunImportOfDrop(const plat::DragItem& item);
  // Shows the picture in the preview window, modally over the main window, titled with the
  // name of the image's file.
  virtual void ShowPreview(const plat::PicturePtr& picture, const std::string& title);

  // ---- toolkit hooks
  void HandleOpen() override;
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleDoubleClick(int x, int y) override;
  // Files and folders from a file manager are taken; the grid's own image drags are not.
  bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDragOver(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDropObject(plat::DragItem& item, int action) override;
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override;
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) override;

 private:
  // Painting
  void canThumbPaint(plat::Graphics& g);
  void DrawAtScroll(plat::Graphics& g);
  // showNames is the file-name setting, read once by the paint that draws the page.
  void CreateThumbPage(int page, bool showNames);
  void DrawCell(plat::Graphics& g, Thumb& cell, bool showNames);
  // The cell's stored thumbnail reduced for drawing, made again only when it went stale.
  const plat::PicturePtr& ReducedThumbnail(Thumb& cell) const;
  // Drops the pages outside firstPage to endPage - 1 and the reduced thumbnails of their
  // cells.
  void ForgetOutside(int firstPage, int endPage);
  plat::PicturePtr GenerateThumbnail(const plat::PicturePtr& picture, int size, bool square) const;
  void setScrollMax();
  void ScrlValueChanged(int value);
  void RefillImageRefs();
  bool IsUsed(const Guid& id) const;

  // Bus handlers
  void OnImageImportComplete(const EventObjectPtr& event);
  void OnDisplayChange(const EventObjectPtr& event);
  void OnImageRefsInvalid(const EventObjectPtr& event);
  void AdoptScrollBar();
  void RegisterListeners();
  void RemoveListeners();

  // Selection and drag
  bool ValidIndex(int index) const { return index >= 0 && index < PictureCount(); }
  void SelectOnly(int index);
  void StartDrag(int x, int y);
  void UpdateToolTip(int index);

  // Context-menu commands
  void DeleteSelected();
  void EditSelected();
  void UpdateSelected();
  void ResyncSelected();
  void ReplaceImage();

  bool mFilterUnused = true;                   // storage of FilterUnused
  FlatUIScrollbarPtr scrlVer;                  // the vertical scroll bar
  std::unique_ptr<plat::Timer> mRefreshTimer;  // drops the pages every 30 seconds
  std::vector<plat::PicturePtr> ThumbPage;     // cached pages of four rows; null: not drawn
  bool mListening = false;                     // the bus listeners are registered
};

using ThumbnailViewPtr = std::shared_ptr<ThumbnailView>;
