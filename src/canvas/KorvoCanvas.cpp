// The canvas's class share: construction, paint handling, the page and the selection with
// their editing controls, drawing, guide lines, view scaling, rendering to pictures and
// hit testing. Pointer input, drags, drops, alignment and snapping live beside it.

#include "canvas/KorvoCanvas.h"

#include "canvas/CanvasPageHooks.h"
#include "canvas/CanvasPageLink.h"
#include "foundation/EventCode.h"
#include "foundation/FException.h"
#include "pages/CanvasText.h"
#include "pages/StampraLook.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr plat::Color kGuideColor = plat::Color::RGB(54, 171, 233);
// Grey of the mask that leaves the cover picture one-third opaque.
constexpr plat::Color kCoverTemplateMask{0xAAAAAAu};
}  // namespace

// The link gets a plain pointer to the canvas and is shared with page items through
// SetParentCanvas.
KorvoCanvas::KorvoCanvas() : mPageLink(std::make_shared<CanvasPageLink>(this)) {}

// Page items may hold the link longer than the canvas lives, so it is detached here; otherwise it
// would keep a dangling pointer.
KorvoCanvas::~KorvoCanvas() { mPageLink->Detach(); }

// Second step of construction: shared_from_this works only once a shared_ptr owns the canvas, so
// this cannot be done in the C++ constructor. The size should be set before the call, as WorkArea
// is taken from it.
void KorvoCanvas::Constructor() {
  std::weak_ptr<KorvoCanvas> self = std::static_pointer_cast<KorvoCanvas>(shared_from_this());
  // The canvas owns the assistant and the timer, so their callbacks capture it weakly; a strong
  // capture would form a cycle and the canvas would never be freed.
  mDragAssistant = std::make_unique<DragAssistant>(
      self,
      [self](int x, int y) {
        if (auto canvas = self.lock()) canvas->BeginDrag(x, y);
      },
      [self](int x, int y) {
        if (auto canvas = self.lock()) canvas->MidDrag(x, y);
      });
  DragHoverTimer = plat::TimerService::Instance().CreateTimer();
  DragHoverTimer->Action = [self] {
    if (auto canvas = self.lock()) canvas->ChangeDropMode();
  };
  AddEventListener(*this, EventCode::ImageEditedComplete,
                   EventDelegate::Of<&KorvoCanvas::OnImageEditedComplete>(self), false);
  WorkArea = plat::Rect{0, 0, Width(), Height()};
}

// ---- paint

void KorvoCanvas::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (IgnorePaint) return;
  // Between one page and the next (a switch of project or item) there is nothing to draw
  // over the background.
  if (!Page()) return;
  const plat::Rect box{Left(), Top(), Width(), Height()};
  // A canvas that was moved, resized or shown for the first time starts without a selection.
  if (!LastPaintedSize || *LastPaintedSize != box) DeselectAll();
  // Stored before drawing, so the repaint that DeselectAll asks for finds the same box and does
  // not deselect again. Going from 800 by 600 to 900 by 600 thus clears the selection once.
  LastPaintedSize = box;
  Draw(g);
  if (auto page = Page()) page->SetThumbnail(nullptr);
  // Reached only when a paint runs to its end: the early returns above leave frame input
  // suppressed.
  FrameInputSuppressed = false;
}

void KorvoCanvas::Invalidate() { FlatUIObject::Invalidate(); }

// Drops what was drawn or laid out for the page so that the next drawing rebuilds it. It asks for
// no repaint itself; a caller that wants one calls Invalidate.
void KorvoCanvas::ClearCaches() {
  auto page = Page();
  if (!page) return;
  page->SetThumbnail(nullptr);
  for (const auto& child : page->Children) {
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) {
      zone->DropPictureCaches();
      zone->LayoutInvalid = true;
      for (const auto& frame : zone->ImageFrames) frame->ImageCache.reset();
    } else if (auto text = std::dynamic_pointer_cast<CanvasText>(child)) {
      text->CachedCopy.reset();
    }
  }
}

