// The canvas's view scale and its pictures: the work area and the canvas size for a page
// at a scale, the units of relative sizes, the frame zoom, and rendering to pictures.

#include <cmath>

#include "canvas/CanvasPageHooks.h"
#include "canvas/CanvasPageLink.h"
#include "canvas/ExportModeScope.h"
#include "canvas/FullResolutionScope.h"
#include "canvas/KorvoCanvas.h"
#include "foundation/FException.h"
#include "images/OriginalsPrefetch.h"
#include "pages/StampraLook.h"

namespace {

// Halves away from zero, as every uniformly scaled size of the view is rounded.
int RoundHalfAway(double v) { return static_cast<int>(std::round(v)); }

// Puts back what a rendering changed of the canvas once the picture is drawn, however the
// drawing ends, so an on-screen canvas never paints at the picture's scale.
class RenderScope {
 public:
  explicit RenderScope(KorvoCanvas& canvas)
      : mCanvas(canvas),
        mWidth(canvas.Width()),
        mHeight(canvas.Height()),
        mWorkArea(canvas.WorkArea) {}
  ~RenderScope() {
    mCanvas.SetWidth(mWidth);
    mCanvas.SetHeight(mHeight);
    mCanvas.WorkArea = mWorkArea;
  }
  RenderScope(const RenderScope&) = delete;
  RenderScope& operator=(const RenderScope&) = delete;

 private:
  KorvoCanvas& mCanvas;
  int mWidth;
  int mHeight;
  plat::Rect mWorkArea;
};

}  // namespace

std::int32_t KorvoCanvas::MaxWH() const { return std::max(WorkArea.Width, WorkArea.Height); }

std::int32_t KorvoCanvas::MinWH() const { return std::min(WorkArea.Width, WorkArea.Height); }

void KorvoCanvas::ScaleToOriginal() {
  auto page = Page();
  if (!page) {
    WorkArea = plat::Rect{0, 0, Width(), Height()};
    return;
  }
  WorkArea = plat::Rect{0, 0, page->GetWidth(), page->GetHeight()};
  if (DynamicHeightMode) FitHeightToContent(*page);
  SetCanvasSize(WorkArea.Width, WorkArea.Height);
  ExtendForLook();
}

void KorvoCanvas::FitHeightToContent(CanvasContent& page) {
  // The page's zone sets the height; a page with texts only keeps its own.
  DropZonePtr zone;
  for (const auto& child : page.Children)
    if ((zone = std::dynamic_pointer_cast<DropZone>(child))) break;
  if (!zone) return;
  auto& hooks = CanvasPageHooks::Instance();
  if (auto look = Look(); look && hooks.mLookPreProcess) hooks.mLookPreProcess(*this, *look);
  zone->HeightPercent = 1;
  zone->WidthPercent = 1;
  zone->Fill = true;
  zone->DynamicHeightMode = true;
  zone->SetWidth(WorkArea.Width);
  if (zone->ParentCanvas() != PageLink()) zone->SetParentCanvas(PageLink());
  zone->GenerateLayout();
  zone->LayoutInvalid = true;
  zone->DynamicHeightMode = false;
  WorkArea.Height = static_cast<int>(zone->Height());
}

void KorvoCanvas::ExtendForLook() {
  auto look = Look();
  if (!look) return;
  const int e = static_cast<int>(look->ExtensionAmount * MinWH());
  if (e <= 0) return;
  switch (look->ExtensionSide) {
    case StampraLook::Extension::Top:
      WorkArea.Top = e;
      SetHeight(e + WorkArea.Height);
      break;
    case StampraLook::Extension::Bottom: SetHeight(e + WorkArea.Height); break;
    case StampraLook::Extension::Left:
      WorkArea.Left = e;
      SetWidth(e + WorkArea.Width);
      break;
    case StampraLook::Extension::Right: SetWidth(e + WorkArea.Width); break;
  }
}

