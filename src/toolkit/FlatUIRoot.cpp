#include "toolkit/FlatUIRoot.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Graphics.h"
#include "toolkit/DirtyAreas.h"
#include "toolkit/FlatUITextInputObject.h"
#include "toolkit/FocusChain.h"
#include "toolkit/PressMark.h"

namespace {

// Clears the painting flag however the paint walk ends.
class PaintScope {
 public:
  explicit PaintScope(bool& flag) : mFlag(flag) { mFlag = true; }
  ~PaintScope() { mFlag = false; }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

 private:
  bool& mFlag;
};

}  // namespace

// ---------------------------------------------------------------- construction

FlatUIRoot::FlatUIRoot(plat::HostSurface& surface) : mSurface(&surface) {}

std::shared_ptr<FlatUIRoot> FlatUIRoot::Create(plat::HostSurface& surface) {
  std::shared_ptr<FlatUIRoot> host(new FlatUIRoot(surface));
  host->MakeRootWidget();
  surface.SetClient(host);
  FocusChain::HostMade(host);
  return host;
}

void FlatUIRoot::MakeRootWidget() {
  FlatUI = std::make_shared<FlatUIObject>(shared_from_this());
  FlatUI->SetWidth(Width());
  FlatUI->SetHeight(Height());
  FlatUI->LockLeft = true;
  FlatUI->LockTop = true;
  FlatUI->LockRight = true;
  FlatUI->LockBottom = true;
  mToolTips = std::make_unique<ToolTipController>(weak_from_this());
}

FlatUIRoot::~FlatUIRoot() {
  // A host dropped without its surface closing still closes its tree, so the widgets'
  // Close handlers run and their listeners go.
  if (auto root = std::move(FlatUI)) root->Close();
}

// ---------------------------------------------------------------- tree and geometry

void FlatUIRoot::AddChild(FlatUIObjectPtr child) {
  if (auto root = FlatUI) root->AddChild(std::move(child));
}

int FlatUIRoot::Width() const { return mSurface ? mSurface->Width() : 0; }
int FlatUIRoot::Height() const { return mSurface ? mSurface->Height() : 0; }
int FlatUIRoot::Left() const { return mSurface ? mSurface->Left() : 0; }
int FlatUIRoot::Top() const { return mSurface ? mSurface->Top() : 0; }

plat::Point FlatUIRoot::PointerPosition() const {
  return mSurface ? mSurface->PointerPosition() : plat::Point{};
}

// ---------------------------------------------------------------- invalidation

void FlatUIRoot::Invalidate(bool) {
  if (mSurface) mSurface->InvalidateAll();
}

void FlatUIRoot::Invalidate(int x, int y, int width, int height, bool) {
  if (!mSurface) return;
  const plat::Rect r{x, y, width, height};
  if (!mInsidePaint) {
    mSurface->InvalidateRect(r);
  } else if (!r.IsEmpty() && !PaintCovers(r)) {
    mLateInvalidations.push_back(r);
  }
}

bool FlatUIRoot::PaintCovers(const plat::Rect& r) const {
  if (mPaintingAreas.empty()) return true;
  return std::any_of(mPaintingAreas.begin(), mPaintingAreas.end(), [&r](const plat::Rect& a) {
    return a.Intersected(r) == r;
  });
}

void FlatUIRoot::Refresh(bool) {
  if (mSurface) mSurface->RefreshNow();
}

void FlatUIRoot::RefreshRect(int x, int y, int width, int height, bool eraseBackground) {
  Invalidate(x, y, width, height, eraseBackground);
}

void FlatUIRoot::TakeFocus() {
  if (mSurface) mSurface->TakeFocus();
}

// ---------------------------------------------------------------- surface events

void FlatUIRoot::SurfaceOpened() {
  auto root = FlatUI;
  if (!root || !mSurface) return;
  mSurface->SetAcceptFocus(true);
  mSurface->TakeFocus();
  OnOpen.Raise();
  root->HandleDrops();
}

void FlatUIRoot::SurfaceClosed() {
  mToolTips->Stop();
  if (auto root = std::move(FlatUI)) root->Close();
  if (mSurface) mSurface->HideToolTip();
  mSurface = nullptr;
  mBackBuffer.reset();
}

void FlatUIRoot::SurfaceResized() {
  auto root = FlatUI;
  if (!root) return;
  root->SetWidth(Width());
  root->SetHeight(Height());
  SetTextInputObject(TextInputObject());
}

