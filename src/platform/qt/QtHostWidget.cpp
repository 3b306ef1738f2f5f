#include "platform/qt/QtHostWidget.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleHints>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/Graphics.h"
#include "platform/Keys.h"

namespace plat {

namespace {

constexpr int kWheelNotch = 120;          // one notch of a classic wheel, in eighths of a degree
constexpr int kPixelsPerScrollLine = 20;  // how far a touchpad moves to scroll one line
constexpr int kWheelFrameMs = 16;         // the wheel reaches the client at most this often

Qt::CursorShape qtShape(Cursor::Shape shape) {
  switch (shape) {
    case Cursor::Shape::PointingHand: return Qt::PointingHandCursor;
    case Cursor::Shape::IBeam: return Qt::IBeamCursor;
    case Cursor::Shape::Cross: return Qt::CrossCursor;
    case Cursor::Shape::Wait: return Qt::WaitCursor;
    case Cursor::Shape::OpenHand: return Qt::OpenHandCursor;
    case Cursor::Shape::ClosedHand: return Qt::ClosedHandCursor;
    case Cursor::Shape::SizeAll: return Qt::SizeAllCursor;
    case Cursor::Shape::SizeHorizontal: return Qt::SizeHorCursor;
    case Cursor::Shape::SizeVertical: return Qt::SizeVerCursor;
    case Cursor::Shape::SizeDiagonalDown: return Qt::SizeFDiagCursor;
    case Cursor::Shape::SizeDiagonalUp: return Qt::SizeBDiagCursor;
    case Cursor::Shape::SplitHorizontal: return Qt::SplitHCursor;
    case Cursor::Shape::SplitVertical: return Qt::SplitVCursor;
    default: return Qt::ArrowCursor;
  }
}

int actionFromQt(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return DragAction::Copy;
    case Qt::MoveAction: return DragAction::Move;
    case Qt::LinkAction: return DragAction::Link;
    default: return DragAction::Default;
  }
}

// Whole lines of a delta; what is left waits in the remainder for the next event of the
// gesture, so a high-resolution wheel or a slow swipe still adds up to lines.
QPoint wholeLines(QPoint& remainder, QPoint delta, int perLine) {
  remainder += delta;
  const QPoint lines(remainder.x() / perLine, remainder.y() / perLine);
  remainder -= lines * perLine;
  return lines;
}

bool isContextual(const QMouseEvent& event) {
  return event.button() == Qt::RightButton ||
         (event.button() == Qt::LeftButton && (event.modifiers() & Qt::MetaModifier));
}

// The key text of the event, with the event's modifiers made the current ones; empty when
// the key gives no text.
std::string keyOf(const QKeyEvent& event) {
  Keys::SetEventModifiers(Keys::FromQt(unsigned(event.modifiers())));
  return Keys::KeyText(event.key(), event.text().toStdString(), unsigned(event.modifiers()));
}

}  // namespace

QtHostWidget::QtHostWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::NoFocus);
  // Every pixel comes from the client's back buffer: Qt need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  mWheelFrame.setSingleShot(true);
  connect(&mWheelFrame, &QTimer::timeout, this, [this] { DeliverWheel(); });
}

QtHostWidget::~QtHostWidget() {
  if (auto client = Client()) client->SurfaceClosed();
}

// ---------------------------------------------------------------- outward services

void QtHostWidget::InvalidateRect(const Rect& r) {
  if (!r.IsEmpty()) update(QRect(r.Left, r.Top, r.Width, r.Height));
}

void QtHostWidget::InvalidateAll() { update(); }

void QtHostWidget::RefreshNow() {
  // Qt cannot paint a widget from inside its own paint: then the next turn repaints it.
  if (mPainting)
    update();
  else
    repaint();
}

void QtHostWidget::SetCursor(const CursorPtr& cursor) {
  if (!cursor) {
    unsetCursor();
  } else if (cursor->GetShape() == Cursor::Shape::Custom && cursor->GetPicture()) {
    const Point hot = cursor->HotSpot();
    setCursor(QCursor(QPixmap::fromImage(cursor->GetPicture()->Image()), hot.X, hot.Y));
  } else {
    setCursor(QCursor(qtShape(cursor->GetShape())));
  }
}

void QtHostWidget::SetAcceptFocus(bool accept) {
  setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus);
}

