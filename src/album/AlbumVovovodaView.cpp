// The album view's construction, its first open (every child, bottom to top), activation,
// centring and its widget events. The commands are in AlbumVovovodaCommands.cpp, the
// keyboard shortcuts in AlbumVovovodaKeys.cpp.

#include "album/AlbumVovovodaView.h"

#include <algorithm>

#include "album/Album.h"
#include "album/AlbumPlannerView.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuToggleButton.h"
#include "foundation/Debug.h"
#include "foundation/EventCode.h"
#include "foundation/FException.h"
#include "projects/ProjectManager.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kPlannerTop = 50;       // the planner lies below the planner mode's bar
constexpr int kPageNumberAbove = 16;  // the page number's top above the canvas's top
constexpr double kPageNumberSize = 12;
constexpr int kLowerControlsWidth = 30;
constexpr int kLowerControlsSpacing = 5;

// The cast yields null both when no album is loaded and when the current one is not an Album, so a
// caller has a single null to test for either case.
AlbumPtr CurrentAlbum() {
  return std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum());
}

// Binds a tool-bar button to a command that ignores the button it is given.
template <void (AlbumVovovodaView::*Command)(MiniMenuButton*)>
MiniMenu::ActionDelegate Bound(const std::weak_ptr<AlbumVovovodaView>& view) {
  // The closure holds the view weakly because the view owns the bars these buttons sit on, and a
  // strong reference would close an ownership cycle. Locking also keeps the view alive until the
  // command returns. Once the view is gone, a press does nothing.
  return [view](MiniMenuButton& button) {
    if (auto self = view.lock()) ((*self).*Command)(&button);
  };
}

}  // namespace

// Nothing is built or registered here because Self() needs a shared_ptr that already owns the
// object, which is not so inside a constructor. That work waits for HandleCanvasOpenSecondary.
AlbumVovovodaView::AlbumVovovodaView(std::int32_t unused)
    : CanvasModuleView(GlobalDefs::EnumModuleView::AlbumDesigner, kModuleId, true) {
  (void)unused;
}

// Works only while a shared_ptr owns the view. The result is a strong reference, so closures that
// outlast the calling method store it as a weak_ptr.
std::shared_ptr<AlbumVovovodaView> AlbumVovovodaView::Self() {
  return std::static_pointer_cast<AlbumVovovodaView>(shared_from_this());
}

// The static cast is unchecked and relies on ConstructCanvas making an AlbumCanvas. A null canvas
// stays null.
AlbumCanvasPtr AlbumVovovodaView::DesignCanvas() const {
  return std::static_pointer_cast<AlbumCanvas>(Canvas);
}

// Checked at run time, unlike DesignCanvas, since this class does not make the tools itself. Null
// therefore means either no tools yet or tools of another type.
MiniMenuPtr AlbumVovovodaView::CanvasTools() const {
  return std::dynamic_pointer_cast<MiniMenu>(CanvasControls);
}

// DesignCanvas casts to this type without a check, so the two must change together.
std::shared_ptr<ModuleCanvas> AlbumVovovodaView::ConstructCanvas() {
  return KorvoCanvas::Create<AlbumCanvas>();
}

// ---- first open

void AlbumVovovodaView::HandleCanvasOpenSecondary() {
  auto self = Self();
  // HandleClose removes these three listeners by the same event and method, so one added here
  // needs its counterpart there.
  AddEventListener(*this, EventCode::CanvasSizeChanged,
                   EventDelegate::Of<&AlbumVovovodaView::OnCanvasSizeChanged>(self), false);
  AddEventListener(*this, EventCode::ExportStarting,
                   EventDelegate::Of<&AlbumVovovodaView::OnExport>(self), false);
  AddEventListener(*this, MenuCommands::kToggleGuidesEvent,
                   EventDelegate::Of<&AlbumVovovodaView::ViewGuidesMenuHandler>(self), false);
  // The children stack in the order of these calls, later ones on top. MakePlanner comes last so
  // that the tiles lie above the designer's children.
  AddCanvasTools();
  MakeLowerCanvasControls();
  MakePageNumber();
  MakePlannerMenu();
  MakeVovovodaMenu();
  MakeShareButton();
  MakeLayoutArray();
  MakePlanner();
}