void KorvoCanvas::DeselectAll() {
  SetSelectedImage(nullptr);
  SetSelectedChild(nullptr);
  // Clearing the clicked frame also stops a drag in progress, because MidDrag acts only while
  // there is one.
  ClickedDZ.reset();
  ClickedFrame.reset();
  SetHighlightedDZ(nullptr);
  SetHighlightedImage(nullptr);
  // The highlight setters return early when nothing changes, so the repaint is requested here in
  // every case.
  Invalidate();
}

// ---- drawing

void KorvoCanvas::Draw(plat::Graphics& g) {
  auto page = Page();
  // HandlePaint tests for a page first; a direct caller has to do the same or handle the
  // exception.
  if (!page) throw FException("KorvoCanvas::Draw: no page");
  mPageLink->BeginPaint();
  auto& hooks = CanvasPageHooks::Instance();
  if (auto look = Look(); look && hooks.mLookPreProcess) hooks.mLookPreProcess(*this, *look);
  g.SetForeColor(page->GetBackgroundColor());
  g.FillRect(0, 0, Width(), Height());
  for (const auto& child : page->Children) {
    // The link is set on each drawing, so an item added to the page since the last one has its
    // canvas before it draws. Later children paint over earlier ones, which is why the hit tests
    // search from the back.
    child->SetParentCanvas(mPageLink);
    child->Draw(g, ExportMode);
  }
  if (ShowGuides && !ExportMode) DrawGuides(g, *page);
  if (auto look = Look(); look && hooks.mLookPostProcess) hooks.mLookPostProcess(*this, *look, g);
}

bool KorvoCanvas::LearnOriginals() {
  auto page = Page();
  if (!page) return false;
  // This check is a pass of its own, ahead of the work: a result of false means that no item was
  // touched. A page with texts alone, or with no children, gives true.
  for (const auto& child : page->Children)
    if (!std::dynamic_pointer_cast<DropZone>(child) && !std::dynamic_pointer_cast<CanvasText>(child))
      return false;
  // The steps of Draw that decide where the frames lie and how large; texts need no
  // original, and the look's second phase only draws over the page.
  mPageLink->BeginPaint();
  auto& hooks = CanvasPageHooks::Instance();
  if (auto look = Look(); look && hooks.mLookPreProcess) hooks.mLookPreProcess(*this, *look);
  for (const auto& child : page->Children) {
    child->SetParentCanvas(mPageLink);
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) zone->LearnOriginals(ExportMode);
  }
  return true;
}

void KorvoCanvas::DrawGuides(plat::Graphics& g, const CanvasContent& page) {
  // A cover picture replaces the guide lines altogether; without the hook, or when it returns
  // null, the lines are drawn.
  const auto& coverPicture = CanvasPageHooks::Instance().mCoverPicture;
  if (auto cover = coverPicture ? coverPicture(page) : nullptr) {
    DrawCoverTemplate(g, cover);
    return;
  }
  g.SetForeColor(kGuideColor);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  const plat::Rect area = WorkArea;
  for (const auto& line : GetGuides()) {
    if (line.Horizontal())
      g.DrawLine(area.Left, line.PosPixels, area.Right(), line.PosPixels);
    else
      g.DrawLine(line.PosPixels, area.Top, line.PosPixels, area.Bottom());
  }
}

void KorvoCanvas::DrawCoverTemplate(plat::Graphics& g, const plat::PicturePtr& cover) {
  // The faded copy is made once and reused by later paints until SetPage drops it.
  if (!CoverTemplateCache) {
    auto faded = plat::Picture::Create(cover->Width(), cover->Height());
    // The cover is copied before masking so that the fading stays off the picture the hook handed
    // out.
    plat::Graphics::ForPicture(faded).DrawPicture(cover, 0, 0);
    plat::Picture mask(cover->Width(), cover->Height());
    // Grey 170 of 255 masks two thirds of the cover and leaves one third to be seen.
    mask.Fill(kCoverTemplateMask);
    faded->ApplyMask(mask);
    CoverTemplateCache = faded;
  }
  const plat::Rect area = WorkArea;
  g.DrawPicture(CoverTemplateCache, area.Left, area.Top, area.Width, area.Height, 0, 0,
                CoverTemplateCache->Width(), CoverTemplateCache->Height());
}

std::vector<CanvasGuideLine> KorvoCanvas::GetGuides() { return {}; }

