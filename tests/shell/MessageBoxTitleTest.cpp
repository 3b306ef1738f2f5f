#include <gtest/gtest.h>

#include <QApplication>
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
