// The collage view's construction, its first open, activation, showing and hiding the
// canvas, centring, the drop prompt and its widget events. The commands are in
// ColvaneViewCommands.cpp, the keyboard commands in ColvaneViewKeys.cpp.

#include "collage/ColvaneView.h"

#include "album/AlbumVovovodaView.h"
#include "branding/ImageStampraView.h"
#include "branding/SMLogoOverlay.h"
#include "branding/StyleSelectedEvent.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/PrivateDrag.h"
#include "collage/Collage.h"
#include "foundation/Debug.h"
#include "foundation/Extensions.h"
#include "foundation/FException.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "toolkit/WidgetEventBus.h"

namespace {

// The drop prompt: a grey square with the half-transparent add-images icon and a line.
constexpr int kPromptSide = 300;
constexpr plat::Color kPromptColor{0xB0B0B0u};
constexpr int kPromptIconSide = 100;
constexpr double kPromptIconOpacity = 0.5;
constexpr double kPromptTextSize = 16;
constexpr int kPromptTextBelow = 26;  // the text's baseline below the square
constexpr int kToolBarGap = 5;        // between the canvas and its tool bar

// Binds a tool-bar button to a command that ignores the button it is given.
template <void (ColvaneView::*Command)(MiniMenuButton*)>
MiniMenu::ActionDelegate Bound(const std::weak_ptr<ColvaneView>& view) {
  // The delegate holds the view weakly, so a button that outlives the view does nothing when
  // pressed instead of keeping the view alive.
  return [view](MiniMenuButton& button) {
    if (auto self = view.lock()) ((*self).*Command)(&button);
  };
}

// The prompt's icon, made once: the bundle's picture with alpha at half opacity.
const plat::PicturePtr& PromptIcon() {
  // Built on the first call and kept for the process. A null conversion result is kept too, so the
  // painter has to test the icon before drawing it.
  static const plat::PicturePtr icon = [] {
    auto picture = Extensions::ConvertToAlpha(Pictures::AddImagesIcon());
    if (picture) Extensions::SetOpacity(picture, kPromptIconOpacity);
    return picture;
  }();
  return icon;
}

}  // namespace

ColvaneView::ColvaneView()
    : CanvasModuleView(GlobalDefs::EnumModuleView::Collage, kModuleId, true) {}

// Null when nothing is loaded or the current item is not a Collage; the manager itself must
// already exist, as it is used without a test.
std::shared_ptr<Collage> ColvaneView::CurrentCollage() {
  return std::dynamic_pointer_cast<Collage>(ProjectManager::Instance()->CurrentCollage());
}

// Works only while a shared pointer owns the view, so it cannot be called from the constructor.
std::shared_ptr<ColvaneView> ColvaneView::Self() {
  return std::static_pointer_cast<ColvaneView>(shared_from_this());
}

// The unchecked cast relies on ConstructCanvas having made a CollageCanvas; before the canvas
// exists the result is null.
CollageCanvasPtr ColvaneView::DesignCanvas() const {
  return std::static_pointer_cast<CollageCanvas>(Canvas);
}

MiniMenuPtr ColvaneView::CanvasTools() const {
  return std::dynamic_pointer_cast<MiniMenu>(CanvasControls);
}

// Answers only while the canvas shows the current collage's own page, so the methods that ask here
// treat a stale page like no page at all.
CollagePagePtr ColvaneView::Page() const {
  auto canvas = DesignCanvas();
  auto collage = CurrentCollage();
  if (!canvas || !collage || !collage->Page) return nullptr;
  // A page the canvas still holds after its collage was unloaded or replaced is not ours.
  if (canvas->Page() != collage->Page) return nullptr;
  return collage->Page;
}

bool ColvaneView::HasImages() const {
  auto page = Page();
  auto zone = page ? page->DZ() : nullptr;
  return zone && !zone->ImageFrames.empty();
}

std::shared_ptr<ModuleCanvas> ColvaneView::ConstructCanvas() {
  auto canvas = KorvoCanvas::Create<CollageCanvas>();
  std::weak_ptr<ColvaneView> view = std::static_pointer_cast<ColvaneView>(shared_from_this());
  // The canvas belongs to this view, so a strong pointer stored in its callbacks would form a
  // cycle and neither would be freed.
  canvas->OnProportionsChanged.Bind([view] {
    if (auto self = view.lock()) self->OnCanvasResized();
  });
  canvas->OnCanvasClicked.Bind([view](int x, int y) {
    if (auto self = view.lock()) self->OnCanvasClicked(x, y);
  });
  return canvas;
}

