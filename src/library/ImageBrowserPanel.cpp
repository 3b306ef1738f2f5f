/*
 * Builds the image panel from a header, a thumbnail grid and footer controls, and turns clicks,
 * menu events and drags into changes of the grid. Sort order, thumbnail style and width are stored
 * as preferences when they change; the sort order and style are read back when the panel opens.
 * The menu and the drop-down both end in ApplySort, told apart by whether an event came along.
 * Menu listeners last from HandlePanelOpen to HandleClose, while the child widgets' handlers are
 * bound once at construction and hold the panel weakly.
 */
#include "library/ImageBrowserPanel.h"

#include <algorithm>
#include <cmath>

#include "database/SettingsManager.h"
#include "foundation/FException.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/Theme.h"
#include "library/ThumbnailView.h"
#include "platform/Cursor.h"
#include "platform/Dialogs.h"
#include "platform/NoCase.h"
#include "platform/SpecialFolders.h"
#include "shell/AppTexts.h"
#include "shell/IImageImporter.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using Behavior = GlobalDefs::EnumImportBehaviorType;

// The fixed positions below count from this height: a button placed at 761 ends at 793, 7 pixels
// above the bottom edge. A change here means moving the footer controls too.
constexpr int kCreatedHeight = 800;
constexpr int kButtonSize = 32;
constexpr int kFooterHeight = 48;  // the band under the grid that holds the controls

constexpr int kSortModeByName = 0;  // the grid's file-name order
constexpr int kSortModeByDate = 1;  // the grid's capture-date order

constexpr const char* kByName = "ByName";
constexpr const char* kByTime = "ByTime";
constexpr const char* kSquares = "Squares";
constexpr const char* kFit = "Fit";

std::string text(const char* key, const char* english) {
  return AppTexts::Localized(key, english, {});
}

// The stored text, empty when the key has none.
std::string preferenceText(const char* key) {
  const Variant value = SettingsManager::Instance()->GetPreference(key);
  return value.IsNull() ? std::string() : value.ToText();
}

void storeText(const char* key, const char* value) {
  SettingsManager::Instance()->SetPreference(key, Variant(value));
}

void anchorBottomRight(FlatUIObject& widget) {
  widget.LockTop = false;
  widget.LockLeft = false;
  widget.LockRight = true;
  widget.LockBottom = true;
}

}  // namespace

// ---- construction

std::shared_ptr<ImageBrowserPanel> ImageBrowserPanel::Create() {
  auto panel = std::make_shared<ImageBrowserPanel>();
  // The widgets are added only once make_shared has returned: their handlers use shared_from_this,
  // which has no owner to share while the C++ constructor is still running.
  panel->Constructor();
  return panel;
}

// The panel counts in the bar's hit area while it is open.
ImageBrowserPanel::ImageBrowserPanel() : NavPanelBase(true) {}

// The grid is made last, so nothing in the earlier steps may reach mThumbView.
void ImageBrowserPanel::Constructor() {
  SetWidth(kMinWidth);
  SetHeight(kCreatedHeight);
  AddHeader();
  AddPlusButton();
  AddToggleButton();
  AddSortDropdown();
  AddResizeButton();
  AddThumbView();
}

void ImageBrowserPanel::AddHeader() {
  mHeaderLbl = std::make_shared<FlatUILabel>(HeaderTxt(), 24, "Open Sans");
  mHeaderLbl->Reposition(10, 21, 190, 41);
  mHeaderLbl->TextColor = GlobalDefs::Theme::MenuTextColor;
  AddChild(mHeaderLbl);
}

void ImageBrowserPanel::AddPlusButton() {
  mPlusButton = std::make_shared<FlatUIImageButton>(Pictures::AddImagesIcon());
  mPlusButton->Reposition(210, 761, kButtonSize, kButtonSize);
  anchorBottomRight(*mPlusButton);
  mPlusButton->ToolTip = kAddImagesToolTip();
  // The panel owns the button and the button keeps the handler, so a strong pointer here would be
  // a cycle that keeps the panel alive. The same holds for the handlers of the other widgets.
  std::weak_ptr<ImageBrowserPanel> self =
      std::static_pointer_cast<ImageBrowserPanel>(shared_from_this());
  mPlusButton->OnClicked.Bind([self] {
    if (auto panel = self.lock()) panel->PlusClicked();
  });
  AddChild(mPlusButton);
}

