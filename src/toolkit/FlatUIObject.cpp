/*
 * Keeps a tree of widgets and routes geometry changes, painting, mouse, keys, drops and menus
 * through it. A parent owns its children through shared pointers, while the way back up is a weak
 * link beside a raw one and ends at the host. Positions are relative to the parent, so a step down
 * subtracts an offset and a step up adds it. Input is offered to the children first, starting with
 * the last, which is painted on top. Handlers may change the tree during a walk, hence the copied
 * lists and repeated membership checks.
 */
#include "toolkit/FlatUIObject.h"

#include <algorithm>

#include "foundation/FException.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FocusChain.h"

namespace {

// Only the first character counts, so a longer key string that starts with a tab is a Tab too.
bool isTab(const std::string& key) { return !key.empty() && key[0] == '\t'; }

// A visible modal child: the routing ends at it, whatever it made of the input.
bool blocks(const FlatUIObject& child) { return child.IsModal() && child.Visible(); }

// The widgets that asked to hear of their ancestors' moves; few, and only while a menu is open.
std::vector<std::weak_ptr<FlatUIObject>>& moveWatchers() {
  // One list shared by all widgets; the entries are weak, so watching does not keep a widget
  // alive.
  static std::vector<std::weak_ptr<FlatUIObject>> watchers;
  return watchers;
}

}  // namespace

// ---------------------------------------------------------------- construction

FlatUIObject::FlatUIObject() = default;

// For the top widget of a tree: the host is held weakly, and ParentHostCanvas returns null once it
// is gone.
FlatUIObject::FlatUIObject(const std::shared_ptr<FlatUIRoot>& host) : mParentHostCanvas(host) {}

FlatUIObject::~FlatUIObject() = default;

// ---------------------------------------------------------------- tree

bool FlatUIObject::IsChild(const FlatUIObject* child, size_t hint) const {
  // The hint is the index the child had in a copied list. While the list is unchanged this answers
  // at once; a child that has shifted is still found by the search below. A hint of
  // Children.size() goes straight to the search.
  if (hint < Children.size() && Children[hint].get() == child) return true;
  return std::any_of(Children.begin(), Children.end(),
                     [child](const FlatUIObjectPtr& c) { return c.get() == child; });
}

// Visits from the last child to the first until visit returns true, and returns the child that
// ended the walk, or null. The copy keeps the children alive and the indexes steady: one closed
// during the walk is skipped, one added is not visited.
template <typename Visit>
FlatUIObjectPtr FlatUIObject::EachChildFromTop(Visit&& visit) const {
  const std::vector<FlatUIObjectPtr> kids = Children;
  for (size_t i = kids.size(); i-- > 0;)
    if (IsChild(kids[i].get(), i) && visit(kids[i])) return kids[i];
  return nullptr;
}

// The same copy and membership check as EachChildFromTop, but in painting order and with no early
// end.
template <typename Visit>
void FlatUIObject::EachChildFromBottom(Visit&& visit) const {
  const std::vector<FlatUIObjectPtr> kids = Children;
  for (size_t i = 0; i < kids.size(); ++i)
    if (IsChild(kids[i].get(), i)) visit(kids[i]);
}

void FlatUIObject::AddChild(FlatUIObjectPtr child) {
  if (!child) throw FException("FlatUIObject.AddChild: no widget was given.");
  Children.push_back(child);
  // Both links up are set before Open, because its handlers and its invalidation reach the host
  // through them. weak_from_this yields an empty link while no shared pointer owns this widget, as
  // during its constructor.
  child->mParent = weak_from_this();
  child->mParentPointer = this;
  child->Open();
}

void FlatUIObject::ClearChildren() { Children.clear(); }

void FlatUIObject::Open() {
  HandleDrops();
  HandleOpen();
  InvalidateAll();
}

