/*
 * Each scripted input event fetches the current client and goes straight to it, or nowhere when
 * there is none. Invalidations only pile up, in mPending or as the mPendingAll flag, until
 * PaintPending hands them on; it, RefreshNow and PaintAreas all end in Paint, which lets the
 * client draw on the screen picture. Text input takes another path, through the weak reference
 * that ShowTextCanvas stores and HideTextCanvas drops.
 */
#include "platform/FakeHostSurface.h"

#include <QPainter>
#include <algorithm>

#include "platform/Graphics.h"

namespace plat {

FakeHostSurface::FakeHostSurface(int width, int height)
    : mWidth(width), mHeight(height), mScreen(Picture::Create(width, height)) {}

// Close() gives up the client, so a surface closed earlier does not report its closing again here.
FakeHostSurface::~FakeHostSurface() {
  if (auto client = Client()) client->SurfaceClosed();
}

void FakeHostSurface::Open() {
  mInWindow = true;
  if (auto client = Client()) client->SurfaceOpened();
}

void FakeHostSurface::Close() {
  if (auto client = Client()) client->SurfaceClosed();
  SetClient({});
}

void FakeHostSurface::Resize(int width, int height) {
  mWidth = width;
  mHeight = height;
  // What was drawn goes with the old picture, so the whole surface is marked for painting before
  // the client hears of the new size.
  mScreen = Picture::Create(width, height);
  mPendingAll = true;
  if (auto client = Client()) client->SurfaceResized();
}

void FakeHostSurface::InvalidateRect(const Rect& r) {
  // The record keeps the rectangle as asked for, while the pending list gets only its visible
  // part. On a surface 300 wide, one reaching from 290 to 310 is recorded so but pends only up to
  // 300; one wholly outside is recorded and leaves nothing to paint.
  mInvalidations.push_back(r);
  const Rect visible = r.Intersected(Rect{0, 0, mWidth, mHeight});
  if (!visible.IsEmpty()) mPending.push_back(visible);
}

void FakeHostSurface::InvalidateAll() {
  ++mWholeInvalidations;
  mPendingAll = true;
}

void FakeHostSurface::RefreshNow() {
  ++mRefreshCount;
  if (mPainting) {
    mPendingAll = true;  // a repaint inside a paint waits for the next turn
    return;
  }
  Paint({Rect{0, 0, mWidth, mHeight}});
}

bool FakeHostSurface::PaintPending() {
  if (!mPendingAll && mPending.empty()) return false;
  // This has to be a copy: Paint takes its areas by reference and clears mPending first.
  std::vector<Rect> areas = mPendingAll ? std::vector<Rect>{Rect{0, 0, mWidth, mHeight}} : mPending;
  Paint(areas);
  return true;
}

void FakeHostSurface::PaintAreas(const std::vector<Rect>& areas) { Paint(areas); }

void FakeHostSurface::Paint(const std::vector<Rect>& areas) {
  // Cleared before the client runs, so that whatever it invalidates while painting stays pending
  // for the next turn. Without a client the requests are dropped and no paint is counted.
  mPending.clear();
  mPendingAll = false;
  auto client = Client();
  if (!client || !mScreen) return;
  mPainting = true;
  {
    // The inner block ends the painter before mPainting is cleared, since an image can have only
    // one active painter at a time.
    QPainter painter(&mScreen->Image());
    Graphics g(painter, mWidth, mHeight);
    mLastPaintAreas = areas;
    ++mPaintCount;
    client->SurfacePaint(g, areas);
  }
  mPainting = false;
}

bool FakeHostSurface::MouseDown(int x, int y, bool contextual) {
  // The pointer moves first, so a client that asks for PointerPosition while handling the event
  // gets the place of that event. The other events with a position do the same.
  SetPointer(x, y);
  auto client = Client();
  return client && client->SurfaceMouseDown(x, y, contextual);
}

void FakeHostSurface::MouseDrag(int x, int y) {
  SetPointer(x, y);
  if (auto client = Client()) client->SurfaceMouseDrag(x, y);
}

void FakeHostSurface::MouseUp(int x, int y) {
  SetPointer(x, y);
  if (auto client = Client()) client->SurfaceMouseUp(x, y);
}

void FakeHostSurface::MouseMove(int x, int y) {
  SetPointer(x, y);
  if (auto client = Client()) client->SurfaceMouseMove(x, y);
}

void FakeHostSurface::MouseExit() {
  if (auto client = Client()) client->SurfaceMouseExit();
}

bool FakeHostSurface::MouseWheel(int x, int y, int deltaX, int deltaY) {
  SetPointer(x, y);
  auto client = Client();
  return client && client->SurfaceMouseWheel(x, y, deltaX, deltaY);
}

void FakeHostSurface::DoubleClick(int x, int y) {
  SetPointer(x, y);
  if (auto client = Client()) client->SurfaceDoubleClick(x, y);
}

bool FakeHostSurface::KeyDown(const std::string& key) {
  auto client = Client();
  return client && client->SurfaceKeyDown(key);
}

void FakeHostSurface::KeyUp(const std::string& key) {
  if (auto client = Client()) client->SurfaceKeyUp(key);
}

bool FakeHostSurface::DragOver(int x, int y, DragItem& item, int action) {
  SetPointer(x, y);
  item.DropLeft = x;
  item.DropTop = y;
  auto client = Client();
  return client && client->SurfaceDragOver(x, y, item, action);
}

void FakeHostSurface::Drop(int x, int y, DragItem& item, int action) {
  SetPointer(x, y);
  // SurfaceDrop gets no coordinates, so the item itself must carry the drop point before the call.
  item.DropLeft = x;
  item.DropTop = y;
  if (auto client = Client()) client->SurfaceDrop(item, action);
}

// Only the invalidation, paint and refresh records start afresh; areas still pending stay so, and
// the tool tip and menu records are kept.
void FakeHostSurface::ClearRecords() {
  mInvalidations.clear();
  mWholeInvalidations = 0;
  mPaintCount = 0;
  mRefreshCount = 0;
}

void FakeHostSurface::ShowToolTip(const std::string& text, Point at) {
  mToolTipVisible = true;
  mToolTipText = text;
  // The tip's point comes relative to the surface and is kept relative to the window: (10, 20) on
  // a surface placed at (100, 50) is stored as (110, 70).
  mToolTipPoint = Point{at.X + mLeft, at.Y + mTop};
  ++mToolTipShows;
}

ContextMenuItemPtr FakeHostSurface::ShowContextMenu(const ContextMenuItem& base, Point) {
  ++mMenusShown;
  mLastMenuTexts.clear();
  for (const auto& item : base.Children) mLastMenuTexts.push_back(item->Text);
  return ChooseMenuItem ? ChooseMenuItem(base) : nullptr;
}

void FakeHostSurface::AcceptDrops(DropKind kind, const std::string& type) {
  const auto entry = std::make_pair(kind, type);
  if (std::find(mDrops.begin(), mDrops.end(), entry) == mDrops.end()) mDrops.push_back(entry);
}

int FakeHostSurface::RunDrag(DragItem& item) {
  return PerformDrag ? PerformDrag(item) : DragAction::Default;
}

void FakeHostSurface::ShowTextCanvas(const Rect& box, std::weak_ptr<TextInputClient> client) {
  mTextCanvasVisible = true;
  mTextCanvasBox = box;
  mTextInput = std::move(client);
}

void FakeHostSurface::HideTextCanvas() {
  mTextCanvasVisible = false;
  mTextInput.reset();
}

void FakeHostSurface::CommitText(const std::string& text) {
  // The lock fails once the canvas is hidden or the input client is gone, and the text is then
  // dropped.
  if (auto client = mTextInput.lock()) client->CommitText(text);
}

void FakeHostSurface::SetPreeditText(const std::string& text, int caret) {
  if (auto client = mTextInput.lock()) client->SetPreeditText(text, caret);
}

Rect FakeHostSurface::TextCaretRect() {
  auto client = mTextInput.lock();
  return client ? client->CaretRect() : Rect{};
}

}  // namespace plat
