// The album view's commands: the switch between planner and designer mode, paging, adding
// and duplicating spreads and drop zones, texts, layouts, flipping, background, guides,
// auto design, undo and redo, the export and canvas-size notices, and the share picture.
//
// Snapshots use the empty key, so each makes its own undo point (History joins only points
// closer than 100 ms), and are taken before the model changes. Pages are found in the album
// by object, never by a stored index.

#include <algorithm>

#include "album/Album.h"
#include "album/AlbumPlannerView.h"
#include "album/AlbumVovovodaView.h"
#include "canvas/CanvasSelectionControl.h"
#include "canvas/ExportModeScope.h"
#include "foundation/EventCode.h"
#include "foundation/events/CanvasSizeChangedEvent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "platform/ColorDialog.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kDuplicateOffset = 20;  // a duplicated zone moves this far towards the middle
constexpr const char* kNewText = "Custom Text Area";

AlbumPtr CurrentAlbum() {
  return std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum());
}

// The page's place in the album, or -1.
std::int32_t IndexOfPage(const Album& album, const CanvasContentPtr& page) {
  auto found = std::find(album.Pages.begin(), album.Pages.end(), page);
  if (!page || found == album.Pages.end()) return -1;
  return static_cast<std::int32_t>(found - album.Pages.begin());
}

bool IsSingle(const AlbumPagePtr& page) { return page->PageType == AlbumPage::kSingle; }

// One axis of a duplicate's move: towards the middle, so the copy never hides its source.
int TowardsMiddle(int position, int extent) {
  return position < extent / 2.0 ? position + kDuplicateOffset : position - kDuplicateOffset;
}

}  // namespace

// ---- modes

void AlbumVovovodaView::TogglePlanner(bool forcePlanner) {
  auto canvas = DesignCanvas();
  auto album = CurrentAlbum();
  // A page deleted in the planner must not come back in the designer.
  if (canvas->Page() && (!album || IndexOfPage(*album, canvas->Page()) < 0)) {
    canvas->SetPage(nullptr);
  }
  if (!PlannerView->Visible() || forcePlanner) {
    EnterPlannerMode();
  } else {
    EnterDesignerMode();
  }
  Invalidate();
  CenterCanvas();
}

void AlbumVovovodaView::EnterPlannerMode() {
  Log("Switch To Planner");
  ProjectManager::Instance()->FlushProxies();
  auto album = CurrentAlbum();
  PlannerView->SetAlbum(album);
  PlannerView->ResetView();
  PlannerView->SetVisible(true);
  PlannerMenu->SetVisible(true);
  Canvas->SetVisible(false);
  DesignCanvas()->DeselectAll();
  ShowDesignerChildren(false);
  LayoutArray->SetVisible(false);
  if (PlannerView->Scrollbar) PlannerView->Scrollbar->SetValue(PlannerScrollPosition);
  History::Instance().Reset(album, true);
}

void AlbumVovovodaView::EnterDesignerMode() {
  if (PlannerView->Scrollbar) PlannerScrollPosition = PlannerView->Scrollbar->Value();
  auto canvas = DesignCanvas();
  if (auto selected = PlannerView->SelectedPage()) {
    canvas->SetPage(selected);
  } else if (!canvas->Page() && !PlannerView->Pages.empty()) {
    canvas->SetPage(PlannerView->Pages.front()->Content);
  }
  auto page = canvas->Page();
  if (!page) return;
  Log("Switch To Vovovoda");
  PlannerView->SetVisible(false);
  PlannerMenu->SetVisible(false);
  canvas->SetVisible(true);
  canvas->FrameInputSuppressed = true;
  ShowDesignerChildren(true);
  History::Instance().Reset(page, true);
}

void AlbumVovovodaView::ShowDesignerChildren(bool shown) {
  VovovodaMenu->SetVisible(shown);
  Facebook->ShareButton()->SetVisible(shown);
  CanvasControls->SetVisible(shown);
  LowerCanvasControls->SetVisible(shown);
  PageNumber->SetVisible(shown);
}

void AlbumVovovodaView::TogglePlannerButton(MiniMenuButton* button) {
  (void)button;
  TogglePlanner(false);
}

void AlbumVovovodaView::PlannerPageDoubleclicked(std::int32_t index) {
  // The double-clicked tile names the page, whatever the clicks before it selected.
  if (index >= 0 && index < static_cast<std::int32_t>(PlannerView->Pages.size()) &&
      PlannerView->Pages[static_cast<std::size_t>(index)]->Content)
    PlannerView->SetSelectedPageIndex(index);
  CenterCanvas();
  TogglePlanner(false);
}

void AlbumVovovodaView::OnCanvasSizeChanged(const EventObjectPtr& event) {
  auto changed = EventObject::As<CanvasSizeChangedEvent>(event);
  if (!changed || changed->ModuleType != GlobalDefs::EnumModuleView::AlbumDesigner) return;
  PlannerView->SyncToProject(true);
  TogglePlanner(true);
  CenterCanvas();
  Invalidate();
  History::Instance().Clear();
}