void KorvoCanvas::SetCanvasSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void KorvoCanvas::ScaleUniformly(double factor) {
  WorkArea.Left = RoundHalfAway(factor * WorkArea.Left);
  WorkArea.Top = RoundHalfAway(factor * WorkArea.Top);
  WorkArea.Width = RoundHalfAway(factor * WorkArea.Width);
  WorkArea.Height = RoundHalfAway(factor * WorkArea.Height);
}

void KorvoCanvas::ScaleToWidth(std::int32_t width) {
  ScaleToOriginal();
  // Nothing to scale from: a canvas without page or size, or a collage without content.
  if (Width() < 1) return;
  const double s = static_cast<double>(width) / Width();
  SetWidth(width);
  SetHeight(RoundHalfAway(s * Height()));
  ScaleUniformly(s);
}

void KorvoCanvas::ScaleToHeight(std::int32_t height) {
  ScaleToOriginal();
  if (Height() < 1) return;
  const double s = static_cast<double>(height) / Height();
  SetHeight(height);
  SetWidth(RoundHalfAway(s * Width()));
  ScaleUniformly(s);
}

void KorvoCanvas::ScaleToFit(std::int32_t width, std::int32_t height) {
  ScaleToOriginal();
  if (static_cast<double>(height) / Height() < static_cast<double>(width) / Width())
    ScaleToHeight(height);
  else
    ScaleToWidth(width);
}

void KorvoCanvas::ScaleToExact(std::int32_t width, std::int32_t height) {
  ScaleToOriginal();
  // Set without the widget's setters: an exact stretch is for pictures, not the screen.
  // A side of no extent has nothing to stretch; such a canvas renders no picture.
  const double sy = static_cast<double>(height) / Height();
  if (Height() >= 1 && sy != 1) {
    mHeight = height;
    WorkArea.Height = static_cast<int>(sy * WorkArea.Height);
  }
  const double sx = static_cast<double>(width) / Width();
  if (Width() >= 1 && sx != 1) {
    mWidth = width;
    WorkArea.Width = static_cast<int>(sx * WorkArea.Width);
  }
}

void KorvoCanvas::ZoomChanged(double value) {
  // The canvas's own selected frame: the one its frame control edits.
  auto frame = SelectedImage();
  if (!frame) throw FException("KorvoCanvas::ZoomChanged: no selected frame");
  frame->Scale = value;
  frame->Invalidate();
  Invalidate();
}

plat::PicturePtr KorvoCanvas::RenderToImage(std::int32_t width, std::int32_t height) {
  RenderScope restore(*this);
  if (width >= 1 && height >= 1) {
    if (width != Width() || height != Height()) ScaleToExact(width, height);
  } else if (height >= 1) {
    if (height != Height()) ScaleToHeight(height);
  } else if (width >= 1) {
    if (width != Width()) ScaleToWidth(width);
  } else {
    ScaleToOriginal();
  }
  if (Width() < 1 || Height() < 1) return nullptr;
  // Learning which originals the page needs costs no page-sized picture where the frames
  // tell it.
  if (OriginalsPrefetch::IsListening() && LearnOriginals()) return nullptr;
  auto picture = plat::Picture::Create(Width(), Height());
  auto g = plat::Graphics::ForPicture(picture);
  Draw(g);
  return picture;
}

plat::PicturePtr KorvoCanvas::GetFullResolutionExport() {
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::GetFullResolutionExport: no page");
  plat::PicturePtr picture;
  {
    // Both flags are put back as they were, so the screen never gets export-only drawing
    // nor export drawing-only state.
    ExportModeScope exporting(*this);
    FullResolutionScope fullResolution;
    picture = RenderToImage(-1, -1);
  }
  // The zones' pictures were built at export size; the screen builds its own again.
  for (const auto& child : page->Children)
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) zone->Invalidate();
  return picture;
}
