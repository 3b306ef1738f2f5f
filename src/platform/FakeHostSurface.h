#pragma once
// A host surface without a window, for tests: it records what the host asks of it,
// paints into a picture of its own ("the screen") when a test says so, and delivers the
// input a test scripts. Repaint requests are kept until PaintPending(), as the event loop
// of a real window would keep them until its next turn.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/HostSurface.h"
#include "platform/Picture.h"

namespace plat {

class FakeHostSurface final : public HostSurface {
 public:
  FakeHostSurface(int width = 300, int height = 300);
  ~FakeHostSurface() override;

  // ---- what a test does to the surface
  // Places the surface in its window and tells the client.
  void Open();
  // Tells the client the surface goes away; later input is still delivered (and ignored).
  void Close();
  void Resize(int width, int height);
  // Paints what was invalidated since the last paint; false when nothing was.
  bool PaintPending();
  // Paints the given areas as the platform would (empty: all).
  void PaintAreas(const std::vector<Rect>& areas);

  bool MouseDown(int x, int y, bool contextual = false);
  void MouseDrag(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y);
  void MouseExit();
  bool MouseWheel(int x, int y, int deltaX, int deltaY);
  void DoubleClick(int x, int y);
  bool KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  bool DragOver(int x, int y, DragItem& item, int action = DragAction::Default);
  void Drop(int x, int y, DragItem& item, int action = DragAction::Default);
  void DragLeave() {
    if (auto client = Client()) client->SurfaceDragLeave();
  }
  // Moves the pointer without an event (what PointerPosition reports).
  void SetPointer(int x, int y) { mPointer = Point{x, y}; }
  // What an input method sends to the shown text canvas (nothing while it is hidden).
  void CommitText(const std::string& text);
  void SetPreeditText(const std::string& text, int caret);
  // What the platform asks to place its candidate window; empty while the canvas is hidden.
  Rect TextCaretRect();
  void PlaceInWindow(int left, int top) {
    mLeft = left;
    mTop = top;
  }

  // ---- what the surface recorded
  const PicturePtr& Screen() const { return mScreen; }
  // Every rectangle invalidation, in order, and the whole-surface ones as a count.
  const std::vector<Rect>& Invalidations() const { return mInvalidations; }
  int WholeInvalidations() const { return mWholeInvalidations; }
  void ClearRecords();
  int PaintCount() const { return mPaintCount; }
  int RefreshCount() const { return mRefreshCount; }
  // The areas handed to the client at the last paint (empty: all).
  const std::vector<Rect>& LastPaintAreas() const { return mLastPaintAreas; }
  const CursorPtr& CurrentCursor() const { return mCursor; }
  int FocusRequests() const { return mFocusRequests; }
  bool AcceptsFocus() const { return mAcceptFocus; }
  bool ToolTipVisible() const { return mToolTipVisible; }
  const std::string& ToolTipText() const { return mToolTipText; }
  Point ToolTipPoint() const { return mToolTipPoint; }
  int ToolTipShows() const { return mToolTipShows; }
  const std::vector<std::pair<DropKind, std::string>>& AcceptedDrops() const { return mDrops; }
  // The texts of the last menu shown (top level), or nothing when none was shown.
  const std::vector<std::string>& LastMenuTexts() const { return mLastMenuTexts; }
  int MenusShown() const { return mMenusShown; }
  bool TextCanvasVisible() const { return mTextCanvasVisible; }
  Rect TextCanvasBox() const { return mTextCanvasBox; }

  // The scripted menu choice: receives the menu, returns the chosen item (null dismisses).
  std::function<ContextMenuItemPtr(const ContextMenuItem& menu)> ChooseMenuItem;
  // The scripted drag: receives the item, returns the action the target chose.
  std::function<int(DragItem& item)> PerformDrag;

  // ---- HostSurface
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  int Left() const override { return mLeft; }
  int Top() const override { return mTop; }
  bool IsInWindow() const override { return mInWindow; }
  void InvalidateRect(const Rect& r) override;
  void InvalidateAll() override;
  void RefreshNow() override;
  void SetCursor(const CursorPtr& cursor) override { mCursor = cursor; }
  void SetAcceptFocus(bool accept) override { mAcceptFocus = accept; }
  void TakeFocus() override { ++mFocusRequests; }
  Point PointerPosition() const override { return mPointer; }
  void ShowToolTip(const std::string& text, Point at) override;
  void HideToolTip() override { mToolTipVisible = false; }
  ContextMenuItemPtr ShowContextMenu(const ContextMenuItem& base, Point at) override;
  void AcceptDrops(DropKind kind, const std::string& type) override;
  int RunDrag(DragItem& item) override;
  void ShowTextCanvas(const Rect& box, std::weak_ptr<TextInputClient> client) override;
  void HideTextCanvas() override;

 private:
  void Paint(const std::vector<Rect>& areas);

  int mWidth;  // surface size
  int mHeight;
  int mLeft = 0;  // position within the window
  int mTop = 0;
  bool mInWindow = false;                                // Open() was called
  bool mPainting = false;                                // a paint is running
  PicturePtr mScreen;                                    // what the window would show
  std::vector<Rect> mPending;                            // invalidated since the last paint
  bool mPendingAll = false;                              // the whole surface was invalidated
  std::vector<Rect> mInvalidations;                      // every rectangle invalidation
  int mWholeInvalidations = 0;                           // whole-surface invalidations
  int mPaintCount = 0;                                   // paints delivered to the client
  int mRefreshCount = 0;                                 // immediate repaints asked for
  std::vector<Rect> mLastPaintAreas;                     // areas of the last paint
  CursorPtr mCursor;                                     // cursor last set
  bool mAcceptFocus = false;                             // the surface may hold the keyboard focus
  int mFocusRequests = 0;                                // TakeFocus calls
  Point mPointer;                                        // the pointer position
  bool mToolTipVisible = false;                          // a tip is on the screen
  std::string mToolTipText;                              // the last tip shown
  Point mToolTipPoint;                                   // where it was shown
  int mToolTipShows = 0;                                 // tips shown so far
  std::vector<std::pair<DropKind, std::string>> mDrops;  // registered drop kinds
  std::vector<std::string> mLastMenuTexts;               // entries of the last menu shown
  int mMenusShown = 0;                                   // menus shown so far
  bool mTextCanvasVisible = false;                       // the text-input canvas is shown
  Rect mTextCanvasBox;                                   // where it was shown
  std::weak_ptr<TextInputClient> mTextInput;  // what input methods talk to while it is shown
};

}  // namespace plat
