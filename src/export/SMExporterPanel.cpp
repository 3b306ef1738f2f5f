/*
 * Builds the side panel in which sizes are queued for a batch export, and starts that export.
 * Sizes enter the queue from the two fields or from the recent list and leave it by a click, and
 * mBatchList holds them until ExportClicked reads them. ExportClicked makes its checks, asks for
 * the folder and hands over to RunExport. RunExport closes the panel, runs the export in a modal
 * window and returns after the closing message.
 */
#include "export/SMExporterPanel.h"

#include "export/AutosavePause.h"
#include "export/BatchExportTimer.h"
#include "export/BatchExportWindow.h"
#include "export/ExportPanelSupport.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/Math.h"
#include "foundation/Theme.h"
#include "persistence/Date.h"
#include "platform/Cursor.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/WidgetEventBus.h"

namespace {
// Used both to propose a folder in ExportClicked and to store the chosen one in RunExport; the two
// must share the key for the choice to be remembered.
constexpr const char* kFolderKey = "StampraExportFolder";
constexpr const char* kFormat = "public.jpeg";
constexpr const char* kSender = "SMExporterPanel";

// The key is prefixed with the panel's name, so "CancelTxt" is looked up as
// "SMExporterPanel.CancelTxt".
std::string text(const char* key, const char* english) {
  return AppTexts::Localized(std::string("SMExporterPanel.") + key, english, {});
}

// For the log only: a maximum size of 1200 at quality 90 reads "1200,90".
std::string sizeText(const BatchExportSize& size) {
  return std::to_string(size.MaxSize) + "," + std::to_string(size.Quality);
}
}  // namespace

// ---------------------------------------------------------------- texts

std::string SMExporterPanel::HeaderTxt() { return text("HeaderTxt", "Export"); }
std::string SMExporterPanel::MaxSizeTxt() { return text("MaxSizeTxt", "Max Size:"); }
std::string SMExporterPanel::QualityTxt() { return text("QualityTxt", "Quality:"); }
std::string SMExporterPanel::AddToBatchTxt() {
  return text("AddToBatchTxt", "+ Add to Batch Queue");
}
std::string SMExporterPanel::RecentTxt() { return text("RecentTxt", "Recent Export Sizes"); }
std::string SMExporterPanel::RecentSubTxt() {
  return text("RecentSubTxt", "Click to add to Batch Queue");
}
std::string SMExporterPanel::BatchExportTxt() {
  return text("BatchExportTxt", "Batch Export List");
}
std::string SMExporterPanel::BatchClearTxt() {
  return text("BatchClearTxt", "Click to remove from Batch Queue");
}
std::string SMExporterPanel::CancelTxt() { return text("CancelTxt", "Cancel"); }
std::string SMExporterPanel::ExportTxt() { return text("ExportTxt", "Export"); }
std::string SMExporterPanel::NeedSizesTxt() {
  return text("NeedSizesTxt", "Please select an export size by adding it to the batch queue.");
}
std::string SMExporterPanel::NeedImagesTxt() {
  return text("NeedImagesTxt", "There are no images to export.");
}

// ---------------------------------------------------------------- construction

std::shared_ptr<SMExporterPanel> SMExporterPanel::Create() {
  // Construction takes two steps because Constructor calls shared_from_this, which throws until a
  // shared_ptr owns the object. The item passed here may be null; ExportClicked asks the manager
  // again when the export starts.
  auto manager = ProjectManager::Instance();
  auto panel = std::make_shared<SMExporterPanel>(ConstructKey{},
                                                 manager ? manager->CurrentStampra() : nullptr);
  panel->Constructor();
  return panel;
}

SMExporterPanel::SMExporterPanel(ConstructKey, ProjectItemPtr item)
    : ModulePanelBase(std::move(item), true, true) {}

