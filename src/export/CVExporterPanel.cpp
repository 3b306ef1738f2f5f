/*
 * Runs the export of the open collage from a click to the closing message. ExportClicked checks
 * the collage and the width, stores the chosen size, asks for a folder, saves the project and the
 * look, and hands over to DoExport, which draws the page off screen, writes the JPEG and turns the
 * single entry of an ExportSummary into the text shown. The width check and the export build their
 * canvas through the same helper, so the height that is tested comes from the same setup as the
 * one drawn.
 */
#include "export/CVExporterPanel.h"

#include <utility>

#include "branding/CollageCanvas.h"
#include "canvas/ExportModeScope.h"
#include "canvas/FullResolutionScope.h"
#include "collage/Collage.h"
#include "database/SettingsManager.h"
#include "export/AutosavePause.h"
#include "export/ExportPanelSupport.h"
#include "export/ExportSummary.h"
#include "export/ExportTimer.h"
#include "export/JpgExporter.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/FileNames.h"
#include "foundation/Theme.h"
#include "images/UnreadableOriginals.h"
#include "pages/DropZone.h"
#include "pages/StampraLook.h"
#include "persistence/Date.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/imaging/JpegCodec.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/WidgetEventBus.h"

namespace {
constexpr const char* kFolderKey = "CollageExportFolder";
constexpr const char* kFormat = "public.jpeg";
constexpr const char* kSender = "CVExporterPanel";
constexpr const char* kDefaultName = "Collage";
constexpr const char* kExportedLookName = "(Exported Collage Style)";
constexpr const char* kRememberedWhat = "The export settings";

std::string text(const char* key, const char* english) {
  // Keys are looked up under the panel's name, as in "CVExporterPanel.HeaderTxt".
  return AppTexts::Localized(std::string("CVExporterPanel.") + key, english, {});
}

// The first occurrence of the placeholder replaced.
std::string replaceFirst(std::string text, const std::string& placeholder,
                         const std::string& value) {
  // A text without the placeholder comes back unchanged, so a translation may leave one out.
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

std::shared_ptr<Collage> currentCollage() {
  auto manager = ProjectManager::Instance();
  // The result is null both without a manager and when the current project item is not a Collage;
  // callers test for that one case.
  return manager ? std::dynamic_pointer_cast<Collage>(manager->CurrentCollage()) : nullptr;
}

// The page starts with a drop zone that holds at least one image frame.
bool hasImages(const CanvasContentPtr& page) {
  // The child list must be known not to be empty before front() is called on it. Only the first
  // child is looked at, so image frames held by later children do not count.
  if (!page || page->Children.empty()) return false;
  auto zone = std::dynamic_pointer_cast<DropZone>(page->Children.front());
  return zone && !zone->ImageFrames.empty();
}

// A fresh off-screen canvas on the page, as the export draws it.
std::shared_ptr<CollageCanvas> exportCanvas(const CanvasContentPtr& page) {
  auto canvas = std::make_shared<CollageCanvas>();
  canvas->DynamicHeightMode = true;
  canvas->SetPage(page);
  return canvas;
}
}  // namespace

// ---------------------------------------------------------------- texts

std::string CVExporterPanel::HeaderTxt() { return text("HeaderTxt", "Export"); }
std::string CVExporterPanel::MaxSizeTxt() { return text("MaxSizeTxt", "Width:"); }
std::string CVExporterPanel::QualityTxt() { return text("QualityTxt", "Quality:"); }
std::string CVExporterPanel::RecentTxt() { return text("RecentTxt", "Recent Export Sizes"); }
std::string CVExporterPanel::CancelTxt() { return text("CancelTxt", "Cancel"); }
std::string CVExporterPanel::ExportTxt() { return text("ExportTxt", "Export"); }
std::string CVExporterPanel::NoImagesTxt() {
  return text("NoImagesTxt", "There are no images in the current collage.");
}
std::string CVExporterPanel::NoMaxSizeTxt() {
  return text("NoMaxSizeTxt", "Please specify a width for the exported collage.");
}
std::string CVExporterPanel::HugeMaxSizeTxt() {
  return text("HugeMaxSizeTxt", "The selected width is too large to be exported.");
}
std::string CVExporterPanel::LargeMaxSizeTxt() {
  return text("LargeMaxSizeTxt",
              "The selected width may be too large to export. Do you want Korvo Vovovoda to try "
              "anyway?");
}
std::string CVExporterPanel::SuccessTxt() {
  return text("SuccessTxt",
              "Export Complete\n    \nCollage exported as $FILENAME at $WIDTHx$HEIGHT pixels.");
}
std::string CVExporterPanel::FailureTxt() {
  return text("FailureTxt",
              "Export Failed\n\nWe were unable to create $FILENAME in the folder you specified. "
              "Consider trying a different location. If problems persist, contact support.");
}

std::string CVExporterPanel::FileName(const std::string& collageName) {
  // The last argument is the name used when the typed one leaves nothing, as for a collage without
  // a name.
  return FileNames::FromTyped(collageName, ".jpg", kDefaultName);
}

// ---------------------------------------------------------------- construction

std::shared_ptr<CVExporterPanel> CVExporterPanel::Create() {
  auto manager = ProjectManager::Instance();
  auto panel = std::make_shared<CVExporterPanel>(ConstructKey{},
                                                 manager ? manager->CurrentCollage() : nullptr);
  // Constructor calls shared_from_this, which works only once a shared_ptr owns the panel, so this
  // cannot move into the C++ constructor.
  panel->Constructor();
  return panel;
}

CVExporterPanel::CVExporterPanel(ConstructKey, ProjectItemPtr item)
    : ModulePanelBase(std::move(item), true, true) {}

void CVExporterPanel::Constructor() {
  // The handlers are bound to a weak pointer: the panel holds its buttons and list, and a strong
  // pointer stored in them would form a cycle that keeps the panel alive.
  std::weak_ptr<CVExporterPanel> self =
      std::static_pointer_cast<CVExporterPanel>(shared_from_this());
  auto fields = ExportPanelSupport::AddSizeFields(*this, HeaderTxt(), MaxSizeTxt(), QualityTxt());
  mSizeField = fields.Size;
  mQualityField = fields.Quality;
  AddLabel(RecentTxt(), 18, "Open Sans", 10, 170, 200, 30);
  mRecentList = ExportPanelSupport::AddSizeList(
      *this, 200, ExportPanelSupport::Bound(self, &CVExporterPanel::RecentListClicked));
  ExportPanelSupport::FillRecentList(*mRecentList);

  auto buttons = ExportPanelSupport::AddButtons(
      *this, 350, CancelTxt(), ExportTxt(),
      ExportPanelSupport::Bound(self, &CVExporterPanel::CloseClicked),
      ExportPanelSupport::Bound(self, &CVExporterPanel::ExportClicked));
  mCancelBtn = buttons.Cancel;
  mExportBtn = buttons.Export;
}

// ---------------------------------------------------------------- handlers

void CVExporterPanel::CloseClicked() { MainBar::CloseSidePanel(*this); }

void CVExporterPanel::RecentListClicked(const BatchExportSizePtr& size) {
  // Only the fields change here. The id of the clicked row is found again by SizeFromFields, so a
  // number edited after the click no longer counts as that row.
  mSizeField->Text = std::to_string(size->MaxSize);
  mSizeField->Invalidate();
  mQualityField->Text = std::to_string(size->Quality);
  mQualityField->Invalidate();
}

void CVExporterPanel::ExportClicked() {
  auto collage = currentCollage();
  if (collage) {
    // Without a collage this check is skipped, and the null page below leads to the message about
    // no images.
    const auto missing = ProjectManager::CheckCollagePaths();
    if (!missing.empty()) {
      plat::MessageBox::Alert(ExportPanelSupport::MissingImagesText(missing));
      return;
    }
  }
  const CanvasContentPtr page = collage ? collage->Page : nullptr;
  if (!hasImages(page)) {
    plat::MessageBox::Alert(NoImagesTxt());
    return;
  }
  const std::int32_t width =
      ExportPanelSupport::Whole(ExportPanelSupport::Number(mSizeField->Text));
  // Every refusal up to here returns before anything is stored and before the folder is asked for.
  if (!AcceptWidth(page, width)) return;

  auto size = SizeFromFields(width);
  size->LastUsed = Date::Now();
  // The size and the style are remembered for the next export; a disk too full to remember
  // them is told once and does not stop this export, which may go to another disk.
  UserSave::Run(
      kRememberedWhat, [&size] { size->Save(); }, UserSave::Telling::OnceUntilSaved);

  const auto folder = ExportPanelSupport::ChooseFolder(kFolderKey, "Select the folder for exported image");
  // Cancelling the folder dialog ends the export with the panel still open, but the size saved
  // above stays remembered.
  if (!folder) return;
  auto keep = shared_from_this();  // closing takes the panel out of the bar
  MainBar::CloseSidePanel(*this);
  ExportPanelSupport::StoreFolder(kFolderKey, *folder);
  auto manager = ProjectManager::Instance();
  // The pause lasts until this method returns, so it covers the project save, the look saves and
  // the whole of DoExport.
  AutosavePause autosave(manager->AutosaveTimer());
  UserSave::SaveProject("Saving");
  StampraLookPtr look = page->Look();
  // A page may have no look; then both look saves are skipped and the export goes on.
  if (look) {
    look->LastUsed = Date::Now();
    UserSave::Run(
        kRememberedWhat, [&look] { look->SaveToAppDb(); }, UserSave::Telling::OnceUntilSaved);
  }
  FireSimpleEvent(EventCode::ExportStarting);
  if (look) {
    // The new name is set after SaveToAppDb, so that save still sees the look's earlier name and
    // only the custom style below is stored under the export name.
    look->Name = kExportedLookName;
    UserSave::Run(
        kRememberedWhat, [&look] { SettingsManager::Instance()->SaveCustomLook(*look, false); },
        UserSave::Telling::OnceUntilSaved);
  }
  DoExport(*folder, page, *size);
}

bool CVExporterPanel::AcceptWidth(const CanvasContentPtr& page, std::int32_t width) {
  // The limits on the number itself come first, so the canvas below is built only for widths from
  // 1 to 15000.
  if (width < 1) {
    plat::MessageBox::Alert(NoMaxSizeTxt());
    return false;
  }
  if (width > kHugeWidth) {
    plat::MessageBox::Alert(HugeMaxSizeTxt());
    return false;
  }
  // A tall collage can pass the pixel cap at an allowed width; it is refused before anything
  // is stored rather than failing to allocate its picture.
  auto canvas = exportCanvas(page);
  ExportModeScope exporting(*canvas);
  // Scaling lays the page out at the final width without drawing it, which gives the height the
  // picture would have.
  canvas->ScaleToWidth(width);
  // The product is taken in 64 bits: 15000 by 150000 is 2,250,000,000, more than a 32-bit int
  // holds.
  if (std::int64_t(canvas->Width()) * canvas->Height() > plat::JpegReadOptions().maxPixels) {
    plat::MessageBox::Alert(HugeMaxSizeTxt());
    return false;
  }
  // Widths from 4001 to 15000 reach this question, and any answer other than Yes stops the export.
  if (width > kLargeWidth &&
      plat::MessageBox::Instance().Show(LargeMaxSizeTxt(), plat::MessageBox::Buttons::YesNo) !=
          plat::MessageBox::Answer::Yes)
    return false;
  return true;
}

BatchExportSizePtr CVExporterPanel::SizeFromFields(std::int32_t width) const {
  auto size = BatchExportSize::Create();
  size->MaxSize = width;
  const std::int32_t quality =
      ExportPanelSupport::Whole(ExportPanelSupport::Number(mQualityField->Text));
  // A quality outside 1 to 100 becomes 100 rather than an error, so 0 and 250 both give 100 while
  // 85 stays 85.
  size->Quality = quality < 1 || quality > 100 ? 100 : quality;
  size->Format = kFormat;
  size->DPI = 72;
  // Taking over the id of the first listed size with equal width, quality and format makes the
  // later Save update that row instead of adding a duplicate. Resolution is not compared.
  for (const auto& entry : mRecentList->ListEntries) {
    const BatchExportSize& listed = *entry->Size;
    if (listed.MaxSize == size->MaxSize && listed.Quality == size->Quality &&
        listed.Format == size->Format) {
      size->Id = listed.Id;
      break;
    }
  }
  return size;
}

void CVExporterPanel::DoExport(const std::filesystem::path& folder, const CanvasContentPtr& page,
                               const BatchExportSize& size) {
  Debug::Info(kSender, "Exporting Size (" + std::to_string(size.MaxSize) + ")");
  auto manager = ProjectManager::Instance();
  auto collage = currentCollage();
  const std::string fileName = FileName(collage ? collage->Name : std::string());

  // Declared outside the block so that the picture outlives the canvas and the export scopes,
  // which end before the file is written.
  plat::PicturePtr picture;
  ExportSummary summary;
  {
    // Has to exist before the drawing starts, because its contents are examined right after the
    // render to decide whether the picture may be used.
    UnreadableOriginals unreadable;
    auto canvas = exportCanvas(page);
    ExportModeScope exporting(*canvas);
    FullResolutionScope fullResolution(manager);
    // The height of -1 leaves only the width fixed; the canvas is in dynamic height mode.
    picture = ExportTimer::RenderFromOriginals(
        [&] { return canvas->RenderToImage(size.MaxSize, -1); });
    if (!unreadable.Empty()) {
      // A collage with an empty frame where a photograph belongs is not written at all.
      summary.Add(fileName, ExportOutcome::Failed(ExportFailure::OriginalUnreadable,
                                                  unreadable.Names().front()));
      // Dropping the picture skips the writer below, and since the summary already has its entry,
      // the message about a failed drawing is not added as well.
      picture.reset();
    }
  }
  // The dimensions are read now because the picture is moved into the writer below and is gone
  // when the message is composed.
  const int width = picture ? picture->Width() : 0;
  const int height = picture ? picture->Height() : 0;
  // Exactly one entry reaches the summary: the unreadable original above, the writer's result, or
  // the failed drawing when there is no picture and nothing was recorded yet.
  if (picture) {
    JpgExporter writer;
    writer.ColorProfile = JpgExporter::ComposedPageProfile(manager->GetColorProfile());
    writer.Quality = size.Quality;
    // Handed over, the picture is converted where it lies: no second collage-sized buffer.
    summary.Add(fileName, writer.SaveFile(plat::FolderItem(folder / fileName), std::move(picture),
                                          size.DPI));
  } else if (summary.Total() == 0) {
    summary.Add(fileName, ExportOutcome::Failed(ExportFailure::NotWritten,
                                                "the collage could not be drawn"));
  }
  summary.Log(kSender);

  std::string message;
  // The pixel size is named only after success; on failure it may be 0 by 0, so the message
  // carries the summary's reasons instead.
  if (summary.Complete()) {
    message = replaceFirst(SuccessTxt(), "$FILENAME", fileName);
    message = replaceFirst(message, "$WIDTH", std::to_string(width));
    message = replaceFirst(message, "$HEIGHT", std::to_string(height));
  } else {
    message = replaceFirst(FailureTxt(), "$FILENAME", fileName) + "\n\n" + summary.FailureList();
  }
  plat::MessageBox::Alert(message);
}

// ---------------------------------------------------------------- painting

void CVExporterPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  ExportPanelSupport::PaintBands(g, Width(), Height());
}
