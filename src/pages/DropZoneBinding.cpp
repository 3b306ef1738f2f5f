// A drop zone on the canvas that shows it: its pixel rectangle from its page fractions and
// back, the values it takes from the canvas and the page, and its redraw listener.

#include <algorithm>
#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/PageItemControls.h"
#include "pages/PixelMath.h"
#include "pages/ZoneLimits.h"

namespace {

using pixel::Divide;
using pixel::Whole;

// The values a zone falls back to when no page of its own can be reached.
const CanvasContent& BasePage() {
  static const CanvasContent page;
  return page;
}

std::optional<ImagePixelSize> FrameImageSize(ImageFrame& frame) {
  auto image = std::dynamic_pointer_cast<Image>(frame.Image());
  if (!image) return std::nullopt;
  return ImagePixelSize{image->OriginalWidth(), image->OriginalHeight()};
}

// A zone side held to the canvas's side and the most a shrink to the frames pads past it;
// a canvas that tells no size holds nothing. While the canvas is rescaled its work area takes
// the new scale before the widget does, so the larger of the two bounds the zone: a fraction
// within the page is never cut.
double HeldToCanvas(double side, std::int32_t canvasSide, std::int32_t areaSide,
                    double canvasLonger) {
  if (canvasSide <= 0) return side;
  const double bound = std::max(canvasSide, areaSide);
  return std::min(side, bound + std::round(ZoneLimits::kMaxZoneSpacing * canvasLonger));
}

}  // namespace

DropZonePtr DropZone::Create(double left, double top, double width, double height, GuidPtr pageId) {
  auto zone = PersistentObject::New<DropZone>();
  zone->SetLeft(left);
  zone->SetTop(top);
  zone->SetWidth(std::max(width, 0.01));
  zone->SetHeight(std::max(height, 0.01));
  zone->PageId = std::move(pageId);
  zone->Resize(zone->Left(), zone->Top(), zone->Width(), zone->Height());
  return zone;
}

void DropZone::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  std::weak_ptr<DropZone> self = Self();
  if (self.expired()) return;
  AppServices::GetEventManager()->AddEventListener(
      EventListener::Create(EventCode::FileNamesToggled,
                            EventDelegate::Of<&DropZone::OnRedrawNeeded>(self), self),
      false);
}

DropZonePtr DropZone::Self() {
  auto owner = weak_from_this().lock();
  return owner ? std::static_pointer_cast<DropZone>(owner) : nullptr;
}

void DropZone::OnRedrawNeeded(const EventObjectPtr&) {
  Invalidate();
  for (const auto& frame : ImageFrames) InvalidateFrame(*frame);
}

void DropZone::SetParentCanvasLink(const IPageCanvasPtr& canvas) {
  mParentCanvas = canvas;
  Resize();
}

void DropZone::SetParentCanvas(const IPageCanvasPtr& canvas) {
  SetParentCanvasLink(canvas);
  Resize();
}

void DropZone::Resize() {
  const double oldWidth = Width();
  const double oldHeight = Height();
  if (auto canvas = ParentCanvas()) {
    const plat::Rect area = canvas->WorkArea();
    SetLeft(std::round(LeftPercent * area.Width) + area.Left);
    SetTop(std::round(TopPercent * area.Height) + area.Top);
    // No larger than the canvas, the page as shown, and the padding a shrink to the frames
    // adds: the editors keep a zone there, and a stored fraction past that (a damaged or
    // foreign file) must not make the zone's composed picture, its frames' pictures or its
    // shadow larger than the page.
    const double longer = canvas->MaxWH();
    SetWidth(HeldToCanvas(std::round(WidthPercent * area.Width), canvas->CanvasWidth(),
                          area.Width, longer));
    SetHeight(HeldToCanvas(std::round(HeightPercent * area.Height), canvas->CanvasHeight(),
                           area.Height, longer));
  } else {
    SetLeft(0);
    SetTop(0);
    SetWidth(100);
    SetHeight(100);
  }
  if (Width() != oldWidth || Height() != oldHeight) LayoutInvalid = true;
}

void DropZone::Resize(double left, double top, double width, double height) {
  LeftPercent = left;
  TopPercent = top;
  WidthPercent = width;
  HeightPercent = DynamicHeightMode ? 1.0 : height;
  Resize();
}

plat::Point DropZone::GetPosition() const { return {Whole(Left()), Whole(Top())}; }

plat::Point DropZone::GetSize() const { return {Whole(Width()), Whole(Height())}; }

namespace {

// The far-edge clamp comes last, so a zone larger than the work area sticks out on the left
// (top) rather than on the right (bottom).
double InsideArea(double at, int areaStart, int areaLength, double length) {
  return std::min(std::max<double>(areaStart, at), areaStart + areaLength - length);
}

}  // namespace

void DropZone::SetPosition(std::int32_t x, std::int32_t y) {
  auto canvas = ParentCanvas();
  if (!canvas) return;
  const plat::Rect r = canvas->WorkArea();
  SetLeft(InsideArea(x, r.Left, r.Width, Width()));
  SetTop(InsideArea(y, r.Top, r.Height, Height()));
  LeftPercent = Divide(Left() - r.Left, r.Width);
  TopPercent = Divide(Top() - r.Top, r.Height);
}

plat::Point DropZone::PositionFor(std::int32_t x, std::int32_t y) const {
  auto canvas = ParentCanvas();
  if (!canvas) return GetPosition();
  const plat::Rect r = canvas->WorkArea();
  return {Whole(InsideArea(x, r.Left, r.Width, Width())),
          Whole(InsideArea(y, r.Top, r.Height, Height()))};
}

