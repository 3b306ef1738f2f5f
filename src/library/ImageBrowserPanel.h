#pragma once
// The IMAGES side panel of the navigation bar: the open project's images in the thumbnail
// grid below a header, with a button that imports more images (add new and update), a
// drop-down for the sort order, a toggle between square and fitted thumbnails and a handle
// that widens or narrows the panel in whole thumbnail columns.
//
// The bar makes a new panel each time the entry opens (Create), so every panel starts 250
// wide with all images shown; the sort order and the style come back from the user
// settings, and the width reached by the handle is kept there only as the base of the drag
// in progress. While the panel is open it answers the menu commands that sort the grid and
// filter it to the unused images; the menus offer those commands only while someone listens.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/EventObject.h"
#include "shell/NavPanelBase.h"

class FlatUIImageButton;
class FlatUILabel;
class FlatUIPopupMenu;
class ThumbnailView;

class ImageBrowserPanel final : public NavPanelBase {
 public:
  static constexpr int kHeaderHeight = 72;
  static constexpr int kMinWidth = NavPanelBase::kWidth;
  static constexpr int kSortByDateRow = 0;
  static constexpr int kSortByNameRow = 1;

  // The user settings the panel keeps.
  static constexpr const char* kSortSetting = "ThumbnailSort";
  static constexpr const char* kStyleSetting = "ThumbnailStyle";
  static constexpr const char* kWidthSetting = "ImgPreviewWidth";

  // ---- construction
  // A panel with its children, not yet added to a parent.
  static std::shared_ptr<ImageBrowserPanel> Create();
  ImageBrowserPanel();

  // ---- texts
  static std::string HeaderTxt();
  static std::string kAddImagesToolTip();
  static std::string kImageSortToolTip();
  static std::string kThumbStyleToolTip();

  // ---- the children, for the bar's owners and tests
  const std::shared_ptr<FlatUILabel>& HeaderLbl() const { return mHeaderLbl; }
  const std::shared_ptr<FlatUIPopupMenu>& ImageSortDropdown() const { return mSortDropdown; }
  const std::shared_ptr<FlatUIImageButton>& PlusButton() const { return mPlusButton; }
  const std::shared_ptr<FlatUIImageButton>& ThumbnailToggleButton() const { return mToggleButton; }
  const std::shared_ptr<FlatUIImageButton>& ResizeButton() const { return mResizeButton; }
  const std::shared_ptr<ThumbnailView>& ThumbView() const { return mThumbView; }

  // ---- the width handle
  // The base width of the drag in progress, kept in the settings; at least kMinWidth (a
  // smaller or missing value is repaired in the settings).
  int StartWidth() const;
  void SetStartWidth(int width);
  // The pixels of pointer travel that make one column: thumbnail size plus spacing.
  int ColumnPitch() const;

 protected:
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandlePanelOpen() override;

 private:
  void Constructor();
  void AddHeader();
  void AddPlusButton();
  void AddToggleButton();
  void AddSortDropdown();
  void AddResizeButton();
  void AddThumbView();
  void RestoreSettings();

  // The menu commands; a null event means the panel called the handler itself.
  void SortByName(const EventObjectPtr& event);
  void SortByTime(const EventObjectPtr& event);
  void ViewAll(const EventObjectPtr& event);
  void ViewUnused(const EventObjectPtr& event);
  void ApplySort(int row, int sortMode, const char* stored, bool moveDropdown);

  void SortChanged(const std::string& text);
  void EyeClicked();
  void PlusClicked();
  void ResizeHandleDown(int x, int y);
  void ResizeHandleDrag(int x, int y);

  std::shared_ptr<FlatUILabel> mHeaderLbl;           // the header text
  std::shared_ptr<FlatUIPopupMenu> mSortDropdown;    // row 0 by date, row 1 by name
  std::shared_ptr<FlatUIImageButton> mPlusButton;    // imports more images
  std::shared_ptr<FlatUIImageButton> mToggleButton;  // squares or fitted thumbnails
  std::shared_ptr<FlatUIImageButton> mResizeButton;  // the width handle
  std::shared_ptr<ThumbnailView> mThumbView;         // the thumbnail grid
  int mResizeMultiplier = 0;  // whole columns computed by the latest drag event
  int mStartPosition = 0;     // pointer x from which the handle's travel is measured
};
