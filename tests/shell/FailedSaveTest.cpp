// A save the user asked for that fails is told in a message box; the application runs on
// and keeps what it holds, and quitting without the save is the user's choice.

#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "persistence/WriteFailure.h"
#include "shell/App.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"

namespace {

constexpr const char* kDiskFull =
    "The project Trip could not be saved: the disk is full.\n\nYour changes are kept while the "
    "application stays open. Free some space on the disk, then save again.";

class FailedSaveTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(mApp.StartUp());
    projects->project = true;
    projects->name = "Trip";
    projects->saveFailure = std::make_exception_ptr(
        WriteFailure("The Project could not be saved", WriteFailure::Cause::DiskFull));
  }
  void TearDown() override {
    mApp.Event_Close();
    ShellTest::TearDown();
  }

  App mApp;
};

}  // namespace

TEST_F(FailedSaveTest, SaveAndExportFromTheMenuTellAFullDiskAndTheApplicationRunsOn) {
  for (const char* item : {"FileSaveProject", "FileExportProject"}) {
    SCOPED_TRACE(item);
    const size_t shown = messages->Texts().size();
    MainMenuBar::Instance().Prepare();  // as opening the menu does
    bool chosen = false;
    EXPECT_NO_THROW(chosen = MainMenuBar::Instance().Choose(item));
    EXPECT_TRUE(chosen);
    ASSERT_EQ(messages->Texts().size(), shown + 1);
    EXPECT_EQ(messages->Texts().back(), kDiskFull);
    EXPECT_EQ(messages->ShownBoxes().back().icon, plat::MessageBox::Icon::Warning);
  }
  // The export did not go on to copy a file that lacks the changes.
  EXPECT_TRUE(dialogs->OpenedDialogs().empty());
  EXPECT_FALSE(mApp.Crashed);
  EXPECT_TRUE(desktop->QuitRequests().empty());
  EXPECT_TRUE(
      Logged("UserSave | The project Trip could not be saved: The Project could not be saved"));
}

TEST_F(FailedSaveTest, QuitAfterAFailedSaveWaitsForTheUsersYes) {
  ASSERT_TRUE(MainMenuBar::Instance().Choose("FileQuit"));
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{kDiskFull, App::kQuitUnsavedQuestion}));
  EXPECT_EQ(messages->ShownBoxes().back().actionCaption, App::kQuitAnyway);
  EXPECT_TRUE(desktop->QuitRequests().empty()) << "no answer is no";

  // Closing the window asks again, since nothing was saved; a yes quits.
  messages->AnswerNext(plat::MessageBox::Answer::Ok);
  MainFrame::Instance().Window().OnClose();
  EXPECT_EQ(projects->saves, (std::vector<std::string>{"Saving", "Saving"}));
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(Logged("MainFrame | Korvo Vovovoda has shut down"));
  EXPECT_FALSE(mApp.Crashed);
}