void DropZone::SetSize(std::int32_t w, std::int32_t h) {
  auto canvas = ParentCanvas();
  if (!canvas) return;
  const plat::Rect r = canvas->WorkArea();
  SetWidth(std::max(std::min<double>(r.Left + r.Width - Left(), w), 1.0));
  SetHeight(std::max(std::min<double>(r.Top + r.Height - Top(), h), 1.0));
  WidthPercent = Divide(Width(), r.Width);
  HeightPercent = Divide(Height(), r.Height);
}

void DropZone::SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (!ParentCanvas()) return;
  SetLeft(x);
  SetTop(y);
  SetWidth(w);
  SetHeight(h);
  SetPosition(x, y);
  SetSize(w, h);
}

void DropZone::SetBoundingBox(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom) {
  auto canvas = ParentCanvas();
  if (!canvas) return;
  const double canvasW = canvas->CanvasWidth();
  const double canvasH = canvas->CanvasHeight();
  const double newLeft = std::min<double>(std::max(left, 0), Right() - 1);
  const double newTop = std::min<double>(std::max(top, 0), Bottom() - 1);
  SetLeft(newLeft);
  SetTop(newTop);
  SetWidth(std::min(std::max(right - newLeft, 1.0), canvasW - newLeft));
  SetHeight(std::min(std::max(bottom - newTop, 1.0), canvasH - newTop));
  LeftPercent = Divide(Left(), canvasW);
  TopPercent = Divide(Top(), canvasH);
  WidthPercent = Divide(Width(), canvasW);
  HeightPercent = Divide(Height(), canvasH);
  Resize();
}

void DropZone::Invalidate() {
  LayoutInvalid = true;
  DropPictureCaches();
  if (auto canvas = ParentCanvas()) canvas->InvalidatePage();
}

void DropZone::RepaintZone() {
  if (mRepaintBatch > 0) {
    mRepaintPending = true;
    return;
  }
  if (auto canvas = ParentCanvas()) canvas->InvalidatePageArea(RepaintArea());
}

plat::Rect DropZone::RepaintArea() const {
  auto canvas = ParentCanvas();
  // Both: a zone that moved or shrank since its last paint leaves its old pixels to clear.
  return mPaintedArea.United(DrawnArea(canvas ? canvas->MinWH() : 0));
}

CanvasSelectionControlPtr DropZone::GetUiControls() {
  const auto& make = PageItemControls::Instance().mForZone;
  DropZonePtr self = Self();
  return make && self ? make(self) : nullptr;
}

ZoneCanvas DropZone::LayoutCanvas() const {
  ZoneCanvas values;
  auto canvas = ParentCanvas();
  if (canvas) {
    values.MaxWH = canvas->MaxWH();
    values.MinWH = canvas->MinWH();
    values.WidgetWidth = canvas->CanvasWidth();
    values.DynamicHeightMode = canvas->DynamicHeightMode();
  }
  auto page = canvas ? canvas->ShownPage() : nullptr;
  values.PageImageSpacing = (page ? *page : BasePage()).GetImageSpacing();
  values.ImageSize = FrameImageSize;
  return values;
}

void DropZone::GenerateLayout() { GenerateLayout(LayoutCanvas()); }

double DropZone::ImageBuffer() const { return ImageBuffer(LayoutCanvas()); }

plat::Color DropZone::EffectiveKeylineColor() const {
  if (!UsesPageKeylineColor()) return KeylineColor;
  auto canvas = ParentCanvas();
  auto page = canvas ? canvas->ShownPage() : nullptr;
  return (page ? *page : BasePage()).GetKeyLineColor();
}

double DropZone::EffectiveKeylineThickness() const {
  if (KeylineThickness >= 0) return KeylineThickness;
  auto canvas = ParentCanvas();
  auto page = canvas ? canvas->ShownPage() : nullptr;
  return (page ? *page : BasePage()).GetKeyLineWidth();
}

void DropZone::CommitImageBufferChanges() {
  if (TempImageBuffer < 0) return;
  SetImageBuffer(TempImageBuffer);
  SetTempImageBuffer(-1);
}

void DropZone::CollapseToImages() {
  auto canvas = ParentCanvas();
  if (ImageFrames.empty() || !canvas) return;
  std::int32_t loX = Whole(Width());
  std::int32_t loY = Whole(Height());
  std::int32_t hiX = 0;
  std::int32_t hiY = 0;
  for (const auto& f : ImageFrames) {
    if (f->Top() < loY) loY = Whole(f->Top());
    if (hiY < f->Bottom()) hiY = Whole(f->Bottom());
    if (f->Left() < loX) loX = Whole(f->Left());
    if (hiX < f->Right()) hiX = Whole(f->Right());
  }
  // The same sides as the layouts pad: the horizontal buffer above and below, the vertical
  // one left and right, so that the layout that follows fits the frames it was shrunk to.
  const double bH = OuterBufferHorizontal * canvas->MaxWH() / 2;
  const double bV = OuterBufferVertical * canvas->MaxWH() / 2;
  const std::int32_t newLeft = Whole(loX - bV);
  const std::int32_t newRight = Whole(hiX + bV);
  const std::int32_t newTop = Whole(loY - bH);
  const std::int32_t newBottom = Whole(hiY + bH);
  SetLeft(Left() + newLeft);
  SetTop(Top() + newTop);
  SetWidth(static_cast<double>(newRight) - newLeft);
  SetHeight(static_cast<double>(newBottom) - newTop);
  // Fractions of the work area, which Resize applies them to; it need not start at the
  // canvas's corner nor fill the canvas (a look's extension band).
  const plat::Rect area = canvas->WorkArea();
  Resize(Divide(Left() - area.Left, area.Width), Divide(Top() - area.Top, area.Height),
         Divide(Width(), area.Width), Divide(Height(), area.Height));
  Fill = true;
  GenerateLayout();
}