void FlatUIRoot::SurfacePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  auto root = FlatUI;
  if (!root) return;
  mLateInvalidations.clear();
  PaintAreas(*root, g, areas);
  // A widget that moved while painting (a layout redone on the way) left its old place
  // outside what was painted: that place is repainted on the next turn.
  const std::vector<plat::Rect> late = std::exchange(mLateInvalidations, {});
  if (mSurface)
    for (const plat::Rect& r : late) mSurface->InvalidateRect(r);
}

void FlatUIRoot::PaintAreas(FlatUIObject& root, plat::Graphics& g,
                            const std::vector<plat::Rect>& areas) {
  PaintScope painting(mInsidePaint);
  const int w = Width();
  const int h = Height();
  static const std::vector<plat::Rect> kEverything;
  const std::vector<plat::Rect>* toPaint = &areas;
  if (!mBackBuffer || mBackBuffer->Width() != w || mBackBuffer->Height() != h) {
    mBackBuffer = plat::Picture::Create(w, h);
    toPaint = &kEverything;
  }
  mPaintingAreas = *toPaint;
  if (toPaint->empty()) {
    PaintPass(root, g, plat::Rect{0, 0, w, h}, *toPaint);
    return;
  }
  // Widgets draw their whole boxes; cutting the buffer to the dirty areas keeps a small
  // repaint from costing the pixels of every large widget it touches.
  for (const DirtyAreas::Pass& pass : DirtyAreas::Plan(*toPaint))
    PaintPass(root, g, pass.Clip, pass.Areas);
}

void FlatUIRoot::PaintPass(FlatUIObject& root, plat::Graphics& g, const plat::Rect& clip,
                           const std::vector<plat::Rect>& areas) {
  {
    plat::Graphics buffer = plat::Graphics::ForPicture(mBackBuffer)
                                .Restricted(clip.Left, clip.Top, clip.Width, clip.Height);
    OnPaint.Raise(buffer, areas);
    root.Paint(buffer, areas, 0, 0, 0);
  }  // the buffer's painter ends before the buffer is copied
  plat::Graphics screen = g.Restricted(clip.Left, clip.Top, clip.Width, clip.Height);
  screen.DrawImage(*mBackBuffer, 0, 0);
}

bool FlatUIRoot::SurfaceMouseDown(int x, int y, bool contextual) {
  auto root = FlatUI;
  if (!root) return false;
  mToolTips->Stop();
  // A press while another button is held is a chord: it is ignored, so the first press
  // keeps the mouse and its release still ends it.
  if (mPressTaken) return true;
  PressMark::NextPress();
  PressOutsideField(x, y);
  if (!FlatUI) return false;
  // Drags and the release of a press reach the tree only when this press was taken; a
  // stale capture path from an earlier press must not receive them.
  if (contextual) {
    bool handled = false;
    if (!ContextualClick(root, x, y, handled)) return true;
    return handled;
  }
  mPressTaken = root->MouseDown(x, y);
  return mPressTaken;
}

void FlatUIRoot::SurfaceMouseDrag(int x, int y) {
  auto root = FlatUI;
  if (!root || !mPressTaken) return;
  root->MouseDrag(x, y);
  if (!FlatUI) return;
  mToolTips->PointerAt(x, y);
  mToolTips->Stop();
}

void FlatUIRoot::SurfaceMouseUp(int x, int y) {
  auto root = FlatUI;
  if (root && mPressTaken) {
    mPressTaken = false;
    root->MouseUp(x, y);
  }
  PressMark::PressEnded();
}

void FlatUIRoot::SurfaceMouseMove(int x, int y) {
  auto root = FlatUI;
  if (!root) return;
  // Moves come only while no button is held: a press whose release went elsewhere (to a
  // menu, a dialog or a drag) has ended, and the next press is no chord.
  mPressTaken = false;
  mToolTips->PointerAt(x, y);
  root->MouseMove(x, y);
  if (FlatUI && mSurface) mSurface->SetCursor(root->GetMouseCursor(x, y));
}

void FlatUIRoot::SurfaceMouseExit() {
  auto root = FlatUI;
  if (!root) return;
  root->MouseExit();
  if (mSurface) mSurface->HideToolTip();
  mToolTips->Stop();
}