void QtHostWidget::TakeFocus() { setFocus(Qt::OtherFocusReason); }

Point QtHostWidget::PointerPosition() const {
  const QPoint p = mapFromGlobal(QCursor::pos());
  return Point{p.x(), p.y()};
}

void QtHostWidget::ShowToolTip(const std::string& text, Point at) {
  QToolTip::showText(mapToGlobal(QPoint(at.X, at.Y)), QString::fromStdString(text), this);
}

void QtHostWidget::HideToolTip() { QToolTip::hideText(); }

void QtHostWidget::AddMenuItems(QMenu& menu, const ContextMenuItem& parent,
                                std::map<QAction*, ContextMenuItemPtr>& actions) {
  for (const auto& item : parent.Children) {
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    const QString text = QString::fromStdString(item->Text);
    if (!item->Children.empty()) {
      QMenu* sub = menu.addMenu(text);
      sub->setEnabled(item->Enabled);
      AddMenuItems(*sub, *item, actions);
      continue;
    }
    QAction* action = menu.addAction(text);
    action->setEnabled(item->Enabled);
    action->setCheckable(item->Checked);
    action->setChecked(item->Checked);
    actions[action] = item;
  }
}

ContextMenuItemPtr QtHostWidget::ShowContextMenu(const ContextMenuItem& base, Point at) {
  QMenu menu(this);
  std::map<QAction*, ContextMenuItemPtr> actions;
  AddMenuItems(menu, base, actions);
  QAction* chosen = menu.exec(mapToGlobal(QPoint(at.X, at.Y)));
  auto it = actions.find(chosen);
  return it == actions.end() ? nullptr : it->second;
}

void QtHostWidget::AcceptDrops(DropKind kind, const std::string& type) {
  mDrops.insert({kind, type});
}

bool QtHostWidget::Accepts(const QMimeData& mime) const {
  for (const auto& [kind, type] : mDrops) {
    switch (kind) {
      case DropKind::File:
        if (mime.hasUrls()) return true;
        break;
      case DropKind::Picture:
        if (mime.hasImage()) return true;
        break;
      case DropKind::RawData:
        if (mime.hasFormat(QString::fromStdString(type))) return true;
        break;
      case DropKind::Text:
        if (mime.hasText()) return true;
        break;
    }
  }
  return false;
}

DragItem QtHostWidget::ItemFromMime(const QMimeData& mime) {
  DragItem item;
  if (mime.hasText()) item.SetText(mime.text().toStdString());
  if (mime.hasImage()) {
    QImage image = qvariant_cast<QImage>(mime.imageData());
    if (!image.isNull()) item.SetPicture(Picture::FromImage(std::move(image)));
  }
  for (const QUrl& url : mime.urls())
    if (url.isLocalFile()) item.AddFile(url.toLocalFile().toStdString());
  for (const QString& format : mime.formats()) {
    if (format == QLatin1String("text/plain") || format == QLatin1String("text/uri-list")) continue;
    item.SetRawData(format.toStdString(), mime.data(format));
  }
  return item;
}

QMimeData* QtHostWidget::MimeFromItem(const DragItem& item) {
  auto* mime = new QMimeData;
  if (item.HasText()) mime->setText(QString::fromStdString(item.Text()));
  if (item.HasPicture()) mime->setImageData(item.GetPicture()->Image());
  QList<QUrl> urls;
  for (const auto& path : item.Files())
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  if (!urls.isEmpty()) mime->setUrls(urls);
  for (const auto& [type, data] : item.AllRawData())
    mime->setData(QString::fromStdString(type), data);
  return mime;
}

int QtHostWidget::RunDrag(DragItem& item) {
  auto* drag = new QDrag(this);
  drag->setMimeData(MimeFromItem(item));
  if (item.DragPicture() && !item.DragPicture()->IsNull())
    drag->setPixmap(QPixmap::fromImage(item.DragPicture()->Image()));
  return actionFromQt(drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction));
}

void QtHostWidget::ShowTextCanvas(const Rect&, std::weak_ptr<TextInputClient> client) {
  // The box needs no widget of its own: the caret rectangle the client reports lies in it.
  mTextInput = std::move(client);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setFocus(Qt::OtherFocusReason);
  QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
}

