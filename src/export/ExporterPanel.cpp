/*
 * Offers the album's export choices as clickable rows and carries a click through to the written
 * files. A row hands its target to ExportJpg, which checks the album, asks for a folder and
 * options, and turns the answers into an ExportRequest. Typed page numbers become album positions
 * through ReadPageRange and IndexFromPage. The project is then saved, RunExport shows the progress
 * window until the run ends, and the returned summary decides the closing message. The last chosen
 * folder is kept in prevExportFolder and in the settings.
 */
#include "export/ExporterPanel.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "album/Album.h"
#include "database/SettingsManager.h"
#include "export/AutosavePause.h"
#include "export/ExportOptionsWindow.h"
#include "export/ExportPanelSupport.h"
#include "export/ExportTimer.h"
#include "export/ExportWindow.h"
#include "export/JpgExporter.h"
#include "images/ImageHelper.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/Theme.h"
#include "pages/CanvasContent.h"
#include "platform/MessageBox.h"
#include "platform/imaging/ColorProfile.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "shell/MainFrame.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"
#include "shell/UserSave.h"
#include "toolkit/WidgetEventBus.h"

namespace Theme = GlobalDefs::Theme;

namespace {

constexpr int kHeaderHeight = 72;
constexpr int kRowIndent = 15;
const char* const kFolderSetting = "AlbumExportFolder";

// One choice row: its caption, the log line of a click and the target it exports.
struct Choice {
  const char* caption;
  const char* logLine;
  // ExportJpg compares this text with "Web", "Splits" and "Proofer"; the empty one matches none,
  // so the options window keeps its own initial choice.
  const char* target;
};
const Choice kChoices[] = {
    {"Export for Print", "Export Print", ""},
    {"Export for Proofer", "Export Proofer", "Proofer"},
    {"Export for Web", "Export Web", "Web"},
    {"Export as Splits", "Export Splits", "Splits"},
};

// Halves rounding down, where plain division rounds toward zero: -1 gives -((1 + 1) / 2) = -1
// instead of 0. Page 0 of an album without cover or singles thus maps to -1 and is rejected,
// rather than selecting the first page.
std::int32_t FloorHalf(std::int64_t value) {
  return static_cast<std::int32_t>(value >= 0 ? value / 2 : -((-value + 1) / 2));
}

// Empty parts are kept, so "-3" yields "" and "3", and an empty text yields one empty part.
// ReadPageRange relies on this to tell a missing number from a single page.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// A page number: decimal digits, blanks around them allowed. Anything else, an empty part
// included, is no number, so "-3" can never stand for a range that starts at the cover.
std::optional<std::int32_t> ReadNumber(const std::string& part) {
  const std::size_t first = part.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = part.find_last_not_of(' ');
  const char* begin = part.data() + first;
  const char* end = part.data() + last + 1;
  if (!std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int32_t value = 0;
  // A number above 2147483647 ends here with a range error and counts as no number, instead of
  // wrapping to some other page.
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

plat::DesktopWindow* MainWindow() {
  MainFrame* frame = MainFrame::Existing();
  return frame ? &frame->Window() : nullptr;
}

}  // namespace

// ---- construction

std::shared_ptr<ExporterPanel> ExporterPanel::Create() {
  auto panel = std::make_shared<ExporterPanel>();
  // A child added by the constructor would have no parent to place it: the panel is not
  // yet owned by a shared pointer there, and the heading would stand at the window's edge.
  panel->AddChild(panel->HeaderLbl);
  return panel;
}

ExporterPanel::ExporterPanel() : NavPanelBase(true) {
  HeaderLbl = std::make_shared<FlatUILabel>(HeaderTxt(), 24, "Open Sans");
  HeaderLbl->TextColor = Theme::MenuTextColor;
  HeaderLbl->Reposition(10, 21, 190, 41);
}

// ---- texts

std::string ExporterPanel::HeaderTxt() {
  return AppTexts::Localized("ExporterPanel.HeaderTxt", "Export", {});
}

std::string ExporterPanel::NoPagesTxt() {
  return AppTexts::Localized(
      "ExporterPanel.NoPagesTxt",
      "The current album cannot be exported because it does not have any pages.", {});
}

std::string ExporterPanel::InvalidRangeTxt() {
  return AppTexts::Localized("ExporterPanel.InvalidRangeTxt",
                             "No pages were found in the selected range.", {});
}

std::string ExporterPanel::DisclaimerTxt() {
  return AppTexts::Localized(
      "ExporterPanel.DisclaimerTxt",
      "Export Complete\n\nWe've exported your album for printing using $PROFILE_NAME color "
      "profile. If this profile is incorrect, please convert your original images to the "
      "correct profile and export again.\n\nRemember, always double check your exported "
      "images before sending them to the lab.",
      {});
}

std::string ExporterPanel::TheTxt() {
  return AppTexts::Localized("ExporterPanel.TheTxt", "the", {});
}

std::string ExporterPanel::AnUnknownTxt() {
  return AppTexts::Localized("ExporterPanel.AnUnknownTxt", "an unknown", {});
}

// ---- opening, painting, closing

void ExporterPanel::HandlePanelOpen() {
  DrawItems();
  NavPanelBase::HandlePanelOpen();
}

void ExporterPanel::DrawItems() {
  for (const auto& row : mMenuItems) row->Close();
  mMenuItems.clear();
  // The old rows are already gone at this point, so in any other module the panel shows no
  // choices.
  if (ModuleManager::Instance().ActiveModule() != GlobalDefs::EnumModuleView::AlbumDesigner) return;
  // The panel holds its rows and each row holds its click handler; a shared pointer captured there
  // would close a cycle and keep the panel alive for good.
  std::weak_ptr<ExporterPanel> self = std::static_pointer_cast<ExporterPanel>(shared_from_this());
  int top = kHeaderHeight;
  for (const Choice& choice : kChoices) {
    auto row = MenuImageItemLg::Create(Pictures::ImagesIcon(), choice.caption, kRowIndent);
    row->IdleColor = Theme::NavProjItemBg;
    mMenuItems.push_back(row);
    row->SetTop(top);
    AddChild(row);
    row->OnClick.Bind([self, choice] {
      auto panel = self.lock();
      if (!panel) return;
      Debug::Info("ExporterPanel", choice.logLine);
      panel->ExportJpg(choice.target);
    });
    row->Initialized = true;
    top += row->Height();
  }
}

void ExporterPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  ExportPanelSupport::PaintBands(g, Width(), Height());
  NavPanelBase::HandlePaint(g, areas);
}

void ExporterPanel::HandleClose() {
  if (auto bar = MainBar::Instance()) bar->ClearActiveButtons();
  NavPanelBase::HandleClose();
}

// ---- the rules of an export

std::int32_t ExporterPanel::IndexFromPage(std::int32_t page, bool hasCover, bool hasSingle) {
  // Positions start at 0 and a spread covers two numbers. With a cover only, pages 1 and 2 give 1,
  // and 3 and 4 give 2. With cover and singles, page 1 gives 1, and 2 and 3 give 2. With singles
  // only, page 1 gives 0, and 2 and 3 give 1. With neither, 1 and 2 give 0. The 64-bit copy keeps
  // the additions from overflowing at the largest page number.
  const std::int64_t p = page;
  if (hasCover && !hasSingle) return FloorHalf(p + 1);
  if (hasCover && hasSingle) return FloorHalf(p + 2);
  if (hasSingle) return FloorHalf(p);
  return FloorHalf(p - 1);
}

// Turns text such as "1-4,9" into album positions in the order typed. With a cover, no singles and
// four album pages, 1 to 4 give 1, 1, 2, 2, kept as 1 and 2, while 9 gives 5 and is dropped.
// Unreadable pieces are skipped without a message; when nothing is left, the caller reports the
// empty range.
std::vector<std::int32_t> ExporterPanel::ReadPageRange(const std::string& text, bool hasCover,
                                                       bool hasSingle, std::size_t pageCount) {
  std::vector<std::int32_t> indexes;
  const auto add = [&](std::int32_t page) {
    // With cover and singles the formula would give page 0 position 1, the same as page 1, so the
    // cover is picked by hand. With a cover alone the formula already gives 0.
    const std::int32_t index =
        hasCover && hasSingle && page == 0 ? 0 : IndexFromPage(page, hasCover, hasSingle);
    if (index < 0 || static_cast<std::size_t>(index) >= pageCount) return;
    // Both numbers of a spread lead to one position, and ranges may overlap; each album page is
    // still exported once, at its first mention.
    if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
  };
  const auto lastUseful = [&](std::int32_t page) {
    return IndexFromPage(page, hasCover, hasSingle) >= static_cast<std::int64_t>(pageCount);
  };
  for (std::string piece : Split(text, ',')) {
    if (const std::size_t blank = piece.find(' '); blank != std::string::npos)
      piece.erase(blank, 1);
    if (piece.empty()) continue;
    const std::vector<std::string> parts = Split(piece, '-');
    if (parts.size() > 2) continue;
    std::vector<std::int32_t> numbers;
    for (const std::string& part : parts)
      if (auto number = ReadNumber(part)) numbers.push_back(*number);
    // One unreadable part discards the whole piece: "4-x" does not fall back to page 4.
    if (numbers.size() != parts.size()) continue;
    if (numbers.size() == 1) {
      add(numbers[0]);
      continue;
    }
    // Numbers past the album name no page, so a huge typed end is not counted up to.
    for (std::int32_t page = numbers[0]; page <= numbers[1] && !lastUseful(page); ++page) add(page);
  }
  return indexes;
}

std::string ExporterPanel::MissingImagesText(const std::vector<std::string>& paths) {
  return ExportPanelSupport::MissingImagesText(paths, "Album");
}

// A profile that cannot be opened or has no name reads "an unknown color profile"; otherwise "the"
// and the name take the place of the mark.
std::string ExporterPanel::DisclaimerText(const QByteArray& profile) {
  const plat::ColorProfilePtr opened = plat::ColorProfile::FromIcc(profile);
  const std::string name = opened ? ImageHelper::ShownProfileName(*opened) : std::string();
  const std::string named = name.empty() ? AnUnknownTxt() : TheTxt() + " " + name;
  std::string text = DisclaimerTxt();
  const std::string mark = "$PROFILE_NAME";
  // A localized text without the mark is shown unchanged.
  if (const std::size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), named);
  return text;
}