void AlbumVovovodaView::OnExport(const EventObjectPtr& event) {
  (void)event;
  DesignCanvas()->DeselectAll();
}

// ---- pages

void AlbumVovovodaView::NextPage(MiniMenuButton* button) {
  (void)button;
  Log("Next Page");
  ProjectManager::Instance()->FlushProxies();
  auto album = CurrentAlbum();
  if (!album || album->Pages.empty()) return;
  std::int32_t i = IndexOfPage(*album, DesignCanvas()->Page()) + 1;
  if (i >= static_cast<std::int32_t>(album->Pages.size())) i = 0;
  ShowPageAt(i);
}

void AlbumVovovodaView::PreviousPage(MiniMenuButton* button) {
  (void)button;
  Log("Previous Page");
  ProjectManager::Instance()->FlushProxies();
  auto album = CurrentAlbum();
  if (!album || album->Pages.empty()) return;
  std::int32_t i = IndexOfPage(*album, DesignCanvas()->Page()) - 1;
  if (i < 0) i = static_cast<std::int32_t>(album->Pages.size()) - 1;
  ShowPageAt(i);
}

void AlbumVovovodaView::ShowPageAt(std::int32_t index) {
  auto page = CurrentAlbum()->Pages[static_cast<std::size_t>(index)];
  DesignCanvas()->SetPage(page);
  History::Instance().Reset(page, true);
  CenterCanvas();
  Invalidate();
}

void AlbumVovovodaView::AddSpread(MiniMenuButton* button) {
  (void)button;
  Log("Add Spread");
  auto album = CurrentAlbum();
  if (!album) return;
  const auto last = static_cast<std::int32_t>(album->Pages.size()) - 1;
  std::int32_t z = IndexOfPage(*album, DesignCanvas()->Page());
  // A new spread never goes after the single last page, nor between the cover and the
  // single first page.
  if (z == last && z >= 0 && IsSingle(album->Pages[static_cast<std::size_t>(z)])) {
    z = z - 1;
  } else if (z == 0 && last > 1 && IsSingle(album->Pages[1])) {
    z = 1;
  }
  auto spread = AlbumPage::Create(album->Id);
  album->Pages.insert(album->Pages.begin() + (z + 1), spread);
  DesignCanvas()->SetPage(spread);
  album->SetPageIndexProperties();
  // The new spread is what the user edits next, as after a page turn.
  History::Instance().Reset(spread, true);
  PlannerView->SyncToProject(false);
  CenterCanvas();
  Invalidate();
}

void AlbumVovovodaView::DuplicateSpread() {
  Log("Duplicate Spread");
  auto album = CurrentAlbum();
  auto selected = PlannerView ? PlannerView->SelectedPage() : nullptr;
  if (!album || !selected || selected->PageType != AlbumPage::kDouble) return;
  const std::int32_t at = IndexOfPage(*album, selected);
  if (at < 0) return;
  History::Instance().TakeSnapshot("");
  auto copy = std::dynamic_pointer_cast<AlbumPage>(selected->CloneDeep());
  for (const auto& item : copy->Children) {
    if (auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
      for (const auto& frame : zone->ImageFrames) frame->SetImage(nullptr);
    }
  }
  album->Pages.insert(album->Pages.begin() + (at + 1), copy);
  album->SetPageIndexProperties();
  PlannerView->SyncToProject(false);
  Invalidate();
}

void AlbumVovovodaView::DuplicateDropZone() {
  Log("Duplicate DropZone");
  auto source = DesignCanvas()->SelectedDZ();
  if (!source) return;
  auto parent = source->ParentCanvas();
  auto page = parent ? parent->ShownPage() : nullptr;
  if (!page) return;
  History::Instance().TakeSnapshot("");
  auto copy = std::dynamic_pointer_cast<DropZone>(source->CloneDeep());
  for (const auto& frame : copy->ImageFrames) frame->SetImage(nullptr);
  copy->Resize();
  copy->Invalidate();
  copy->SetParentCanvas(parent);
  page->Children.push_back(copy);
  const plat::Point at = copy->GetPosition();
  copy->SetPosition(TowardsMiddle(at.X, parent->CanvasWidth()),
                    TowardsMiddle(at.Y, parent->CanvasHeight()));
  DesignCanvas()->InvalidateAll();
}

// ---- page edits

