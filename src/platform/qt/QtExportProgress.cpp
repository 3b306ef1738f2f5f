/*
 * Builds and runs the modal window that shows an image export's progress. The constructor lays out
 * every control at fixed pixel positions, and the setters change those controls through kept
 * pointers, whether or not the window is up. ShowModalWithin blocks in the dialog's own event
 * loop, so Close and the later setter calls have to come from work that loop runs. Closing is
 * final: one flag, set by Close and read before showing, settles which came first.
 */
#include "platform/qt/QtExportProgress.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

#include "platform/qt/QtDesktopWindow.h"

namespace plat {

namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 184;
constexpr QRgb kBackColor = 0xFFC4C4C4;

// The system font at a size in points, one point being one pixel as everywhere in the
// application's own drawing.
QFont systemFont(int points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(points);
  return font;
}

// The parent owns the label, so a caller may drop the returned pointer, as the heading does.
QLabel* makeLabel(QWidget* parent, const QRect& frame, int points, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(frame);
  label->setFont(systemFont(points));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette palette = label->palette();
  // Pinned because the background is fixed too: a dark desktop theme's light text would be hard to
  // read on it.
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

}  // namespace

// The frameless dialog that only its owner can end.
class QtExportProgress::Frame final : public QDialog {
 public:
  Frame() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackColor));
    setPalette(palette);
    setAutoFillBackground(true);
  }

  // QDialog turns Escape into reject(), whose base version would end exec().
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The preview: the picture stretched to the area, on the window's background.
class QtExportProgress::PreviewArea final : public QWidget {
 public:
  explicit PreviewArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void SetPicture(const PicturePtr& picture) {
    mPicture = picture;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!mPicture) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Proportions are not kept: a 1000 x 500 picture is scaled by 0.25 across and 0.3 down to fill
    // 250 x 150.
    painter.drawImage(rect(), mPicture->Image());
  }

 private:
  PicturePtr mPicture;  // shown until the next one
};

QtExportProgress::QtExportProgress() : mDialog(std::make_unique<Frame>()) {
  QWidget* window = mDialog.get();
  mPreview = new PreviewArea(window);
  mPreview->setGeometry(20, 14, 250, 150);
  // The heading reaches up to the count: at 149 pixels the desktop's wider system fonts cut
  // off its colon.
  makeLabel(window, {297, 42, 161, 25}, 18, QStringLiteral("Exporting Image:"));
  mCount = makeLabel(window, {458, 42, 97, 25}, 18);
  mFileLine = makeLabel(window, {297, 93, 263, 16}, 12);
  mBar = new QProgressBar(window);
  mBar->setGeometry(297, 112, 263, 21);
  mBar->setTextVisible(false);
  // An empty range makes the bar a busy indicator until SetBar gives a maximum above zero.
  mBar->setRange(0, 0);
}

// Defaulted here, where Frame is complete, as unique_ptr needs for deleting it.
QtExportProgress::~QtExportProgress() = default;

void QtExportProgress::SetCountText(const std::string& text) {
  mCount->setText(QString::fromStdString(text));
}

void QtExportProgress::SetFileLine(const std::string& text) {
  mFileLine->setText(QString::fromStdString(text));
}

void QtExportProgress::SetBar(int maximum, int value) {
  // Range first: QProgressBar ignores a value outside its current range, so 20 of 50 would be lost
  // on a bar still at 0 to 10.
  mBar->setRange(0, maximum);
  mBar->setValue(value);
}

void QtExportProgress::SetPreview(const PicturePtr& picture) { mPreview->SetPicture(picture); }

void QtExportProgress::Repaint() {
  if (mDialog->isVisible()) mDialog->repaint();
}

void QtExportProgress::ShowModalWithin(DesktopWindow* parent) {
  if (mClosed) return;
  QWidget* owner = nullptr;
  if (auto* window = dynamic_cast<QtDesktopWindow*>(parent)) owner = window->Window();
  // The flags are passed again because setParent without them would turn the dialog into an
  // embedded child.
  if (owner) mDialog->setParent(owner, mDialog->windowFlags());
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    // On a 1920 x 1080 screen at the origin the centre is (959, 539), which puts the corner at
    // (669, 447).
    mDialog->move(area.center() - QPoint(kWidth / 2, kHeight / 2));
  }
  mDialog->exec();
}

void QtExportProgress::Close() {
  // Set even when nothing is visible, so a later ShowModalWithin returns instead of waiting for a
  // Close that has already happened.
  mClosed = true;
  if (mDialog->isVisible()) mDialog->done(QDialog::Accepted);
}

bool QtExportProgress::IsVisible() const { return mDialog->isVisible(); }

}  // namespace plat