void FlatUIObject::Close() {
  // A handler run by this close (a field's commit that closes its own drop-down) may ask
  // for it again; the close under way finishes the job once.
  if (mClosing) return;
  // Handlers may drop the last outside reference to this widget; it lives until we return.
  const FlatUIObjectPtr keepAlive = weak_from_this().lock();
  // Children see this flag through ParentPointer during the cascade, which is how they know that
  // the focus has already been dealt with.
  mClosing = true;
  // A focused field in the subtree commits what was typed while its owners still listen.
  // The widget whose close began the cascade clears the whole subtree at once. A tree whose
  // host is being destroyed is torn down, not closed by anyone: its owners may be gone.
  const FlatUIObject* parent = ParentPointer();
  if ((!parent || !parent->mClosing) && ParentHostCanvas()) FocusChain::Lose(*this);
  HandleClose();
  // Invalidated while the children are still listed, so that ExpandRect includes the parts of them
  // that stick out of this widget.
  InvalidateAll();
  std::vector<FlatUIObjectPtr> former;
  // Emptying the list first means each child finds no entry of its own to erase in this widget,
  // and the loop runs over a list that no close can alter.
  former.swap(Children);
  for (const auto& child : former) child->Close();
  ChildListeningToMouse.reset();
  mChildHasMouse = false;
  // Reached with an entry to erase when this widget was closed directly, not through its parent's
  // cascade.
  if (auto parent = mParent.lock()) {
    auto& siblings = parent->Children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const FlatUIObjectPtr& c) { return c.get() == this; });
    if (it != siblings.end()) siblings.erase(it);
  }
  // The links are cut only now, so HandleClose, the invalidation and the children's closes could
  // still climb to the host. HandleClosed then runs on a detached widget.
  mParent.reset();
  mParentPointer = nullptr;
  mParentHostCanvas.reset();
  mClosing = false;
  HandleClosed();
}

void FlatUIObject::RemoveChild(const FlatUIObjectPtr& child) {
  if (child) child->Close();
}

// Climbs to the top widget and returns it; a widget without a parent returns itself, and must be
// owned by a shared pointer for that.
FlatUIObjectPtr FlatUIObject::RecursiveParent() {
  if (auto parent = mParent.lock()) return parent->RecursiveParent();
  return shared_from_this();
}

// Counts from the host: the widget that holds the host is 1, its child 2, its grandchild 3. A tree
// without a live host throws instead of giving a number.
int FlatUIObject::Depth() {
  if (mParentHostCanvas.lock()) return 1;
  auto parent = mParent.lock();
  if (!parent) throw FException("FlatUIObject.Depth: the widget tree has no host.");
  return parent->Depth() + 1;
}

// The nearest host on the way up, or null for a detached tree. Callers have to test the result.
std::shared_ptr<FlatUIRoot> FlatUIObject::ParentHostCanvas() const {
  if (auto host = mParentHostCanvas.lock()) return host;
  if (auto parent = mParent.lock()) return parent->ParentHostCanvas();
  return nullptr;
}

// ---------------------------------------------------------------- geometry

bool FlatUIObject::Contains(int x, int y) {
  // The point is in the parent's coordinates, so callers that hold the widget's own coordinates
  // add mLeft and mTop first. The right and bottom edges are excluded: left 10 and width 5 cover
  // 10 to 14. A hidden widget contains nothing.
  return mVisible && x >= mLeft && x < mLeft + mWidth && y >= mTop && y < mTop + mHeight;
}

// A width or height of zero or less keeps the present size, so a caller can move the widget
// without resizing it.
void FlatUIObject::Reposition(int left, int top, int width, int height) {
  SetLeft(left);
  SetTop(top);
  if (width > 0) SetWidth(width);
  if (height > 0) SetHeight(height);
}

// The field is mLeft or mTop by reference. Invalidating before and after the change repaints both
// the old and the new place. Going from 10 to 25 tells the children a delta of 15, but their own
// offsets stay, as they are relative to this widget.
void FlatUIObject::Moving(int& field, int value, bool horizontal) {
  if (value == field) return;
  InvalidateAll();
  const int old = field;
  field = value;
  HandleMoved();
  const int delta = value - old;
  EachChildFromBottom([&](const FlatUIObjectPtr& child) {
    horizontal ? child->ParentMoved(delta, 0) : child->ParentMoved(0, delta);
  });
  InvalidateAll();
  if (!moveWatchers().empty()) TellMoveWatchers();
}

// Its own entry is removed first, along with expired ones, so asking twice still leaves a single
// entry and one call per move.
void FlatUIObject::SetWatchesMoves(bool value) {
  auto& watchers = moveWatchers();
  std::erase_if(watchers, [this](const std::weak_ptr<FlatUIObject>& w) {
    return w.expired() || w.lock().get() == this;
  });
  if (value) watchers.push_back(weak_from_this());
}

void FlatUIObject::TellMoveWatchers() {
  // A copy, as a watcher's handler may stop watching.
  const std::vector<std::weak_ptr<FlatUIObject>> watchers = moveWatchers();
  for (const auto& weak : watchers) {
    const FlatUIObjectPtr watcher = weak.lock();
    if (!watcher) continue;
    // The climb starts at the watcher itself, so a watcher is also told when it is the widget that
    // moved.
    for (const FlatUIObject* w = watcher.get(); w; w = w->ParentPointer()) {
      if (w == this) {
        watcher->HandleAncestorMoved();
        break;
      }
    }
  }
}

