// The update window's Qt view on the offscreen platform: its size and anchored controls,
// the keys and the close box, and notes shown as plain text that fetch nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "platform/qt/QtUpdateWindowView.h"

using Control = plat::UpdateWindowView::Control;

namespace {

QWidget* windowTitled(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == title && widget->isVisible()) return widget;
  }
  return nullptr;
}

QPushButton* buttonCaptioned(QWidget& window, const QString& caption) {
  for (auto* button : window.findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// A view with the offer's captions, its presses and close-box reports recorded.
struct Offer {
  plat::QtUpdateWindowView view;
  std::vector<std::string> pressed;

  Offer() {
    view.SetTitle("Software Update");
    view.SetText(Control::InstallButton, "Install Update");
    view.SetText(Control::LaterButton, "Remind Me Later");
    view.SetText(Control::CancelButton, "Cancel");
    view.SetVisible(Control::CancelButton, false);
    view.InstallAction = [this] { pressed.push_back("install"); };
    view.LaterAction = [this] { pressed.push_back("later"); };
    view.CancelAction = [this] { pressed.push_back("cancel"); };
    view.Closed = [this] { pressed.push_back("closed"); };
    view.Show();
  }
};

TEST(QtUpdateWindowView, KeepsItsControlsAtTheirEdgesAsItGrows) {
  Offer offer;
  QWidget* window = windowTitled("Software Update");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), QSize(600, 400));
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  auto* notes = window->findChild<QTextBrowser*>();
  QPushButton* install = buttonCaptioned(*window, "Install Update");
  ASSERT_NE(notes, nullptr);
  ASSERT_NE(install, nullptr);
  EXPECT_EQ(notes->geometry(), QRect(20, 110, 560, 238));
  EXPECT_EQ(install->geometry(), QRect(310, 360, 149, 20));

  window->resize(700, 450);
  QApplication::processEvents();
  EXPECT_EQ(notes->geometry(), QRect(20, 110, 660, 288));    // all four edges
  EXPECT_EQ(install->geometry(), QRect(410, 410, 149, 20));  // right and bottom
}

// Whether every pixel of the rectangle has the colour.
bool allOf(const QImage& picture, const QRect& area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (picture.pixel(x, y) != colour) return false;
  return true;
}

// The offer hides the progress bar and Cancel, which wait on the button row: nothing of
// them shows, neither there nor along the window's bottom edge. Once shown they stand on
// the button row beside each other.
TEST(QtUpdateWindowView, HiddenControlsAreNotDrawn) {
  Offer offer;
  offer.view.SetVisible(Control::Progress, false);
  QWidget* window = windowTitled("Software Update");
  ASSERT_NE(window, nullptr);
  const QImage picture = window->grab().toImage();
  ASSERT_EQ(picture.size(), QSize(600, 400));
  const QRgb background = picture.pixel(5, 390);
  EXPECT_TRUE(allOf(picture, {0, 381, 600, 19}, background)) << "below the button row";
  EXPECT_TRUE(allOf(picture, {20, 360, 110, 20}, background)) << "the bar left of the buttons";
  EXPECT_TRUE(allOf(picture, {462, 360, 118, 20}, background)) << "Cancel right of Install";

  offer.view.SetVisible(Control::InstallButton, false);
  offer.view.SetVisible(Control::LaterButton, false);
  offer.view.SetVisible(Control::Progress, true);
  offer.view.SetVisible(Control::CancelButton, true);
  auto* bar = window->findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(20, 360, 398, 20));
  EXPECT_EQ(buttonCaptioned(*window, "Cancel")->geometry(), QRect(430, 360, 150, 20));
  EXPECT_FALSE(allOf(window->grab().toImage(), {20, 360, 110, 20}, background));
}

TEST(QtUpdateWindowView, ReturnInstallsEscapeTakesTheShowingCancelButton) {
  Offer offer;
  QWidget* window = windowTitled("Software Update");
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window, Qt::Key_Escape);
  offer.view.SetVisible(Control::InstallButton, false);
  offer.view.SetVisible(Control::LaterButton, false);
  offer.view.SetVisible(Control::CancelButton, true);
  offer.view.SetEnabled(Control::CancelButton, false);
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window, Qt::Key_Escape);  // Cancel still disabled: nothing
  offer.view.SetEnabled(Control::CancelButton, true);
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_EQ(offer.pressed, (std::vector<std::string>{"install", "later", "cancel"}));
}

TEST(QtUpdateWindowView, OnlyTheCloseBoxReportsClosing) {
  {
    Offer offer;
    offer.view.Close();
    EXPECT_FALSE(offer.view.IsVisible());
    EXPECT_TRUE(offer.pressed.empty());
  }
  Offer offer;
  QWidget* window = windowTitled("Software Update");
  ASSERT_NE(window, nullptr);
  window->close();  // as the window system's close box does
  EXPECT_EQ(offer.pressed, std::vector<std::string>{"closed"});
  EXPECT_FALSE(offer.view.IsVisible());
}

// Markup that reaches the view stays text: no picture, style sheet or link comes of it.
TEST(QtUpdateWindowView, TheNotesFetchNothingAndFollowNoLink) {
  Offer offer;
  const std::string markup =
      "<p>New <img src='https://example.com/x.png'> "
      "<a href='https://example.com/more'>more</a></p>";
  offer.view.SetNotesText(markup);
  QWidget* window = windowTitled("Software Update");
  ASSERT_NE(window, nullptr);
  auto* notes = window->findChild<QTextBrowser*>();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->toPlainText().toStdString(), markup);
  EXPECT_FALSE(notes->openLinks());
  EXPECT_FALSE(notes->openExternalLinks());
}

// The notes serve the editing keys that apply to them: select all and copy.
TEST(QtUpdateWindowView, TheNotesCanBeSelectedAndCopied) {
  Offer offer;
  offer.view.SetNotesText("Faster export");
  QWidget* window = windowTitled("Software Update");
  ASSERT_NE(window, nullptr);
  auto* notes = window->findChild<QTextBrowser*>();
  ASSERT_NE(notes, nullptr);
  QApplication::clipboard()->clear();
  notes->setFocus();
  QTest::keyClick(notes, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(notes, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Faster export"));
}

}  // namespace
