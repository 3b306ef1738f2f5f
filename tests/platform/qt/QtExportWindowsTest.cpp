// The export windows' Qt views on the offscreen platform: each is driven from a timer
// while its modal display runs, as the user and the export run would drive it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/qt/QtExportOptions.h"
#include "platform/qt/QtExportProgress.h"

namespace {

// Runs the step on the modal window once its display has begun.
void WhileModal(std::function<void(QWidget& window)> step) {
  // A zero timer fires only once an event loop runs, which here is the modal display's own:
  // WhileModal has to be called before ShowModalWithin. The step is copied into the timer, but
  // what it captures by reference must last until the display returns.
  QTimer::singleShot(0, [step] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(nullptr, window);
    step(*window);
  });
}

QLabel* LabelWithText(QWidget& window, const QString& text) {
  for (auto* label : window.findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

TEST(QtExportProgress, ShowsWhatItIsGivenAndEndsOnlyThroughClose) {
  plat::QtExportProgress progress;
  progress.SetCountText("1 of 12");
  progress.SetBar(12, 0);
  // An ASSERT that fails inside the step leaves only the step, so this flag shows that it ran to
  // its end.
  bool checked = false;
  WhileModal([&](QWidget& window) {
    EXPECT_EQ(QSize(580, 184), window.size());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(nullptr, LabelWithText(window, "Exporting Image:"));
    EXPECT_NE(nullptr, LabelWithText(window, "1 of 12"));
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    EXPECT_TRUE(progress.IsVisible()) << "neither Escape nor a close request ends it";
    progress.SetCountText("2 of 12");
    progress.SetFileLine("001.jpg complete");
    progress.SetBar(12, 1);
    progress.Repaint();
    EXPECT_NE(nullptr, LabelWithText(window, "2 of 12"));
    EXPECT_NE(nullptr, LabelWithText(window, "001.jpg complete"));
    auto* bar = window.findChild<QProgressBar*>();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(12, bar->maximum());
    EXPECT_EQ(1, bar->value());
    checked = true;
    // Needed for ShowModalWithin below to return, as Escape and the close request left the display
    // running.
    progress.Close();
  });
  progress.ShowModalWithin(nullptr);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(progress.IsVisible());
  // No step is queued this time, so the second display has to return by itself; if it opened,
  // nothing would end it.
  progress.Close();
  progress.ShowModalWithin(nullptr);  // a closed window does not come back
  EXPECT_FALSE(progress.IsVisible());
}

struct QtExportOptionsDialog : ::testing::Test {
  QtExportOptionsDialog() {
    // The owner's filter: true swallows the key, here "a" alone, and false lets it through to the
    // field.
    options.RangeKeyDown = [this](const std::string& key) {
      keys.push_back(key);
      return key == "a";
    };
    options.RangeMouseDown = [this](int, int) {
      ++presses;
      return false;
    };
    options.RangeTextChange = [this] { ++changes; };
    options.ExportAction = [this] {
      answer = "Export";
      // Hiding ends the modal display; an action that left this out would keep ShowModalWithin
      // from returning.
      options.Hide();
    };
    options.CancelAction = [this] {
      answer = "Cancel";
      options.Hide();
    };
  }

  QLineEdit* Field(QWidget& window) { return window.findChild<QLineEdit*>(); }

  plat::QtExportOptions options;
  std::vector<std::string> keys;
  int presses = 0;
  int changes = 0;
  std::string answer;
};

TEST_F(QtExportOptionsDialog, IsBuiltWithAllSelectedAndTheCueText) {
  WhileModal([&](QWidget& window) {
    EXPECT_EQ("Export Options", window.windowTitle());
    EXPECT_EQ(QSize(378, 166), window.size());
    ASSERT_NE(nullptr, Field(window));
    EXPECT_EQ("e.g. 1-5, 7, 8-9... for cover enter 0", Field(window)->placeholderText());
    EXPECT_NE(nullptr, LabelWithText(window, "Pages"));
    window.close();
    EXPECT_TRUE(options.IsVisible()) << "a close request does not end it";
    // Called directly to end the display, which the close request has left open.
    options.CancelAction();
  });
  // The step above is only queued, so this reads the choice as built, before any display.
  EXPECT_FALSE(options.RangeSelected());
  options.ShowModalWithin(nullptr);
  EXPECT_EQ("Cancel", answer);
}

TEST_F(QtExportOptionsDialog, TypedKeysGoThroughTheOwnersFilterAndReturnPressesExport) {
  WhileModal([&](QWidget& window) {
    QLineEdit* field = Field(window);
    ASSERT_NE(nullptr, field);
    QTest::mouseClick(field, Qt::LeftButton);
    // The filter sees five keys, but "a" stops there: the field goes from "1" to "12" and, after
    // Backspace, back to "1", which makes three changes. Return changes nothing and presses
    // Export.
    QTest::keyClicks(field, "1a2");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
  });
  options.ShowModalWithin(nullptr);
  EXPECT_EQ(1, presses);
  EXPECT_EQ((std::vector<std::string>{"1", "a", "2", std::string(1, plat::KeyCode::Backspace),
                                      std::string(1, plat::KeyCode::Return)}),
            keys);
  EXPECT_EQ("1", options.RangeText()) << "the swallowed key never reached the field";
  EXPECT_EQ(3, changes);
  EXPECT_EQ("Export", answer);
}

TEST_F(QtExportOptionsDialog, EscapePressesCancel) {
  // The key goes to the window itself, and CancelAction both notes the answer and ends the
  // display.
  WhileModal([&](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  options.ShowModalWithin(nullptr);
  EXPECT_EQ("Cancel", answer);
}

TEST_F(QtExportOptionsDialog, ThePageOptionsAreOneChoiceAndExportAnswers) {
  options.SelectRange(true);
  EXPECT_TRUE(options.RangeSelected());
  options.SelectRange(false);
  EXPECT_FALSE(options.RangeSelected());
  WhileModal([&](QWidget& window) {
    // The button is found by its text, and answer is set only in the two action handlers, so the
    // click must have reached ExportAction.
    for (auto* button : window.findChildren<QPushButton*>())
      if (button->text() == "Export") QTest::mouseClick(button, Qt::LeftButton);
  });
  options.ShowModalWithin(nullptr);
  EXPECT_EQ("Export", answer);
}

}  // namespace