bool FlatUIRoot::SurfaceMouseWheel(int x, int y, int deltaX, int deltaY) {
  auto root = FlatUI;
  if (!root) return false;
  mToolTips->Stop();
  return root->MouseWheel(x, y, deltaX, deltaY);
}

void FlatUIRoot::SurfaceDoubleClick(int x, int y) {
  if (auto root = FlatUI) root->DoubleClick(x, y);
}

bool FlatUIRoot::SurfaceKeyDown(const std::string& key) {
  auto root = FlatUI;
  if (!root) return false;
  if (root->KeyDownFocusPass(key)) return true;
  return FlatUI && root->KeyDown(key);
}

void FlatUIRoot::SurfaceKeyUp(const std::string& key) {
  if (auto root = FlatUI) root->KeyUp(key);
}

bool FlatUIRoot::SurfaceDragOver(int x, int y, plat::DragItem& item, int action) {
  auto root = FlatUI;
  return root && root->DragOver(x, y, item, action);
}

void FlatUIRoot::SurfaceDragLeave() {
  auto root = FlatUI;
  if (!root) return;
  // Far enough outside every widget, and far from overflowing the offsets on the way down.
  constexpr int kOutside = std::numeric_limits<int>::min() / 4;
  plat::DragItem none;
  root->DragOver(kOutside, kOutside, none, plat::DragAction::Default);
}

void FlatUIRoot::SurfaceDrop(plat::DragItem& item, int action) {
  auto root = FlatUI;
  if (!root) return;
  const plat::Point p = PointerPosition();
  root->DropObject(item, action, p.X, p.Y);
}

bool FlatUIRoot::ContextualClick(const FlatUIObjectPtr& root, int x, int y, bool& handled) {
  handled = false;
  plat::ContextMenuItem base;
  if (!root->ConstructContextualMenu(base, x, y)) return false;
  if (!mSurface) return true;
  const plat::ContextMenuItemPtr chosen = mSurface->ShowContextMenu(base, plat::Point{x, y});
  // The menu runs its own event loop: the host may have closed meanwhile.
  if (chosen && FlatUI) handled = root->ContextualMenuAction(*chosen);
  return true;
}

void FlatUIRoot::PressOutsideField(int x, int y) {
  auto field = TextInputObject();
  if (!field || !field->HasFocus()) return;
  const int left = field->AbsoluteLeft();
  const int top = field->AbsoluteTop();
  const bool inside = field->Visible() && x >= left && x < left + field->Width() && y >= top &&
                      y < top + field->Height();
  if (!inside) field->SetHasFocus(false);
}

// ---------------------------------------------------------------- tooltips

void FlatUIRoot::ResetToolTipTime(int milliseconds) { mToolTips->SetDelay(milliseconds); }

// ---------------------------------------------------------------- text input

std::shared_ptr<FlatUITextInputObject> FlatUIRoot::TextInputObject() const {
  return mTextInputObject.lock();
}

void FlatUIRoot::SetTextInputObject(const std::shared_ptr<FlatUITextInputObject>& widget) {
  if (widget) {
    const plat::Rect box{widget->AbsoluteLeft(), widget->AbsoluteTop(), widget->Width(),
                         widget->Height()};
    if (mSurface) mSurface->ShowTextCanvas(box, widget);
    mTextCanvasBox = box;
    mTextInputObject = widget;
    return;
  }
  if (mSurface) {
    mSurface->HideTextCanvas();
    mSurface->TakeFocus();
  }
  mTextCanvasBox.reset();
  mTextInputObject.reset();
}

bool FlatUIRoot::TextFieldHasFocus() const {
  auto field = TextInputObject();
  return field && field->HasFocus();
}

int FlatUIRoot::TextCanvasBaselineAtIndex(int index) {
  auto w = TextInputObject();
  return w ? w->GetBaselineAtIndex(index) : 0;
}

int FlatUIRoot::TextCanvasCharacterAtPoint(int x, int y) {
  auto w = TextInputObject();
  return w ? w->GetCharacterAtPoint(x, y) : 0;
}

bool FlatUIRoot::TextCanvasDoCommand(const std::string& command) {
  auto w = TextInputObject();
  return w ? w->DoCommand(command) : false;
}

void FlatUIRoot::TextCanvasDiscardIncompleteText() {
  if (auto w = TextInputObject()) w->DiscardIncompleteText();
}

std::string FlatUIRoot::TextCanvasFontNameAtLocation(int location) {
  auto w = TextInputObject();
  return w ? w->GetFontNameAtLocation(location) : std::string();
}

