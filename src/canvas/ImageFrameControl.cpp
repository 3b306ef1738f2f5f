/*
 * Builds and runs the on-canvas editor of one image frame: an outline over the frame, a bar of
 * buttons and a column of sliders, both bars hanging from the root widget. BoxOpened makes the
 * bars; until then the slider pointers are null, so UpdateSliders and HideSliders test them. An
 * edit goes from a button or slider through an undo snapshot to a property of the frame, then to
 * FrameChanged, which drops stale pictures. In the other direction ResyncPosition reads the
 * frame's box and properties back into the control. Frame and zone are held weakly, so handlers
 * lock the frame before changing it.
 */
#include "canvas/ImageFrameControl.h"

#include "canvas/ColorFilterList.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"
#include "foundation/Theme.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/Picture.h"
#include "projects/History.h"
#include "shell/AppTexts.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/WidgetEventBus.h"

namespace {

std::string caption(const char* name, const char* english) {
  return AppTexts::Localized(std::string("ImageFrameControl.") + name, english, {});
}

// How a slider's whole-number range maps onto the frame property it sets.
struct SliderMapping {
  double low;   // the property at the slider's Minimum
  double high;  // the property at its Maximum
};
constexpr SliderMapping kOpacityMapping{0, 1};
constexpr SliderMapping kZoomMapping{1, 2};
constexpr SliderMapping kTiltMapping{-20, 20};  // degrees
// The opacity and zoom sliders keep a slider's own range; the tilt one is centred on 0.
constexpr int kSliderMinimum = 0;
constexpr int kSliderMaximum = 100;
// A hundred steps cover the 40 degrees of kTiltMapping, so one step of the ball is 0.4 degree and
// slider value 0 is exactly no tilt.
constexpr int kTiltMinimum = -50;
constexpr int kTiltMaximum = 50;

// Uses the slider's own limits as the source range, so the mapping holds for the 0 to 100 sliders
// and for the tilt slider alike: 25 gives opacity 0.25 on the first kind and 10 degrees on the
// second.
double ToProperty(const FlatUISlider& slider, const SliderMapping& mapping, int value) {
  return Math::MapRange(value, slider.Minimum, slider.Maximum, mapping.low, mapping.high);
}

// The inverse of ToProperty, for display only: the frame's property is not written back, so a
// value the slider cannot show survives until the user moves the ball. A scale of 3 maps to 200
// and is shown as 100.
void ShowProperty(FlatUISlider& slider, const SliderMapping& mapping, double property) {
  const double value =
      Math::MapRange(property, mapping.low, mapping.high, slider.Minimum, slider.Maximum);
  // Bounded before the conversion, so a far value cannot overflow it; SetValue bounds again.
  const double bounded = Math::BoundValue(value, slider.Minimum, slider.Maximum);
  // The cast drops the fraction: a tilt of 7 degrees maps to 17.5 and the ball stands at 17.
  slider.SetValue(static_cast<int>(bounded));
}

// The grey of the faint copy's mask: about a quarter of the picture shows through.
constexpr plat::Color kFaintMask{0x00C0C0C0u};
constexpr plat::Color kOpacityIconColor{0x00808080u};

}  // namespace

std::string ImageFrameControl::kBWToolTip() {
  return caption("kBWToolTip", "Apply BW or Sepia Filter");
}
std::string ImageFrameControl::kEditToolTip() {
  return caption("kEditToolTip", "Edit image in external editor.");
}
std::string ImageFrameControl::kFlipToolTip() {
  return caption("kFlipToolTip", "Flip image horizontally.");
}
std::string ImageFrameControl::kOpacityToolTip() {
  return caption("kOpacityToolTip", "Set image opacity.");
}
std::string ImageFrameControl::kSlidersToolTip() {
  return caption("kSlidersToolTip", "Open additional image adjustments.");
}
std::string ImageFrameControl::kTiltToolTip() {
  return caption("kTiltToolTip", "Adjust image rotation.");
}
std::string ImageFrameControl::kZoomToolTip() {
  return caption("kZoomToolTip", "Set image magnification.");
}

// ---- construction

