// The results window's Qt view on the offscreen platform: where its controls lie, that the
// list paints its cells through the owner's handlers, and how the window goes (OK by
// Return, the window system's close, never Escape), telling its owner once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/qt/QtResultsWindow.h"

namespace {

// Each test starts from a filled window that is not yet shown, installs its own handlers, calls
// ShowWithin and then looks up the real dialog among the application's top-level widgets by this
// title. From there it checks both sides: the owner's view through the wrapper's queries, and the
// Qt widgets beneath it. The title is the only link between the two, so no other visible dialog
// may carry it.
constexpr const char* kTitle = "Results of the run";

// The shown window with the title; null when there is none.
QDialog* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    // The visibility test matters after closing, since a hidden dialog can remain a top-level
    // widget until it is deleted.
    if (dialog && dialog->isVisible() && dialog->windowTitle() == kTitle) return dialog;
  }
  return nullptr;
}

// A null widget gives an empty rectangle, so a missing control fails the comparison instead of
// crashing the test.
QRect Frame(const QWidget* widget) { return widget ? widget->geometry() : QRect(); }

class QtResultsWindowTest : public ::testing::Test {
 protected:
  QtResultsWindowTest() : window(std::make_unique<plat::QtResultsWindow>()) {
    window->SetTitle(kTitle);
    window->SetHeaderText("How it went");
    window->SetButtonCaption("OK");
    window->SetColumnWidths({80, 250, 100, 250});
    for (int c = 0; c < 4; ++c) window->SetHeading(c, "Column " + std::to_string(c));
    window->SetRowHeight(60);
    window->AddRow({"", "Anna Lind", "Success", "Fine."});
    // One text short of the four columns on purpose; the layout test reads the gap back as an
    // empty string.
    window->AddRow({"", "Lind Studio", "Failed"});
    window->Closed = [this] { ++closed; };
  }
  // The window goes first, while the counter its Closed handler writes to still exists; pending
  // events are then run so they do not reach the next test.
  ~QtResultsWindowTest() override {
    window.reset();
    QApplication::processEvents();
  }

  std::unique_ptr<plat::QtResultsWindow> window;
  int closed = 0;
};

TEST_F(QtResultsWindowTest, LaysOutItsControlsAndTheList) {
  window->ShowWithin(nullptr);
  QDialog* shown = ShownWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->size(), QSize(702, 518));
  EXPECT_TRUE(shown->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(shown->isModal());

  QLabel* header = nullptr;
  for (auto* label : shown->findChildren<QLabel*>())
    if (label->text() == "How it went") header = label;
  EXPECT_EQ(Frame(header), QRect(20, 93, 662, 38));
  auto* ok = shown->findChild<QPushButton*>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(Frame(ok), QRect(592, 480, 99, 28));
  // Tab order follows this chain, so the list takes the focus after OK.
  EXPECT_EQ(ok->nextInFocusChain(), shown->findChild<QTableWidget*>()) << "then the list";

  auto* list = shown->findChild<QTableWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Frame(list), QRect(11, 147, 681, 326));
  ASSERT_EQ(list->columnCount(), 4);
  const int widths[] = {80, 250, 100, 250};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(list->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(list->horizontalHeaderItem(c)->text().toStdString(), "Column " + std::to_string(c));
  }
  EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_FALSE(list->showGrid());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  ASSERT_EQ(window->RowCount(), 2);
  EXPECT_EQ(list->rowHeight(1), 60);
  EXPECT_EQ(window->CellText(0, 1), "Anna Lind");
  EXPECT_EQ(window->CellText(1, 3), "") << "a missing cell text is empty";
  EXPECT_EQ(window->CellText(2, 0), "") << "no such row";
}

TEST_F(QtResultsWindowTest, PaintsCellsThroughTheOwnersHandlers) {
  const plat::Color red(0xD02020u);
  const plat::Color blue(0x1030E0u);
  // The handler draws in cell coordinates, with the origin at the cell's corner. It sets the
  // borders during painting, and the line is still expected in the same picture.
  window->CellBackgroundPaint = [&](plat::Graphics& g, int row, int column) {
    if (row != 0) return false;
    g.SetForeColor(red);
    g.FillRect(0, 0, g.Width(), g.Height());
    window->SetCellBorders(row, column, plat::ResultsWindow::Border::ThinSolid,
                           plat::ResultsWindow::Border::None);
    return true;
  };
  // Only the colour is changed; returning false leaves drawing the text to the view.
  window->CellTextPaint = [&](plat::Graphics& g, int row, int column, int, int) {
    if (row == 0 && column == 1) g.SetForeColor(blue);
    return false;
  };
  window->SetCellItalic(0, 1, true);
  window->ShowWithin(nullptr);
  auto* list = ShownWindow()->findChild<QTableWidget*>();
  ASSERT_NE(list, nullptr);
  const QImage shot = list->viewport()->grab().toImage();
  // visualRect is in viewport coordinates, so it indexes the viewport's picture directly.
  const QRect cell = list->visualRect(list->model()->index(0, 3));
  EXPECT_EQ(shot.pixelColor(cell.center()), red.ToQColor()) << "the owner's background";
  EXPECT_NE(shot.pixelColor(cell.left() + 5, cell.top()), red.ToQColor()) << "a line on top";
  // QRect's bottom() is the last row inside the cell, not the one after it.
  EXPECT_EQ(shot.pixelColor(cell.left() + 5, cell.bottom()), red.ToQColor()) << "none below";

  // The name is drawn in the owner's colour over the owner's background.
  const QRect name = list->visualRect(list->model()->index(0, 1));
  int bluish = 0;
  for (int y = name.top(); y <= name.bottom(); ++y)
    for (int x = name.left(); x <= name.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // The owner's blue (red 16, blue 224) counts and the red background (red 208, blue 32) does
      // not. A blended edge pixel counts from about 62% blue, hence a low threshold for the total.
      bluish += c.blue() > 150 && c.red() < 150;
    }
  EXPECT_GT(bluish, 10);
  EXPECT_TRUE(window->CellItalic(0, 1));
  EXPECT_FALSE(window->CellItalic(1, 1));
}

TEST_F(QtResultsWindowTest, ReturnPressesOkButEscapeDoesNothing) {
  int pressed = 0;
  window->OkAction = [&] {
    ++pressed;
    window->Close();
  };
  window->ShowWithin(nullptr);
  QDialog* shown = ShownWindow();
  ASSERT_NE(shown, nullptr);
  // A plain QDialog rejects itself on Escape, so the view has to hold that key back.
  QTest::keyClick(shown, Qt::Key_Escape);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(closed, 0);
  QTest::keyClick(shown, Qt::Key_Return);
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(closed, 1);
  window->Close();
  window->ShowWithin(nullptr);
  EXPECT_FALSE(window->IsVisible()) << "a closed window does not come back";
  EXPECT_EQ(closed, 1) << "the owner hears it once";
}

TEST_F(QtResultsWindowTest, TheWindowSystemsCloseTellsTheOwnerWhoMayLetGo) {
  window->Closed = [this] {
    ++closed;
    // This comes last because it destroys the window whose close is still in progress, along with
    // the handler being run.
    window.reset();  // the owner releases the window from its handler
  };
  window->ShowWithin(nullptr);
  QDialog* shown = ShownWindow();
  ASSERT_NE(shown, nullptr);
  shown->close();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(window, nullptr);
  QApplication::processEvents();
  // processEvents leaves deferred deletions alone when no event loop is running, so they are sent
  // explicitly.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ShownWindow(), nullptr);
}

}  // namespace