void KorvoCanvas::FlipPageHorizontally() {
  // Editing controls stand where the items were before the flip, so they are closed first.
  DeselectAll();
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::FlipPageHorizontally: no page");
  page->FlipHorizontally();
  Invalidate();
}

// ---- the page, the look and the selection

CanvasContentPtr KorvoCanvas::Page() const { return mPage.lock(); }

void KorvoCanvas::SetPage(const CanvasContentPtr& page) {
  if (auto old = Page()) {
    // The old page's items outlive their time on this canvas, so their pictures are released and
    // their layouts marked for rebuilding, in case they are next shown at another size.
    for (const auto& child : old->Children) {
      auto zone = std::dynamic_pointer_cast<DropZone>(child);
      if (!zone) continue;
      zone->LayoutInvalid = true;
      zone->DropPictureCaches();
      for (const auto& frame : zone->ImageFrames) frame->ImageCache.reset();
    }
  }
  // Held weakly: the caller must keep the page alive. A null page is allowed, and HandlePaint then
  // draws nothing.
  mPage = page;
  CoverTemplateCache.reset();
  DeselectAll();
}

StampraLookPtr KorvoCanvas::Look() const {
  // The canvas's own look takes precedence, and a page is needed only when there is none.
  if (mLook) return mLook;
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::Look: no page");
  return page->Look();
}

double KorvoCanvas::WhitespaceBuffer() const {
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::WhitespaceBuffer: no page");
  return page->GetWhitespaceBuffer();
}

void KorvoCanvas::SetSelectedChild(const ICanvasItemPtr& item) {
  SetChildControls(nullptr);
  // With AllowUI off the item still becomes the selected one, just without editing controls.
  if (item && AllowUI) SetChildControls(item->GetUiControls());
  mSelectedChild = item;
}

DropZonePtr KorvoCanvas::SelectedDZ() const {
  if (!mSelectedChild || mSelectedChild->CanvasItemType() != ICanvasItem::kDropZone) return nullptr;
  return std::dynamic_pointer_cast<DropZone>(mSelectedChild);
}

void KorvoCanvas::SetSelectedImage(const ImageFramePtr& frame) {
  // The old control must close before the frame is asked for a new one. Closing clears the frame's
  // AttachedOverlayControls and Create fills it, so in the reverse order reselecting the same
  // frame would detach its new control.
  SetImageControls(nullptr);
  if (frame && AllowUI) {
    auto control = std::dynamic_pointer_cast<ImageFrameControl>(frame->GetUiControls());
    if (control) {
      SetImageControls(control);
      control->IFrameCanvas = std::static_pointer_cast<KorvoCanvas>(shared_from_this());
    }
  }
  mSelectedImage = frame;
}

void KorvoCanvas::SetChildControls(const CanvasSelectionControlPtr& control) {
  if (mChildControls) mChildControls->Close();
  if (control) AddChild(control);
  mChildControls = control;
}

void KorvoCanvas::SetImageControls(const ImageFrameControlPtr& control) {
  if (mImageControls) mImageControls->Close();
  if (control) AddChild(control);
  mImageControls = control;
}

void KorvoCanvas::ResyncControls() {
  if (mChildControls) mChildControls->ResyncPosition();
  if (mImageControls) mImageControls->ResyncPosition();
}

void KorvoCanvas::OrderChild(const ICanvasItemPtr& item, std::int32_t delta) {
  if (!item) return;
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::OrderChild: no page");
  page->OrderChild(item, delta);
  Invalidate();
}

void KorvoCanvas::PageLayout(std::int32_t preset) {
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::PageLayout: no page");
  // Both conditions are checked before the page is touched, so a throw here leaves page and
  // selection as they were.
  const auto& layout = CanvasPageHooks::Instance().mPageLayout;
  if (!layout) throw FException("KorvoCanvas::PageLayout: no album layouts");
  layout(*page, preset);
  // The selection may point at items the preset has moved or replaced; this call also requests the
  // repaint.
  DeselectAll();
}

