/*
 * Builds the whole update window as one Qt widget and maps the view's calls onto its controls. The
 * frame makes every control once, at a fixed 600 by 400 layout, and records each rectangle with
 * its anchored edges; resizing works from those records. Setters go inwards through the frame to a
 * widget, while clicks, keys and closing go outwards to the owner's handlers. The user closing the
 * window reports Closed; Close() does not.
 */
#include "platform/qt/QtUpdateWindowView.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QWidget>
#include <array>
#include <vector>

namespace plat {

namespace {

using Control = UpdateWindowView::Control;

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kMinSize = 64;
constexpr int kMaxSize = 32000;
constexpr int kSystemPixels = 13;
constexpr int kSmallSystemPixels = 11;

// Bits of an anchor mask. Right with left stretches the width, right alone moves the control;
// bottom and top work the same way. With no bit set the control stays where it was placed.
enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

// The notes as plain text, selectable and copyable, with no link to follow.
class NotesBrowser final : public QTextBrowser {
 public:
  explicit NotesBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
  }
};

// Sized in pixels, not points, because the text has to fit rectangles given in pixels.
QFont systemFont(int pixels, bool bold = false) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

class QtUpdateWindowView::Frame final : public QWidget {
 public:
  explicit Frame(QtUpdateWindowView& owner) : mOwner(owner) {
    // CustomizeWindowHint drops the default title bar buttons, so just the ones named here appear
    // and there is no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    resize(kWidth, kHeight);
    setMinimumSize(kMinSize, kMinSize);
    setMaximumSize(kMaxSize, kMaxSize);

    // In the order the window's controls are made; the button row's controls sit at 360.
    sentence = addLabel({20, 46, 560, 30}, kLeft | kTop | kRight, systemFont(kSmallSystemPixels));
    sentence->setWordWrap(true);
    notes = new NotesBrowser(this);
    place(notes, {20, 110, 560, 238}, kLeft | kTop | kRight | kBottom);
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->setTextVisible(false);
    // The bar spans x 20 to 418 and so covers Later (133 to 283) and part of Install (310 to 459)
    // in the same row. The explicit hide() keeps it hidden when the window is shown.
    progress->hide();
    place(progress, {20, 360, 398, 20}, kLeft | kRight | kBottom);
    later = addButton({133, 360, 150, 20});
    skip = addButton({656, 360, 202, 20});
    skip->hide();
    cancel = addButton({430, 360, 150, 20});
    cancel->hide();
    notesLabel = addLabel({20, 82, 263, 16}, kLeft | kTop | kRight, systemFont(kSmallSystemPixels));
    headline = addLabel({20, 14, 560, 20}, kLeft | kTop | kRight, systemFont(kSystemPixels, true));
    warning = addLabel({295, 82, 281, 16}, 0, systemFont(kSystemPixels));
    warning->setText(QStringLiteral("Testing only Windows update on Mac!"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    warning->setPalette(red);
    warning->hide();
    install = addButton({310, 360, 149, 20});

    // The handlers are read at the click, not here, so the owner may set or replace them after
    // construction.
    connect(install, &QPushButton::clicked, this, [this] { run(mOwner.InstallAction); });
    connect(later, &QPushButton::clicked, this, [this] { run(mOwner.LaterAction); });
    connect(skip, &QPushButton::clicked, this, [this] { run(mOwner.SkipAction); });
    connect(cancel, &QPushButton::clicked, this, [this] { run(mOwner.CancelAction); });
  }

  // SetVisible and SetEnabled use the result without a null check, so a new Control value needs a
  // case here.
  QWidget* control(Control which) const {
    switch (which) {
      case Control::Headline: return headline;
      case Control::Sentence: return sentence;
      case Control::NotesLabel: return notesLabel;
      case Control::Notes: return notes;
      case Control::Progress: return progress;
      case Control::LaterButton: return later;
      case Control::SkipButton: return skip;
      case Control::CancelButton: return cancel;
      case Control::Warning: return warning;
      case Control::InstallButton: return install;
    }
    return nullptr;
  }

  // The flag goes up before close(), so closeEvent accepts without reporting a close the owner
  // asked for itself.
  void closeForGood() {
    mClosing = true;
    close();
  }

  QLabel* headline = nullptr;
  QLabel* sentence = nullptr;
  QLabel* notesLabel = nullptr;
  QLabel* warning = nullptr;
  NotesBrowser* notes = nullptr;
  QProgressBar* progress = nullptr;
  QPushButton* later = nullptr;
  QPushButton* skip = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* install = nullptr;
  bool placed = false;  // centred once, when first shown

 protected:
  // Starts from the first rectangles each time, so repeated resizing adds up no error. At 700 by
  // 500 both differences are 100: the notes grow from 560 by 238 to 660 by 338, and Install moves
  // from (310, 360) to (410, 460).
  void resizeEvent(QResizeEvent*) override {
    const int dw = width() - kWidth;
    const int dh = height() - kHeight;
    for (const Anchored& a : mAnchored) {
      QRect r = a.frame;
      if (a.edges & kRight) {
        if (a.edges & kLeft)
          r.setWidth(r.width() + dw);
        else
          r.moveLeft(r.left() + dw);
      }
      if (a.edges & kBottom) {
        if (a.edges & kTop)
          r.setHeight(r.height() + dh);
        else
          r.moveTop(r.top() + dh);
      }
      a.widget->setGeometry(r);
    }
  }

  // Hidden or disabled buttons are passed over. Cancel is asked before Later, so Escape means
  // Cancel when both are showing; a key that finds no button goes to the base class.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (pressable(install)) return install->click();
    } else if (key == Qt::Key_Escape) {
      if (pressable(cancel)) return cancel->click();
      if (pressable(later)) return later->click();
    }
    QWidget::keyPressEvent(event);
  }

