#pragma once
// The platform side of the toolkit's host control: one drawable surface in a window that
// delivers pointer, key, wheel, paint, resize and drag-and-drop events inward to its
// client and offers the outward services the widget tree needs (repaint requests, cursor,
// keyboard focus, pointer position, tooltip, contextual menu, drop registration, drags and
// the hidden text-input canvas).
//
// QtHostWidget implements it over one QWidget; FakeHostSurface implements it for tests.
// All coordinates are host coordinates (0,0 at the surface's top-left). Main thread only.
// The client is held weakly: a surface whose client is gone ignores its events.

#include <memory>
#include <string>
#include <vector>

#include "platform/ContextMenuItem.h"
#include "platform/Cursor.h"
#include "platform/DragItem.h"
#include "platform/Point.h"
#include "platform/Rect.h"

namespace plat {

class Graphics;

// What input methods talk to while the text-input canvas is shown: the widget that takes
// composed text (a dead key then a letter, a compose sequence, a candidate picked from a
// list). Positions count characters. Main thread only.
class TextInputClient {
 public:
  virtual ~TextInputClient() = default;

  // Final text: it replaces any pre-edit text and the selection, as typing would.
  virtual void CommitText(const std::string& text) = 0;
  // Text still being composed, with the caret at a position within it: shown at the caret
  // but not part of the text until committed. An empty text ends composing with nothing.
  virtual void SetPreeditText(const std::string& text, int caret) = 0;
  // The caret's box in host coordinates, where the platform puts its candidate window.
  virtual Rect CaretRect() = 0;
};

// What the surface tells its owner (the host control).
class HostSurfaceClient {
 public:
  virtual ~HostSurfaceClient() = default;

  // The surface is placed in its window and shown for the first time.
  virtual void SurfaceOpened() = 0;
  // The surface is going away; no event follows.
  virtual void SurfaceClosed() = 0;
  // The surface's size changed (during a live resize and after it).
  virtual void SurfaceResized() = 0;
  // Paint the given areas (empty: all) onto g, which draws on the screen.
  virtual void SurfacePaint(Graphics& g, const std::vector<Rect>& areas) = 0;

  // A press; contextual is True for a right click (or Control+click). The result says
  // whether the host takes the press.
  virtual bool SurfaceMouseDown(int x, int y, bool contextual) = 0;
  // A press arrived while no other button is held, so an earlier press whose release went
  // elsewhere (to a modal dialog opened from its handler) has ended. Comes just before the
  // press itself.
  virtual void SurfacePressLost() {}
  virtual void SurfaceMouseDrag(int x, int y) = 0;
  virtual void SurfaceMouseUp(int x, int y) = 0;
  virtual void SurfaceMouseMove(int x, int y) = 0;
  virtual void SurfaceMouseExit() = 0;
  virtual bool SurfaceMouseWheel(int x, int y, int deltaX, int deltaY) = 0;
  virtual void SurfaceDoubleClick(int x, int y) = 0;

  // Key text as in Keys.h; the result says whether the key was used.
  virtual bool SurfaceKeyDown(const std::string& key) = 0;
  virtual void SurfaceKeyUp(const std::string& key) = 0;

  // A drag hovers at (x, y); the result says whether a widget takes it there.
  virtual bool SurfaceDragOver(int x, int y, DragItem& item, int action) = 0;
  // A drop; the position is the pointer position at this moment.
  virtual void SurfaceDrop(DragItem& item, int action) = 0;
  // The drag left the surface or was given up over it.
  virtual void SurfaceDragLeave() {}
};

class HostSurface {
 public:
  virtual ~HostSurface() = default;

  void SetClient(std::weak_ptr<HostSurfaceClient> client) { mClient = std::move(client); }
  std::shared_ptr<HostSurfaceClient> Client() const { return mClient.lock(); }

  // ---- placement
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Position of the surface within its window.
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  // True once the surface is placed in a window (drop kinds can be registered then).
  virtual bool IsInWindow() const = 0;

  // ---- painting
  // Asks for a later paint of the rectangle; requests are merged until that paint.
  virtual void InvalidateRect(const Rect& r) = 0;
  // Asks for a later paint of the whole surface.
  virtual void InvalidateAll() = 0;
  // Paints the whole surface now, before returning.
  virtual void RefreshNow() = 0;

  // ---- pointer, focus, tooltip
  // Null shows the standard arrow.
  virtual void SetCursor(const CursorPtr& cursor) = 0;
  virtual void SetAcceptFocus(bool accept) = 0;
  virtual void TakeFocus() = 0;
  // The pointer's current position, read live.
  virtual Point PointerPosition() const = 0;
  // Shows a tooltip at a host point, which the platform hides by itself after a while.
  virtual void ShowToolTip(const std::string& text, Point at) = 0;
  virtual void HideToolTip() = 0;

  // ---- contextual menu
  // Shows the children of base as a pop-up menu at a host point and waits for the choice;
  // null when the menu was dismissed.
  virtual ContextMenuItemPtr ShowContextMenu(const ContextMenuItem& base, Point at) = 0;

  // ---- drag and drop
  // Registers a kind of data the surface accepts; registrations add up. type is the file
  // type name for files, the type name for raw data, empty otherwise.
  virtual void AcceptDrops(DropKind kind, const std::string& type) = 0;
  // Runs a modal drag of the item started from this surface; returns the drag action the
  // target chose (DragAction::Default when nothing took it).
  virtual int RunDrag(DragItem& item) = 0;

  // ---- hidden text-input canvas for input methods
  // Shows the canvas over the box and gives it the keyboard focus; from then on, input
  // methods compose text for the client (held weakly) until the canvas is hidden. Keys
  // that no input method takes still arrive as key events.
  virtual void ShowTextCanvas(const Rect& box, std::weak_ptr<TextInputClient> client) = 0;
  virtual void HideTextCanvas() = 0;

 private:
  std::weak_ptr<HostSurfaceClient> mClient;  // the host control; never kept alive by the surface
};

}  // namespace plat