// Only the larger of the two extents needs repainting. Shrinking from 100 to 80 invalidates while
// the width is still 100; growing invalidates after the new value is set. The children get the
// difference, here -20, and adjust through their locks.
void FlatUIObject::Resizing(int& field, int value, bool horizontal) {
  if (value == field) return;
  const int old = field;
  if (value < old) Invalidate();
  field = value;
  HandleResized();
  const int delta = value - old;
  EachChildFromBottom([&](const FlatUIObjectPtr& child) {
    horizontal ? child->ParentResized(delta, 0) : child->ParentResized(0, delta);
  });
  if (value > old) Invalidate();
}

void FlatUIObject::SetLeft(int value) { Moving(mLeft, value, true); }
void FlatUIObject::SetTop(int value) { Moving(mTop, value, false); }
void FlatUIObject::SetWidth(int value) { Resizing(mWidth, value, true); }
void FlatUIObject::SetHeight(int value) { Resizing(mHeight, value, false); }

void FlatUIObject::ParentMoved(int, int) {}

// With the parent 20 wider, a child locked on both sides grows by 20, one locked only on the right
// moves 20 to the right, and any other stays. Height works the same way, and a size set here is
// passed on to the child's own children.
void FlatUIObject::ParentResized(int dw, int dh) {
  if (LockLeft && LockRight)
    SetWidth(mWidth + dw);
  else if (LockRight)
    SetLeft(mLeft + dw);
  if (LockTop && LockBottom)
    SetHeight(mHeight + dh);
  else if (LockBottom)
    SetTop(mTop + dh);
}

// Scrolling moves the children themselves against the offset: dy of 30 lowers each child's top by
// 30. Deeper widgets follow, since their positions are relative.
void FlatUIObject::Scroll(int dx, int dy) {
  mScrollX += dx;
  mScrollY += dy;
  EachChildFromBottom([&](const FlatUIObjectPtr& child) {
    child->SetLeft(child->Left() - dx);
    // The Moved handler of the first step may have closed the child.
    if (child->ParentPointer() == this) child->SetTop(child->Top() - dy);
  });
}

// Turns a target offset into a step: a target of 50 with mScrollX at 20 scrolls by 30.
void FlatUIObject::ScrollTo(int x, int y) { Scroll(x - mScrollX, y - mScrollY); }

plat::Point FlatUIObject::AbsolutePosition() const {
  plat::Point p{mLeft, mTop};
  for (const FlatUIObject* parent = ParentPointer(); parent; parent = parent->ParentPointer()) {
    p.X += parent->mLeft;
    p.Y += parent->mTop;
  }
  return p;
}

int FlatUIObject::AbsoluteLeft() const { return AbsolutePosition().X; }

int FlatUIObject::AbsoluteTop() const { return AbsolutePosition().Y; }

// Converts to the parent's frame first: an absolute 130 under a parent at absolute 100 stores 30.
// Without a parent the value is taken as it is.
void FlatUIObject::SetAbsoluteLeft(int value) {
  auto parent = mParent.lock();
  SetLeft(parent ? value - parent->AbsoluteLeft() : value);
}

void FlatUIObject::SetAbsoluteTop(int value) {
  auto parent = mParent.lock();
  SetTop(parent ? value - parent->AbsoluteTop() : value);
}

// The top widget answers with the host's pointer position, and each level below subtracts its own
// mLeft on the way back. A pointer at 200 with offsets 50 and 30 below the top gives 120.
int FlatUIObject::RelativeMouseX() const {
  if (auto parent = mParent.lock()) return parent->RelativeMouseX() - mLeft;
  auto host = ParentHostCanvas();
  if (!host) throw FException("FlatUIObject.RelativeMouseX: the widget tree has no host.");
  return host->PointerPosition().X;
}

int FlatUIObject::RelativeMouseY() const {
  if (auto parent = mParent.lock()) return parent->RelativeMouseY() - mTop;
  auto host = ParentHostCanvas();
  if (!host) throw FException("FlatUIObject.RelativeMouseY: the widget tree has no host.");
  return host->PointerPosition().Y;
}

// ---------------------------------------------------------------- visibility and enabling

void FlatUIObject::SetVisible(bool value) {
  if (value == mVisible) return;
  // The commit of a focused field may make its owner drop this widget; it lives until we
  // return, as through a Close.
  const FlatUIObjectPtr keepAlive = weak_from_this().lock();
  if (!value) {
    // A hidden field takes no keys: it commits what was typed and gives the focus up,
    // while the widget still shows. The commit's handler may show or hide it itself: what
    // that leaves decides whether there is still anything to hide.
    FocusChain::Lose(*this);
    if (value == mVisible) return;
  }
  mVisible = value;
  if (value) {
    // Raised after mVisible has changed, so handlers already see the new state.
    SignalRevealed();
  } else {
    // Giving up the captured child means a later MouseUp goes to this widget's own handler and not
    // to that child.
    ChildListeningToMouse.reset();
    mChildHasMouse = false;
    SignalHidden();
  }
  InvalidateAll();
}