std::shared_ptr<ImageFrameControl> ImageFrameControl::Create(
    const std::shared_ptr<ImageFrame>& frame) {
  auto control = std::make_shared<ImageFrameControl>(frame);
  control->ShowResizeHandles = false;
  control->BorderColor = GlobalDefs::Theme::SelectionHighlight;
  control->BorderThickness = kBorderThickness;
  if (frame) frame->AttachedOverlayControls = control;
  return control;
}

ImageFrameControl::ImageFrameControl(const std::shared_ptr<ImageFrame>& frame)
    : mHandledIFrame(frame) {
  // The canvas selects a frame only with its zone, so the zone is known from the start.
  if (frame) DZ = frame->ParentDZ();
}

void ImageFrameControl::SetHandledIFrame(const std::shared_ptr<ImageFrame>& frame) {
  // The old frame must be released before the weak pointer is overwritten, since that pointer is
  // the way to reach it from here.
  if (auto held = HandledIFrame()) held->AttachedOverlayControls.reset();
  mHandledIFrame = frame;
}

// The id keeps edits of two frames apart in the history, and the action keeps the three sliders of
// one frame apart. Without a frame or an id the key is the action alone.
std::string ImageFrameControl::UndoKey(const char* action) const {
  auto frame = HandledIFrame();
  return (frame && frame->Id ? frame->Id->GuidString() : std::string()) + action;
}

// ---- placement

void ImageFrameControl::ResyncPosition() {
  auto zone = DZ.lock();
  auto frame = HandledIFrame();
  if (!zone || !frame) return;
  // Frame and zone offsets are added before the cast, so their fractions count together: 10.6 in a
  // zone at 20.7 gives 31, where casting each one first would give 30.
  ResetPosition(static_cast<int>(frame->Left() + zone->Left()),
                static_cast<int>(frame->Top() + zone->Top()), static_cast<int>(frame->Width()),
                static_cast<int>(frame->Height()));
  UpdateSliders();
}

void ImageFrameControl::SyncMenu() {
  if (!Menu) return;
  // OriginalLeft takes the centre of the control, not a left edge, because MakeButtonBar marks
  // this bar as Centered.
  Menu->OriginalLeft = AbsoluteLeft() + static_cast<int>(Width() / 2.0);
  Menu->SetTop(AbsoluteTop() + Height() + kBarGap);
  // The buttons are arranged before the sliders are placed, because the sliders take their
  // position from the bar's Left, Top and Height.
  Menu->ArrangeChildren();
  if (!mSlidersMenu) return;
  mSlidersMenu->SetTop(Menu->Top() + Menu->Height() + kBarGap);
  mSlidersMenu->SetLeft(Menu->Left());
  // Near the bottom of the window the sliders open above the buttons; the buttons always
  // stay below the frame.
  const auto host = ParentHostCanvas();
  // Example: a control at 100 and 200 high puts the buttons at 303; with 28-pixel buttons and an
  // 88-pixel slider column the sliders would span 334 to 422. A host 400 high is too short, so
  // they move to 303 - 3 - 88 = 212, while a host of exactly 422 leaves them below.
  if (host && host->Height() < mSlidersMenu->Top() + mSlidersMenu->Height())
    mSlidersMenu->SetTop(Menu->Top() - kBarGap - mSlidersMenu->Height());
}

void ImageFrameControl::UpdateSliders() {
  auto frame = HandledIFrame();
  // ResyncPosition may come here before the control has opened. Testing one slider is enough, as
  // MakeSlidersBar creates all three together.
  if (!frame || !mZoomSlider) return;
  ShowProperty(*mZoomSlider->Slider, kZoomMapping, frame->Scale);
  ShowProperty(*mOpacitySlider->Slider, kOpacityMapping, frame->Opacity);
  ShowProperty(*mTiltSlider->Slider, kTiltMapping, frame->Tilt);
}

// ---- opening and closing

