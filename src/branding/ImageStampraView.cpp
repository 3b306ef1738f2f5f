// The branding view's construction, its first open (every child, bottom to top), activation,
// keys, mouse, paint, the layout of the canvas and the bottom strip, the page filter, the
// stepping between images and the count label. The modes and commands are in
// ImageStampraViewCommands.cpp.

#include "branding/ImageStampraView.h"

#include <string>

#include "branding/StyleSelectedEvent.h"
#include "canvas/DesignerKeys.h"
#include "canvas/MiniMenuButton.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "home/GenericPlannerPage.h"
#include "platform/Keys.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr int kPlannerTop = 50;  // the planner lies below planner mode's bar
constexpr int kBand = 50;        // the grey bands at the top and the bottom of the designer
constexpr int kCanvasInset = 180;
constexpr double kLabelFontSize = 18;
constexpr const char* kLabelFont = "Open Sans";
constexpr int kStepSide = 30;      // the previous and next buttons are square
constexpr int kStepTop = 40;       // their top, above the view's bottom
// Together with the 30 pixel side, these offsets place the two buttons evenly: one spans 90 to 60
// pixels left of the middle, the other 60 to 90 right of it. The white box reaches 50 to either
// side, which leaves a gap of 10.
constexpr int kPreviousLeft = 90;  // left of the middle
constexpr int kNextLeft = 60;      // right of the middle
constexpr int kFilterGap = 40;     // from the next button's left to the popup's
constexpr int kFilterTop = 38;
constexpr int kFilterWidth = 160;
constexpr int kFilterHeight = 24;
constexpr int kBoxHalfWidth = 50;  // the white box behind the label
constexpr int kBoxTop = 40;
constexpr int kBoxHeight = 30;
constexpr int kLabelMiddle = 25;  // the label's middle, above the view's bottom
// The ASCII control codes of the two letters, Z being the 26th and Y the 25th. A key pressed with
// Control can arrive in this form instead of as a letter.
constexpr char kControlZ = 26;
constexpr char kControlY = 25;
constexpr plat::Color kBandColor{0x808080u};
constexpr plat::Color kBlack{0x000000u};
constexpr plat::Color kWhite{0xFFFFFFu};

// Binds a tool-bar button to a command of the view while the view is alive.
template <void (ImageStampraView::*Command)(MiniMenuButton*)>
MiniMenu::ActionDelegate Bound(const std::weak_ptr<ImageStampraView>& view) {
  // The view holds its menus, so a strong pointer in a button's handler would close a circle and
  // keep the view alive for good. The weak one turns a late click into nothing.
  return [view](MiniMenuButton& button) {
    if (auto self = view.lock()) ((*self).*Command)(&button);
  };
}

// Half of a length as the position it gives: the real half, its fraction dropped.
int Half(int length) { return static_cast<int>(length / 2.0); }

}  // namespace

// Children are not made here: their handlers need Self(), and shared_from_this() does not work
// until a shared_ptr owns the object. That work waits for HandleCanvasOpenSecondary.
ImageStampraView::ImageStampraView()
    : CanvasModuleView(GlobalDefs::EnumModuleView::Branding, kModuleId, true) {
  CanvasInset = kCanvasInset;
}

std::shared_ptr<ImageStampraView> ImageStampraView::Self() {
  return std::static_pointer_cast<ImageStampraView>(shared_from_this());
}

// The unchecked cast rests on ConstructCanvas, which makes the canvas as a StampraCanvas. A change
// of type there has to be followed here.
StampraCanvasPtr ImageStampraView::DesignCanvas() const {
  return std::static_pointer_cast<StampraCanvas>(Canvas);
}

// Gives null when the canvas controls are of another type; AddLookTools turns that into an
// exception.
MiniMenuPtr ImageStampraView::CanvasTools() const {
  return std::dynamic_pointer_cast<MiniMenu>(CanvasControls);
}

std::shared_ptr<ModuleCanvas> ImageStampraView::ConstructCanvas() {
  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  std::weak_ptr<ImageStampraView> view = Self();
  canvas->OnCanvasClicked.Bind([view](int x, int y) {
    if (auto self = view.lock()) self->CanvasClicked(x, y);
  });
  return canvas;
}

// ---- first open

