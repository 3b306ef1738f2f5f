/*
 * Builds a fixed-size modal dialog for choosing all pages or a typed range, and reports what the
 * user does through the owner's handlers. Each handler is tested when its event arrives, so it may
 * be set after construction or left empty. ShowModalWithin blocks in the dialog's own event loop;
 * the buttons do not close the dialog themselves, so a handler has to call Hide to let it return.
 */
#include "platform/qt/QtExportOptions.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Keys.h"
#include "platform/qt/QtDesktopWindow.h"

namespace plat {

namespace {

constexpr int kWidth = 378;
constexpr int kHeight = 166;
constexpr int kGroupLeft = 20;
constexpr int kGroupTop = 14;

// A rectangle in window coordinates, placed in the group box's own coordinates.
QRect inGroup(int left, int top, int width, int height) {
  // Lets the controls be laid out in the window's coordinates although the group box is their
  // parent: the range field at 106, 77 lands at 86, 63 inside the box.
  return {left - kGroupLeft, top - kGroupTop, width, height};
}

}  // namespace

// The dialog that only its owner ends; Escape presses the cancel button instead.
class QtExportOptions::Frame final : public QDialog {
 public:
  explicit Frame(QtExportOptions& owner) : mOwner(owner) {
    // CustomizeWindowHint turns off the default title bar buttons, leaving just the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle(QStringLiteral("Export Options"));
    setFixedSize(kWidth, kHeight);
  }

  // QDialog calls this for Escape. The base version is not called, so the dialog stays open unless
  // CancelAction hides it.
  void reject() override {
    if (mOwner.CancelAction) mOwner.CancelAction();
  }

 protected:
  // QDialog's own version would call reject() and so run CancelAction; here a close request does
  // nothing.
  void closeEvent(QCloseEvent* event) override { event->ignore(); }

 private:
  QtExportOptions& mOwner;  // whose handlers the buttons run
};

// Runs the owner's key and mouse handlers before the range field handles the event.
class QtExportOptions::FieldFilter final : public QObject {
 public:
  FieldFilter(QtExportOptions& owner, QObject* parent) : QObject(parent), mOwner(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The result decides who gets the event: true consumes it, false lets the field handle it as
    // usual.
    if (event->type() == QEvent::KeyPress) return KeyDown(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::MouseButtonPress && mOwner.RangeMouseDown) {
      // Relative to the field's top left corner, not the window's.
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      return mOwner.RangeMouseDown(at.x(), at.y());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool KeyDown(const QKeyEvent& event) {
    const std::string key =
        Keys::KeyText(event.key(), event.text().toStdString(), unsigned(event.modifiers()));
    // A key that yields no text goes straight on to the field.
    if (key.empty() || !mOwner.RangeKeyDown) return false;
    return mOwner.RangeKeyDown(key);
  }

  QtExportOptions& mOwner;  // whose handlers run
};

QtExportOptions::QtExportOptions() : mDialog(std::make_unique<Frame>(*this)) {
  QWidget* window = mDialog.get();
  auto* group = new QGroupBox(window);
  group->setGeometry(kGroupLeft, kGroupTop, 338, 97);

  auto* heading = new QLabel(QStringLiteral("Pages"), group);
  heading->setGeometry(inGroup(30, 18, 94, 20));
  mAll = new QRadioButton(QStringLiteral("All"), group);
  mAll->setGeometry(inGroup(31, 46, 100, 20));
  mAll->setChecked(true);
  mRange = new QRadioButton(QStringLiteral("Range"), group);
  mRange->setGeometry(inGroup(31, 77, 138, 20));
  mField = new QLineEdit(group);
  mField->setGeometry(inGroup(106, 77, 235, 20));
  mField->setPlaceholderText(QStringLiteral("e.g. 1-5, 7, 8-9... for cover enter 0"));
  mFilter = new FieldFilter(*this, mField);
  mField->installEventFilter(mFilter);
  // textChanged also fires when the text is set by code, not just when the user types.
  QObject::connect(mField, &QLineEdit::textChanged, mField, [this] {
    if (RangeTextChange) RangeTextChange();
  });

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), window);
  cancel->setGeometry(186, 123, 80, 22);
  // Push buttons in a dialog are auto-default, so a focused Cancel would otherwise take over Enter
  // from Export.
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, cancel, [this] {
    if (CancelAction) CancelAction();
  });
  auto* exportButton = new QPushButton(QStringLiteral("Export"), window);
  exportButton->setGeometry(278, 123, 80, 22);
  exportButton->setDefault(true);
  QObject::connect(exportButton, &QPushButton::clicked, exportButton, [this] {
    if (ExportAction) ExportAction();
  });

  // Tab runs All, Range, field, Export, Cancel; by creation order Cancel would come before Export.
  QWidget::setTabOrder(mAll, mRange);
  QWidget::setTabOrder(mRange, mField);
  QWidget::setTabOrder(mField, exportButton);
  QWidget::setTabOrder(exportButton, cancel);
}

QtExportOptions::~QtExportOptions() = default;

bool QtExportOptions::RangeSelected() const { return mRange->isChecked(); }

// Radio buttons with the same parent exclude each other, so checking one unchecks the other.
void QtExportOptions::SelectRange(bool range) { (range ? mRange : mAll)->setChecked(true); }

std::string QtExportOptions::RangeText() const { return mField->text().toStdString(); }

void QtExportOptions::ShowModalWithin(DesktopWindow* parent) {
  if (auto* window = dynamic_cast<QtDesktopWindow*>(parent)) {
    // The flags are passed again because setParent without them would clear the window flags and
    // turn the dialog into a plain child widget inside the parent.
    if (QWidget* owner = window->Window()) mDialog->setParent(owner, mDialog->windowFlags());
  }
  mDialog->exec();
}

// Hiding a dialog ends its exec(), so this is what makes ShowModalWithin return.
void QtExportOptions::Hide() { mDialog->hide(); }

bool QtExportOptions::IsVisible() const { return mDialog->isVisible(); }

}  // namespace plat