void QtHostWidget::HideTextCanvas() {
  mTextInput.reset();
  if (!testAttribute(Qt::WA_InputMethodEnabled)) return;
  // A composition still under way belongs to the widget that lost the focus: drop it.
  QGuiApplication::inputMethod()->reset();
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

// ---------------------------------------------------------------- Qt events inward

void QtHostWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (mOpened) return;
  mOpened = true;
  if (auto client = Client()) client->SurfaceOpened();
}

void QtHostWidget::paintEvent(QPaintEvent* event) {
  auto client = Client();
  if (!client) return;
  std::vector<Rect> areas;
  for (const QRect& r : event->region()) areas.push_back(Rect{r.x(), r.y(), r.width(), r.height()});
  QPainter painter(this);
  Graphics g(painter, width(), height());
  mPainting = true;
  client->SurfacePaint(g, areas);
  mPainting = false;
}

void QtHostWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (auto client = Client()) client->SurfaceResized();
}

void QtHostWidget::mousePressEvent(QMouseEvent* event) {
  DeliverWheel();  // the press lands where the turns before it scrolled to
  auto client = Client();
  if (!client) return;
  Keys::SetEventModifiers(Keys::FromQt(unsigned(event->modifiers())));
  const QPoint p = event->position().toPoint();
  mDoubleClickPending = false;
  if (event->buttons() == event->button()) client->SurfacePressLost();
  client->SurfaceMouseDown(p.x(), p.y(), isContextual(*event));
  event->accept();
}

void QtHostWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this instead of the second press: the tree sees the press, then the double
  // click after its release, as the widgets expect.
  mousePressEvent(event);
  mDoubleClickPending = event->button() == Qt::LeftButton;
}

void QtHostWidget::mouseMoveEvent(QMouseEvent* event) {
  auto client = Client();
  if (!client) return;
  Keys::SetEventModifiers(Keys::FromQt(unsigned(event->modifiers())));
  const QPoint p = event->position().toPoint();
  if (event->buttons() != Qt::NoButton)
    client->SurfaceMouseDrag(p.x(), p.y());
  else
    client->SurfaceMouseMove(p.x(), p.y());
}

void QtHostWidget::mouseReleaseEvent(QMouseEvent* event) {
  DeliverWheel();
  auto client = Client();
  if (!client) return;
  Keys::SetEventModifiers(Keys::FromQt(unsigned(event->modifiers())));
  const QPoint p = event->position().toPoint();
  client->SurfaceMouseUp(p.x(), p.y());
  if (mDoubleClickPending) {
    mDoubleClickPending = false;
    if (auto again = Client()) again->SurfaceDoubleClick(p.x(), p.y());
  }
}

void QtHostWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (auto client = Client()) client->SurfaceMouseExit();
}

void QtHostWidget::wheelEvent(QWheelEvent* event) {
  auto client = Client();
  if (!client) return;
  // Widgets scroll a fixed distance per line, so the host reports lines: a wheel notch is
  // the desktop's lines per notch, and a touchpad's pixels count as lines of a fixed
  // height. Positive deltas scroll the content toward its end (down, right); Qt's deltas
  // are the opposite.
  const QPoint pixels = event->pixelDelta();
  const int perNotch = std::max(1, QGuiApplication::styleHints()->wheelScrollLines());
  const QPoint lines = pixels.isNull() ? wholeLines(mWheelRemainder, event->angleDelta(),
                                                    std::max(1, kWheelNotch / perNotch))
                                       : wholeLines(mPixelRemainder, pixels, kPixelsPerScrollLine);
  if (lines.isNull()) return;
  // Lines turned with other modifiers mean something else (a sideways scroll, a zoom), and
  // lines turned elsewhere may belong to another widget: what waits goes first, as it was.
  const unsigned modifiers = unsigned(event->modifiers());
  const QPoint at = event->position().toPoint();
  if (mWheelWaiting && (modifiers != mWheelModifiers || at != mWheelAt)) DeliverWheel();
  mWheelLines -= lines;
  mWheelAt = at;
  mWheelModifiers = modifiers;
  mWheelWaiting = true;
  // Whether a widget used the turn is known only once it is handed on; the window holding
  // the host has no use for a wheel either way.
  event->accept();
  if (mWheelFrame.isActive()) return;
  const qint64 since = mSinceWheel.isValid() ? mSinceWheel.elapsed() : kWheelFrameMs;
  if (since >= kWheelFrameMs)
    DeliverWheel();
  else
    mWheelFrame.start(int(kWheelFrameMs - since));
}