// A widget counts as enabled only if its whole chain of ancestors is, so disabling a panel
// disables what it holds without touching the flags of its children.
bool FlatUIObject::Enabled() const {
  for (const FlatUIObject* w = this; w; w = w->ParentPointer())
    if (!w->mEnabled) return false;
  return true;
}

// Runs through the subtree, children before parent, without changing their mVisible. A child that
// was hidden by itself is passed over with all it holds, since nothing changed for it.
// SignalRevealed follows the same rule.
void FlatUIObject::SignalHidden() {
  EachChildFromBottom([](const FlatUIObjectPtr& child) {
    if (child->mVisible) child->SignalHidden();
  });
  HandleHidden();
}

void FlatUIObject::SignalRevealed() {
  EachChildFromBottom([](const FlatUIObjectPtr& child) {
    if (child->mVisible) child->SignalRevealed();
  });
  HandleRevealed();
}

// ---------------------------------------------------------------- invalidation and painting

void FlatUIObject::Invalidate() { Invalidate(0, 0, mWidth, mHeight); }

// Each level adds its own offset: an area at 5 in a child whose left is 20 becomes 25 in the
// parent. A tree without a host drops the request.
void FlatUIObject::Invalidate(int x, int y, int width, int height) {
  if (FlatUIObject* parent = ParentPointer()) {
    parent->Invalidate(x + mLeft, y + mTop, width, height);
    return;
  }
  if (auto host = ParentHostCanvas()) host->Invalidate(x, y, width, height, false);
}

void FlatUIObject::InvalidateAll() {
  const plat::Rect r = ExpandRect(plat::Rect{0, 0, mWidth, mHeight});
  Invalidate(r.Left, r.Top, r.Width, r.Height);
}

// Grows r, given in this widget's coordinates, until it covers the widget and its descendants; it
// never shrinks. Moving the left edge back to 0 adds the same amount to the width, which keeps the
// right edge in place.
plat::Rect FlatUIObject::ExpandRect(plat::Rect r) const {
  if (r.Left > 0) {
    r.Width += r.Left;
    r.Left = 0;
  }
  if (r.Right() < mWidth) r.Width = mWidth - r.Left;
  if (r.Top > 0) {
    r.Height += r.Top;
    r.Top = 0;
  }
  if (r.Bottom() < mHeight) r.Height = mHeight - r.Top;
  // Each child works in its own frame, so r is shifted there and back. For a 100 wide parent and a
  // 30 wide child at 90, r starts at -90 for the child and ends at 10; the child extends the width
  // to 120, which reaches the child's right edge.
  for (const auto& child : Children) {
    r.Left -= child->mLeft;
    r.Top -= child->mTop;
    r = child->ExpandRect(r);
    r.Left += child->mLeft;
    r.Top += child->mTop;
  }
  return r;
}

void FlatUIObject::ReleaseDrawing() {
  for (const auto& child : Children) child->ReleaseDrawing();
}

void FlatUIObject::Refresh() {
  if (auto parent = mParent.lock()) {
    parent->Refresh();
    return;
  }
  if (auto host = ParentHostCanvas()) host->Refresh(false);
}

