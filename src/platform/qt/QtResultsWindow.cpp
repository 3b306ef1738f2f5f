/*
 * Shows a table of results in a frameless window with a header and one button. The public object
 * and the Qt window have separate lifetimes: Frame holds a pointer back to its owner, and the
 * owner's destructor clears it before the window is deleted later. Texts live in the table's
 * items, while italics, tags and borders live in mCells, which has to keep the same rows and
 * columns. CellPainter joins the two at paint time and lets the owner's handlers replace the
 * background or the text. Closing happens once, by Close or by a close event, and mClosed keeps
 * the Closed handler from running twice.
 */
#include "platform/qt/QtResultsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <cmath>

#include "platform/Graphics.h"
#include "platform/qt/QtDesktopWindow.h"

namespace plat {

namespace {

constexpr QRgb kBackColor = 0xFF343A42;
constexpr QRgb kPanelColor = 0xFF5A626D;
constexpr QRgb kBorderLineColor = 0xFFB4B8BE;
constexpr QRect kPanelFrame{0, 78, 702, 441};
constexpr QRect kHeaderFrame{20, 93, 662, 38};
constexpr QRect kButtonFrame{592, 480, 99, 28};
constexpr QRect kListFrame{11, 147, 681, 326};
constexpr int kTextMargin = 4;

// A font at a size in points, one point being one pixel as in the application's drawing.
QFont pixelFont(const Font& font) {
  QFont f = font.ToQFont();
  // Rounds to whole pixels and never goes below 1, since Qt rejects a pixel size of 0: 12.5
  // becomes 13 and 0.3 becomes 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.EffectiveSize()))));
  return f;
}

QFont systemFont() { return pixelFont(Font("System")); }

}  // namespace

// The frameless window. It reaches its owner through a pointer the owner clears when it
// goes, so a late event of a window on its way out reaches nobody.
class QtResultsWindow::Frame final : public QDialog {
 public:
  explicit Frame(QtResultsWindow& owner) : mOwner(&owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(false);
    setFixedSize(kWidth, kHeight);
  }

  void Forget() { mOwner = nullptr; }
  QtResultsWindow* Owner() const { return mOwner; }

  // Escape: the window has no cancel.
  void reject() override {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBackColor));
    if (!mOwner || !mOwner->Paint) return;
    // Runs from a copy, so the handler may replace Paint while it is being called.
    auto paint = mOwner->Paint;
    Graphics g(painter, width(), height());
    paint(g);
  }

  void closeEvent(QCloseEvent* event) override {
    event->accept();
    // Close sets mClosed itself, so a close event that follows it does not report the end again.
    // The flag is set before Ended because the handler may release the owner, after which mOwner
    // is null.
    if (mOwner && !mOwner->mClosed) {
      mOwner->mClosed = true;
      mOwner->Ended();
    }
  }

 private:
  QtResultsWindow* mOwner;  // null once the owner has gone
};

// The filled panel under the header, the button and the list.
class QtResultsWindow::Panel final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Insetting the second fill by one pixel leaves the black as a border: a panel of 702 by 441
    // has an interior of 700 by 439.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor::fromRgb(kPanelColor));
  }
};

// Paints each cell through the owner's handlers: background, then the top and bottom
// lines the handler asked for, then the text in the colour the text handler left.
class QtResultsWindow::CellPainter final : public QStyledItemDelegate {
 public:
  explicit CellPainter(Frame& frame) : QStyledItemDelegate(&frame), mFrame(frame) {}

