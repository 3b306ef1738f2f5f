/*
 * Shows a grid of alternative layouts over a dark backdrop and carries the picked one over to the
 * real page. Opening makes the tool bar and thumbnails without pages; RemakePages then gives each
 * thumbnail a newly laid out copy, RedrawPages renders the copies and RepositionPages spreads the
 * pictures over the grid. The renderings borrow the one Canvas that shows the real page, so a pass
 * must put that page and the canvas size back. Picking a layout and keeping the old one both end
 * in HideAndReport.
 */
#include "collage/CollageLayoutArray.h"

#include <algorithm>

#include "canvas/OverlayToolBar.h"
#include "canvas/PrivateDrag.h"
#include "pages/DropZone.h"
#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

constexpr plat::Color kBackdrop{0x20000000u};  // black, transparency 32
constexpr int kRows = 3;

CollagePagePtr CollagePageOf(const KorvoCanvasPtr& canvas) {
  // Null without a canvas, and also when the canvas shows another kind of page.
  return canvas ? std::dynamic_pointer_cast<CollagePage>(canvas->Page()) : nullptr;
}

DropZonePtr FirstZone(const CanvasContentPtr& page) {
  // Only the front child is looked at, so a page that starts with something other than a drop zone
  // gives null.
  if (!page || page->Children.empty()) return nullptr;
  return std::dynamic_pointer_cast<DropZone>(page->Children.front());
}

}  // namespace

// ---------------------------------------------------------------- opening and closing

void CollageLayoutArray::HandleOpen() {
  BuildTopMenu();
  PrivateDrag::AcceptOn(*this);
  // The array owns its thumbnails and they own these handlers, so a shared pointer in a handler
  // would form a cycle that keeps the array alive.
  std::weak_ptr<CollageLayoutArray> weakSelf =
      std::static_pointer_cast<CollageLayoutArray>(shared_from_this());
  for (std::size_t i = 0; i < kAlternatives; ++i) {
    auto thumbnail = std::make_shared<CollagePageThumbnail>();
    // A plain pointer is enough, as the handler belongs to the thumbnail it points to; a shared
    // one would make the thumbnail keep itself alive.
    CollagePageThumbnail* sender = thumbnail.get();
    thumbnail->OnAction.Bind([weakSelf, sender] {
      if (auto self = weakSelf.lock()) self->PreviewClicked(*sender);
    });
    Thumbnails.push_back(thumbnail);
    AddChild(thumbnail);
  }
  FlatUIObject::HandleOpen();
}

void CollageLayoutArray::BuildTopMenu() {
  TopMenu = OverlayToolBar::Make(Width());

  std::weak_ptr<CollageLayoutArray> weakSelf =
      std::static_pointer_cast<CollageLayoutArray>(shared_from_this());
  // The button's handler copies weakSelf and the member pointer, because it outlives this method
  // and the locals that add itself refers to. The button is returned for further styling.
  auto add = [&](const plat::PicturePtr& picture, void (CollageLayoutArray::*handler)()) {
    auto button = OverlayToolBar::MakeButton();
    button->SetImage(picture);
    OverlayToolBar::AddButton(*TopMenu, button, [weakSelf, handler] {
      if (auto self = weakSelf.lock()) (self.get()->*handler)();
    });
    return button;
  };
  add(Pictures::Dropzoneshuffle(), &CollageLayoutArray::ShuffleImages);
  if (IncludeCloseButton) {
    auto close = add(Pictures::Textclose(), &CollageLayoutArray::KeepOldLayout);
    OverlayToolBar::StyleAsClose(*close);
  }
  AddChild(TopMenu);
}

void CollageLayoutArray::HandleClose() {
  // Once the canvas is let go, a late click or shuffle finds no page and does nothing.
  Canvas.reset();
  Thumbnails.clear();
  FlatUIObject::HandleClose();
}

// ---------------------------------------------------------------- alternatives

void CollageLayoutArray::RemakePages() {
  auto page = CollagePageOf(Canvas);
  if (!page) return;
  for (const auto& thumbnail : Thumbnails) {
    // Each layout is generated on a copy, and the copies are taken from the page on the canvas,
    // not from one another.
    auto alternative = page->CopyPage();
    alternative->GenerateLayout();
    thumbnail->Page = alternative;
  }
  Canvas->SetPage(page);
  RedrawPages();
}

void CollageLayoutArray::RedrawPages() {
  auto page = CollagePageOf(Canvas);
  // Returning here leaves PagesInvalid as it is, so if it was set, a later paint tries again.
  if (!page || Width() < kMinimumWidth) return;
  Canvas->ExportMode = true;
  // Below 305 x 203 a cell has no extent, and a canvas asked for none renders the page at
  // its full 5000-pixel size: such cells are taken as one pixel instead.
  const int cellWidth = std::max(1, (Width() - 300) / 5);
  // At 1300 x 800 a cell is (1300 - 300) / 5 = 200 wide and (800 - 200) / 3 = 200 high.
  const int cellHeight = std::max(1, (Height() - 200) / kRows);
  // Noted before the loop rescales the canvas, so that its size can be put back afterwards.
  const int canvasWidth = Canvas->Width();
  const int canvasHeight = Canvas->Height();
  for (const auto& thumbnail : Thumbnails) {
    if (!thumbnail->Page) continue;
    Canvas->SetPage(thumbnail->Page);
    Canvas->ScaleToFit(cellWidth, cellHeight);
    // The size is read after ScaleToFit, so the picture takes the extent of the scaled canvas and
    // not that of the whole cell.
    thumbnail->Page->SetThumbnail(Canvas->RenderToImage(Canvas->Width(), Canvas->Height()));
  }
  Canvas->ExportMode = false;
  // Leaving an alternative marks the collage zone's layout for renewal: it is laid out again
  // from its own settings when the canvas next draws it.
  Canvas->SetPage(page);
  Canvas->ScaleToExact(canvasWidth, canvasHeight);
  OnRedrawComplete.Raise();
  PagesInvalid = false;
  RepositionPages();
}