// ---- the export

std::filesystem::path ExporterPanel::ProposedFolder() {
  // Only a stored folder is remembered here. The default is not, so the setting is read again next
  // time until a folder has been chosen.
  if (prevExportFolder.empty()) prevExportFolder = ExportPanelSupport::StoredFolder(kFolderSetting);
  return prevExportFolder.empty() ? ExportPanelSupport::DefaultFolder() : prevExportFolder;
}

// Each early return comes before the project is saved or a page written: no album, missing images,
// no pages, no folder chosen, options not continued, or a range that names no page.
void ExporterPanel::ExportJpg(const std::string& target) {
  // Closing takes the panel out of the tree; the export still runs on it.
  auto keep = shared_from_this();
  MainBar::CloseSidePanel(*this);

  auto manager = ProjectManager::Instance();
  auto album = std::dynamic_pointer_cast<Album>(manager->CurrentAlbum());
  if (!album) return;
  const std::vector<std::string> missing = ProjectManager::CheckAlbumPaths();
  if (!missing.empty()) {
    plat::MessageBox::Alert(MissingImagesText(missing));
    return;
  }
  const std::vector<CanvasContentPtr> pages = album->GetPages();
  if (pages.empty()) {
    plat::MessageBox::Alert(NoPagesTxt());
    return;
  }

  const auto chosen = ExportPanelSupport::SelectExportFolder(
      "Select the folder for exported album pages", ProposedFolder());
  if (!chosen) return;
  // Remembered as soon as it is chosen, so the next export proposes this folder even when the
  // options window is then cancelled.
  prevExportFolder = *chosen;
  SettingsManager::Instance()->SetPreference(kFolderSetting, Variant(chosen->string()));

  auto writer = std::make_shared<JpgExporter>();
  ExportRequest request;
  ExportSummary summary;
  {
    ExportOptionsWindow options;
    // The target only preselects an option. What is exported follows the option still selected
    // when the window closes, read back through PrintOption below.
    if (target == "Web") options.SelectPrintOption(1);
    if (target == "Splits") options.SelectPrintOption(2);
    if (target == "Proofer") options.SelectPrintOption(3);
    options.ShowModalWithin(MainWindow());
    if (!options.Continued) return;

    const auto hasType = [&](const char* type) {
      return std::any_of(pages.begin(), pages.end(),
                         [&](const CanvasContentPtr& page) { return page->PageType == type; });
    };
    // Both flags come from the whole album, not from the chosen pages, because page numbers depend
    // on the album's layout; an export of inner pages alone would otherwise be numbered
    // differently.
    request.HasCover = hasType("AlbumCover");
    request.HasSingle = hasType("AlbumSingle");
    if (options.PageRangeOption1(0)) {
      request.Pages = pages;
    } else if (options.PageRangeOption1(1)) {
      for (std::int32_t index : ReadPageRange(options.PageRangeTextField(), request.HasCover,
                                              request.HasSingle, pages.size()))
        request.Pages.push_back(pages[static_cast<std::size_t>(index)]);
    }
    if (request.Pages.empty()) {
      plat::MessageBox::Alert(InvalidRangeTxt());
      return;
    }

    request.SplitSpreads = options.PrintOption(2);
    if (options.PrintOption(1)) {
      request.FixedHeight = 1000;
      // Besides the file size, this decides the closing message: the profile reminder needs a
      // quality of exactly 100, so web and proofer exports end with the summary text.
      writer->Quality = 85;
    } else if (options.PrintOption(3)) {
      request.FixedHeight = 1000;
      request.ProoferAdjustments = true;
      writer->Quality = 85;
    }
  }

  {
    // Lives to the end of this block, so it spans the save and the whole run and is gone before
    // the closing message appears.
    AutosavePause pause(manager->AutosaveTimer());
    // A project that cannot be saved is told; the export, drawn from what is in memory, goes on.
    UserSave::SaveProject("Saving");
    FireSimpleEvent(EventCode::ExportStarting);
    // Must be set before the run writes its first page. The writer is still held here after the
    // run is destroyed, so the reminder can name this same profile.
    writer->ColorProfile = JpgExporter::ComposedPageProfile(manager->GetColorProfile());
    request.Writer = writer;
    request.Folder = *chosen;
    summary = RunExport(request);
  }

  // A full-quality export that wrote every page reminds of the profile it used; any other
  // export tells what it wrote, and every failed page with its reason.
  if (summary.Complete() && writer->Quality == 100)
    plat::MessageBox::Alert(DisclaimerText(writer->ColorProfile));
  else
    plat::MessageBox::Alert(summary.Text());
}

// Everything the run itself needs is set before it moves into the window, because run is empty
// afterwards. The window's settings can follow its construction, since its start timer fires only
// once the modal display runs the event loop.
ExportSummary ExporterPanel::RunExport(const ExportRequest& request) {
  auto run = std::make_unique<ExportTimer>();
  run->Exporter = request.Writer;
  run->ExportFolder = request.Folder;
  run->ExportPages = request.Pages;
  run->HasCover = request.HasCover;
  run->HasSingle = request.HasSingle;
  ExportWindow window(std::move(run), request.Pages);
  window.SplitSpreads = request.SplitSpreads;
  window.FixedHeight = request.FixedHeight;
  window.SetProoferAdjustments(request.ProoferAdjustments);
  window.ShowModalWithin(MainWindow());
  window.Close();
  // Returned as a copy: the summary belongs to the run, which is destroyed with the window on
  // leaving this method.
  return window.Summary();
}
