#pragma once
// The host surface on the desktop: one QWidget that the main window places over its content
// area. It paints by handing the dirty region to its client (which draws its back buffer),
// and turns Qt's mouse, key, wheel and drag-and-drop events into the client's calls in
// widget coordinates. A right press (or Meta+left, the desktop's contextual click) is a
// contextual press. Tab reaches the client instead of moving Qt's focus.
//
// The text-input canvas is the widget itself: while it is shown, the widget takes Qt's
// input-method events and hands committed and pre-edit text to the text-input client, and
// answers the input method's questions (enabled, caret rectangle) from it; while it is
// hidden, input methods are off and every key arrives as a plain key event.
//
// The wheel reaches the client at most once a frame: turns that arrive sooner are added up
// and handed on together at the frame's end, so a flood of turns costs one scroll and one
// paint a frame, and whatever comes behind it (a close, a quit) is reached at once. Only
// turns at one position with the same modifiers are added up: a turn elsewhere, a press,
// a release or a key hands on what was added up first, where it was turned.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>

#include "platform/HostSurface.h"

class QAction;
class QMenu;
class QMimeData;

namespace plat {

class QtHostWidget final : public QWidget, public HostSurface {
  Q_OBJECT

 public:
  explicit QtHostWidget(QWidget* parent = nullptr);
  ~QtHostWidget() override;

  // Makes the Qt drop data into a drag item (text, picture, local files, raw formats).
  static DragItem ItemFromMime(const QMimeData& mime);
  // The reverse, for drags that start here.
  static QMimeData* MimeFromItem(const DragItem& item);

  // ---- HostSurface
  int Width() const override { return width(); }
  int Height() const override { return height(); }
  int Left() const override { return x(); }
  int Top() const override { return y(); }
  bool IsInWindow() const override { return mOpened; }
  void InvalidateRect(const Rect& r) override;
  void InvalidateAll() override;
  void RefreshNow() override;
  void SetCursor(const CursorPtr& cursor) override;
  void SetAcceptFocus(bool accept) override;
  void TakeFocus() override;
  Point PointerPosition() const override;
  void ShowToolTip(const std::string& text, Point at) override;
  void HideToolTip() override;
  ContextMenuItemPtr ShowContextMenu(const ContextMenuItem& base, Point at) override;
  void AcceptDrops(DropKind kind, const std::string& type) override;
  int RunDrag(DragItem& item) override;
  void ShowTextCanvas(const Rect& box, std::weak_ptr<TextInputClient> client) override;
  void HideTextCanvas() override;

  // ---- QWidget: what the input method asks of the focused widget
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;

 private:
  bool Accepts(const QMimeData& mime) const;
  bool DeliverDragOver(QDragMoveEvent* event);
  void AddMenuItems(QMenu& menu, const ContextMenuItem& parent,
                    std::map<QAction*, ContextMenuItemPtr>& actions);
  // Hands the added-up wheel lines to the client, if any wait.
  void DeliverWheel();

  bool mOpened = false;              // shown in its window once
  bool mPainting = false;            // inside paintEvent
  bool mDoubleClickPending = false;  // the release of a double click's press is due
  QPoint mWheelRemainder;            // wheel angle not yet turned into whole lines
  QPoint mPixelRemainder;            // touchpad pixels not yet turned into whole lines
  QPoint mWheelLines;                // whole lines added up for the next delivery
  QPoint mWheelAt;                   // where they were turned, all at one place
  unsigned mWheelModifiers = 0;      // the Qt modifiers they were turned with
  bool mWheelWaiting = false;        // lines wait for the next delivery
  QTimer mWheelFrame;                // ends the frame in which lines were added up
  QElapsedTimer mSinceWheel;         // time since the last delivery
  std::set<std::pair<DropKind, std::string>> mDrops;  // registered drop kinds
  std::weak_ptr<TextInputClient> mTextInput;  // the text widget while the text canvas is shown
};

}  // namespace plat