void QtHostWidget::DeliverWheel() {
  mWheelFrame.stop();
  if (!mWheelWaiting) return;
  mWheelWaiting = false;
  const QPoint lines = std::exchange(mWheelLines, QPoint());
  mSinceWheel.start();
  auto client = Client();
  if (!client || lines.isNull()) return;
  Keys::SetEventModifiers(Keys::FromQt(mWheelModifiers));
  client->SurfaceMouseWheel(mWheelAt.x(), mWheelAt.y(), lines.x(), lines.y());
}

void QtHostWidget::keyPressEvent(QKeyEvent* event) {
  DeliverWheel();
  auto client = Client();
  const std::string key = keyOf(*event);
  if (client && !key.empty() && client->SurfaceKeyDown(key))
    event->accept();
  else
    event->ignore();
}

void QtHostWidget::keyReleaseEvent(QKeyEvent* event) {
  auto client = Client();
  const std::string key = keyOf(*event);
  // Held keys repeat as release and press pairs; the widgets hear only the real release.
  if (!client || key.empty() || event->isAutoRepeat()) {
    event->ignore();
    return;
  }
  client->SurfaceKeyUp(key);
}

void QtHostWidget::inputMethodEvent(QInputMethodEvent* event) {
  auto client = mTextInput.lock();
  if (!client) {
    event->ignore();
    return;
  }
  // Qt's order: the commit replaces the pre-edit text, then the new pre-edit is shown.
  if (!event->commitString().isEmpty()) client->CommitText(event->commitString().toStdString());
  int caret = int(event->preeditString().size());
  for (const QInputMethodEvent::Attribute& a : event->attributes())
    if (a.type == QInputMethodEvent::Cursor) caret = a.start;
  // The caret is counted in UTF-16 units by Qt and in characters by the fields.
  const QString preedit = event->preeditString();
  caret = int(preedit.left(std::clamp(caret, 0, int(preedit.size()))).toStdU32String().size());
  if (auto again = mTextInput.lock()) again->SetPreeditText(preedit.toStdString(), caret);
  event->accept();
}

QVariant QtHostWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto client = mTextInput.lock();
  switch (query) {
    case Qt::ImEnabled: return bool(client);
    case Qt::ImCursorRectangle: {
      if (!client) break;
      const Rect r = client->CaretRect();
      return QRect(r.Left, r.Top, std::max(1, r.Width), r.Height);
    }
    case Qt::ImHints: return int(Qt::ImhNone);
    default: break;
  }
  return QWidget::inputMethodQuery(query);
}

bool QtHostWidget::focusNextPrevChild(bool) { return false; }

bool QtHostWidget::DeliverDragOver(QDragMoveEvent* event) {
  auto client = Client();
  if (!client || !event->mimeData() || !Accepts(*event->mimeData())) return false;
  DragItem item = ItemFromMime(*event->mimeData());
  const QPoint p = event->position().toPoint();
  item.DropLeft = p.x();
  item.DropTop = p.y();
  return client->SurfaceDragOver(p.x(), p.y(), item, actionFromQt(event->proposedAction()));
}

void QtHostWidget::dragEnterEvent(QDragEnterEvent* event) {
  // Enter is accepted for any registered kind so that moves keep arriving; each move
  // then says whether a widget takes the drop at that point.
  if (event->mimeData() && Accepts(*event->mimeData())) {
    DeliverDragOver(event);
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void QtHostWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (DeliverDragOver(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

// Leaving the window, or giving the drag up over it (Escape), must end every hover: a
// widget's drop highlight and hover timer would otherwise outlive the drag.
void QtHostWidget::dragLeaveEvent(QDragLeaveEvent* event) {
  if (auto client = Client()) client->SurfaceDragLeave();
  event->accept();
}

void QtHostWidget::dropEvent(QDropEvent* event) {
  auto client = Client();
  if (!client || !event->mimeData() || !Accepts(*event->mimeData())) {
    event->ignore();
    return;
  }
  DragItem item = ItemFromMime(*event->mimeData());
  const QPoint p = event->position().toPoint();
  item.DropLeft = p.x();
  item.DropTop = p.y();
  client->SurfaceDrop(item, actionFromQt(event->proposedAction()));
  event->acceptProposedAction();
}

}  // namespace plat