void ImageStampraView::HandleCanvasOpenSecondary() {
  // The planner is added first, so that the menus, the bottom strip and the share button added
  // after it come to lie above it.
  MakePlanner();
  auto self = Self();
  AddEventListener(*this, kOpenDesignViewEvent,
                   EventDelegate::Of<&ImageStampraView::OpenDesignView>(self), false);
  AddEventListener(*this, StyleSelectedEvent::kType,
                   EventDelegate::Of<&ImageStampraView::OnStyleSelected>(self), false);
  MakePlannerMenu();
  MakeVovovodaMenu();
  AddLookTools();
  MakeBottomStrip();
  MakeShareButton();
}

void ImageStampraView::MakePlanner() {
  Planner = std::make_shared<SMPlannerView>();
  // The height is reduced by the same 50 pixels as the top is moved down, so the planner ends at
  // the view's bottom edge: in a view 800 high it covers 50 to 800.
  Planner->Reposition(0, kPlannerTop, Width(), Height() - kPlannerTop);
  Planner->LockRight = true;
  Planner->LockBottom = true;
  Planner->SetVisible(true);
  std::weak_ptr<ImageStampraView> view = Self();
  Planner->OnPageDoubleClicked.Bind([view](int index) {
    if (auto self = view.lock()) self->PlannerPageDoubleclicked(index);
  });
  AddChild(Planner);
}

void ImageStampraView::MakePlannerMenu() {
  PlannerMenu = std::dynamic_pointer_cast<MiniMenu>(AddTopMenu());
  // The shell makes its tool bars through the factory the canvas layer installs at start.
  if (!PlannerMenu) throw FException("ImageStampraView: the tool bars are no MiniMenu");
  PlannerMenu->AddImageTextButton(Pictures::PlannerDesignView(), kVovovodaView,
                                  Bound<&ImageStampraView::TogglePlannerButton>(Self()),
                                  kSwitchToVovovodaToolTip);
  PlannerMenu->ArrangeChildren();
}

void ImageStampraView::MakeVovovodaMenu() {
  VovovodaMenu = std::dynamic_pointer_cast<MiniMenu>(AddTopMenu());
  std::weak_ptr<ImageStampraView> view = Self();
  VovovodaMenu->AddImageTextButton(Pictures::Textclose(), kCancel,
                                   Bound<&ImageStampraView::CancelButton>(view), kCancelToolTip);
  VovovodaMenu->AddImageTextButton(Pictures::arrowhead(), kRevert,
                                   Bound<&ImageStampraView::RevertButton>(view), kRevertToolTip);
  // ApplyChangesButton takes the button by reference, while Bound accepts only members that take a
  // pointer, so this handler is written out with the same check that the view is still alive.
  VovovodaMenu->AddImageTextButton(
      Pictures::checkmark(), kApplyChanges,
      [view](MiniMenuButton& button) {
        if (auto self = view.lock()) self->ApplyChangesButton(button);
      },
      kApplyChangesToolTip);
  VovovodaMenu->ArrangeChildren();
}

// Extends the tool bar the canvas already has instead of making another one. The buttons are
// arranged once, after the last has been added.
void ImageStampraView::AddLookTools() {
  auto tools = CanvasTools();
  if (!tools) throw FException("ImageStampraView: the canvas tools are no MiniMenu");
  std::weak_ptr<ImageStampraView> view = Self();
  tools->AddImageTextButton(Pictures::pin(), kPinStyle,
                            Bound<&ImageStampraView::PinStyleButton>(view), kPinStyleToolTip);
  tools->AddImageButton(Pictures::LogoIcon(), Bound<&ImageStampraView::LogoButton>(view),
                        kLogoToolTip);
  tools->AddImageButton(Pictures::hash(), Bound<&ImageStampraView::FileNameButton>(view),
                        kFileNameToolTip);
  tools->AddImageButton(Pictures::Canvastext1(), Bound<&ImageStampraView::TextButton>(view),
                        kTextToolTip);
  tools->AddImageButton(Pictures::colorbar(), Bound<&ImageStampraView::ColorBarButton>(view),
                        kColorBarToolTip);
  tools->ArrangeChildren();
}