  // Works in layers, each over the one before: base colour, the owner's background or the
  // selection, border lines, then text. A handler that returns true has drawn its layer itself,
  // and the default for that layer is skipped.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QtResultsWindow* owner = mFrame.Owner();
    if (!owner) return;
    const QRect box = option.rect;
    const int row = index.row();
    const int column = index.column();
    painter->save();
    painter->fillRect(box, option.palette.base());
    Color textColor = Color::FromQColor(option.palette.text().color());
    bool ownText = false;
    {
      const QPaintDevice* device = painter->device();
      Graphics whole(*painter, device->width(), device->height());
      // Handlers get a surface clipped to the cell, while the code below keeps using the box in
      // the painter's own coordinates.
      Graphics cell = whole.Clipped(box.x(), box.y(), box.width(), box.height());
      bool ownBackground = false;
      if (auto background = owner->CellBackgroundPaint)
        ownBackground = background(cell, row, column);
      // The box is in untransformed coordinates, so whatever transform or clip the background
      // drawing left is replaced before the fills below.
      painter->resetTransform();
      painter->setClipRect(box);
      if (!ownBackground && (option.state & QStyle::State_Selected))
        painter->fillRect(box, option.palette.highlight());
      if (const Cell* state = owner->At(row, column)) {
        if (state->top == Border::ThinSolid)
          painter->fillRect(box.x(), box.y(), box.width(), 1, QColor::fromRgb(kBorderLineColor));
        // QRect::bottom is the last row inside the box: for a cell at y 40 with height 20 it is
        // 59, so the line stays within the cell.
        if (state->bottom == Border::ThinSolid)
          painter->fillRect(box.x(), box.bottom(), box.width(), 1,
                            QColor::fromRgb(kBorderLineColor));
      }
      Graphics text = cell;
      text.SetForeColor(textColor);
      // The handler receives the left margin and the vertical middle of the cell as its text
      // position. If it returns false, the colour it left on the surface is still used for the
      // default text.
      if (auto textPaint = owner->CellTextPaint)
        ownText = textPaint(text, row, column, kTextMargin, box.height() / 2);
      textColor = text.ForeColor();
    }
    if (!ownText) {
      painter->resetTransform();
      painter->setClipRect(box);
      QFont font = systemFont();
      const Cell* state = owner->At(row, column);
      font.setItalic(state && state->italic);
      painter->setFont(font);
      painter->setPen(textColor.ToQColor());
      // The margin is taken off both sides, so a cell 100 wide leaves 92 for the text.
      painter->drawText(box.adjusted(kTextMargin, 0, -kTextMargin, 0),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        index.data(Qt::DisplayRole).toString());
    }
    // The view goes on to paint other cells with the same painter, so its state has to be put
    // back.
    painter->restore();
  }

 private:
  Frame& mFrame;  // the window the list lies in; it outlives this delegate
};

QtResultsWindow::QtResultsWindow() : mDialog(new Frame(*this)) {
  // Created first, so the header, button and list, which are its siblings, stack above it. Their
  // frames are therefore in window coordinates, not the panel's.
  auto* panel = new Panel(mDialog);
  panel->setGeometry(kPanelFrame);

  mHeader = new QLabel(mDialog);
  mHeader->setGeometry(kHeaderFrame);
  mHeader->setFont(systemFont());
  mHeader->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mHeader->setTextInteractionFlags(Qt::NoTextInteraction);
  mHeader->setAttribute(Qt::WA_TranslucentBackground);
  QPalette headerColors = mHeader->palette();
  headerColors.setColor(QPalette::WindowText, Qt::white);
  mHeader->setPalette(headerColors);

  mOk = new QPushButton(mDialog);
  mOk->setGeometry(kButtonFrame);
  mOk->setFont(systemFont());
  mOk->setDefault(true);
  // The click looks up the owner through the frame each time and calls a copy of OkAction, so the
  // handler may release the results window while it runs.
  QObject::connect(mOk, &QPushButton::clicked, mDialog, [frame = mDialog.data()] {
    if (QtResultsWindow* owner = frame->Owner())
      if (auto ok = owner->OkAction) ok();
  });

  mList = new QTableWidget(mDialog);
  mList->setGeometry(kListFrame);
  mList->setFont(systemFont());
  mList->setShowGrid(false);
  mList->setSelectionMode(QAbstractItemView::SingleSelection);
  mList->setSelectionBehavior(QAbstractItemView::SelectRows);
  mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mList->setDragEnabled(false);
  mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mList->setWordWrap(false);
  mList->verticalHeader()->hide();
  mList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  mList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  mList->horizontalHeader()->setSectionsClickable(false);
  mList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mList->setItemDelegate(new CellPainter(*mDialog));

  QWidget::setTabOrder(mOk, mList);
}

QtResultsWindow::~QtResultsWindow() {
  // Without the application object (a window still open as the process ends) the controls
  // can no longer be touched; the process takes them with it.
  if (!mDialog || !QCoreApplication::instance()) return;
  // Comes before hide, so no event that hiding causes can reach the object being destroyed.
  // Deletion is deferred because this destructor may be running inside a click handler of the
  // window's own button.
  mDialog->Forget();
  mDialog->hide();
  mDialog->deleteLater();
}

QtResultsWindow::Cell* QtResultsWindow::At(int row, int column) {
  // Out-of-range positions give null, which callers treat as a cell without state. The row index
  // below relies on each row of mCells having mColumns entries, as AddRow and SetColumnWidths
  // ensure.
  if (row < 0 || row >= static_cast<int>(mCells.size()) || column < 0 || column >= mColumns)
    return nullptr;
  return &mCells[row][column];
}

const QtResultsWindow::Cell* QtResultsWindow::At(int row, int column) const {
  return const_cast<QtResultsWindow*>(this)->At(row, column);
}

