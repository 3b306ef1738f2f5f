/*
 * Builds a design canvas with its tool bar and keeps both placed as the view changes. Opening
 * creates them hidden and then calls the module's hook; from then on painting drives the layout,
 * since each paint of a visible canvas checks its position and refits it before the frame is
 * drawn.
 */
#include "shell/CanvasModuleView.h"

#include <cmath>

namespace {
constexpr int kHorizontalRoom = 100;  // pixels left free beside a fitted canvas
constexpr int kToolBarGap = 5;        // between the canvas and its tool bar
constexpr int kTopMenuHeight = 29;
constexpr int kTopMenuSpacing = 4;
constexpr plat::Color kFrameColor{0x929292u};
}  // namespace

std::shared_ptr<ModuleCanvas> CanvasModuleView::ConstructCanvas() {
  return std::make_shared<ModuleCanvas>();
}

// The hook runs last so that a module can already use Canvas and CanvasControls in it.
void CanvasModuleView::HandleOpenSecondary() {
  Canvas = ConstructCanvas();
  Canvas->ShowGuides = true;
  Canvas->SetVisible(false);
  AddChild(Canvas);
  CanvasControls = MiniMenuBase::Create(0, 0);
  CanvasControls->SetVisible(false);
  CanvasControls->Horizontal = false;
  CanvasControls->SetWidth(30);
  CanvasControls->Spacing = 5;
  AddChild(CanvasControls);
  HandleCanvasOpenSecondary();
}

std::shared_ptr<MiniMenuBase> CanvasModuleView::AddTopLeftMenu() {
  auto menu = MiniMenuBase::Create(0, 0);
  menu->SetTop(0);
  menu->SetLeft(0);
  menu->SetHeight(kTopMenuHeight);
  menu->Spacing = kTopMenuSpacing;
  menu->LockLeft = true;
  menu->LockRight = false;
  AddChild(menu);
  return menu;
}

std::shared_ptr<MiniMenuBase> CanvasModuleView::AddTopMenu() {
  auto menu = MiniMenuBase::Create(0, 0);
  menu->SetTop(10);
  menu->SetLeft(Width() - 13);
  menu->SetHeight(kTopMenuHeight);
  menu->Spacing = kTopMenuSpacing;
  menu->LockLeft = false;
  menu->LockRight = true;
  AddChild(menu);
  return menu;
}

// Scaling comes first because the position depends on the resulting size. In an 800 by 600 view
// with an inset of 100 the canvas gets 700 by 500; if it ends up 500 by 500, it sits at left 150,
// top 50, and the tool bar at left 655.
void CanvasModuleView::CenterCanvas() {
  if (!Canvas || !Canvas->HasPage()) return;
  Canvas->ScaleToFit(Width() - kHorizontalRoom, Height() - CanvasInset);
  // Half pixels are dropped, as every pixel computed from reals here.
  Canvas->SetTop(static_cast<int>((Height() - Canvas->Height()) / 2.0));
  Canvas->SetLeft(static_cast<int>((Width() - Canvas->Width()) / 2.0));
  if (CanvasControls) {
    CanvasControls->SetTop(Canvas->Top());
    CanvasControls->SetLeft(Canvas->Left() + Canvas->Width() + kToolBarGap);
  }
}

// Needs a canvas. The tolerance absorbs the dropped half pixel: a width of 500 in 801 gives left
// 150 and a drift of 0.5, which would otherwise refit on every paint.
bool CanvasModuleView::CanvasDrifted() const {
  const double dx = std::abs((Canvas->Left() + Canvas->Width() / 2.0) - Width() / 2.0);
  if (dx > 1) return true;
  const double dy = std::abs((Canvas->Top() + Canvas->Height() / 2.0) - Height() / 2.0);
  return dy > 1;
}

void CanvasModuleView::HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  if (Canvas && Canvas->Visible()) {
    if (CanvasDrifted()) CenterCanvas();
    g.SetForeColor(kFrameColor);
    g.SetPenWidth(1);
    g.SetPenHeight(1);
    g.DrawRect(Canvas->Left() - 1, Canvas->Top() - 1, Canvas->Width() + 2, Canvas->Height() + 2);
  }
  HandleCanvasPaint(g, areas);
}
