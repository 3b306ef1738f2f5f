#include "platform/qt/QtHttpsRequestGate.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <deque>
#include <utility>

#include "platform/HostSurface.h"
#include "platform/WaitCancelArea.h"

namespace plat {

namespace {

bool gLeaveRequested = false;
int gWaits = 0;  // waits running, one inside another
// The clicks and keys held back during the waits, oldest first, with their targets.
std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> gHeldInput;

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove: return true;
    default: return false;
  }
}

// A drop's data belongs to its drag, which is gone by the time held input is handed on:
// a drag during a wait is refused, as its source is told at once.
bool isDrag(QEvent::Type type) {
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// A modal box opened since the input was held (the failed log-in's alert) stands between it
// and its window: the window would otherwise act behind the box, with the box's caller
// still running.
bool blockedByModal(QObject* target) {
  auto* widget = qobject_cast<QWidget*>(target);
  QWidget* modal = QApplication::activeModalWidget();
  if (!widget || !modal) return false;
  return widget->window() != modal && !modal->isAncestorOf(widget);
}

bool isQuitAction(const QAction* action) {
  return action && action->isEnabled() && action->menuRole() == QAction::QuitRole;
}

// The open menus, one popup after another; a bounded number, since a popup that will not
// hide must not hold the wait.
void closeMenus() {
  constexpr int kMostMenus = 8;
  for (int i = 0; i < kMostMenus; ++i) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    popup->hide();
  }
}

// The release of a click pressed in a cancel area of the surface it reached.
bool cancels(QObject* target, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!press && type != QEvent::MouseButtonRelease) return false;
  const auto* surface = dynamic_cast<const HostSurface*>(target);
  if (!surface) return false;
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  if (!press) return WaitCancelArea::ReleaseCancels(*surface, at.x(), at.y());
  WaitCancelArea::Pressed(*surface, at.x(), at.y());
  return false;
}

// Moves come again with the next press; the rest is handed on later.
void hold(QObject* target, QEvent* event) {
  if (event->type() == QEvent::MouseMove) return;
  gHeldInput.emplace_back(target, event->clone());
}

}  // namespace

std::unique_ptr<QtHttpsRequestGate> QtHttpsRequestGate::Open(std::function<void()> end) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  return std::unique_ptr<QtHttpsRequestGate>(new QtHttpsRequestGate(std::move(end)));
}

QtHttpsRequestGate::QtHttpsRequestGate(std::function<void()> end) : mEnd(std::move(end)) {
  ++gWaits;
  qApp->installEventFilter(this);
}

QtHttpsRequestGate::~QtHttpsRequestGate() {
  qApp->removeEventFilter(this);
  --gWaits;
  if (gWaits == 0 && !gHeldInput.empty()) {
    QMetaObject::invokeMethod(qApp, [] { DeliverHeldInput(); }, Qt::QueuedConnection);
  }
  if (mLeave) QMetaObject::invokeMethod(qApp, std::move(mLeave), Qt::QueuedConnection);
}

bool QtHttpsRequestGate::LeaveRequested() { return gLeaveRequested; }

void QtHttpsRequestGate::DeliverHeldInput() {
  if (gWaits > 0) return;
  while (!gHeldInput.empty()) {
    auto [target, event] = std::move(gHeldInput.front());
    gHeldInput.pop_front();
    // A handler may start a request of its own, which holds what comes after.
    if (target && !blockedByModal(target)) QCoreApplication::sendEvent(target, event.get());
  }
  WaitCancelArea::HandedOn();
}

bool QtHttpsRequestGate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) return closing(watched);
  if (event->type() == QEvent::Shortcut) {
    auto* action = qobject_cast<QAction*>(watched);
    if (isQuitAction(action)) {
      leave(action);
    } else {
      hold(watched, event);
    }
    return true;
  }
  if (qobject_cast<QMenuBar*>(watched) || qobject_cast<QMenu*>(watched)) {
    return menuInput(qobject_cast<QMenu*>(watched), event);
  }
  // A window hands its input on to the widget it is for, where it is held.
  if (isDrag(event->type())) {
    event->ignore();
    return true;
  }
  if (watched->isWindowType() || !isUserInput(event->type())) return false;
  hold(watched, event);
  if (cancels(watched, event)) {
    WaitCancelArea::Cancel();
    if (mEnd) mEnd();
  }
  return true;
}

// The window system's close of a window reaches its QWindow first; a close the program
// itself makes of a widget is no wish of the user and goes on.
bool QtHttpsRequestGate::closing(QObject* watched) {
  auto* window = qobject_cast<QWindow*>(watched);
  if (!window) return false;
  leaveWith([target = QPointer<QWindow>(window)] {
    if (target) target->close();
  });
  return true;
}

// Menus open and close as ever; a release chooses an item only when it is the quit item.
bool QtHttpsRequestGate::menuInput(QMenu* menu, QEvent* event) {
  const QEvent::Type type = event->type();
  if (menu && type == QEvent::MouseButtonRelease) {
    QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (isQuitAction(action)) {
      closeMenus();
      leave(action);
    }
    return true;
  }
  const bool pointing = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                        type == QEvent::MouseButtonRelease;
  return !pointing && isUserInput(type);
}

void QtHttpsRequestGate::leave(QAction* action) {
  leaveWith([target = QPointer<QAction>(action)] {
    if (target) target->trigger();
  });
}

void QtHttpsRequestGate::leaveWith(std::function<void()> again) {
  if (!mLeave) {
    mLeave = [again = std::move(again)] {
      gLeaveRequested = false;
      again();
    };
  }
  gLeaveRequested = true;
  if (mEnd) mEnd();
}

}  // namespace plat