// ---- first open

void ColvaneView::HandleCanvasOpenSecondary() {
  AddCanvasTools();
  MakeLayoutArray();
  MakeShareButton();
  // Images dragged from the thumbnails onto the prompt, under the application's marking.
  PrivateDrag::AcceptOn(*this);
}

void ColvaneView::AddCanvasTools() {
  auto tools = CanvasTools();
  // The shell makes the canvas tools through the factory the canvas layer installs at start.
  if (!tools) throw FException("ColvaneView: the canvas tools are no MiniMenu");
  std::weak_ptr<ColvaneView> view = Self();
  tools->AddImageTextButton(Pictures::Canvaslayout(), AlbumVovovodaView::kLayouts,
                            Bound<&ColvaneView::LayoutsBtnPressed>(view),
                            AlbumVovovodaView::kLayoutsToolTip);
  tools->AddImageTextButton(Pictures::pin(), ImageStampraView::kPinStyle,
                            Bound<&ColvaneView::PinStyleButton>(view),
                            ImageStampraView::kPinStyleToolTip);
  tools->AddImageButton(Pictures::LogoIcon(), Bound<&ColvaneView::LogoBtnPressed>(view),
                        ImageStampraView::kLogoToolTip);
  tools->AddImageButton(Pictures::Canvastext1(), Bound<&ColvaneView::TextBtnPressed>(view),
                        ImageStampraView::kTextToolTip);
  tools->AddImageButton(Pictures::colorbar(), Bound<&ColvaneView::ColorBarBtnPressed>(view),
                        ImageStampraView::kColorBarToolTip);
  // Runs once all the buttons are in, so that the arrangement covers the full set.
  tools->ArrangeChildren();
}

void ColvaneView::MakeLayoutArray() {
  LayoutArray = std::make_shared<CollageLayoutArray>();
  LayoutArray->Canvas = DesignCanvas();
  // Hidden from the start, because a shown overlay takes every press meant for the canvas beneath.
  LayoutArray->SetVisible(false);
  std::weak_ptr<ColvaneView> view = Self();
  LayoutArray->OnLayoutSelected.Bind([view] {
    if (auto self = view.lock()) self->OnLayoutSelected();
  });
  // Raised after the tiles are rendered but before they are placed, so CenterCanvas can first
  // bring the overlay to the view's current size.
  LayoutArray->OnRedrawComplete.Bind([view] {
    if (auto self = view.lock()) self->OnLayoutRedraw();
  });
  AddChild(LayoutArray);
}

void ColvaneView::MakeShareButton() {
  std::weak_ptr<ColvaneView> view = Self();
  Facebook = IShareIntegration::Create([view]() -> plat::PicturePtr {
    auto self = view.lock();
    return self ? self->GetSpreadAsImage() : nullptr;
  });
  AddChild(Facebook->ShareButton());
}

// ---- activation

void ColvaneView::HandleViewActivated() {
  auto self = Self();
  AddEventListener(*this, StyleSelectedEvent::kType,
                   EventDelegate::Of<&ColvaneView::OnStyleSelected>(self), true);
  AddEventListener(*this, MenuCommands::kUndoEvent, EventDelegate::Of<&ColvaneView::Undo>(self),
                   true);
  AddEventListener(*this, MenuCommands::kRedoEvent, EventDelegate::Of<&ColvaneView::Redo>(self),
                   true);
  Log("ViewActivated");
  auto collage = CurrentCollage();
  auto canvas = DesignCanvas();
  // The page goes onto the canvas first: Page() gives null until canvas and collage agree, and the
  // look, the image test and the centring below all ask it.
  canvas->SetPage(collage ? collage->Page : nullptr);
  // Tiles still open from before are copies of the page the canvas held when they were made, so
  // they must not stay on offer over this one.
  CloseAlternatives();
  FollowPageLook();
  ProjectManager::Instance()->FlushProxies();
  History::Instance().Reset(collage, false);
  // An empty collage gets the drop prompt, and the event asks for the images panel so that there
  // is something to drag from.
  if (HasImages()) {
    ShowCanvas();
  } else {
    HideCanvas();
    FireSimpleEvent(kOpenImagesPanelEvent);
  }
  ShowStyleControls(false);
  CenterCanvas();
}