// The areas are in the host's coordinates, while g has its origin at originX and originY. With an
// origin of 100, a widget at absolute 130 is therefore clipped at 30.
void FlatUIObject::Paint(plat::Graphics& g, const std::vector<plat::Rect>& areas, int depth,
                         int originX, int originY) {
  if (!mVisible) return;
  const plat::Point abs = AbsolutePosition();
  const int absL = abs.X;
  const int absT = abs.Y;
  const int w = mWidth;
  const int h = mHeight;

  std::vector<plat::Rect> clipped;
  std::vector<plat::Rect> local;
  // An empty list means paint everything, not nothing.
  if (areas.empty()) {
    clipped.push_back(plat::Rect{absL, absT, w, h});
    local.push_back(plat::Rect{0, 0, w, h});
  } else {
    for (const plat::Rect& r : areas) {
      const int cl = std::max(r.Left, absL);
      const int ct = std::max(r.Top, absT);
      // Cuts the area to the widget's box. An area from 90 to 140 over a widget at 100 that is 30
      // wide gives cl 100 and cw 30, the smaller of 40 and 30. A width or height of zero or less
      // means they do not overlap.
      const int cw = std::min(r.Right() - cl, absL + w - cl);
      const int ch = std::min(r.Bottom() - ct, absT + h - ct);
      if (cw > 0 && ch > 0) {
        clipped.push_back(plat::Rect{cl, ct, cw, ch});
        local.push_back(plat::Rect{cl - absL, ct - absT, cw, ch});
      }
    }
  }

  // What the children get: the widget's own context when it constrains them, else what
  // this widget received.
  plat::Graphics own;
  // Unless replaced below, the children get what this widget received, so a child that sticks out
  // is painted even where its parent has nothing to paint.
  plat::Graphics* childGraphics = &g;
  const std::vector<plat::Rect>* childAreas = &areas;
  int childOriginX = originX;
  int childOriginY = originY;

  if (!local.empty()) {
    own = g.Clipped(absL - originX, absT - originY, w, h);
    if (BackColor.Transparency() < 255) {
      own.SetForeColor(BackColor);
      own.FillRect(0, 0, w, h);
    }
    // The own handler sees the box shifted by the scroll offset. The fields are set
    // plainly: through the setters every paint would invalidate the moved rows outside
    // the painted area, raise Moved twice and close an open menu's panel, and those
    // invalidations would ask for the next paint, forever.
    const int scrollX = mScrollX;
    const int scrollY = mScrollY;
    mLeft -= scrollX;
    mTop -= scrollY;
    HandlePaint(own, local);
    mLeft += scrollX;
    mTop += scrollY;
    // clipped has at least one entry here. That matters, because an empty list would make the
    // children paint in full.
    if (ConstrainChildren) {
      childGraphics = &own;
      childAreas = &clipped;
      childOriginX = absL;
      childOriginY = absT;
    }
  } else if (ConstrainChildren) {
    // No area touches the widget and its children may not show outside it, so the whole subtree
    // can be skipped.
    return;
  }

  // Re-read the list at every step: a paint handler may add or close children.
  for (size_t i = 0; i < Children.size(); ++i) {
    // The copied pointer keeps the child alive while it paints, even if its handler closes it.
    const FlatUIObjectPtr child = Children[i];
    child->Paint(*childGraphics, *childAreas, depth + 1, childOriginX, childOriginY);
  }
}

// Disabled outranks pressed, and pressed outranks hover. The fill goes first and the lines on top
// of it.
void FlatUIObject::DrawBevelBox(plat::Graphics& g, bool pressed, bool hover) {
  struct Look {
    uint32_t fill, border, top, others;
  };
  static constexpr Look kDisabled{0xE0E0E0, 0xC0C0C0, 0xE0E0E0, 0xE0E0E0};
  static constexpr Look kPressed{0xC0C0C0, 0x60000000, 0x606060, 0xC0C0C0};
  static constexpr Look kHover{0xE0F0FF, 0x60000000, 0xFFFFFF, 0xC0D0E0};
  static constexpr Look kNormal{0xF0F0F0, 0x60000000, 0xFFFFFF, 0xD0D0D0};
  const Look& look = !Enabled() ? kDisabled : pressed ? kPressed : hover ? kHover : kNormal;

  const int w = mWidth;
  const int h = mHeight;
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(plat::Color(look.fill));
  g.FillRect(0, 0, w, h);
  g.SetForeColor(plat::Color(look.border));
  g.DrawRect(0, 0, w, h);
  g.SetForeColor(plat::Color(look.top));
  // The inner edge lies one pixel inside the border: with a width of 20 it runs from 1 to 18. The
  // side lines start at y 2, so the top line keeps its full length in its own colour.
  g.DrawLine(1, 1, w - 2, 1);
  g.SetForeColor(plat::Color(look.others));
  g.DrawLine(1, 2, 1, h - 2);
  g.DrawLine(w - 2, 2, w - 2, h - 2);
  g.DrawLine(1, h - 2, w - 2, h - 2);
}

// ---------------------------------------------------------------- mouse

bool FlatUIObject::MouseDown(int x, int y) {
  if (!mVisible || !Enabled()) return false;
  // A widget that constrains its children refuses a press outside its box, even where a child
  // extends there.
  if (ConstrainChildren && !Contains(x + mLeft, y + mTop)) return false;

  const std::vector<FlatUIObjectPtr> kids = Children;
  for (int i = int(kids.size()) - 1; i >= 0; --i) {
    const FlatUIObjectPtr& child = kids[size_t(i)];
    if (!IsChild(child.get(), size_t(i))) continue;  // closed by a handler earlier in this pass
    if (!child->MouseDown(x - child->mLeft, y - child->mTop)) {
      // A visible modal child that refuses the press still ends the search. The capture is
      // cleared, so no drag is sent to a child captured by an earlier press.
      if (!blocks(*child)) continue;
      ChildListeningToMouse.reset();
      mChildHasMouse = false;
      ClickedElsewhereSelf();
      return false;
    }
    ChildListeningToMouse = child;
    mChildHasMouse = true;
    // The indexes above i belong to children that were asked earlier and did not take the press.
    for (size_t j = size_t(i) + 1; j < kids.size(); ++j)
      if (IsChild(kids[j].get(), j)) kids[j]->ClickedElsewhere();
    ClickedElsewhereSelf();
    return true;
  }

  ChildListeningToMouse.reset();
  mChildHasMouse = false;
  // No child took the press, so it belongs to this widget. The points are stored before the
  // handler runs, which lets it read them; two are in the widget's own coordinates, the third is
  // absolute.
  if (Contains(x + mLeft, y + mTop)) {
    LastDragPoint = plat::Point{x, y};
    MouseDownPoint = plat::Point{x, y};
    AbsoluteMouseDownPoint = plat::Point{x + AbsoluteLeft(), y + AbsoluteTop()};
    return HandleMouseDown(x, y);
  }
  ClickedElsewhereSelf();
  return false;
}