void AlbumVovovodaView::TextButtonPressed(MiniMenuButton* button) {
  (void)button;
  Log("Text Button Pressed");
  auto canvas = DesignCanvas();
  auto page = canvas->Page();
  if (!page) return;
  // The new text comes out where an open drop-down of the selected item would hide it.
  CanvasSelectionControl::CloseOpenDropDown();
  History::Instance().TakeSnapshot("");
  auto text = CanvasText::ForPage(page->Id);
  text->SetParentCanvas(canvas->PageLink());
  // Half the canvas wide and a quarter high, centred across, its top a quarter down; odd
  // sizes drop the half pixel.
  const int w = canvas->Width();
  const int h = canvas->Height();
  text->SetSize(w / 2, h / 4);
  text->SetPosition(w / 4, h / 4);
  text->Text = kNewText;
  page->Children.push_back(text);
  canvas->Invalidate();
}

void AlbumVovovodaView::LayoutPage(std::int32_t preset) {
  auto canvas = DesignCanvas();
  // An undo point is recorded only when there is a page to lay out: an empty step would
  // make the next undo do nothing visible.
  if (canvas->Visible()) {
    auto page = std::dynamic_pointer_cast<AlbumPage>(canvas->Page());
    if (!page) return;
    History::Instance().TakeSnapshot("");
    page->AutoLayout(preset, nullptr);
    canvas->DeselectAll();
    canvas->Invalidate();
    return;
  }
  if (!PlannerView->Visible()) return;
  auto page = std::dynamic_pointer_cast<AlbumPage>(PlannerView->SelectedPage());
  if (!page) return;
  History::Instance().TakeSnapshot("");
  page->AutoLayout(preset, nullptr);
  PlannerView->Pages[static_cast<std::size_t>(PlannerView->SelectedPageIndex())]->Invalidate();
}

void AlbumVovovodaView::LayoutsButton(MiniMenuButton* button) {
  (void)button;
  Log("Layouts Button");
  if (LayoutArray->Visible()) {
    LayoutArray->SetVisible(false);
    return;
  }
  auto canvas = DesignCanvas();
  LayoutArray->Reposition(canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height());
  LayoutArray->PagesInvalid = true;
  LayoutArray->RemakePages(false);
  LayoutArray->SetVisible(true);
}

void AlbumVovovodaView::FlipButton(MiniMenuButton* button) {
  (void)button;
  Log("Flip Button");
  History::Instance().TakeSnapshot("");
  DesignCanvas()->FlipPageHorizontally();
  DesignCanvas()->Invalidate();
}

void AlbumVovovodaView::BackgroundButton(MiniMenuButton* button) {
  (void)button;
  Log("Background Button");
  auto canvas = DesignCanvas();
  auto page = canvas->Page();
  if (!page) return;
  plat::Color color = page->GetBackgroundColor();
  if (!plat::ColorDialog::Instance().Select(color, kBackgroundPrompt)) return;
  History::Instance().TakeSnapshot("");
  page->SetBackgroundColor(color);
  canvas->Invalidate();
}

void AlbumVovovodaView::ToggleGuidesButton(MiniMenuButton* button) {
  (void)button;
  Log("Toggle Guides Button");
  Canvas->ShowGuides = !Canvas->ShowGuides;
  Canvas->Invalidate();
}

void AlbumVovovodaView::ViewGuidesMenuHandler(const EventObjectPtr& event) {
  (void)event;
  ToggleGuidesButton(nullptr);
}

void AlbumVovovodaView::ToggleAutoDesign(MiniMenuToggleButton* button, bool value) {
  (void)button;
  PlannerView->SetAutoDesignNewPages(value);
}

// ---- undo and redo

void AlbumVovovodaView::Undo(const EventObjectPtr& event) {
  (void)event;
  Log("Undo");
  History::Instance().Undo();
  AfterHistoryStep();
}

void AlbumVovovodaView::Redo(const EventObjectPtr& event) {
  (void)event;
  Log("Redo");
  History::Instance().Redo();
  AfterHistoryStep();
}

void AlbumVovovodaView::AfterHistoryStep() {
  // The restored objects replace the ones the tiles and caches were made from, hidden or not.
  PlannerView->SyncToProject(true);
  auto canvas = DesignCanvas();
  canvas->ClearCaches();
  canvas->DeselectAll();
  FireSimpleEvent(EventCode::UsedImagesChanged);
  Invalidate();
}

// ---- the share picture

plat::PicturePtr AlbumVovovodaView::GetSpreadAsImage() {
  auto canvas = DesignCanvas();
  auto page = canvas->Page();
  if (!page) return nullptr;
  plat::PicturePtr picture;
  {
    ExportModeScope exporting(*canvas);
    const std::int32_t w = page->GetWidth();
    const std::int32_t h = page->GetHeight();
    if (w <= kShareSide && h <= kShareSide) {
      picture = canvas->GetFullResolutionExport();
    } else if (h < w) {
      picture = canvas->RenderToImage(kShareSide, -1);
    } else {
      picture = canvas->RenderToImage(-1, kShareSide);
    }
  }
  // Rendering rescales the canvas.
  CenterCanvas();
  return picture;
}