void QtResultsWindow::SetTitle(const std::string& title) {
  mDialog->setWindowTitle(QString::fromStdString(title));
}

void QtResultsWindow::SetHeaderText(const std::string& text) {
  mHeader->setText(QString::fromStdString(text));
}

void QtResultsWindow::SetHeaderFont(const Font& font) { mHeader->setFont(pixelFont(font)); }

void QtResultsWindow::SetButtonCaption(const std::string& caption) {
  mOk->setText(QString::fromStdString(caption));
}

void QtResultsWindow::SetColumnWidths(const std::vector<int>& widths) {
  mColumns = static_cast<int>(widths.size());
  mList->setColumnCount(mColumns);
  // Without labels QTableWidget would number the columns. Blanking them also clears earlier
  // headings, so SetHeading belongs after this call.
  QStringList empty;
  for (int i = 0; i < mColumns; ++i) empty << QString();
  mList->setHorizontalHeaderLabels(empty);
  for (int i = 0; i < mColumns; ++i) mList->setColumnWidth(i, widths[i]);
  // Cells in the remaining columns keep their state, and added columns start with defaults.
  for (auto& row : mCells) row.resize(mColumns);
}

void QtResultsWindow::SetHeading(int column, const std::string& heading) {
  if (column < 0 || column >= mColumns) return;
  mList->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromStdString(heading)));
}

void QtResultsWindow::SetRowHeight(int height) {
  mList->verticalHeader()->setMinimumSectionSize(1);
  mList->verticalHeader()->setDefaultSectionSize(height);
  // The default size covers rows added later; rows already there are set one by one.
  for (int row = 0; row < mList->rowCount(); ++row) mList->setRowHeight(row, height);
}

void QtResultsWindow::AddRow(const std::vector<std::string>& cells) {
  const int row = mList->rowCount();
  mList->insertRow(row);
  for (int column = 0; column < mColumns; ++column) {
    // Missing texts become empty and surplus ones are dropped: with three columns, {"a", "b"}
    // gives "a", "b" and "". The columns should be set first, as a row added before them gets no
    // items.
    const std::string text = column < static_cast<int>(cells.size()) ? cells[column] : "";
    mList->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
  }
  mCells.emplace_back(mColumns);
}

int QtResultsWindow::RowCount() const { return mList->rowCount(); }

std::string QtResultsWindow::CellText(int row, int column) const {
  if (!At(row, column)) return {};
  const QTableWidgetItem* item = mList->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

void QtResultsWindow::SetCellItalic(int row, int column, bool italic) {
  Cell* cell = At(row, column);
  if (!cell) return;
  cell->italic = italic;
  // The delegate reads the flag only when it paints, and the table knows nothing of the change, so
  // a repaint is asked for.
  mList->viewport()->update();
}

bool QtResultsWindow::CellItalic(int row, int column) const {
  const Cell* cell = At(row, column);
  return cell && cell->italic;
}

void QtResultsWindow::SetCellTag(int row, int column, PicturePtr tag) {
  if (Cell* cell = At(row, column)) cell->tag = std::move(tag);
}

PicturePtr QtResultsWindow::CellTag(int row, int column) const {
  const Cell* cell = At(row, column);
  return cell ? cell->tag : nullptr;
}

void QtResultsWindow::SetCellBorders(int row, int column, Border top, Border bottom) {
  if (Cell* cell = At(row, column)) {
    cell->top = top;
    cell->bottom = bottom;
  }
}

void QtResultsWindow::ShowWithin(DesktopWindow* parent) {
  if (mClosed) return;
  QWidget* owner = nullptr;
  if (auto* window = dynamic_cast<QtDesktopWindow*>(parent)) owner = window->Window();
  if (owner) mDialog->setParent(owner, mDialog->windowFlags());
  QRect area;
  if (owner) {
    area = owner->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  // The area stays invalid when there is neither an owner window nor a screen, and the position is
  // then left as it is.
  if (area.isValid()) mDialog->move(area.center() - QPoint(kWidth / 2, kHeight / 2));
  mDialog->show();
  mDialog->raise();
  mDialog->activateWindow();
}

void QtResultsWindow::Close() {
  if (mClosed) return;
  // Set before the handler runs, so a call to Close from inside it returns at once. Ended comes
  // last because the handler may destroy this object.
  mClosed = true;
  mDialog->hide();
  Ended();
}

// The pointer turns null if the parent window has already deleted the dialog.
bool QtResultsWindow::IsVisible() const { return mDialog && mDialog->isVisible(); }

void QtResultsWindow::Ended() {
  // A copy, so the owner may release this window from its handler.
  if (auto closed = Closed) closed();
}

}  // namespace plat