void ImageFrameControl::BoxOpened() {
  // The listeners are registered with the same object and method pairs that ControlClosing
  // removes; a change to one list needs the same change in the other.
  auto self = std::static_pointer_cast<ImageFrameControl>(shared_from_this());
  AddEventListener(*this, MenuCommands::kDeleteImageEvent,
                   EventDelegate::Of<&ImageFrameControl::EditDeleteImage>(self), true);
  AddEventListener(*this, MenuCommands::kEditImageExternallyEvent,
                   EventDelegate::Of<&ImageFrameControl::EditImageExternally>(self), true);
  // The box control's own bar has no buttons here; it goes rather than lingering on the
  // root widget under the frame's bar.
  if (Menu) Menu->Close();
  MakeButtonBar();
  MakeSlidersBar();
  mSlidersMenu->ArrangeChildren();
  Menu->ArrangeChildren();
  auto root = RecursiveParent();
  // The bars are children of the root rather than of this control, so hiding, moving and closing
  // the control does not by itself carry the sliders along: SyncMenu, ControlHidden and
  // ControlClosing do that.
  root->AddChild(Menu);
  root->AddChild(mSlidersMenu);
  SyncMenu();
  // A ResyncPosition made before this point could not set the sliders, so they are filled from the
  // frame now that they exist.
  UpdateSliders();
}

void ImageFrameControl::MakeButtonBar() {
  const int centre = AbsoluteLeft() + static_cast<int>(Width() / 2.0);
  // This position is a first value only; SyncMenu works it out again once the bar is on the root.
  Menu = std::make_shared<MiniMenu>(centre, AbsoluteTop() + Height() + kBarGap);
  Menu->SetHeight(kBarHeight);
  Menu->Spacing = kBarSpacing;
  Menu->Centered = true;
  const auto add = [this](const plat::PicturePtr& picture, MiniMenu::ActionDelegate action,
                          const std::string& toolTip) {
    Menu->AddImageButton(picture, std::move(action), toolTip);
    // Relies on AddImageButton having appended a MiniMenuButton as the last child; the cast is
    // unchecked, so another kind of child there would be undefined behaviour.
    std::static_pointer_cast<MiniMenuButton>(Menu->Children.back())->StrokeWeight = 1;
  };
  add(Pictures::editimageicon(), WeakHandler(this, &ImageFrameControl::OnEditClicked),
      kEditToolTip());
  add(Pictures::Imagezoneblackandwhite(),
      WeakHandler(this, &ImageFrameControl::OnBlackAndWhiteClicked), kBWToolTip());
  add(Pictures::SwitchIcon(), WeakHandler(this, &ImageFrameControl::OnFlipClicked), kFlipToolTip());
  add(Pictures::Sliders(), WeakHandler(this, &ImageFrameControl::OnSlidersClicked),
      kSlidersToolTip());
}

void ImageFrameControl::MakeSlidersBar() {
  const int centre = AbsoluteLeft() + static_cast<int>(Width() / 2.0);
  // Starts under the expected place of the button bar; SyncMenu sets the final position from the
  // bar as arranged.
  auto bar = std::make_shared<MiniMenu>(centre, AbsoluteTop() + Height() + kBarGap + kBarHeight);
  bar->SetWidth(kSlidersWidth);
  bar->Spacing = kBarSpacing;
  bar->Horizontal = false;
  bar->SetVisible(false);
  mSlidersMenu = bar;
  const auto add = [&bar](const plat::PicturePtr& picture, int minimum, int maximum,
                          MiniMenuSlider::ValueChangedDelegate changed,
                          MiniMenu::DoubleClickDelegate doubleClick, const std::string& toolTip) {
    bar->AddSlider(picture, minimum, maximum, std::move(changed), std::move(doubleClick), toolTip);
    // As with the buttons, the slider just added must be the last child and a MiniMenuSlider,
    // because the cast does not check it.
    auto slider = std::static_pointer_cast<MiniMenuSlider>(bar->Children.back());
    slider->StrokeWeight = 1;
    slider->SetHeight(kSliderHeight);
    // Releasing the ball ends the drag: the next drag of the same slider is an undo step
    // of its own.
    slider->Slider->OnMouseUp.Bind([](int, int) { History::Instance().EndChangeGroup(); });
    return slider;
  };
  mOpacitySlider =
      add(Pictures::Dropzonebring2front(), kSliderMinimum, kSliderMaximum,
          WeakHandler(this, &ImageFrameControl::OnOpacityChanged), {}, kOpacityToolTip());
  mOpacitySlider->OverlayColor = kOpacityIconColor;
  mZoomSlider = add(Pictures::Imagezonezoom(), kSliderMinimum, kSliderMaximum,
                    WeakHandler(this, &ImageFrameControl::OnZoomChanged), {}, kZoomToolTip());
  // The only slider with a double-click handler, which brings the tilt back to 0; the other two
  // pass an empty one.
  mTiltSlider = add(Pictures::ImageRotation(), kTiltMinimum, kTiltMaximum,
                    WeakHandler(this, &ImageFrameControl::OnTiltChanged),
                    WeakHandler(this, &ImageFrameControl::OnTiltReset), kTiltToolTip());
}