// Null when the child was destroyed, and also when it is still alive but no longer in this list.
FlatUIObjectPtr FlatUIObject::CapturedChild() const {
  auto child = ChildListeningToMouse.lock();
  return child && IsChild(child.get(), Children.size()) ? child : nullptr;
}

void FlatUIObject::ClickedElsewhere() {
  EachChildFromBottom([](const FlatUIObjectPtr& child) { child->ClickedElsewhere(); });
  ClickedElsewhereSelf();
}

void FlatUIObject::ClickedElsewhereSelf() {
  if (mHasFocus) SetHasFocus(false);
}

// The mouse button's path was fixed by MouseDown, so no search is made here, and a drag may go on
// outside the widget.
void FlatUIObject::MouseDrag(int x, int y) {
  if (!mVisible || !Enabled()) return;
  if (mChildHasMouse) {
    // A captured child that left the tree ends the path: nobody else took this press.
    if (auto child = CapturedChild()) child->MouseDrag(x - child->mLeft, y - child->mTop);
    return;
  }
  const int beforeL = AbsoluteLeft();
  const int beforeT = AbsoluteTop();
  HandleMouseDrag(x, y);
  // The handler may move this widget, which shifts its coordinates under a still pointer. If it
  // moved 15 to the right during a drag at x 40, the pointer is now at 25, and that is what the
  // next drag must compare with.
  if (LastDragPoint) {
    LastDragPoint->X = x - (AbsoluteLeft() - beforeL);
    LastDragPoint->Y = y - (AbsoluteTop() - beforeT);
  }
}

// There is no test for visible or enabled, so a press also ends if the widget was hidden or
// disabled meanwhile. If the captured child has left the tree, no handler runs, but the drag state
// is still cleared.
void FlatUIObject::MouseUp(int x, int y) {
  if (mChildHasMouse) {
    if (auto child = CapturedChild()) {
      child->MouseUp(x - child->mLeft, y - child->mTop);
      HandleChildMouseUp(x, y);
    }
  } else {
    HandleMouseUp(x, y);
  }
  LastDragPoint.reset();
  AbsoluteMouseDownPoint.reset();
  DraggingOver = false;
}

// The visitor returns false for each child, so the walk reaches all of them and those the pointer
// has left can end their hover.
void FlatUIObject::MouseMove(int x, int y) {
  if (!mVisible || !Enabled()) return;
  const bool childrenOutside = ConstrainChildren && !Contains(x + mLeft, y + mTop);
  // Beneath a modal child the pointer counts as gone: hovers end there and nothing under
  // the child lights up.
  bool covered = false;
  EachChildFromTop([&](const FlatUIObjectPtr& child) {
    if (childrenOutside || covered)
      child->MouseExit();
    else
      child->MouseMove(x - child->mLeft, y - child->mTop);
    // Set after the modal child had its own move, so the child itself still reacts to the pointer.
    if (blocks(*child)) covered = true;
    return false;
  });
  if (!covered && Contains(x + mLeft, y + mTop)) {
    if (MouseIsOver) {
      HandleMouseMove(x, y);
    } else {
      MouseIsOver = true;
      HandleMouseEnter(x, y);
    }
  } else if (MouseIsOver) {
    MouseIsOver = false;
    HandleMouseExit();
  }
}

// Only a widget that had an enter gets the exit, which keeps the two handlers paired.
void FlatUIObject::MouseExit() {
  if (!mVisible || !Enabled()) return;
  EachChildFromTop([](const FlatUIObjectPtr& child) {
    child->MouseExit();
    return false;
  });
  if (MouseIsOver) {
    MouseIsOver = false;
    HandleMouseExit();
  }
}