void SMExporterPanel::Constructor() {
  // The handlers are held by the panel's own controls. A shared pointer in them would make a cycle
  // and keep the panel alive after it is closed, so they hold a weak one and lock it on each call.
  std::weak_ptr<SMExporterPanel> self =
      std::static_pointer_cast<SMExporterPanel>(shared_from_this());
  auto fields = ExportPanelSupport::AddSizeFields(*this, HeaderTxt(), MaxSizeTxt(), QualityTxt());
  mHeaderLbl = fields.Header;
  mSizeField = fields.Size;
  mQualityField = fields.Quality;

  mAddToBatchLbl = AddLabel(AddToBatchTxt(), 12, "Open Sans", 110, 148, 130, 20);
  mAddToBatchLbl->TextAlign = 2;
  mAddToBatchLbl->SetHoverColor(GlobalDefs::Theme::SelectionHighlight);
  mAddToBatchLbl->MouseCursor = plat::Cursor::PointingHand();
  mAddToBatchLbl->OnMouseDown.Bind([self](int, int) {
    auto panel = self.lock();
    return panel ? panel->AddToBatch() : true;
  });

  AddLabel(RecentTxt(), 18, "Open Sans", 10, 180, 200, 30);
  AddLabel(RecentSubTxt(), 12, "Open Sans", 10, 205, 230, 20);
  mRecentList = ExportPanelSupport::AddSizeList(
      *this, 225, ExportPanelSupport::Bound(self, &SMExporterPanel::RecentListClicked));
  ExportPanelSupport::FillRecentList(*mRecentList);

  AddLabel(BatchExportTxt(), 18, "Open Sans", 10, 365, 200, 30);
  AddLabel(BatchClearTxt(), 12, "Open Sans", 10, 390, 230, 20);
  // Unlike the recent list, this one is not filled here: it gets its sizes from AddToBatch and
  // RecentListClicked.
  mBatchList = ExportPanelSupport::AddSizeList(
      *this, 410, ExportPanelSupport::Bound(self, &SMExporterPanel::BatchListClicked));

  auto buttons = ExportPanelSupport::AddButtons(
      *this, 550, CancelTxt(), ExportTxt(),
      ExportPanelSupport::Bound(self, &SMExporterPanel::CloseClicked),
      ExportPanelSupport::Bound(self, &SMExporterPanel::ExportClicked));
  mCancelBtn = buttons.Cancel;
  mExportBtn = buttons.Export;
}

// ---------------------------------------------------------------- the queue

bool SMExporterPanel::AddToBatch() {
  // Builds a new size from the two fields, with the resolution and format fixed here. Numbers out
  // of range are pulled to the nearest bound instead of being refused: a quality of 150 becomes
  // 100, a size of 0 becomes 1.
  auto size = BatchExportSize::Create();
  size->DPI = 72;
  size->MaxSize = ExportPanelSupport::Whole(
      Math::BoundValue(ExportPanelSupport::Number(mSizeField->Text), 1, kMaxSize));
  size->Quality = ExportPanelSupport::Whole(
      Math::BoundValue(ExportPanelSupport::Number(mQualityField->Text), 1, 100));
  size->Format = kFormat;
  mBatchList->AddSize(size);
  Debug::Info(kSender, "Add To Batch (" + sizeText(*size) + ")");
  return true;
}

// The size is queued as it stands, without passing through the bounds in AddToBatch.
void SMExporterPanel::RecentListClicked(const BatchExportSizePtr& size) {
  Debug::Info(kSender, "Add Recent (" + sizeText(*size) + ")");
  mBatchList->AddSize(size);
}

void SMExporterPanel::BatchListClicked(const BatchExportSizePtr& size) {
  Debug::Info(kSender, "Remove From Batch (" + sizeText(*size) + ")");
  mBatchList->RemoveSize(size);
}

void SMExporterPanel::CloseClicked() {
  Debug::Info(kSender, "Close");
  MainBar::CloseSidePanel(*this);
}

// ---------------------------------------------------------------- export