void ImageBrowserPanel::AddToggleButton() {
  mToggleButton = std::make_shared<FlatUIImageButton>(Pictures::EyeIcon());
  mToggleButton->Reposition(166, 761, kButtonSize, kButtonSize);
  anchorBottomRight(*mToggleButton);
  mToggleButton->ToolTip = kThumbStyleToolTip();
  std::weak_ptr<ImageBrowserPanel> self =
      std::static_pointer_cast<ImageBrowserPanel>(shared_from_this());
  mToggleButton->OnClicked.Bind([self] {
    if (auto panel = self.lock()) panel->EyeClicked();
  });
  AddChild(mToggleButton);
}

void ImageBrowserPanel::AddSortDropdown() {
  mSortDropdown = std::make_shared<FlatUIPopupMenu>();
  mSortDropdown->Reposition(10, 767, 130, 20);
  mSortDropdown->LockTop = false;
  mSortDropdown->LockBottom = true;
  mSortDropdown->ToolTip = kImageSortToolTip();
  // The rows must stand in the order that kSortByDateRow and kSortByNameRow give, since a choice
  // is read back by its index and not by its translated text.
  mSortDropdown->AddRow(text("ImageBrowserPanel.SortByDate", "Sort by Date"));
  mSortDropdown->AddRow(text("ImageBrowserPanel.SortByName", "Sort by Name"));
  // Set before OnChange is bound, so this first choice cannot reach SortChanged, which would use
  // the grid before it exists and overwrite the stored sort order.
  mSortDropdown->SetListIndex(kSortByDateRow);
  std::weak_ptr<ImageBrowserPanel> self =
      std::static_pointer_cast<ImageBrowserPanel>(shared_from_this());
  mSortDropdown->OnChange.Bind([self](const std::string& chosen) {
    if (auto panel = self.lock()) panel->SortChanged(chosen);
  });
  AddChild(mSortDropdown);
}

void ImageBrowserPanel::AddResizeButton() {
  mResizeButton = std::make_shared<FlatUIImageButton>(Pictures::HorizontalResizeIcon());
  mResizeButton->Reposition(226, 0, 24, kHeaderHeight);
  mResizeButton->LockLeft = false;
  mResizeButton->LockRight = true;
  mResizeButton->MouseCursor = plat::Cursor::Standard(plat::Cursor::Shape::SplitHorizontal);
  std::weak_ptr<ImageBrowserPanel> self =
      std::static_pointer_cast<ImageBrowserPanel>(shared_from_this());
  mResizeButton->OnMouseDown.Bind([self](int x, int y) {
    if (auto panel = self.lock()) panel->ResizeHandleDown(x, y);
    return true;
  });
  mResizeButton->OnMouseDrag.Bind([self](int x, int y) {
    if (auto panel = self.lock()) panel->ResizeHandleDrag(x, y);
  });
  AddChild(mResizeButton);
}

void ImageBrowserPanel::AddThumbView() {
  mThumbView = std::make_shared<ThumbnailView>();
  // The grid ends at 800 - 48 = 752 whatever the header's height, which leaves the controls at 761
  // and 767 clear below it.
  mThumbView->Reposition(0, kHeaderHeight, kMinWidth,
                         kCreatedHeight - kHeaderHeight - kFooterHeight);
  mThumbView->LockRight = true;
  mThumbView->LockBottom = true;
  // The grid on its own shows only unused images; the panel starts with all of them.
  mThumbView->SetFilterUnused(false);
  AddChild(mThumbView);
}

// ---- texts

std::string ImageBrowserPanel::HeaderTxt() { return text("ImageBrowserPanel.HeaderTxt", "Images"); }

std::string ImageBrowserPanel::kAddImagesToolTip() {
  return text("ImageBrowserPanel.kAddImagesToolTip", "Add more images to your project");
}

std::string ImageBrowserPanel::kImageSortToolTip() {
  return text("ImageBrowserPanel.kImageSortToolTip", "Sort images by timestamp or file name.");
}

std::string ImageBrowserPanel::kThumbStyleToolTip() {
  return text("ImageBrowserPanel.kThumbStyleToolTip", "Toggle thumbnail style.");
}

// ---- opening, closing, painting