void KorvoCanvas::OnImageEditedComplete(const EventObjectPtr&) {
  Invalidate();
  auto page = Page();
  if (!page) return;
  for (const auto& child : page->Children) {
    auto zone = std::dynamic_pointer_cast<DropZone>(child);
    if (!zone) continue;
    // The event is not examined for which picture changed, so the whole page is refreshed. Parents
    // are linked before the Invalidate calls so that those run with the links in place.
    zone->SetParentCanvas(mPageLink);
    zone->Invalidate();
    for (const auto& frame : zone->ImageFrames) {
      frame->SetParentDZ(zone);
      frame->Invalidate();
    }
  }
}

// ---- drop targets

void KorvoCanvas::SetHighlightedDZ(const DropZonePtr& zone) {
  // Moving the pointer within one zone ends here, which spares recomposing its picture at each
  // move.
  if (zone == mHighlightedDZ) return;
  // The highlight is drawn over the composed frames: the layout stays as it is.
  if (mHighlightedDZ) mHighlightedDZ->ImagesCache.reset();
  if (zone) zone->ImagesCache.reset();
  mHighlightedDZ = zone;
  Invalidate();
}

void KorvoCanvas::SetHighlightedImage(const ImageFramePtr& frame) {
  if (frame == mHighlightedImage) return;
  // Both zones are found before the highlight changes, since the old one has to lose its mark and
  // the new one to gain it. Two frames of one zone simply reset the same cache twice.
  const auto oldZone = mHighlightedImage ? mHighlightedImage->ParentDZ() : nullptr;
  const auto newZone = frame ? frame->ParentDZ() : nullptr;
  if (oldZone) oldZone->ImagesCache.reset();
  if (newZone) newZone->ImagesCache.reset();
  mHighlightedImage = frame;
  if (oldZone || newZone) Invalidate();
}

// ---- hit tests

ICanvasItemPtr KorvoCanvas::GetChildAt(int x, int y) {
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::GetChildAt: no page");
  const auto& children = page->Children;
  // Searches from the last child, the one painted on top: where A and then B overlap, B is
  // returned.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->Contains(x, y)) return *it;
  return nullptr;
}

DropZonePtr KorvoCanvas::GetDropZoneAt(int x, int y) {
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::GetDropZoneAt: no page");
  const auto& children = page->Children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // Items other than zones are passed over, so a zone under a text is found where GetChildAt
    // would return the text. In SingleDZMode the point is ignored and the last zone in the list is
    // taken.
    if (!SingleDZMode && !(*it)->Contains(x, y)) continue;
    if (auto zone = std::dynamic_pointer_cast<DropZone>(*it)) return zone;
  }
  if (!SingleDZMode) return nullptr;
  // In SingleDZMode a page without a zone gets one here, so this lookup can change the page and
  // its result is not null.
  auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
  page->Children.push_back(zone);
  zone->SetParentCanvas(mPageLink);
  return zone;
}

ImageFramePtr KorvoCanvas::GetImageFrameAt(int x, int y) {
  auto zone = GetDropZoneAt(x, y);
  if (!zone) return nullptr;
  // Frames lie in the zone's coordinates: x = 150 in a zone at 100.5 becomes 49.
  const int dx = static_cast<int>(x - zone->Left());
  const int dy = static_cast<int>(y - zone->Top());
  for (const auto& frame : zone->ImageFrames)
    if (frame->Contains(dx, dy)) return frame;
  return nullptr;
}

void KorvoCanvas::HighlightDropZoneForAdd(int x, int y) {
  SetHighlightedImage(nullptr);
  // Over no zone this clears the highlight, whereas HighlightImageForSwap keeps the last one when
  // it finds no frame.
  SetHighlightedDZ(GetDropZoneAt(x, y));
  Invalidate();
}

void KorvoCanvas::HighlightImageForSwap(int x, int y) {
  auto frame = GetImageFrameAt(x, y);
  if (!frame) return;
  SetHighlightedDZ(nullptr);
  SetHighlightedImage(frame);
}

void KorvoCanvas::MidDrag(int x, int y) {
  if (ClickedFrame) Drag(x, y, nullptr, nullptr);
}

std::int32_t KorvoCanvas::ImageCount() {
  auto page = Page();
  if (!page) throw FException("KorvoCanvas::ImageCount: no page");
  std::int32_t count = 0;
  for (const auto& child : page->Children)
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
      count += static_cast<std::int32_t>(zone->ImageFrames.size());
  return count;
}