void SMExporterPanel::ExportClicked() {
  // The checks run in a fixed order and the first that fails ends the attempt, with the panel
  // still open and the queue untouched. With no current item the image check is skipped and the
  // page list is empty, so the user is told there are no images, or, if the queue is empty too,
  // first that a size is needed.
  auto manager = ProjectManager::Instance();
  const ProjectItemPtr item = manager->CurrentStampra();
  if (item) {
    const auto missing = ProjectManager::CheckStampraPaths();
    if (!missing.empty()) {
      plat::MessageBox::Alert(ExportPanelSupport::MissingImagesText(missing));
      return;
    }
  }
  // The sizes are stamped and saved here, before the pages are checked and the folder is chosen,
  // so they are remembered even when the user then cancels the folder dialog.
  auto sizes = StoreQueuedSizes();
  if (sizes.empty()) {
    plat::MessageBox::Alert(NeedSizesTxt());
    return;
  }
  auto pages = item ? item->GetPages() : std::vector<CanvasContentPtr>{};
  if (pages.empty()) {
    plat::MessageBox::Alert(NeedImagesTxt());
    return;
  }
  const auto folder = ExportPanelSupport::ChooseFolder(kFolderKey, "Select the folder for exported images");
  if (!folder) return;
  RunExport(*folder, std::move(pages), std::move(sizes));
}

// Returns the queue in list order. All sizes of one export get a LastUsed time from this loop, and
// each is saved on its own, so a failed save does not keep the later ones from being tried.
std::vector<BatchExportSizePtr> SMExporterPanel::StoreQueuedSizes() {
  std::vector<BatchExportSizePtr> sizes;
  for (const auto& entry : mBatchList->ListEntries) {
    const BatchExportSizePtr& size = entry->Size;
    sizes.push_back(size);
    size->LastUsed = Date::Now();
    // Remembered for the next export; a disk too full for that does not stop this export,
    // which may go to another disk, and is told once.
    UserSave::Run(
        "The export settings", [&size] { size->Save(); }, UserSave::Telling::OnceUntilSaved);
  }
  return sizes;
}

void SMExporterPanel::RunExport(const std::filesystem::path& folder,
                                std::vector<CanvasContentPtr> pages,
                                std::vector<BatchExportSizePtr> sizes) {
  // Without this pointer the panel could be destroyed by the next call while its own method is
  // still running.
  auto keep = shared_from_this();  // closing takes the panel out of the bar
  MainBar::CloseSidePanel(*this);
  ExportPanelSupport::StoreFolder(kFolderKey, folder);
  auto manager = ProjectManager::Instance();
  // Holds until the function returns, so it covers the whole modal run and the closing message as
  // well. It starts before the explicit save below.
  AutosavePause autosave(manager->AutosaveTimer());
  UserSave::SaveProject("Saving");
  FireSimpleEvent(EventCode::ExportStarting);

  auto run = std::make_unique<BatchExportTimer>();
  run->ExportFolder = folder;
  // This has to be a copy, because the window takes over the vector itself a few lines down. The
  // sizes are not moved, so their count can still be read there.
  run->ExportPages = pages;
  run->ExportSizes = sizes;
  BatchExportWindow window(std::move(run), std::move(pages),
                           static_cast<std::int32_t>(sizes.size()));
  MainFrame* frame = MainFrame::Existing();
  // Blocks until the export window is done. With no main frame it is shown without a parent.
  window.ShowModalWithin(frame ? &frame->Window() : nullptr);
  window.Close();
  // The summary is read from the window object, which outlives Close and goes only at the end of
  // this function.
  plat::MessageBox::Alert(window.Summary().Text());
}

// ---------------------------------------------------------------- painting

void SMExporterPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  // The areas to repaint are ignored; the bands are laid out from the panel's full width and
  // height each time.
  ExportPanelSupport::PaintBands(g, Width(), Height());
}