void ImageBrowserPanel::HandlePanelOpen() {
  auto self = std::static_pointer_cast<ImageBrowserPanel>(shared_from_this());
  AddEventListener(*this, MenuCommands::kSortByNameEvent,
                   EventDelegate::Of<&ImageBrowserPanel::SortByName>(self), false);
  AddEventListener(*this, MenuCommands::kSortByTimeEvent,
                   EventDelegate::Of<&ImageBrowserPanel::SortByTime>(self), false);
  AddEventListener(*this, MenuCommands::kShowAllThumbnailsEvent,
                   EventDelegate::Of<&ImageBrowserPanel::ViewAll>(self), false);
  AddEventListener(*this, MenuCommands::kShowUnusedThumbnailsEvent,
                   EventDelegate::Of<&ImageBrowserPanel::ViewUnused>(self), false);
  RestoreSettings();
  NavPanelBase::HandlePanelOpen();
}

void ImageBrowserPanel::RestoreSettings() {
  // A missing or unknown text matches neither name and leaves the grid and the drop-down as they
  // are.
  const std::string sort = preferenceText(kSortSetting);
  if (plat::SameNoCase(sort, kByName)) {
    // A null event keeps ApplySort from moving the drop-down, so the row is set here. The call
    // also writes the preference back in its usual spelling: a stored "byname" becomes "ByName".
    SortByName(nullptr);
    mSortDropdown->SetListIndex(kSortByNameRow);
    mSortDropdown->Invalidate();
  } else if (plat::SameNoCase(sort, kByTime)) {
    SortByTime(nullptr);
    mSortDropdown->SetListIndex(kSortByDateRow);
    mSortDropdown->Invalidate();
  }
  const std::string style = preferenceText(kStyleSetting);
  if (plat::SameNoCase(style, kSquares))
    mThumbView->SquareStyle = true;
  else if (plat::SameNoCase(style, kFit))
    mThumbView->SquareStyle = false;
}

void ImageBrowserPanel::HandleClose() {
  // Removal builds new delegates from the same object and methods, so each event and method here
  // must pair with one registered in HandlePanelOpen. A listener added there needs its removal
  // here, or it would outlast the closing.
  auto self = std::static_pointer_cast<ImageBrowserPanel>(shared_from_this());
  RemoveEventListener(*this, MenuCommands::kSortByNameEvent,
                      EventDelegate::Of<&ImageBrowserPanel::SortByName>(self));
  RemoveEventListener(*this, MenuCommands::kSortByTimeEvent,
                      EventDelegate::Of<&ImageBrowserPanel::SortByTime>(self));
  RemoveEventListener(*this, MenuCommands::kShowAllThumbnailsEvent,
                      EventDelegate::Of<&ImageBrowserPanel::ViewAll>(self));
  RemoveEventListener(*this, MenuCommands::kShowUnusedThumbnailsEvent,
                      EventDelegate::Of<&ImageBrowserPanel::ViewUnused>(self));
  NavPanelBase::HandleClose();
}

void ImageBrowserPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  // Both backgrounds go down before the base class paints, so that what it draws lands on top of
  // them.
  g.SetForeColor(GlobalDefs::Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(GlobalDefs::Theme::NavProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  NavPanelBase::HandlePaint(g, areas);
}

// ---- sorting and filtering

void ImageBrowserPanel::SortByName(const EventObjectPtr& event) {
  // The event serves only as a sign of who asked: a menu command brings one, while SortChanged and
  // RestoreSettings pass null.
  ApplySort(kSortByNameRow, kSortModeByName, kByName, event != nullptr);
}

void ImageBrowserPanel::SortByTime(const EventObjectPtr& event) {
  ApplySort(kSortByDateRow, kSortModeByDate, kByTime, event != nullptr);
}

void ImageBrowserPanel::ApplySort(int row, int sortMode, const char* stored, bool moveDropdown) {
  // A menu choice moves the drop-down; the drop-down's own choice already shows.
  if (moveDropdown) {
    mSortDropdown->SetListIndex(row);
    mSortDropdown->Invalidate();
  }
  // The mode is set before the sync, so that the sync already finds the new order.
  mThumbView->SortMode = sortMode;
  mThumbView->SyncImages();
  storeText(kSortSetting, stored);
}

void ImageBrowserPanel::SortChanged(const std::string&) {
  // Any row other than the date row counts as sorting by name. The chosen text is ignored because
  // it is localized.
  if (mSortDropdown->ListIndex() != kSortByDateRow)
    SortByName(nullptr);
  else
    SortByTime(nullptr);
}

// Unlike the sort order and the style, the filter is not stored, and RestoreSettings does not
// touch it.
void ImageBrowserPanel::ViewAll(const EventObjectPtr&) { mThumbView->SetFilterUnused(false); }

void ImageBrowserPanel::ViewUnused(const EventObjectPtr&) { mThumbView->SetFilterUnused(true); }

// ---- thumbnail style

void ImageBrowserPanel::EyeClicked() {
  mThumbView->SquareStyle = !mThumbView->SquareStyle;
  // Stores the style after the flip: a click while squares are shown writes "Fit", which
  // RestoreSettings reads back as SquareStyle false.
  storeText(kStyleSetting, mThumbView->SquareStyle ? kSquares : kFit);
  mThumbView->ClearThumbPages();
}

// ---- adding images

void ImageBrowserPanel::PlusClicked() {
  plat::Dialogs::OpenFilesRequest request;
  request.title = "Select JPEG images";
  request.prompt = "Please Select Images To Import";
  request.acceptCaption = "Import";
  request.cancelCaption = "Cancel";
  request.position = {50, 50};
  request.initial = plat::SpecialFolders::PicturesOrHome();
  request.filter = KorvoFileTypes::JpegFilter();
  const auto chosen = plat::Dialogs::Instance().OpenFiles(request);
  // Without a chosen file there is nothing to import, and the importer is not started.
  if (chosen.empty()) return;
  // The import window shows the new images through its own announcements.
  IImageImporter::Run(chosen, Behavior::AddNewAndUpdate, ImportMatching::ByPath);
}

// ---- the width handle

int ImageBrowserPanel::ColumnPitch() const {
  // The step by which a drag changes the panel's width: a thumbnail of 120 with a spacing of 10
  // gives 130. ResizeHandleDrag divides by it, so the sum must stay above zero.
  return mThumbView->ThumbnailSize + mThumbView->ThumbSpacingHorizontal;
}

// Gives the width a drag step starts from, never less than kMinWidth. A missing, unreadable or too
// small preference is replaced by kMinWidth, so this read can also write.
int ImageBrowserPanel::StartWidth() const {
  int stored = 0;
  const Variant value = SettingsManager::Instance()->GetPreference(kWidthSetting);
  try {
    if (!value.IsNull()) stored = value.ToInt32();
  } catch (const FException&) {
    stored = 0;  // text that is no number reads as no width, and is repaired below
  }
  if (stored < kMinWidth) {
    SettingsManager::Instance()->SetPreference(kWidthSetting, Variant(int32_t{kMinWidth}));
    return kMinWidth;
  }
  return stored;
}

void ImageBrowserPanel::SetStartWidth(int width) {
  // Raised to the minimum on writing as well, so a width stored here needs no repair when
  // StartWidth reads it.
  SettingsManager::Instance()->SetPreference(kWidthSetting,
                                             Variant(int32_t{std::max(width, kMinWidth)}));
}

void ImageBrowserPanel::ResizeHandleDown(int x, int) {
  // The drag takes its base from the preference and not from Width(), so the present width has to
  // be stored before the first step.
  SetStartWidth(Width());
  mStartPosition = x;
}

void ImageBrowserPanel::ResizeHandleDrag(int x, int) {
  const int pitch = ColumnPitch();
  // Cutting toward zero asks for a full column in either direction: with a pitch of 130, a travel
  // of 129 or -129 gives 0 and leaves the panel alone, while 265 gives 2.
  mResizeMultiplier = static_cast<int>(std::trunc(static_cast<double>(x - mStartPosition) / pitch));
  if (mResizeMultiplier == 0) return;
  const int oldWidth = Width();
  const int newWidth = std::max(StartWidth() + pitch * mResizeMultiplier, kMinWidth);
  SetWidth(newWidth);
  // The new width becomes the base of the next step, and the start position moves on by the width
  // really gained. From 400 with a pitch of 130, a travel of 265 gives 660; the same pointer
  // position then counts as a travel of 5, so the columns are not added twice. Where kMinWidth
  // cuts a step short, the start moves only by the width actually lost.
  SetStartWidth(newWidth);
  // The handle moved with the right edge: travel is measured from its new place.
  mStartPosition += newWidth - oldWidth;
  mThumbView->ClearThumbPages();
  // The bar hears of the panel without its old width and then with its new one; both
  // announcements carry the area as it now stands.
  AnnounceHitArea();
  AnnounceHitArea();
}