// The widgets get no position here; CenterCanvas places them and must be kept in step when one is
// added.
void ImageStampraView::MakeBottomStrip() {
  std::weak_ptr<ImageStampraView> view = Self();
  ImageCountLabel = std::make_shared<FlatUILabel>("", kLabelFontSize, kLabelFont);
  ImageCountLabel->TextAlign = 1;
  AddChild(ImageCountLabel);
  // Stays hidden while it has no text. UpdateImageCountLabel fills it in and shows it.
  ImageCountLabel->SetVisible(false);

  LeftButton = std::make_shared<FlatUIImageButton>(Pictures::LeftArrow3Icon());
  LeftButton->OverlayColor = kWhite;
  AddChild(LeftButton);
  LeftButton->OnClicked.Bind([view] {
    if (auto self = view.lock()) self->PreviousImage();
  });

  RightButton = std::make_shared<FlatUIImageButton>(Pictures::RightArrow3Icon());
  RightButton->OverlayColor = kWhite;
  AddChild(RightButton);
  RightButton->OnClicked.Bind([view] {
    if (auto self = view.lock()) self->NextImage();
  });

  FilterDropDown = std::make_shared<FlatUIPopupMenu>();
  // Row i is the filter of value i.
  FilterDropDown->AddRows({kShowAllImages, kShowHorizontals, kShowVerticals, kShowSelected});
  AddChild(FilterDropDown);
  FilterDropDown->OnChange.Bind([view](const std::string& text) {
    if (auto self = view.lock()) self->FilterChanged(text);
  });
}

void ImageStampraView::MakeShareButton() {
  std::weak_ptr<ImageStampraView> view = Self();
  // The picture is made when the integration asks for it, not now, so it shows the spread as it is
  // at that moment. Once the view is gone the answer is null.
  Facebook = IShareIntegration::Create([view]() -> plat::PicturePtr {
    auto self = view.lock();
    return self ? self->GetSpreadAsImage() : nullptr;
  });
  AddChild(Facebook->ShareButton());
}

// ---- activation

void ImageStampraView::HandleViewActivated() {
  auto self = Self();
  AddEventListener(*this, StyleSelectedEvent::kType,
                   EventDelegate::Of<&ImageStampraView::OnStyleSelected>(self), true);
  AddEventListener(*this, MenuCommands::kUndoEvent,
                   EventDelegate::Of<&ImageStampraView::Undo>(self), true);
  AddEventListener(*this, MenuCommands::kRedoEvent,
                   EventDelegate::Of<&ImageStampraView::Redo>(self), true);
  Log("ViewActivated");
  // Each activation starts without a page on the canvas. Until one is set, no tile counts as
  // shown: NextImage takes the first page in the filter, PreviousImage the last.
  DesignCanvas()->SetPage(nullptr);
  CenterCanvas();
  Debug::FocusDebugWindow();
  Planner->InitializeDefaultLooks();
  TogglePlanner(true);
}

// ---- keys and mouse

bool ImageStampraView::HandleKeyDown(const std::string& key) {
  // While the user types in a field the key is left unhandled, so undo in the text does not also
  // undo the design.
  if (DesignerKeys::TypingInField(*this)) return false;
  // The live state: a shortcut acts on the modifiers held when the key is handled.
  const plat::Modifiers mods = plat::Keys::AsyncModifiers();
  // Command and Control are equally good, which covers the shortcut habits of macOS and Windows.
  // Without either one, a plain z or y is not taken.
  if (!mods.Command && !mods.Control) return false;
  const bool z = key == "Z" || key == "z" || (key.size() == 1 && key[0] == kControlZ);
  if (z) {
    // Shift turns undo into redo, so Shift+Z does the same as Y.
    if (mods.Shift) {
      Redo(nullptr);
    } else {
      Undo(nullptr);
    }
    return true;
  }
  const bool y = key == "Y" || key == "y" || (key.size() == 1 && key[0] == kControlY);
  if (y) {
    Redo(nullptr);
    return true;
  }
  return false;
}

bool ImageStampraView::HandleMouseDown(int x, int y) {
  (void)x;
  (void)y;
  // A press on the view itself closes an open drop-down or apply menu, and is then reported as
  // handled.
  CloseMenus();
  return true;
}

void ImageStampraView::HandleResized() {
  CanvasModuleView::HandleResized();
  CenterCanvas();
}

// ---- paint

