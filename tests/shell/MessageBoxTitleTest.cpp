#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "platform/qt/QtMessageBox.h"

namespace {

// Shows a real box, reads the title it was given and answers it.
QString titleShown(const std::string& title) {
  QString seen;
  bool answered = false;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = box->windowTitle();
      answered = true;
      box->accept();
    }
  });
  plat::QtMessageBox().Show("Korvo Vovovoda is already running.", plat::MessageBox::Buttons::Ok,
                            plat::MessageBox::Icon::None, title);
  EXPECT_TRUE(answered);
  return seen;
}

}  // namespace

// The desktop puts the executable's name in place of an empty window title, so an
// untitled box must not be left with one; a titled box shows its title as given.
TEST(QtMessageBoxTitle, UntitledBoxShowsNoProgramNameAndTitledBoxItsTitle) {
  const QString untitled = titleShown("");
  EXPECT_FALSE(untitled.isEmpty());
  EXPECT_TRUE(untitled.trimmed().isEmpty()) << untitled.toStdString();
  EXPECT_EQ(titleShown("Import KSD Project"), "Import KSD Project");
}

namespace {

// Shows a real box and gives the height its text takes.
int textHeight(const std::string& text) {
  int height = -1;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
        height = label->sizeHint().height();
      box->accept();
    }
  });
  plat::QtMessageBox().Show(text, plat::MessageBox::Buttons::Ok, plat::MessageBox::Icon::None, "");
  return height;
}

}  // namespace

// Texts carry names the user typed (a project named "<b>Smith</b>"): markup in them is shown
// as written, and the line feeds of the message still break its lines.
TEST(QtMessageBoxText, MarkupInATextIsShownAsWrittenAndLineFeedsStillBreakLines) {
  for (const std::string name : {"Smith", "<b>Smith</b>", "<img src=x>Smith", "Smith &amp; Co"}) {
    SCOPED_TRACE(name);
    const int one = textHeight("The last import into " + name + " ended.");
    const int two = textHeight("The last import into " + name + " ended.\nSecond line.");
    ASSERT_GT(one, 0);
    EXPECT_GT(two, one * 3 / 2) << "the line feed broke no line";
  }
}

namespace {

// Shows a real choice box and presses the button with the caption (empty: Escape).
plat::MessageBox::Answer choose(const QString& caption, QStringList& captions) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) captions << button->text().remove('&');
    for (QAbstractButton* button : box->buttons())
      if (!caption.isEmpty() && button->text().remove('&') == caption) return button->click();
    box->reject();
  });
  return plat::QtMessageBox().ShowChoice("Please apply or discard your changes.", "Apply",
                                         "Discard");
}

}  // namespace

// Each of the three buttons gives its own answer; closing the box stays, as Cancel does.
TEST(QtMessageBoxChoice, EachButtonGivesItsAnswerAndClosingCountsAsCancel) {
  using Answer = plat::MessageBox::Answer;
  const std::pair<QString, Answer> cases[] = {{"Apply", Answer::Yes},
                                              {"Discard", Answer::No},
                                              {"Cancel", Answer::Cancel},
                                              {"", Answer::Cancel}};
  for (const auto& [caption, answer] : cases) {
    SCOPED_TRACE(caption.toStdString());
    QStringList captions;
    EXPECT_EQ(choose(caption, captions), answer);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Apply", "Cancel", "Discard"}));
  }
}
