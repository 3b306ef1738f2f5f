#pragma once
// The base of every widget the toolkit draws. Widgets form a tree inside one host control
// (FlatUIRoot): children are owned (strong), the parent is a back-link (weak). Every
// position is an integer pixel; Left and Top are relative to the parent, the root widget
// sits at 0,0 of the host, and every event of a widget is given in its own (local)
// coordinates. Nothing is cached: absolute positions, the effective enabled state and the
// host are computed by walking up the parents.
//
// Widgets are created with std::make_shared and used on the main thread only.
//
// Events: each event is a public member named On + the event's name (OnMouseDown ...),
// which an owner binds. A subclass that handles an event itself overrides the protected
// hook Handle + the event's name; the default hook raises the bound event (and yields
// False for Boolean events without a handler). A subclass that handles an event does not
// offer it to owners; where owners still need it, it declares its own event and raises it.
//
// Routing loops run over a copy of the child list and skip children that left the list
// meanwhile, because handlers close widgets (even their own panel) while they run. A
// widget closed during a dispatch stays alive until that dispatch returns.
//
// Collaborators keep what is not the tree itself: FocusChain moves the keyboard focus,
// DropRegistration keeps the accepted drop kinds until a window can take them, and the
// free functions of WidgetEventBus.h put widgets on the application's event bus.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/ContextMenuItem.h"
#include "platform/Cursor.h"
#include "platform/DragItem.h"
#include "platform/Graphics.h"
#include "platform/Point.h"
#include "platform/Rect.h"
#include "toolkit/DropRegistration.h"
#include "toolkit/Event.h"

class FlatUIRoot;
class FlatUIObject;
using FlatUIObjectPtr = std::shared_ptr<FlatUIObject>;

class FlatUIObject : public std::enable_shared_from_this<FlatUIObject> {
 public:
  // ---- construction
  FlatUIObject();
  // The root widget of a host: it keeps the host as its ParentHostCanvas.
  explicit FlatUIObject(const std::shared_ptr<FlatUIRoot>& host);
  virtual ~FlatUIObject();
  FlatUIObject(const FlatUIObject&) = delete;
  FlatUIObject& operator=(const FlatUIObject&) = delete;

  // ---- tree
  // Appends the child on top of the others and runs its Open. The child must be given.
  virtual void AddChild(FlatUIObjectPtr child);
  // Empties Children without closing them: they keep their Parent, nothing is raised or
  // invalidated.
  virtual void ClearChildren();
  // Takes the focus from the subtree (a focused field commits) while the tree has a host,
  // raises Close, closes the subtree, leaves the parent, raises Closed. A Close asked for
  // while one is under way does nothing.
  virtual void Close();
  // Registers the remembered drop kinds of the subtree, raises Open, invalidates the subtree.
  virtual void Open();
  // Closes the given widget (wherever it hangs).
  virtual void RemoveChild(const FlatUIObjectPtr& child);
  // The topmost ancestor (the widget itself without a parent).
  virtual FlatUIObjectPtr RecursiveParent();
  // 1 for the root widget of a host, else the parent's depth + 1. Throws FException on a
  // tree without a host.
  virtual int Depth();

  std::shared_ptr<FlatUIObject> Parent() const { return mParent.lock(); }
  // The host: the own stored host, else the parent's; null for a detached tree.
  std::shared_ptr<FlatUIRoot> ParentHostCanvas() const;

  // The child widgets, bottom (index 0, painted first) to top. Subclasses read it directly.
  std::vector<FlatUIObjectPtr> Children;

  // ---- geometry
  // Hit test in the parent's coordinates: visible and Left <= x < Right, Top <= y < Bottom.
  virtual bool Contains(int x, int y);
  // Sets Left, Top, then Width when > 0, then Height when > 0, each as a separate set.
  virtual void Reposition(int left, int top, int width, int height);
  // Scrolls the children: each child moves by (-dx, -dy); the widget keeps its place.
  virtual void Scroll(int dx, int dy);
  virtual void ScrollTo(int x, int y);
  // Notices from the parent after it moved or was resized; the base applies the anchoring
  // on a resize and does nothing on a move.
  virtual void ParentMoved(int dx, int dy);
  virtual void ParentResized(int dw, int dh);