void AlbumVovovodaView::AddCanvasTools() {
  auto tools = CanvasTools();
  // The shell makes the canvas tools through the factory the canvas layer installs at start.
  if (!tools) throw FException("AlbumVovovodaView: the canvas tools are no MiniMenu");
  std::weak_ptr<AlbumVovovodaView> view = Self();
  tools->AddImageTextButton(Pictures::Canvaslayout(), kLayouts,
                            Bound<&AlbumVovovodaView::LayoutsButton>(view), kLayoutsToolTip);
  tools->AddImageButton(Pictures::Canvasbackground(),
                        Bound<&AlbumVovovodaView::BackgroundButton>(view), kBackgroundToolTip);
  tools->AddImageButton(Pictures::Canvastext1(), Bound<&AlbumVovovodaView::TextButtonPressed>(view),
                        kTextToolTip);
  tools->AddImageButton(Pictures::SwitchIcon(), Bound<&AlbumVovovodaView::FlipButton>(view),
                        kFlipToolTip);
}

void AlbumVovovodaView::MakeLowerCanvasControls() {
  LowerCanvasControls = std::make_shared<MiniMenu>(0, 0);
  // Starts hidden, in step with the planner, which MakePlanner makes visible.
  LowerCanvasControls->SetVisible(false);
  LowerCanvasControls->Horizontal = false;
  LowerCanvasControls->SetWidth(kLowerControlsWidth);
  LowerCanvasControls->Spacing = kLowerControlsSpacing;
  LowerCanvasControls->AddImageButton(Pictures::EyeIcon(),
                                      Bound<&AlbumVovovodaView::ToggleGuidesButton>(Self()),
                                      kToggleGuidesToolTip);
  AddChild(LowerCanvasControls);
}

void AlbumVovovodaView::MakePageNumber() {
  // The text stays empty until CenterCanvas finds the tile that holds the canvas's page.
  PageNumber = std::make_shared<FlatUILabel>("", kPageNumberSize, "");
  AddChild(PageNumber);
}

void AlbumVovovodaView::MakePlannerMenu() {
  PlannerMenu = std::dynamic_pointer_cast<MiniMenu>(AddTopMenu());
  std::weak_ptr<AlbumVovovodaView> view = Self();
  // This button needs its own closure because its command also takes the new toggle value, and
  // Bound fits only commands that take the button alone.
  PlannerMenu->AddToggleButton(
      Pictures::PlannerAutoDesign(), kAutoDesign, true,
      [view](MiniMenuToggleButton& button, bool value) {
        if (auto self = view.lock()) self->ToggleAutoDesign(&button, value);
      },
      kAutoDesignToolTip);
  PlannerMenu->AddImageTextButton(Pictures::PlannerDesignView(), kVovovodaView,
                                  Bound<&AlbumVovovodaView::TogglePlannerButton>(view),
                                  kSwitchToVovovodaToolTip);
  PlannerMenu->ArrangeChildren();
}

void AlbumVovovodaView::MakeVovovodaMenu() {
  VovovodaMenu = std::dynamic_pointer_cast<MiniMenu>(AddTopMenu());
  std::weak_ptr<AlbumVovovodaView> view = Self();
  VovovodaMenu->AddImageTextButton(Pictures::NavigationAdd(), kAddSpread,
                                   Bound<&AlbumVovovodaView::AddSpread>(view), kAddSpreadToolTip);
  VovovodaMenu->AddImageButton(Pictures::NavigationLeftArrow(),
                               Bound<&AlbumVovovodaView::PreviousPage>(view), kPreviousPageToolTip);
  VovovodaMenu->AddImageButton(Pictures::NavigationRightArrow(),
                               Bound<&AlbumVovovodaView::NextPage>(view), kNextPageToolTip);
  // Both bars bind the same command; the mode shown at the time of the press decides the
  // direction.
  VovovodaMenu->AddImageTextButton(Pictures::NavigationPlannerView(), kPlannerView,
                                   Bound<&AlbumVovovodaView::TogglePlannerButton>(view),
                                   kSwitchToPlannerToolTip);
  VovovodaMenu->ArrangeChildren();
}