  // The flag is set before the handler runs, so a handler that calls Close() gets no second
  // report. It is not reset, so Closed runs at most once per frame.
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (mClosing) return;
    mClosing = true;
    run(mOwner.Closed);
  }

 private:
  struct Anchored {
    QWidget* widget;
    QRect frame;  // at the window's first size
    int edges;
  };

  static bool pressable(const QPushButton* button) {
    return button->isVisible() && button->isEnabled();
  }

  // Calling an empty std::function throws, so a handler that was not set is passed over.
  void run(const std::function<void()>& action) {
    if (action) action();
  }

  // Controls must be placed through here: resizeEvent moves just those on this list.
  void place(QWidget* widget, const QRect& frame, int edges) {
    widget->setGeometry(frame);
    mAnchored.push_back({widget, frame, edges});
  }

  QLabel* addLabel(const QRect& frame, int edges, const QFont& font) {
    auto* label = new QLabel(this);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    place(label, frame, edges);
    return label;
  }

  QPushButton* addButton(const QRect& frame) {
    auto* button = new QPushButton(this);
    button->setFont(systemFont(kSystemPixels));
    // An auto-default button with focus presses itself on Return; turned off, the key can go on to
    // the frame, which gives it to Install.
    button->setAutoDefault(false);
    place(button, frame, kRight | kBottom);
    return button;
  }

  QtUpdateWindowView& mOwner;       // its handlers
  std::vector<Anchored> mAnchored;  // every placed control
  bool mClosing = false;            // closed by the owner or already reported
};

QtUpdateWindowView::QtUpdateWindowView() : mFrame(std::make_unique<Frame>(*this)) {}

// Defined here because unique_ptr needs the complete Frame to delete it, and the header only
// declares it.
QtUpdateWindowView::~QtUpdateWindowView() = default;

void QtUpdateWindowView::SetTitle(const std::string& title) {
  mFrame->setWindowTitle(QString::fromStdString(title));
}

// The notes and the progress bar match neither cast, so text for them is ignored; SetNotesText
// fills the notes.
void QtUpdateWindowView::SetText(Control control, const std::string& text) {
  const QString value = QString::fromStdString(text);
  QWidget* widget = mFrame->control(control);
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(value);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(value);
}

void QtUpdateWindowView::SetNotesText(const std::string& text) {
  mFrame->notes->setPlainText(QString::fromStdString(text));
}

// QProgressBar ignores a value outside its range of 0 to 100 and keeps the last one.
void QtUpdateWindowView::SetProgress(int percent) { mFrame->progress->setValue(percent); }

void QtUpdateWindowView::SetVisible(Control control, bool visible) {
  mFrame->control(control)->setVisible(visible);
}

void QtUpdateWindowView::SetEnabled(Control control, bool enabled) {
  mFrame->control(control)->setEnabled(enabled);
}

// Centres once, so a later Show leaves the window where the user moved it. On an available area of
// 1920 by 1040 at the origin, a 600 by 400 frame lands at (660, 320).
void QtUpdateWindowView::Show() {
  if (!mFrame->placed) {
    mFrame->placed = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = mFrame->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      mFrame->move(frame.topLeft());
    }
  }
  mFrame->show();
  mFrame->raise();
  mFrame->activateWindow();
}

void QtUpdateWindowView::Close() { mFrame->closeForGood(); }

bool QtUpdateWindowView::IsVisible() const { return mFrame->isVisible(); }

}  // namespace plat
