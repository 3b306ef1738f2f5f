#include "common/QtWindowOver.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QKeyEvent>

namespace testsupport {

QtWindowOver::QtWindowOver(plat::FakeHostSurface& surface,
                           std::shared_ptr<plat::HostSurfaceClient> tree)
    : mSurface(surface) {
  mWidget.resize(surface.Width(), surface.Height());
  mWidget.SetClient(tree);
}

QtWindowOver::~QtWindowOver() { mWidget.SetClient({}); }

bool QtWindowOver::Press(int qtKey, Qt::KeyboardModifiers modifiers, const std::string& text) {
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, QString::fromStdString(text));
  QApplication::sendEvent(&mWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, QString::fromStdString(text));
  QApplication::sendEvent(&mWidget, &release);
  return press.isAccepted();
}

void QtWindowOver::CopyDropKinds() {
  for (const auto& [kind, type] : mSurface.AcceptedDrops()) mWidget.AcceptDrops(kind, type);
}

bool QtWindowOver::AcceptsDrag(const QMimeData& data, QPoint at) {
  CopyDropKinds();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&mWidget, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&mWidget, &move);
  return move.isAccepted();
}

bool QtWindowOver::DragAndDrop(const QMimeData& data, QPoint at) {
  if (!AcceptsDrag(data, at)) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(&mWidget, &leave);
    return false;
  }
  // The tree drops at the pointer of its own surface, as the window's tree does at the
  // desktop's pointer.
  mSurface.SetPointer(at.x(), at.y());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&mWidget, &drop);
  return drop.isAccepted();
}

}  // namespace testsupport