bool FlatUIObject::MouseWheel(int x, int y, int deltaX, int deltaY) {
  if (!mVisible || !Enabled()) return false;
  bool used = false;
  // A child ends the walk by using the wheel or by being modal; used tells the two apart, and
  // neither case reaches this widget's own handler.
  if (EachChildFromTop([&](const FlatUIObjectPtr& child) {
        used = child->MouseWheel(x - child->mLeft, y - child->mTop, deltaX, deltaY);
        return used || blocks(*child);
      }))
    return used;
  if (Contains(x + mLeft, y + mTop)) return HandleMouseWheel(x, y, deltaX, deltaY);
  return false;
}

// mChildHasMouse is not cleared by MouseUp, so the double click goes to the child that took the
// press.
void FlatUIObject::DoubleClick(int x, int y) {
  if (!mVisible) return;
  if (mChildHasMouse) {
    if (auto child = CapturedChild()) child->DoubleClick(x - child->mLeft, y - child->mTop);
    return;
  }
  HandleDoubleClick(x, y);
}

// ---------------------------------------------------------------- keys and focus

bool FlatUIObject::KeyDownFocusPass(const std::string& key) {
  // The pass for the focused widget: a widget's own handler runs only if it has the focus itself,
  // after its children were asked.
  if (!mVisible || !Enabled()) return false;
  bool childHasFocus = false;
  bool used = false;
  if (EachChildFromTop([&](const FlatUIObjectPtr& child) {
        used = child->KeyDownFocusPass(key);
        if (used) return true;
        if (child->HasFocus()) childHasFocus = true;
        return blocks(*child);
      }))
    return used;
  // A Tab that the focused child did not use moves the focus among this widget's children. If
  // NextTab finds no use for it, the key goes on as an ordinary one.
  if (childHasFocus && isTab(key) && FocusChain::NextTab(*this)) return true;
  if (mHasFocus) return HandleKeyDown(key);
  return false;
}

// Unlike KeyDownFocusPass, this offers the key to widgets without the focus, until one uses it or
// a modal child ends the walk.
bool FlatUIObject::KeyDown(const std::string& key) {
  if (!mVisible || !Enabled()) return false;
  bool used = false;
  if (EachChildFromTop([&](const FlatUIObjectPtr& child) {
        used = child->KeyDown(key);
        return used || blocks(*child);
      }))
    return used;
  if (isTab(key) && FocusChain::NextTab(*this)) return true;
  return HandleKeyDown(key);
}

// A release is not used up by anyone: all children hear it down to a visible modal one, which also
// keeps it from this widget.
void FlatUIObject::KeyUp(const std::string& key) {
  if (EachChildFromTop([&](const FlatUIObjectPtr& child) {
        child->KeyUp(key);
        return blocks(*child);
      }))
    return;
  HandleKeyUp(key);
}

void FlatUIObject::SetHasFocus(bool value) {
  if (value)
    FocusChain::Take(*this);
  else
    FocusChain::Lose(*this);
}

void FlatUIObject::SetFocus(const FlatUIObjectPtr& target) { FocusChain::KeepOnly(*this, target); }

// ---------------------------------------------------------------- drops

void FlatUIObject::AcceptFileDrop(const std::string& fileType) {
  mDrops.Accept(*this, plat::DropKind::File, fileType);
}

void FlatUIObject::AcceptPictureDrop() { mDrops.Accept(*this, plat::DropKind::Picture, {}); }

void FlatUIObject::AcceptRawDataDrop(const std::string& type) {
  mDrops.Accept(*this, plat::DropKind::RawData, type);
}

void FlatUIObject::AcceptTextDrop() { mDrops.Accept(*this, plat::DropKind::Text, {}); }

void FlatUIObject::HandleDrops() {
  for (size_t i = 0; i < Children.size(); ++i) {
    const FlatUIObjectPtr child = Children[i];
    child->HandleDrops();
  }
  mDrops.RegisterRemembered(*this);
}

// Coordinates are the widget's own. The result says whether the drag was used; DraggingOver makes
// sure that enter comes once, then over, then exit.
bool FlatUIObject::DragOver(int x, int y, plat::DragItem& item, int action) {
  if (!mVisible) return false;
  bool used = false;
  if (const auto ender = EachChildFromTop([&](const FlatUIObjectPtr& child) {
        used = child->DragOver(x - child->mLeft, y - child->mTop, item, action);
        return used || blocks(*child);
      })) {
    // The child that took the drag (or covers the rest) is the only one under it now: the
    // children below it and this widget leave it, so none keeps a hover highlight.
    bool below = false;
    // below turns true only after the ender has been passed, so the children above it, which have
    // just handled this move themselves, are left alone.
    EachChildFromTop([&](const FlatUIObjectPtr& child) {
      if (below) child->LeaveDrag(x - child->mLeft, y - child->mTop, item, action);
      below = below || child == ender;
      return false;
    });
    if (DraggingOver) {
      DraggingOver = false;
      HandleDragExit(x, y, item, action);
    }
    return used;
  }
  // Tested after the children, as a widget that accepts no drops may hold one that does.
  if (!mDrops.AcceptsAny()) return false;
  if (!Contains(x + mLeft, y + mTop)) {
    if (DraggingOver) {
      DraggingOver = false;
      HandleDragExit(x, y, item, action);
    }
    return false;
  }
  if (DraggingOver) return HandleDragOver(x, y, item, action);
  DraggingOver = true;
  return HandleDragEnter(x, y, item, action);
}