void ImageStampraView::HandleCanvasPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  (void)areas;
  // Bands, lines and label box belong to the designer; with the canvas hidden or not yet made,
  // nothing of them is painted.
  if (!Canvas || !Canvas->Visible()) return;
  const int w = Width();
  const int h = Height();
  g.SetForeColor(kBandColor);
  g.FillRect(0, 0, w, kBand);
  g.FillRect(0, h - kBand, w, kBand);
  g.SetForeColor(kBlack);
  g.DrawLine(0, kBand, w, kBand);
  g.DrawLine(0, h - kBand, w, h - kBand);
  // Painted after the bands because it lies on the lower one: the box starts 40 pixels above the
  // bottom and is 30 high, which leaves 10 pixels of the 50 pixel band above and below it.
  const int boxLeft = Half(w) - kBoxHalfWidth;
  g.SetForeColor(kWhite);
  g.FillRect(boxLeft, h - kBoxTop, 2 * kBoxHalfWidth, kBoxHeight);
  g.SetForeColor(kBlack);
  g.DrawRect(boxLeft, h - kBoxTop, 2 * kBoxHalfWidth, kBoxHeight);
  // Done with each paint of the visible canvas, so the zone's controls keep up when the canvas has
  // moved.
  if (DropZoneControls) DropZoneControls->ResyncPosition();
}

// ---- layout

void ImageStampraView::CenterCanvas() {
  // The base class places the canvas first, then the bottom strip is laid out from the view's
  // size. Each widget is checked for null, so a layout that runs before MakeBottomStrip passes
  // over the missing ones.
  CanvasModuleView::CenterCanvas();
  const int w = Width();
  const int h = Height();
  if (ImageCountLabel) {
    // Centred in real numbers with the fraction dropped at the end: a label 61 wide in a view 1000
    // wide gives 500 - 30.5 = 469.5, so 469. Its middle, 25 above the bottom, is also the middle
    // of the white box.
    ImageCountLabel->SetLeft(static_cast<int>(w / 2.0 - ImageCountLabel->Width() / 2.0));
    ImageCountLabel->SetTop(static_cast<int>((h - kLabelMiddle) - ImageCountLabel->Height() / 2.0));
  }
  if (LeftButton)
    LeftButton->Reposition(Half(w) - kPreviousLeft, h - kStepTop, kStepSide, kStepSide);
  if (RightButton) RightButton->Reposition(Half(w) + kNextLeft, h - kStepTop, kStepSide, kStepSide);
  // Reads the next button's new left edge, so it has to follow the line that moves the button. In
  // a view 1000 wide the button starts at 560 and the popup at 600.
  if (FilterDropDown && RightButton) {
    FilterDropDown->Reposition(RightButton->Left() + kFilterGap, h - kFilterTop, kFilterWidth,
                               kFilterHeight);
  }
  Invalidate();
}

void ImageStampraView::CloseMenus() {
  if (DropZoneControls) DropZoneControls->SetDropDown(nullptr);
  // Dropping the pointer after closing means a second call finds nothing left to close.
  if (ApplyMenu) {
    ApplyMenu->Close();
    ApplyMenu.reset();
  }
}

// ---- filter

void ImageStampraView::SetPageFilter(PageFilterType value) {
  // The enum's number doubles as the popup's row, so values and rows must keep the same order. A
  // value outside 0..3 is stored but leaves the popup as it is. The count is not refreshed here;
  // FilterChanged does that itself.
  mPageFilter = value;
  const auto row = static_cast<std::int32_t>(value);
  if (FilterDropDown && row >= 0 && row <= 3) FilterDropDown->SetListIndex(row);
}

bool ImageStampraView::PageInFilter(const CanvasContentPtr& page, PageFilterType filter) const {
  if (!page) return false;
  switch (filter) {
    case PageFilterType::ShowAll: return true;
    case PageFilterType::ShowHorizontals: return page->GetHeight() < page->GetWidth();
    // A square page counts as vertical: 2000 x 2000 fails the test for horizontals and passes this
    // one. The two filters therefore split the pages without overlap or gap.
    case PageFilterType::ShowVerticals: return page->GetWidth() <= page->GetHeight();
    case PageFilterType::ShowSelected:
      // Selection belongs to the planner's tile, not to the page, so the tile showing this very
      // page object has to be looked up. Without a planner nothing counts as selected.
      if (!Planner) return false;
      for (const auto& tile : Planner->Pages)
        if (tile && tile->Selected && tile->Content == page) return true;
      return false;
  }
  return false;
}

