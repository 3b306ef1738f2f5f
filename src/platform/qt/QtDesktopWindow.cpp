#include "platform/qt/QtDesktopWindow.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>

#include "platform/qt/QtHostWidget.h"
#include "platform/qt/QtMenuBar.h"

namespace plat {

// The QMainWindow that reports the window system's close requests to its owner.
class QtDesktopWindow::Frame final : public QMainWindow {
 public:
  explicit Frame(QtDesktopWindow& owner) : mOwner(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The owner decides what closing means (it saves and quits); the window stays as it is.
    event->ignore();
    if (mOwner.OnClose) mOwner.OnClose();
  }

 private:
  QtDesktopWindow& mOwner;  // the window object that owns this frame
};

QtDesktopWindow::QtDesktopWindow() : mWindow(std::make_unique<Frame>(*this)) {
  mHost = new QtHostWidget(mWindow.get());
  mWindow->setCentralWidget(mHost);
}

QtDesktopWindow::~QtDesktopWindow() = default;

QMainWindow* QtDesktopWindow::Window() const { return mWindow.get(); }

void QtDesktopWindow::SetTitle(const std::string& title) {
  mWindow->setWindowTitle(QString::fromStdString(title));
}

void QtDesktopWindow::SetMinimumSize(int width, int height) {
  mWindow->setMinimumSize(width, height);
}

void QtDesktopWindow::SetMaximumSize(int width, int height) {
  mWindow->setMaximumSize(width, height);
}

void QtDesktopWindow::Resize(int width, int height) {
  mWindow->resize(width, height);
  // Lay the hidden window out now, so the surface has its real size before the content
  // is built on it.
  if (mWindow->layout()) mWindow->layout()->activate();
}

void QtDesktopWindow::SetBackColor(Color color) {
  QPalette palette = mWindow->palette();
  palette.setColor(QPalette::Window, color.ToQColor());
  mWindow->setPalette(palette);
  mWindow->setAutoFillBackground(true);
}

void QtDesktopWindow::InstallMenuBar(MenuItemBar& bar) {
  mMenus = new QtMenuBar(bar, mWindow.get());
  mWindow->setMenuBar(mMenus->Bar());
  if (mWindow->layout()) mWindow->layout()->activate();
}

HostSurface& QtDesktopWindow::Surface() { return *mHost; }

void QtDesktopWindow::EmbedSurface() {
  const bool hidden = mHost->isHidden();
  mHost->setVisible(false);
  if (mWindow->layout()) mWindow->layout()->activate();
  mHost->setVisible(!hidden);
}

void QtDesktopWindow::Maximize() {
  mWindow->setWindowState(mWindow->windowState() | Qt::WindowMaximized);
}

void QtDesktopWindow::Show() { mWindow->show(); }

void QtDesktopWindow::Hide() { mWindow->hide(); }

bool QtDesktopWindow::IsVisible() const { return mWindow->isVisible(); }

int QtDesktopWindow::ContentWidth() const { return mHost->width(); }

int QtDesktopWindow::ContentHeight() const { return mHost->height(); }

Rect QtDesktopWindow::ScreenFrame() const {
  const QRect frame = mWindow->geometry();
  return Rect{frame.x(), frame.y(), frame.width(), frame.height()};
}

}  // namespace plat