void ImageFrameControl::ControlClosing() {
  // shared_from_this needs a living shared owner, so closing has to happen while the canvas still
  // holds the control and cannot be left to a destructor.
  auto self = std::static_pointer_cast<ImageFrameControl>(shared_from_this());
  RemoveEventListener(*this, MenuCommands::kDeleteImageEvent,
                      EventDelegate::Of<&ImageFrameControl::EditDeleteImage>(self));
  RemoveEventListener(*this, MenuCommands::kEditImageExternallyEvent,
                      EventDelegate::Of<&ImageFrameControl::EditImageExternally>(self));
  if (auto frame = HandledIFrame()) frame->AttachedOverlayControls.reset();
  if (mSlidersMenu) mSlidersMenu->Close();
  CanvasBoxControl::ControlClosing();
}

void ImageFrameControl::ControlHidden() {
  // The sliders hang from the root widget like the buttons, so they hide with the control.
  if (mSlidersMenu) {
    // Visibility is noted before the bar is hidden, so that ControlRevealed reopens a bar that was
    // open and leaves a closed one closed.
    mSlidersShownBeforeHiding = mSlidersMenu->Visible();
    mSlidersMenu->SetVisible(false);
  }
  CanvasBoxControl::ControlHidden();
}

void ImageFrameControl::ControlRevealed() {
  if (mSlidersMenu && mSlidersShownBeforeHiding) mSlidersMenu->SetVisible(true);
  CanvasBoxControl::ControlRevealed();
}

// ---- painting

void ImageFrameControl::BoxPaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  auto frame = HandledIFrame();
  // A faded frame shows through the canvas as it is; the copy is for opaque ones only.
  if (!frame || !P1 || !(frame->Width() > 0 && frame->Height() > 0 && frame->Opacity == 1)) return;
  const int w = static_cast<int>(frame->Width());
  const int h = static_cast<int>(frame->Height());
  auto picture = plat::Picture::Create(w, h);
  if (picture->IsNull()) return;
  {
    auto pg = plat::Graphics::ForPicture(picture);
    // Drawing goes to a picture of the frame's size, not straight to the canvas, so that the mask
    // fades the copy without touching what is already painted. The inner block ends the picture's
    // Graphics before the mask is applied.
    frame->Draw(pg, false);
  }
  auto mask = plat::Picture::Create(w, h);
  mask->Fill(kFaintMask);
  picture->ApplyMask(*mask);
  const int r = CircleRadius;
  const int x = static_cast<int>(P1->X), y = static_cast<int>(P1->Y);
  // The radius is taken off at both ends, so a box 200 wide with radius 5 draws 190. Source and
  // target have equal sizes below, so the copy is never stretched.
  const int width = static_cast<int>(P3->X - P1->X) - 2 * r;
  const int height = static_cast<int>(P3->Y - P1->Y) - 2 * r;
  g.DrawPicture(picture, x + r, y + r, width, height, x, y, width, height);
}

// ---- the Edit menu's commands

void ImageFrameControl::EditDeleteImage(const EventObjectPtr&) {
  auto canvas = IFrameCanvas.lock();
  // With no canvas the command ends before the snapshot, so no undo step is left for a deletion
  // that did not happen.
  if (!canvas) return;
  History::Instance().TakeSnapshot("");
  // Deselects the image, which closes this control.
  canvas->DeleteSelectedImage();
}

void ImageFrameControl::EditImageExternally(const EventObjectPtr&) { EditExternally(); }

// ---- the buttons

void ImageFrameControl::OnEditClicked(MiniMenuButton&) { EditExternally(); }

void ImageFrameControl::EditExternally() {
  HideSliders();
  SetDropDown(nullptr);
  auto frame = HandledIFrame();
  // A missing file, no editor chosen or a failed launch is told to the user there.
  if (auto image = frame ? std::dynamic_pointer_cast<Image>(frame->Image()) : nullptr)
    image->OpenEdit();
  Invalidate();
}