void ImageStampraView::FilterChanged(const std::string& text) {
  // Comes before the filter changes, so that the undo point is recorded ahead of the change. The
  // texts compared below are the constants the popup's rows were made from; any other text leaves
  // the filter alone.
  History::Instance().TakeSnapshot("");
  if (text == kShowAllImages) {
    SetPageFilter(PageFilterType::ShowAll);
  } else if (text == kShowHorizontals) {
    SetPageFilter(PageFilterType::ShowHorizontals);
  } else if (text == kShowVerticals) {
    SetPageFilter(PageFilterType::ShowVerticals);
  } else if (text == kShowSelected) {
    SetPageFilter(PageFilterType::ShowSelected);
  }
  UpdateImageCountLabel();
}

// ---- stepping

void ImageStampraView::NextImage() {
  Log("Next Image");
  const auto shown = DesignCanvas()->Page();
  CanvasContentPtr first;
  CanvasContentPtr target;
  bool passed = false;
  // Takes the first page in the filter after the shown one, or the first of all when none follows.
  // With pages A B C D and A and C in the filter, B leads to C, and C or D wraps round to A. The
  // shown page itself need not be in the filter.
  for (const auto& tile : Planner->Pages) {
    const CanvasContentPtr& page = tile->Content;
    if (PageInFilter(page, mPageFilter)) {
      if (!first) first = page;
      if (passed) {
        target = page;
        break;
      }
    }
    // Tested after the target check, so the shown page is not picked as its own successor.
    if (page && page == shown) passed = true;
  }
  if (!target) target = first;
  if (target) SwitchCanvasToPage(target);
}

void ImageStampraView::PreviousImage() {
  Log("Previous Image");
  const auto shown = DesignCanvas()->Page();
  CanvasContentPtr candidate;
  // Remembers the latest page in the filter and stops at the shown one. With A and C in the filter
  // out of A B C D, C leads to A. From A nothing has been found yet, so the loop runs on to the
  // end and wraps round to C.
  for (const auto& tile : Planner->Pages) {
    const CanvasContentPtr& page = tile->Content;
    if (page && page == shown) {
      if (candidate) break;
      // The shown page never becomes the candidate, so when it is the only one in the filter no
      // switch takes place.
      continue;
    }
    if (PageInFilter(page, mPageFilter)) candidate = page;
  }
  if (candidate) SwitchCanvasToPage(candidate);
}

void ImageStampraView::SwitchCanvasToPage(const CanvasContentPtr& page) {
  ProjectManager::Instance()->FlushProxies();
  auto canvas = DesignCanvas();
  canvas->SetPage(page);
  // Only the page's first child is looked at. A null or empty page gives null, and a first child
  // that is no drop zone gives null in the cast below, so the controls are then handed no zone.
  auto zone = page && !page->Children.empty() ? page->Children.front() : nullptr;
  if (zone) zone->SetParentCanvas(canvas->PageLink());
  if (DropZoneControls) {
    DropZoneControls->SetHandledDZ(std::dynamic_pointer_cast<DropZone>(zone));
    DropZoneControls->SetDropDown(nullptr);
    DropZoneControls->ResyncPosition();
  }
  // The new page can have other proportions, so the layout is done again after SetPage.
  CenterCanvas();
  Invalidate();
  UpdateImageCountLabel();
}

void ImageStampraView::UpdateImageCountLabel() {
  const auto shown = DesignCanvas()->Page();
  int count = 0;
  int place = 0;
  for (const auto& tile : Planner->Pages) {
    if (!PageInFilter(tile->Content, mPageFilter)) continue;
    ++count;
    if (tile->Content == shown) place = count;
  }
  const std::string before = place > 0 ? std::to_string(place) : std::string("*");
  ImageCountLabel->SetText(before + "/" + std::to_string(count));
  // The label is centred again because its width is read after the new text has been set; the
  // formula must match the one in CenterCanvas.
  ImageCountLabel->SetLeft(static_cast<int>(Width() / 2.0 - ImageCountLabel->Width() / 2.0));
  ImageCountLabel->SetTop(
      static_cast<int>((Height() - kLabelMiddle) - ImageCountLabel->Height() / 2.0));
  ImageCountLabel->SetVisible(true);
  Invalidate();
}

void ImageStampraView::Log(const std::string& message) const {
  Debug::Info("ImageStampraView", message);
}