void CollageLayoutArray::RepositionPages() {
  // The largest width and height among the pictures set one common cell size for the grid, and
  // smaller pictures are centred in their cells.
  int maxWidth = 0;
  int maxHeight = 0;
  for (const auto& thumbnail : Thumbnails) {
    const auto picture = thumbnail->Page ? thumbnail->Page->Thumbnail() : nullptr;
    if (!picture) continue;
    maxWidth = std::max(maxWidth, picture->Width());
    maxHeight = std::max(maxHeight, picture->Height());
  }
  const int gapX = (Width() - kColumns * maxWidth) / (kColumns + 1);
  // The space left over is shared among the gaps between the rows and at both ends: with a height
  // of 800 and pictures up to 180 high, (800 - 540) / 4 = 65, so the cells start at 65, 310 and
  // 555.
  const int gapY = (Height() - kRows * maxHeight) / (kRows + 1);
  for (std::size_t i = 0; i < Thumbnails.size(); ++i) {
    const auto& thumbnail = Thumbnails[i];
    const auto picture = thumbnail->Page ? thumbnail->Page->Thumbnail() : nullptr;
    // A thumbnail without a picture shrinks to nothing but still uses up its place in the grid.
    const int w = picture ? picture->Width() : 0;
    const int h = picture ? picture->Height() : 0;
    // The grid fills row by row, from left to right.
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    thumbnail->SetWidth(w);
    thumbnail->SetHeight(h);
    thumbnail->SetLeft(
        static_cast<int>(gapX + column * (gapX + maxWidth) + maxWidth / 2.0 - w / 2.0));
    // In the example above, a picture 100 high in the second row gets the top 65 + 245 + 90 - 50 =
    // 350. The halves are taken as doubles and the fraction is dropped only at the end.
    thumbnail->SetTop(
        static_cast<int>(gapY + row * (gapY + maxHeight) + maxHeight / 2.0 - h / 2.0));
  }
}

// ---------------------------------------------------------------- choosing

void CollageLayoutArray::PreviewClicked(CollagePageThumbnail& thumbnail) {
  auto page = Canvas ? Canvas->Page() : nullptr;
  DropZonePtr zone = FirstZone(page);
  DropZonePtr chosen = FirstZone(thumbnail.Page);
  // Checked before the snapshot, so a click that can change nothing does not take one.
  if (!zone || !chosen) return;
  // Must come before the first assignment to the zone, so that the snapshot holds the old layout.
  History::Instance().TakeSnapshot("");
  // Only the row layout and the frames move over: the zone keeps its place, spacing and
  // styling, and the page its size and look.
  zone->LineCount = chosen->LineCount;
  zone->DynamicLineCount = false;
  zone->SetRowSizeString(chosen->RowSizeString());
  // Copying the list copies pointers, so both zones now hold the same frame objects. The loop
  // below makes the real zone their parent in place of the alternative's.
  zone->ImageFrames = chosen->ImageFrames;
  for (const ImageFramePtr& frame : zone->ImageFrames)
    if (frame) frame->SetParentDZ(zone);
  zone->LineStyle = chosen->LineStyle;
  zone->SetAspectRatio(chosen->AspectRatio);
  zone->Invalidate();
  // The stored picture still shows the old layout.
  page->SetThumbnail(nullptr);
  // Canvas is certain to be set here, as the zone was found through its page.
  if (auto view = Canvas->Parent()) view->Invalidate();
  HideAndReport();
}

void CollageLayoutArray::ShuffleImages() {
  // This also renders and places the new pictures, provided the canvas holds a collage page and
  // the array is wide enough.
  RemakePages();
  Invalidate();
}

void CollageLayoutArray::KeepOldLayout() { HideAndReport(); }

// Hides first, so that listeners find the array already invisible. The event carries no argument:
// a listener is told that the choice is over, not whether the layout changed.
void CollageLayoutArray::HideAndReport() {
  SetVisible(false);
  OnLayoutSelected.Raise();
}

// ---------------------------------------------------------------- painting and input

bool CollageLayoutArray::HandleMouseDown(int, int) { return true; }

// Drags and drops are accepted without any effect, as presses are, so the array takes them itself
// while it is open.
bool CollageLayoutArray::HandleDragEnter(int, int, plat::DragItem&, int) { return true; }

bool CollageLayoutArray::HandleDragOver(int, int, plat::DragItem&, int) { return true; }

bool CollageLayoutArray::HandleDropObject(plat::DragItem&, int) { return true; }

void CollageLayoutArray::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(kBackdrop);
  g.FillRect(0, 0, Width(), Height());
  // Rendering waits for a paint that finds the pictures outdated. A completed pass clears the
  // flag, so the paints after it only fill the backdrop.
  if (PagesInvalid) RedrawPages();
}

void CollageLayoutArray::HandleResized() {
  // A hidden array skips the costly rendering, but the base class is told of the new size either
  // way.
  if (Visible()) RedrawPages();
  FlatUIObject::HandleResized();
}
