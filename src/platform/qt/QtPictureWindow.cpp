/*
 * Shows a host surface in a modal QDialog at a frame chosen beforehand. SetFrame remembers the
 * frame and ShowModalWithin applies it again, then blocks until the dialog is hidden, by Hide or
 * by the user closing it.
 */
#include "platform/qt/QtPictureWindow.h"

#include <QDialog>
#include <QVBoxLayout>

#include "platform/qt/QtDesktopWindow.h"
#include "platform/qt/QtHostWidget.h"

namespace plat {

QtPictureWindow::QtPictureWindow() : mDialog(std::make_unique<QDialog>()) {
  mDialog->setModal(true);
  auto* layout = new QVBoxLayout(mDialog.get());
  layout->setContentsMargins(0, 0, 0, 0);
  mHost = new QtHostWidget(mDialog.get());
  layout->addWidget(mHost);
}

QtPictureWindow::~QtPictureWindow() {
  // The window is ours to delete, not the main window's.
  mDialog->setParent(nullptr);
}

void QtPictureWindow::SetTitle(const std::string& title) {
  mDialog->setWindowTitle(QString::fromStdString(title));
}

void QtPictureWindow::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
  // Qt holds later geometry to these limits: a frame 900 wide under a maximum of 800 comes out 800
  // wide.
  mDialog->setMinimumSize(minWidth, minHeight);
  mDialog->setMaximumSize(maxWidth, maxHeight);
}

void QtPictureWindow::SetFrame(const Rect& frame) {
  mFrame = frame;
  mDialog->setGeometry(frame.Left, frame.Top, frame.Width, frame.Height);
}

HostSurface& QtPictureWindow::Surface() { return *mHost; }

void QtPictureWindow::ShowModalWithin(DesktopWindow* parent) {
  // A null parent or one of another type fails the cast, and the dialog keeps the parent it has.
  if (auto* window = dynamic_cast<QtDesktopWindow*>(parent))
    mDialog->setParent(window->Window(), mDialog->windowFlags());
  // A new parent may move the window; it goes back to its frame before it shows.
  mDialog->setGeometry(mFrame.Left, mFrame.Top, mFrame.Width, mFrame.Height);
  mDialog->exec();
}

void QtPictureWindow::Hide() { mDialog->hide(); }

bool QtPictureWindow::IsVisible() const { return mDialog->isVisible(); }

}  // namespace plat
