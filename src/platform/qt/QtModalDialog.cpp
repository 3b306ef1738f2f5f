/*
 * Runs a host surface inside a QDialog that the user can't dismiss. ShowModalWithin blocks in the
 * dialog's own event loop, so Hide has to be called from a handler that runs inside that loop.
 */
#include "platform/qt/QtModalDialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/QtDesktopWindow.h"
#include "platform/qt/QtHostWidget.h"

namespace plat {

// The QDialog that only its owner can end.
class QtModalDialog::Frame final : public QDialog {
 public:
  Frame() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
  }

  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QtModalDialog::QtModalDialog() : mDialog(std::make_unique<Frame>()) {
  auto* layout = new QVBoxLayout(mDialog.get());
  layout->setContentsMargins(0, 0, 0, 0);
  mHost = new QtHostWidget(mDialog.get());
  layout->addWidget(mHost);
}

QtModalDialog::~QtModalDialog() = default;

void QtModalDialog::SetTitle(const std::string& title) {
  mDialog->setWindowTitle(QString::fromStdString(title));
}

void QtModalDialog::SetFixedSize(int width, int height) {
  mDialog->setFixedSize(width, height);
  // Lays out at once, so the host has its new size before the dialog is first shown.
  mDialog->layout()->activate();
}

void QtModalDialog::SetBackColor(Color color) {
  QPalette palette = mDialog->palette();
  palette.setColor(QPalette::Window, color.ToQColor());
  mDialog->setPalette(palette);
  mDialog->setAutoFillBackground(true);
}

HostSurface& QtModalDialog::Surface() { return *mHost; }

void QtModalDialog::ShowModalWithin(DesktopWindow* parent) {
  QWidget* owner = nullptr;
  if (auto* window = dynamic_cast<QtDesktopWindow*>(parent)) owner = window->Window();
  // The flags are passed again because setParent without them would turn the dialog into a plain
  // child widget.
  if (owner) mDialog->setParent(owner, mDialog->windowFlags());
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // Centres on the usable screen area: a 400 by 300 dialog on an area of 1920 by 1080 at the
    // origin goes to (759, 389), as QRect's centre is (959, 539).
    mDialog->move(area.center() - QPoint(mDialog->width() / 2, mDialog->height() / 2));
  }
  mDialog->exec();
}

void QtModalDialog::Hide() { mDialog->hide(); }

bool QtModalDialog::IsVisible() const { return mDialog->isVisible(); }

}  // namespace plat
