#include "home/GenericPlannerPage.h"

#include <algorithm>

#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuDragHandle.h"
#include "canvas/PrivateDrag.h"
#include "home/GenericPlannerView.h"
#include "platform/Picture.h"
#include "projects/History.h"
#include "shell/Pictures.h"

GenericPlannerPage::GenericPlannerPage()
    : TakeSnapshot([](const std::string& key) { History::Instance().TakeSnapshot(key); }) {}

// ---------------------------------------------------------------- opening and sizing

void GenericPlannerPage::HandleOpen() {
  SetWidth(kOpeningSide);
  SetHeight(kOpeningSide);
  if (Content) MakeCanvas();
  // Images and frames are dragged within the application under its private marking, not as
  // text; subclasses take them on blank tiles.
  PrivateDrag::AcceptOn(*this);
  OnOpen.Raise();
}

void GenericPlannerPage::HandleResized() {
  if (!Canvas) return;
  Canvas->ScaleToFit(Width(), Height());
  PositionCanvas();
}

KorvoCanvasPtr GenericPlannerPage::ConstructCanvas() { return KorvoCanvas::Create(); }

plat::PicturePtr GenericPlannerPage::RenderAtTileSize() {
  // The canvas fits inside the tile; asked for a side below 1 it would render the page at
  // its full print size, so a canvas of no extent gives no picture instead.
  if (Canvas->Width() > Width() || Canvas->Height() > Height())
    Canvas->ScaleToFit(Width(), Height());
  if (Canvas->Width() < 1 || Canvas->Height() < 1) return nullptr;
  return Canvas->RenderToImage(Canvas->Width(), Canvas->Height());
}

void GenericPlannerPage::MakeCanvas() {
  Canvas = ConstructCanvas();
  Canvas->AllowUI = false;
  Canvas->SetPage(Content);
  Canvas->SetWidth(Content->GetWidth());
  Canvas->SetHeight(Content->GetHeight());
  // The tile paints the page from its thumbnail; the canvas only renders it.
  Canvas->IgnorePaint = true;
  // Fitted, not scaled to the width: a page far taller than the tile stays inside it.
  Canvas->ScaleToFit(Width(), Height());
  std::weak_ptr<GenericPlannerPage> weak =
      std::static_pointer_cast<GenericPlannerPage>(shared_from_this());
  KorvoCanvas* canvas = Canvas.get();
  Canvas->OnDoubleClick.Bind([weak, canvas](int x, int y) {
    if (auto self = weak.lock()) self->CanvasDoubleClicked(*canvas, x, y);
  });
  Canvas->OnCanvasClicked.Bind([weak, canvas](int x, int y) {
    if (auto self = weak.lock()) self->CanvasClicked(*canvas, x, y);
  });
  Canvas->SetLeft(0);
  Canvas->SetTop(0);
  AddChild(Canvas);

  // The menu hangs beside the right edge and keeps that place when the tile is resized.
  Menu = std::make_shared<MiniMenu>(Width() + kMenuGap, 0);
  Menu->LockRight = true;
  Menu->LockLeft = false;
  Menu->Horizontal = false;
  Menu->SetVisible(false);
  AddChild(Menu);
  MakeMenuItems();
  Menu->ArrangeChildren();
}

bool GenericPlannerPage::HandleMouseDown(int x, int y) {
  if (OnMouseDown.Raise(x, y)) return true;
  if (!Canvas) return false;
  // A press on the tile beside its page (the blank half of a single page's tile) selects
  // the tile as a press on the page does, so a double click there opens this page.
  if (x >= 0 && y >= 0 && x < Width() && y < Height())
    CanvasClicked(*Canvas, x - Canvas->Left(), y - Canvas->Top());
  return true;
}

void GenericPlannerPage::HandleDoubleClick(int x, int y) {
  OnDoubleClick.Raise(x, y);
  if (Canvas) CanvasDoubleClicked(*Canvas, x - Canvas->Left(), y - Canvas->Top());
}

// ---------------------------------------------------------------- canvas and menu actions

void GenericPlannerPage::CanvasClicked(KorvoCanvas&, int, int) { OnSelectedClick.Raise(); }

void GenericPlannerPage::CanvasDoubleClicked(KorvoCanvas&, int, int) { OnZoomToPage.Raise(); }

void GenericPlannerPage::DeletePage(MiniMenuButton*) {
  TakeSnapshot("");
  OnDeletePage.Raise();
}

void GenericPlannerPage::LayoutsButtonPressed(MiniMenuButton*) { OnSelectLayout.Raise(); }

void GenericPlannerPage::PageCreated() { OnPageCreated.Raise(Content); }

// ---------------------------------------------------------------- dragging

void GenericPlannerPage::BindDragHandle(MiniMenuDragHandle& handle) {
  std::weak_ptr<GenericPlannerPage> weak =
      std::static_pointer_cast<GenericPlannerPage>(shared_from_this());
  MiniMenuDragHandle* raw = &handle;
  handle.OnHandleDragged.Bind([weak, raw](int dx, int dy) {
    if (auto self = weak.lock()) self->HandleDragged(*raw, dx, dy);
  });
  handle.OnHandleReleased.Bind([weak, raw]() {
    if (auto self = weak.lock()) self->HandleReleased(*raw);
  });
}

void GenericPlannerPage::HandleDragged(MiniMenuDragHandle&, int dx, int dy) {
  // One key for every step, so the whole drag is one undo point.
  CanvasContentPtr page = Canvas ? Canvas->Page() : nullptr;
  const std::string id = page && page->Id ? page->Id->GuidString() : std::string();
  TakeSnapshot(kDragKeyPrefix + id);

  auto self = shared_from_this();
  auto parent = Parent();
  if (parent) {
    auto& siblings = parent->Children;
    auto it = std::find(siblings.begin(), siblings.end(), self);
    if (it != siblings.end()) {
      siblings.erase(it);
      siblings.push_back(self);
    }
  }
  SetLeft(Left() + dx);
  SetTop(Top() + dy);

  auto view = std::dynamic_pointer_cast<GenericPlannerView>(parent);
  if (!view) return;
  view->SetSelectedPageIndex(-1);
  view->PositionPages(std::static_pointer_cast<GenericPlannerPage>(self));
}

void GenericPlannerPage::HandleReleased(MiniMenuDragHandle&) {
  auto view = std::dynamic_pointer_cast<GenericPlannerView>(Parent());
  if (view) view->PositionPages(nullptr);
}

// ---------------------------------------------------------------- the blank tile

plat::PicturePtr GenericPlannerPage::GreyIcon(const plat::PicturePtr& icon) {
  if (!icon) return nullptr;
  auto shape = plat::Picture::Create(icon->Width(), icon->Height());
  {
    plat::Graphics g = plat::Graphics::ForPicture(shape);
    g.DrawPicture(icon, 0, 0);
  }
  auto grey = plat::Picture::Create(icon->Width(), icon->Height());
  grey->Fill(kIconGrey);
  grey->ApplyMask(*shape->Mask());
  return grey;
}

void GenericPlannerPage::DrawEmptyPage(plat::Graphics& g) {
  g.SetForeColor(kEmptyFill);
  g.FillRect(0, 0, Width(), Height());
  auto icon = Pictures::AddImagesIcon();
  auto grey = GreyIcon(icon);
  if (!grey) return;
  const int left = static_cast<int>(Width() / 2.0 - kIconSide / 2);
  const int top = static_cast<int>(Height() / 2.0 - kIconSide / 2);
  g.DrawPicture(grey, left, top, kIconSide, kIconSide, 0, 0, grey->Width(), grey->Height());
}