void AlbumVovovodaView::MakeShareButton() {
  std::weak_ptr<AlbumVovovodaView> view = Self();
  // The picture is rendered only when the share flow asks for it, so it shows the page of that
  // moment. If the view is gone, the callback returns null.
  Facebook = IShareIntegration::Create([view]() -> plat::PicturePtr {
    auto self = view.lock();
    return self ? self->GetSpreadAsImage() : nullptr;
  });
  AddChild(Facebook->ShareButton());
}

void AlbumVovovodaView::MakeLayoutArray() {
  LayoutArray = std::make_shared<AlbumLayoutArray>();
  // The picker shares the view's own canvas object, so the canvas must exist before this runs.
  // CenterCanvas later lays the picker over the canvas's exact bounds.
  LayoutArray->Canvas = DesignCanvas();
  LayoutArray->SetVisible(false);
  LayoutArray->IncludeCloseButton = true;
  AddChild(LayoutArray);
}

void AlbumVovovodaView::MakePlanner() {
  PlannerView = std::make_shared<AlbumPlannerView>();
  PlannerView->SetAlbum(CurrentAlbum());
  // The bar's height is taken off so that the planner ends at the view's bottom edge: in a view
  // 700 high it starts at 50 and is 650 high.
  PlannerView->Reposition(0, kPlannerTop, Width(), Height() - kPlannerTop);
  PlannerView->LockRight = true;
  PlannerView->LockBottom = true;
  PlannerView->SetVisible(true);
  std::weak_ptr<AlbumVovovodaView> view = Self();
  PlannerView->OnPageDoubleClicked.Bind([view](int index) {
    if (auto self = view.lock()) self->PlannerPageDoubleclicked(index);
  });
  AddChild(PlannerView);
}

// ---- activation

void AlbumVovovodaView::HandleViewActivated() {
  auto self = Self();
  AddEventListener(*this, MenuCommands::kUndoEvent,
                   EventDelegate::Of<&AlbumVovovodaView::Undo>(self), true);
  AddEventListener(*this, MenuCommands::kRedoEvent,
                   EventDelegate::Of<&AlbumVovovodaView::Redo>(self), true);
  Log("ViewActivated");
  // Every path that isolates the module loads an album first; without one (or without
  // pages) the canvas shows nothing and the planner stays, with its blank tile.
  auto album = CurrentAlbum();
  // Used without a null test, so the first open must come before any activation.
  auto canvas = DesignCanvas();
  // The test for pages must come before front(), which is undefined on an empty container.
  if (album && !album->Pages.empty()) {
    canvas->SetPage(album->Pages.front());
  } else {
    canvas->SetPage(nullptr);
  }
  // Must follow SetPage, because CenterCanvas returns at once when the canvas has no page.
  CenterCanvas();
  Debug::FocusDebugWindow();
  // Forced, since an unforced toggle would leave planner mode for the designer if the planner were
  // already showing.
  TogglePlanner(true);
}

void AlbumVovovodaView::HandleSubProjectLoaded(GlobalDefs::EnumSubProjects kind) {
  // The album is taken afresh at each activation, which follows every load of an album.
  (void)kind;
}

// ---- geometry