void ImageFrameControl::OnBlackAndWhiteClicked(MiniMenuButton& button) {
  // The sliders are hidden first so that the filter list and the sliders bar are not open
  // together.
  HideSliders();
  auto choose = WeakHandler(this, &ImageFrameControl::ChangeColorFilter);
  ColorFilterList::Toggle(*this, button, choose, true);
}

void ImageFrameControl::ChangeColorFilter(Filter filter) {
  // The frame is looked up when a row is chosen, not when the list opens, because it may have gone
  // in between.
  if (auto frame = HandledIFrame()) ColorFilterList::ApplyToFrame(*this, *frame, filter);
}

void ImageFrameControl::OnFlipClicked(MiniMenuButton&) {
  auto frame = HandledIFrame();
  if (!frame) return;
  // The snapshot comes before the flag is turned, so that undo returns to the unflipped state; the
  // same order holds in each handler below that edits the frame.
  History::Instance().TakeSnapshot("");
  HideSliders();
  SetDropDown(nullptr);
  frame->FlipHorizontally = !frame->FlipHorizontally;
  FrameChanged(*frame);
}

void ImageFrameControl::OnSlidersClicked(MiniMenuButton&) {
  SetDropDown(nullptr);
  if (!mSlidersMenu) return;
  // The turn is taken only when the bar is about to open. Should taking it call CloseDropDowns
  // here, the bar is hidden already, so the toggle on the next line still shows it.
  if (!mSlidersMenu->Visible()) TakeDropDownTurn();
  mSlidersMenu->SetVisible(!mSlidersMenu->Visible());
}

void ImageFrameControl::CloseDropDowns() {
  CanvasSelectionControl::CloseDropDowns();
  HideSliders();
}

void ImageFrameControl::HideSliders() {
  if (mSlidersMenu) mSlidersMenu->SetVisible(false);
}

// ---- the sliders

void ImageFrameControl::FrameChanged(ImageFrame& frame) {
  // The zone's composed picture contains the frame as it was, so it has to go or the repaint would
  // show the old state. The zone's layout stays valid, since these edits do not move or resize the
  // frame's box.
  if (auto zone = DZ.lock()) zone->ImagesCache.reset();
  frame.Invalidate();
  Invalidate();
}

void ImageFrameControl::OnOpacityChanged(MiniMenuSlider& slider, int value) {
  auto frame = HandledIFrame();
  if (!frame) return;
  History::Instance().TakeSnapshot(UndoKey(" Opacity"));
  // Below slider value 100 the opacity is under 1 and BoxPaint stops drawing its faint copy; at
  // 100 the copy returns.
  frame->Opacity = ToProperty(*slider.Slider, kOpacityMapping, value);
  FrameChanged(*frame);
}

void ImageFrameControl::OnZoomChanged(MiniMenuSlider& slider, int value) {
  auto frame = HandledIFrame();
  if (!frame) return;
  History::Instance().TakeSnapshot(UndoKey(" Zoom"));
  // Slider 0 is scale 1 and 50 is 1.5, so the slider enlarges the picture but cannot take it below
  // scale 1.
  frame->Scale = ToProperty(*slider.Slider, kZoomMapping, value);
  FrameChanged(*frame);
}

void ImageFrameControl::OnTiltChanged(MiniMenuSlider& slider, int value) {
  auto frame = HandledIFrame();
  if (!frame) return;
  History::Instance().TakeSnapshot(UndoKey(" Tilt"));
  frame->Tilt = ToProperty(*slider.Slider, kTiltMapping, value);
  FrameChanged(*frame);
}

void ImageFrameControl::OnTiltReset(FlatUIObject&, int, int) {
  auto frame = HandledIFrame();
  // A double click on an untilted frame stops here and adds no undo step.
  if (!frame || frame->Tilt == 0) return;
  History::Instance().TakeSnapshot("");
  frame->Tilt = 0;
  // SetValue raises no change event, as UpdateSliders also relies on, so the frame's Tilt is set
  // by hand above and the ball is moved separately.
  mTiltSlider->Slider->SetValue(0);
  FrameChanged(*frame);
}