void ColvaneView::HandleSubProjectLoaded(GlobalDefs::EnumSubProjects kind) {
  (void)kind;
  if (DropZoneControls) DropZoneControls->SetDropDown(nullptr);
}

// ---- canvas and zone control

void ColvaneView::ShowCanvas() {
  // Canvas, tool bar and zone control appear and vanish together; the canvas's visibility also
  // decides whether HandleCanvasPaint draws the drop prompt.
  Canvas->SetVisible(true);
  CanvasControls->SetVisible(true);
  BindZoneControl();
}

void ColvaneView::HideCanvas() {
  Canvas->SetVisible(false);
  CanvasControls->SetVisible(false);
  CloseZoneControl();
}

// Points an existing control at the page's present zone and look, or makes one the first time and
// again after CloseZoneControl. Without a zone it returns early and leaves any existing control as
// it was.
void ColvaneView::BindZoneControl() {
  auto page = Page();
  auto zone = page ? page->DZ() : nullptr;
  if (!zone) return;
  if (DropZoneControls) {
    DropZoneControls->SetHandledDZ(zone);
    DropZoneControls->SetHandledLook(page->Look());
    // Undo and redo bring back a zone of another rule or fill: the captions follow it.
    DropZoneControls->RefreshButtons();
  } else {
    DropZoneControls = std::make_shared<CollageDZControl>(zone, page->Look());
    std::weak_ptr<ColvaneView> view = Self();
    DropZoneControls->OnCanvasSizeChanged.Bind([view] {
      if (auto self = view.lock()) self->NeedCanvasResize();
    });
    Canvas->AddChild(DropZoneControls);
  }
  DropZoneControls->SetVisible(true);
}

void ColvaneView::CloseZoneControl() {
  if (!DropZoneControls) return;
  // The member is emptied before Close runs, so code reached from Close finds no control here,
  // while the local pointer keeps the object alive until the call returns.
  auto control = std::move(DropZoneControls);
  DropZoneControls = nullptr;
  control->Close();
}

void ColvaneView::CloseAlternatives() {
  // Hides the overlay directly, without applying any tile to the collage.
  if (LayoutArray && LayoutArray->Visible()) LayoutArray->SetVisible(false);
}

void ColvaneView::FollowPageLook() {
  auto page = Page();
  auto look = page ? page->Look() : nullptr;
  // Loops over a copy of the child list, since closing a picker may remove it from Children and
  // upset a loop over the live list.
  for (const auto& child : std::vector<FlatUIObjectPtr>(Children)) {
    auto picker = std::dynamic_pointer_cast<SMLogoOverlay>(child);
    if (!picker) continue;
    if (look)
      picker->Look = look;
    else
      picker->Close();
  }
}

// Without a zone control there is no drop-down to close, and the centring is skipped as well.
void ColvaneView::CloseMenus() {
  if (!DropZoneControls) return;
  DropZoneControls->SetDropDown(nullptr);
  CenterCanvas();
}

void ColvaneView::NeedCanvasResize() { CenterCanvas(); }

void ColvaneView::OnCanvasClicked(int x, int y) {
  (void)x;
  (void)y;
  CloseMenus();
}

void ColvaneView::OnCanvasResized() { CenterCanvas(); }

void ColvaneView::OnLayoutRedraw() { CenterCanvas(); }

// ---- centring

