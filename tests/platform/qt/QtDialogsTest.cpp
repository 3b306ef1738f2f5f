// The Qt file dialogs on the offscreen platform: what the user sees in them and where they
// start, read from the dialog while it waits for the user.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "common/TestSupport.h"
#include "platform/qt/QtDialogs.h"

namespace {

struct Seen {
  QString title, accept, prompt, folder;
};

// Once the dialog is up, notes what it shows, then lets the answer act on it.
void WhenShown(Seen& seen, std::function<void(QFileDialog&)> answer) {
  QTimer::singleShot(0, [&seen, answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return WhenShown(seen, answer);
    seen = {dialog->windowTitle(), dialog->labelText(QFileDialog::Accept),
            dialog->labelText(QFileDialog::LookIn), dialog->directory().absolutePath()};
    answer(*dialog);
  });
}

TEST(QtDialogs, AFolderDialogShowsItsPromptAndButtonAndStartsWhereAsked) {
  const std::filesystem::path start = testsupport::FreshFolder("start");
  std::filesystem::create_directory(start / "chosen");
  Seen seen;
  WhenShown(seen, [&](QFileDialog& dialog) {
    dialog.selectFile(QString::fromStdString((start / "chosen").string()));
    QMetaObject::invokeMethod(&dialog, "accept");  // as the action button does
  });
  plat::QtDialogs dialogs;
  const auto chosen = dialogs.SelectFolder(
      {"Select Export Folder", "Select the folder for exported image", "Select", start});
  EXPECT_EQ(seen.title, "Select Export Folder");
  EXPECT_EQ(seen.prompt, "Select the folder for exported image");
  EXPECT_EQ(seen.accept, "Select");
  EXPECT_EQ(seen.folder.toStdString(), start.string());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, start / "chosen");
}

TEST(QtDialogs, ADialogAskedToStartNowhereStartsAtHomeNotInTheWorkingDirectory) {
  const std::filesystem::path elsewhere = testsupport::FreshFolder("elsewhere");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere);
  plat::QtDialogs dialogs;
  const auto cancel = [](QFileDialog& dialog) { dialog.reject(); };
  Seen folder;
  WhenShown(folder, cancel);
  EXPECT_FALSE(dialogs.SelectFolder("", {}));
  Seen file;
  WhenShown(file, cancel);
  EXPECT_FALSE(dialogs.OpenFile("", {}, {}));
  std::filesystem::current_path(before);
  EXPECT_EQ(folder.folder, QDir::homePath());
  EXPECT_EQ(file.folder, QDir::homePath());
}

}  // namespace