  int Left() const { return mLeft; }
  int Top() const { return mTop; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Setters invalidate the old and new areas, raise Moved or Resized and notify children.
  void SetLeft(int value);
  void SetTop(int value);
  void SetWidth(int value);
  void SetHeight(int value);
  int Right() const { return mLeft + mWidth; }
  int Bottom() const { return mTop + mHeight; }
  int AbsoluteLeft() const;
  int AbsoluteTop() const;
  void SetAbsoluteLeft(int value);
  void SetAbsoluteTop(int value);
  int ScrollX() const { return mScrollX; }
  int ScrollY() const { return mScrollY; }
  // The pointer, read live, in local coordinates. Throws FException on a tree without a host.
  int RelativeMouseX() const;
  int RelativeMouseY() const;

  bool LockLeft = true;     // anchored to the parent's left edge
  bool LockTop = true;      // anchored to the parent's top edge
  bool LockRight = false;   // anchored to the parent's right edge
  bool LockBottom = false;  // anchored to the parent's bottom edge
  // Children are painted clipped to this box, and presses and moves outside it do not
  // reach them.
  bool ConstrainChildren = false;

  // ---- visibility and enabling
  // The own flag only; ancestors are not asked.
  bool Visible() const { return mVisible; }
  // Hiding takes the focus from the subtree first (a focused field commits).
  void SetVisible(bool value);
  // False when the own flag or any ancestor's is False.
  bool Enabled() const;
  // Sets the own flag only; nothing is repainted, nothing raised.
  void SetEnabled(bool value) { mEnabled = value; }

  // ---- invalidation and painting
  // The own box.
  virtual void Invalidate();
  // A local rectangle, passed up unchanged in size; dropped by the host while it paints.
  virtual void Invalidate(int x, int y, int width, int height);
  // The own box grown over every descendant's box.
  virtual void InvalidateAll();
  // Repaints the whole host at once.
  virtual void Refresh();
  // Lets go of what the subtree keeps only to paint faster (a label's rendered text); its
  // next paint draws it anew. For widgets out of view, such as the rows of a long list
  // scrolled away, which would otherwise each keep their pictures as long as the list.
  virtual void ReleaseDrawing();
  // Paints the widget and its subtree: areas are host rectangles (empty: everything);
  // (originX, originY) is where g's 0,0 lies in host coordinates.
  virtual void Paint(plat::Graphics& g, const std::vector<plat::Rect>& areas, int depth,
                     int originX, int originY);
  // The grey bevelled box over the widget's area, as push buttons draw it.
  virtual void DrawBevelBox(plat::Graphics& g, bool pressed, bool hover);

  // Painted under the widget's own drawing unless its transparency byte is 255.
  plat::Color BackColor = plat::Color::NotPainted();

  // ---- mouse
  virtual bool MouseDown(int x, int y);
  virtual void MouseDrag(int x, int y);
  virtual void MouseUp(int x, int y);
  virtual void MouseMove(int x, int y);
  virtual void MouseExit();
  virtual bool MouseWheel(int x, int y, int deltaX, int deltaY);
  virtual void DoubleClick(int x, int y);

  std::optional<plat::Point> MouseDownPoint;          // last press handled here, local
  std::optional<plat::Point> LastDragPoint;           // last press or drag step, local
  std::optional<plat::Point> AbsoluteMouseDownPoint;  // last press handled here, host

  // A visible modal widget keeps all input from what lies beneath it, its lower siblings
  // and its parent's own handlers: presses, the wheel, keys, hover, tooltips, cursors,
  // contextual menus and drags end at it, whether or not it used them. A flag, not a hook,
  // as every routing step over every child reads it.
  bool IsModal() const { return mModal; }

  // ---- keys and focus
  virtual bool KeyDownFocusPass(const std::string& key);
  virtual bool KeyDown(const std::string& key);
  virtual void KeyUp(const std::string& key);
  bool HasFocus() const { return mHasFocus; }
  // True takes the focus (and raises FocusGained every time); False gives it up for the
  // widget and its subtree.
  void SetHasFocus(bool value);

  int TabStop = -1;  // place in the parent's Tab order; -1 takes no part

  // ---- drops, contextual menus, cursor, tooltip target
  virtual void AcceptFileDrop(const std::string& fileType);
  virtual void AcceptPictureDrop();
  virtual void AcceptRawDataDrop(const std::string& type);
  virtual void AcceptTextDrop();
  // Registers the kinds remembered by the subtree now that it may have a host.
  virtual void HandleDrops();
  virtual bool DragOver(int x, int y, plat::DragItem& item, int action);
  // x, y in host coordinates; -1 takes the drag item's drop position.
  virtual bool DropObject(plat::DragItem& item, int action, int x = -1, int y = -1);
  virtual bool ConstructContextualMenu(plat::ContextMenuItem& base, int x, int y);
  virtual bool ContextualMenuAction(const plat::ContextMenuItem& hitItem);
  // x, y in the parent's coordinates; null when no widget there asks for a cursor.
  virtual plat::CursorPtr GetMouseCursor(int x, int y);
  // x, y in the parent's coordinates; the deepest, topmost widget with a tooltip text.
  virtual FlatUIObjectPtr GetToolTipTarget(int x, int y);

  plat::CursorPtr MouseCursor;  // the cursor over this widget; null: no preference
  std::string ToolTip;          // tooltip text; empty: none

  // ---- events that owners bind (in their declared order)
  Event<void(int x, int y)> OnChildMouseUp;
  Event<void()> OnClose;
  Event<void()> OnClosed;
  Event<bool(plat::ContextMenuItem& base, int x, int y)> OnConstructContextualMenu;
  Event<bool(const plat::ContextMenuItem& hitItem)> OnContextualMenuAction;
  Event<void(int x, int y)> OnDoubleClick;
  Event<bool(int x, int y, plat::DragItem& item, int action)> OnDragEnter;
  Event<void(int x, int y, plat::DragItem& item, int action)> OnDragExit;
  Event<bool(int x, int y, plat::DragItem& item, int action)> OnDragOver;
  Event<bool(plat::DragItem& item, int action)> OnDropObject;
  Event<void()> OnFocusGained;
  Event<void()> OnFocusLost;
  Event<void()> OnHidden;
  Event<bool(const std::string& key)> OnKeyDown;
  Event<void(const std::string& key)> OnKeyUp;
  Event<bool(int x, int y)> OnMouseDown;
  Event<void(int x, int y)> OnMouseDrag;
  Event<void(int x, int y)> OnMouseEnter;
  Event<void()> OnMouseExit;
  Event<void(int x, int y)> OnMouseMove;
  Event<void(int x, int y)> OnMouseUp;
  Event<bool(int x, int y, int deltaX, int deltaY)> OnMouseWheel;
  Event<void()> OnMoved;
  Event<void()> OnOpen;
  Event<void(plat::Graphics& g, const std::vector<plat::Rect>& areas)> OnPaint;
  Event<void()> OnResized;
  Event<void()> OnRevealed;

 protected:
  // Focus bookkeeping: clears the focus of every branch except the one of target (a child,
  // or the widget itself) and climbs to the root, where the host takes the keyboard focus.
  virtual void SetFocus(const FlatUIObjectPtr& target);

  // A watching widget gets AncestorMoved after it or any of its ancestors moved through the
  // setters. ParentMoved reaches one level down only, and a widget whose panel hangs
  // elsewhere in the tree (an open menu) must learn that it moved on the screen.
  void SetWatchesMoves(bool value);
  virtual void HandleAncestorMoved() {}

  // ---- hooks for subclasses: each raises the matching event unless overridden
  virtual void HandleChildMouseUp(int x, int y) { OnChildMouseUp.Raise(x, y); }
  virtual void HandleClose() { OnClose.Raise(); }
  virtual void HandleClosed() { OnClosed.Raise(); }
  virtual bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) {
    return OnConstructContextualMenu.Raise(base, x, y);
  }
  virtual bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
    return OnContextualMenuAction.Raise(hitItem);
  }
  virtual void HandleDoubleClick(int x, int y) { OnDoubleClick.Raise(x, y); }
  virtual bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) {
    return OnDragEnter.Raise(x, y, item, action);
  }
  virtual void HandleDragExit(int x, int y, plat::DragItem& item, int action) {
    OnDragExit.Raise(x, y, item, action);
  }
  virtual bool HandleDragOver(int x, int y, plat::DragItem& item, int action) {
    return OnDragOver.Raise(x, y, item, action);
  }
  virtual bool HandleDropObject(plat::DragItem& item, int action) {
    return OnDropObject.Raise(item, action);
  }
  virtual void HandleFocusGained() { OnFocusGained.Raise(); }
  virtual void HandleFocusLost() { OnFocusLost.Raise(); }
  virtual void HandleHidden() { OnHidden.Raise(); }
  virtual bool HandleKeyDown(const std::string& key) { return OnKeyDown.Raise(key); }
  virtual void HandleKeyUp(const std::string& key) { OnKeyUp.Raise(key); }
  virtual bool HandleMouseDown(int x, int y) { return OnMouseDown.Raise(x, y); }
  virtual void HandleMouseDrag(int x, int y) { OnMouseDrag.Raise(x, y); }
  virtual void HandleMouseEnter(int x, int y) { OnMouseEnter.Raise(x, y); }
  virtual void HandleMouseExit() { OnMouseExit.Raise(); }
  virtual void HandleMouseMove(int x, int y) { OnMouseMove.Raise(x, y); }
  virtual void HandleMouseUp(int x, int y) { OnMouseUp.Raise(x, y); }
  virtual bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) {
    return OnMouseWheel.Raise(x, y, deltaX, deltaY);
  }
  virtual void HandleMoved() { OnMoved.Raise(); }
  virtual void HandleOpen() { OnOpen.Raise(); }
  virtual void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
    OnPaint.Raise(g, areas);
  }
  virtual void HandleResized() { OnResized.Raise(); }
  virtual void HandleRevealed() { OnRevealed.Raise(); }

  // Backing fields; subclasses set them directly to move or resize without invalidation,
  // events or notices to the children.
  int mLeft = 0;
  int mTop = 0;
  int mWidth = 0;
  int mHeight = 0;
  bool MouseIsOver = false;  // the pointer is over the widget (between MouseEnter and MouseExit)
  bool mModal = false;       // set by modal subclasses; read by IsModal

 private:
  friend class FocusChain;

  // Whether child is still in Children; hint is where it stood when the pass began, the
  // usual answer, so the common case costs one comparison.
  bool IsChild(const FlatUIObject* child, size_t hint) const;
  // The walks of every pass that runs handlers: over a copy of the child list, skipping
  // children that left the list meanwhile (a handler closed them), each child kept alive
  // while it is visited. visit returns true to end the walk; the result is the child that
  // ended it, or null.
  template <typename Visit>
  FlatUIObjectPtr EachChildFromTop(Visit&& visit) const;
  template <typename Visit>
  void EachChildFromBottom(Visit&& visit) const;

  // The drag went to a widget above: every widget of the subtree that it hovered over
  // gets its exit (x, y relative to this widget).
  void LeaveDrag(int x, int y, plat::DragItem& item, int action);

  // The child that took the last press, while it is still one of the children.
  FlatUIObjectPtr CapturedChild() const;
  void ClickedElsewhere();
  void ClickedElsewhereSelf();
  // AbsoluteLeft and AbsoluteTop in one walk up the parents.
  plat::Point AbsolutePosition() const;
  plat::Rect ExpandRect(plat::Rect r) const;
  void SignalHidden();
  void SignalRevealed();
  void Moving(int& field, int value, bool horizontal);
  void TellMoveWatchers();
  void Resizing(int& field, int value, bool horizontal);

  // The parent for walks up the tree: valid only while mParent has not expired, which
  // costs a load where locking would cost two atomic updates per level.
  FlatUIObject* ParentPointer() const { return mParent.expired() ? nullptr : mParentPointer; }

  std::weak_ptr<FlatUIObject> mParent;                // the owning widget
  FlatUIObject* mParentPointer = nullptr;             // the same, unowned, for fast walks
  std::weak_ptr<FlatUIRoot> mParentHostCanvas;        // the host, on the root widget only
  std::weak_ptr<FlatUIObject> ChildListeningToMouse;  // child that took the last press
  bool mChildHasMouse = false;                   // a child took the last press (it may be gone)
  std::weak_ptr<FlatUIObject> ContextMenuChild;  // child that built the open contextual menu
  bool mEnabled = true;                          // own enabled flag
  bool mHasFocus = false;                        // own focus flag
  bool mVisible = true;                          // own visibility flag
  bool mClosing = false;                         // Close is under way
  int mScrollX = 0;                              // how far the children are scrolled left
  int mScrollY = 0;                              // how far the children are scrolled up
  bool DraggingOver = false;                     // a drag hovers over the widget
  DropRegistration mDrops;  // the drop kinds accepted, registered or remembered
};