int FlatUIRoot::TextCanvasFontSizeAtLocation(int location) {
  auto w = TextInputObject();
  return w ? w->GetFontSizeAtLocation(location) : 0;
}

std::optional<TextRange> FlatUIRoot::TextCanvasIncompleteTextRange() {
  auto w = TextInputObject();
  if (!w) return std::nullopt;
  return w->GetIncompleteTextRange();
}

void FlatUIRoot::TextCanvasSetIncompleteText(const std::string& text, const TextRange& replacement,
                                             const TextRange& selection) {
  if (auto w = TextInputObject()) w->SetIncompleteText(text, replacement, selection);
}

void FlatUIRoot::TextCanvasInsertText(const std::string& text, const TextRange& range) {
  if (auto w = TextInputObject()) w->InsertText(text, range);
}

bool FlatUIRoot::TextCanvasIsEditable() {
  auto w = TextInputObject();
  return w ? w->IsEditable() : false;
}

bool FlatUIRoot::TextCanvasKeyFallsThrough(const std::string&) { return false; }

std::optional<TextRange> FlatUIRoot::TextCanvasSelectedRange() {
  auto w = TextInputObject();
  if (!w) return std::nullopt;
  return w->GetSelectedRange();
}

std::optional<plat::Rect> FlatUIRoot::TextCanvasRectForRange(TextRange& range) {
  auto w = TextInputObject();
  if (!w) return std::nullopt;
  return w->GetRectForRange(range);
}

std::string FlatUIRoot::TextCanvasTextForRange(const TextRange& range) {
  auto w = TextInputObject();
  return w ? w->GetTextForRange(range) : std::string();
}

int FlatUIRoot::TextCanvasTextLength() {
  auto w = TextInputObject();
  return w ? w->GetTextLength() : 0;
}

bool FlatUIRoot::TextCanvasMouseDown(int x, int y, bool contextual) {
  auto root = FlatUI;
  if (!root) return false;
  // The same chord rule as on the surface: the press held elsewhere keeps the mouse.
  if (mPressTaken) return true;
  const plat::Rect box = mTextCanvasBox.value_or(plat::Rect{});
  PressMark::NextPress();
  PressOutsideField(x + box.Left, y + box.Top);
  if (!FlatUI) return false;
  if (contextual) {
    bool handled = false;
    return ContextualClick(root, x + box.Left, y + box.Top, handled);
  }
  mPressTaken = root->MouseDown(x + box.Left, y + box.Top);
  return mPressTaken;
}

void FlatUIRoot::TextCanvasMouseDrag(int x, int y) {
  auto root = FlatUI;
  if (!root || !mPressTaken) return;
  const plat::Rect box = mTextCanvasBox.value_or(plat::Rect{});
  root->MouseDrag(x + box.Left, y + box.Top);
}

void FlatUIRoot::TextCanvasMouseUp(int x, int y) {
  auto root = FlatUI;
  if (root && mPressTaken) {
    mPressTaken = false;
    const plat::Rect box = mTextCanvasBox.value_or(plat::Rect{});
    root->MouseUp(x + box.Left, y + box.Top);
  }
  PressMark::PressEnded();
}

void FlatUIRoot::TextCanvasMouseMove(int x, int y) {
  auto root = FlatUI;
  if (!root) return;
  mPressTaken = false;  // no button is held, as on the surface
  const plat::Rect box = mTextCanvasBox.value_or(plat::Rect{});
  root->MouseMove(x + box.Left, y + box.Top);
  if (FlatUI && mSurface) mSurface->SetCursor(root->GetMouseCursor(x + box.Left, y + box.Top));
}

bool FlatUIRoot::TextCanvasMouseWheel(int x, int y, int deltaX, int deltaY) {
  auto root = FlatUI;
  if (!root) return false;
  const plat::Rect box = mTextCanvasBox.value_or(plat::Rect{});
  return root->MouseWheel(x + box.Left, y + box.Top, deltaX, deltaY);
}

void FlatUIRoot::TextCanvasDrop(plat::DragItem& item, int action) { SurfaceDrop(item, action); }

bool FlatUIRoot::TextCanvasDragOver(int x, int y, plat::DragItem& item, int action) {
  auto root = FlatUI;
  return root && root->DragOver(x - Left(), y - Top(), item, action);
}