void AlbumVovovodaView::CenterCanvas() {
  auto canvas = DesignCanvas();
  // Without a canvas, a page or an album nothing moves, not even through the base's centring.
  if (!canvas || !canvas->Page() || !CurrentAlbum()) return;
  // The base goes first because everything below is placed from the canvas's new position. The
  // null tests that follow let this run before those children are built.
  CanvasModuleView::CenterCanvas();
  if (LowerCanvasControls && CanvasControls) PlaceLowerCanvasControls(*canvas);
  if (PageNumber) {
    PageNumber->SetTop(canvas->Top() - kPageNumberAbove);
    PageNumber->SetLeft(canvas->Left());
    if (PlannerView) {
      for (const auto& tile : PlannerView->Pages) {
        // Tiles are matched by page identity, and the search ends at the first match. If no tile
        // matches, or the matching one has no label, the number keeps its earlier text.
        if (tile->Content != canvas->Page()) continue;
        if (tile->Label) PageNumber->SetText(tile->Label->Text());
        break;
      }
    }
  }
  if (LayoutArray) {
    LayoutArray->Reposition(canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height());
  }
}

void AlbumVovovodaView::PlaceLowerCanvasControls(const FlatUIObject& canvas) {
  // Level with the canvas's bottom under the tool strip; a canvas shorter than the strip
  // (a small window, a wide album) would put the button over the strip's last buttons, so
  // it goes under the strip, or beside it where the view has no room below.
  const int levelTop = canvas.Top() + canvas.Height() - LowerCanvasControls->Height();
  const int underStrip = CanvasControls->Top() + CanvasControls->Height() + kLowerControlsSpacing;
  // The lower of the two positions wins. With the canvas's bottom at 400, a button strip 30 high
  // and the tools ending at 300, levelTop is 370 and underStrip 305, so top is 370. If the tools
  // end at 420, underStrip is 425 and wins.
  int top = std::max(levelTop, underStrip);
  int left = CanvasControls->Left();
  // Continuing that case, 425 + 30 = 455 does not fit a view 440 high. Top returns to 370 and the
  // button moves right of the tools: with their left at 20 and width 40, left becomes 65.
  if (top + LowerCanvasControls->Height() > Height()) {
    top = levelTop;
    left = CanvasControls->Left() + CanvasControls->Width() + kLowerControlsSpacing;
  }
  LowerCanvasControls->SetTop(top);
  LowerCanvasControls->SetLeft(left);
}

// ---- IAlbumDesigner

FlatUIObjectPtr AlbumVovovodaView::Planner() const { return PlannerView; }

bool AlbumVovovodaView::PlannerHasSelectedPage() const {
  if (!PlannerView) return false;
  const int index = PlannerView->SelectedPageIndex();
  // Both ends are tested: with four tiles, 0 to 3 count as a selection, while -1 and 4 do not.
  // With no tiles the answer is false for every index.
  return index >= 0 && index < static_cast<int>(PlannerView->Pages.size());
}

// ---- widget events

bool AlbumVovovodaView::HandleMouseDown(int x, int y) {
  (void)x;
  (void)y;
  // The press is reported as handled even when there is no canvas yet to deselect on.
  if (auto canvas = DesignCanvas()) canvas->DeselectAll();
  return true;
}

void AlbumVovovodaView::HandleResized() { Invalidate(); }

void AlbumVovovodaView::HandleClose() {
  // Self() needs a living shared owner, so this cannot be moved into a destructor. The listeners
  // are removed before the base closes.
  auto self = Self();
  RemoveEventListener(*this, EventCode::CanvasSizeChanged,
                      EventDelegate::Of<&AlbumVovovodaView::OnCanvasSizeChanged>(self));
  RemoveEventListener(*this, EventCode::ExportStarting,
                      EventDelegate::Of<&AlbumVovovodaView::OnExport>(self));
  RemoveEventListener(*this, MenuCommands::kToggleGuidesEvent,
                      EventDelegate::Of<&AlbumVovovodaView::ViewGuidesMenuHandler>(self));
  CanvasModuleView::HandleClose();
}

void AlbumVovovodaView::Log(const std::string& message) const {
  Debug::Info("AlbumVovovodaView", message);
}