void ColvaneView::CenterCanvas() {
  // Brings everything that depends on the view's size back in line: canvas, tool bar, zone, zone
  // control and overlay. Drops, resizes and activation all end here, so it has to give the same
  // result when called repeatedly.
  auto canvas = DesignCanvas();
  if (canvas && Page()) {
    // Must come before the tool bar and the zone, which are placed from the canvas's resulting
    // position and size. With the canvas at left 40 and 600 wide, the tool bar lands at 40 + 600 +
    // 5 = 645.
    canvas->CenterInView(Width(), Height(), CanvasInset);
    if (CanvasControls) {
      CanvasControls->SetTop(canvas->Top());
      CanvasControls->SetLeft(canvas->Left() + canvas->Width() + kToolBarGap);
    }
    // A page that has lost its last image falls back to the prompt here, which also closes the
    // zone control.
    if (!HasImages()) {
      HideCanvas();
    } else {
      auto zone = Page()->DZ();
      // The zone fills the canvas's work area; the control is synced afterwards because it follows
      // the zone's new size.
      zone->SetWidth(canvas->WorkArea.Width);
      zone->SetHeight(canvas->WorkArea.Height);
      if (DropZoneControls) DropZoneControls->ResyncPosition();
    }
  }
  // Done even without a page, so the overlay covers the whole view whenever it is shown.
  if (LayoutArray) LayoutArray->Reposition(0, 0, Width(), Height());
  Invalidate();
}

// ---- painting

void ColvaneView::HandleCanvasPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  (void)areas;
  // The prompt is drawn only while the canvas is hidden.
  if (!Canvas || Canvas->Visible()) return;
  const int w = Width();
  const int h = Height();
  g.SetForeColor(kPromptColor);
  // In a 1000 x 800 view the square starts at 500 - 150 = 350 and 400 - 150 = 250, the icon at 450
  // and 350, and the text's baseline is at 400 + 150 + 26 = 576.
  g.FillRect(w / 2 - kPromptSide / 2, h / 2 - kPromptSide / 2, kPromptSide, kPromptSide);
  if (const auto& icon = PromptIcon()) {
    // The whole icon is scaled into the 100-pixel square, whatever its own size.
    g.DrawPicture(icon, w / 2 - kPromptIconSide / 2, h / 2 - kPromptIconSide / 2, kPromptIconSide,
                  kPromptIconSide, 0, 0, icon->Width(), icon->Height());
  }
  g.SetForeColor(plat::Color{0x000000u});
  g.SetTextSize(kPromptTextSize);
  const double left = w / 2 - g.StringWidth(kDragImagesTxt) / 2;
  g.DrawString(kDragImagesTxt, left, h / 2 + kPromptSide / 2 + kPromptTextBelow);
}

// ---- widget events

bool ColvaneView::HandleDragEnter(int x, int y, plat::DragItem& item, int action) {
  // Entering follows the same rule as moving over, so the answer cannot change between the two.
  return HandleDragOver(x, y, item, action);
}

bool ColvaneView::HandleDragOver(int x, int y, plat::DragItem& item, int action) {
  (void)x;
  (void)y;
  (void)action;
  return PrivateDrag::Of(item) == PrivateDrag::Kind::Images;
}

bool ColvaneView::HandleDropObject(plat::DragItem& item, int action) {
  (void)action;
  // Foreign drags are refused, whereas an image drag without a usable page is taken and dropped
  // without effect.
  if (PrivateDrag::Of(item) != PrivateDrag::Kind::Images) return false;
  auto page = Page();
  if (!page) return true;
  auto zone = page->DZ();
  if (!zone) {
    // Whatever size the zone starts with, CenterCanvas gives it the canvas's work area once it
    // holds images.
    zone = DropZone::Create(0, 0, 1, 1, page->Id);
    zone->LineStyle = 0;
    zone->Fill = false;
    zone->SetParentCanvas(DesignCanvas()->PageLink());
    // On a page without children the zone becomes the first child, which is where DZ() looks. It
    // stays there after a cancelled drop, so the next drop reuses it.
    page->Children.push_back(zone);
  }
  // Comes after the zone has joined the page, because BindZoneControl finds it through the page
  // and would otherwise make no control.
  ShowCanvas();
  if (DesignCanvas()->AddImagesToDZ(zone, ProjectManager::Instance()->DraggedImages)) {
    CenterCanvas();
  } else if (!HasImages()) {
    // A cancelled or refused drop on an empty collage leaves the prompt.
    HideCanvas();
  }
  return true;
}

bool ColvaneView::HandleMouseDown(int x, int y) {
  (void)x;
  (void)y;
  // Reached by presses on the view itself; those on the canvas arrive through OnCanvasClicked and
  // close the menus in the same way.
  CloseMenus();
  return true;
}

void ColvaneView::Log(const std::string& message) const { Debug::Info("ColvaneView", message); }