// Ends the hover in the whole subtree, children first; a widget that was not being dragged over
// gets no exit.
void FlatUIObject::LeaveDrag(int x, int y, plat::DragItem& item, int action) {
  EachChildFromTop([&](const FlatUIObjectPtr& child) {
    child->LeaveDrag(x - child->mLeft, y - child->mTop, item, action);
    return false;
  });
  if (!DraggingOver) return;
  DraggingOver = false;
  HandleDragExit(x, y, item, action);
}

// Here x and y are absolute and go to the children unchanged, unlike in DragOver; that is why the
// box is tested with absolute edges. A coordinate of -1 is replaced by the item's own drop
// position.
bool FlatUIObject::DropObject(plat::DragItem& item, int action, int x, int y) {
  if (!mVisible) return false;
  if (x == -1) x = item.DropLeft;
  if (y == -1) y = item.DropTop;
  bool used = false;
  if (EachChildFromTop([&](const FlatUIObjectPtr& child) {
        used = child->DropObject(item, action, x, y);
        return used || blocks(*child);
      }))
    return used;
  const int absL = AbsoluteLeft();
  const int absT = AbsoluteTop();
  if (mDrops.AcceptsAny() && absL <= x && x < absL + mWidth && absT <= y && y < absT + mHeight)
    return HandleDropObject(item, action);
  return false;
}

// ---------------------------------------------------------------- contextual menus

bool FlatUIObject::ConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) {
  // Forgets the child of the previous menu, so that a later action cannot be sent to it.
  ContextMenuChild.reset();
  bool built = false;
  if (auto ender = EachChildFromTop([&](const FlatUIObjectPtr& child) {
        built = child->mVisible &&
                child->ConstructContextualMenu(base, x - child->mLeft, y - child->mTop);
        return built || blocks(*child);
      })) {
    // Remembered only if the child built the menu, not if it merely blocked the search.
    // ContextualMenuAction follows this link level by level.
    if (built) ContextMenuChild = ender;
    return built;
  }
  if (Contains(x + mLeft, y + mTop)) return HandleConstructContextualMenu(base, x, y);
  return false;
}

// The deepest widget on the remembered path is asked first; if it declines, the action comes back
// up through its ancestors.
bool FlatUIObject::ContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  if (auto child = ContextMenuChild.lock())
    if (child->ContextualMenuAction(hitItem)) return true;
  return HandleContextualMenuAction(hitItem);
}

// ---------------------------------------------------------------- cursor and tooltip target

// The two searches below only ask questions and run no handler, so they walk the live
// list by reference: they run at every pointer move over every widget, where a copy of
// each list (or a counted reference per child) would cost more than the search itself.
plat::CursorPtr FlatUIObject::GetMouseCursor(int x, int y) {
  // Here x and y are in the parent's frame, so Contains takes them directly. Subtracting mLeft and
  // mTop gives this widget's frame, which is what its children expect: x 70 with mLeft 50 asks
  // them at 20.
  for (int i = int(Children.size()) - 1; i >= 0; --i) {
    if (size_t(i) >= Children.size()) continue;
    const FlatUIObjectPtr& child = Children[size_t(i)];
    if (!child->mVisible) continue;
    if (auto cursor = child->GetMouseCursor(x - mLeft, y - mTop)) return cursor;
    if (child->mModal) return nullptr;
  }
  // A widget without a cursor returns null, and the search goes on with the widgets beneath it and
  // then its parent.
  return Contains(x, y) ? MouseCursor : nullptr;
}

FlatUIObjectPtr FlatUIObject::GetToolTipTarget(int x, int y) {
  for (int i = int(Children.size()) - 1; i >= 0; --i) {
    if (size_t(i) >= Children.size()) continue;
    const FlatUIObjectPtr& child = Children[size_t(i)];
    if (!child->mVisible) continue;
    if (auto target = child->GetToolTipTarget(x - mLeft, y - mTop)) return target;
    if (child->mModal) return nullptr;
  }
  // An empty tooltip does not stop the search, so a parent's tooltip also serves the children that
  // have none.
  if (!ToolTip.empty() && Contains(x, y)) return shared_from_this();
  return nullptr;
}
