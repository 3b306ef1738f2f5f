#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "common/TestSupport.h"
#include "platform/qt/QtDesktop.h"
#include "shell/App.h"

namespace fs = std::filesystem;

namespace {

bool waitForFile(const fs::path& file) {
  QElapsedTimer timer;
  timer.start();
  while (!fs::exists(file) && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return fs::exists(file);
}

}  // namespace

// The external editor and every other program the application starts: started directly,
// never through a shell, and only when the path is a program the user may run.
TEST_F(ShellTest, ProgramsStartWithoutAShellAndOnlyWhenExecutable) {
  const fs::path folder = testsupport::FreshFolder("launch");
  const fs::path editor = folder / "editor";
  // Writes each argument it gets on a line of its own, then a marker that it has finished.
  WriteFile(editor,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\ntouch "
            "\"$0.done\"\n");
  fs::permissions(editor, fs::perms::owner_all);
  const fs::path notAProgram = folder / "photo.jpg";
  WriteFile(notAProgram, "JPEG");

  plat::QtDesktop desktopService;
  struct Refused {
    fs::path program;
    const char* why;
  };
  const Refused refused[] = {
      {folder / "missing", "no such file"},
      {notAProgram, "not executable"},
      {folder, "a folder"},
      {"", "no path"},
      {"sh -c 'touch " + (folder / "pwned").string() + "'", "a command line"}};
  for (const auto& r : refused) EXPECT_FALSE(desktopService.Launch(r.program, {"x"})) << r.why;

  // Arguments that a shell would read as commands reach the program as they are.
  const std::vector<std::string> arguments = {
      folder.string() + "/a photo; touch " + folder.string() + "/pwned",
      "$(touch " + folder.string() + "/pwned2)", "`id`"};
  ASSERT_TRUE(desktopService.Launch(editor, arguments));
  ASSERT_TRUE(waitForFile(fs::path(editor.string() + ".done")));
  EXPECT_EQ(testsupport::ReadLines(fs::path(editor.string() + ".args")), arguments);
  EXPECT_FALSE(fs::exists(folder / "pwned"));
  EXPECT_FALSE(fs::exists(folder / "pwned2"));
}

// The chooser starts among programs: in the folder of the editor chosen before while that
// folder exists, otherwise in the system's programs folder, never among launchers.
TEST_F(ShellTest, EditorChooserStartsWhereProgramsAre) {
  const fs::path folder = testsupport::FreshFolder("editors");
  const fs::path gone = testsupport::FreshFolder("removed") / "bin";
  struct Case {
    std::string editor;
    fs::path start;
  };
  const Case cases[] = {{"", "/usr/bin"},
                        {"default", "/usr/bin"},
                        {(folder / "gimp").string(), folder},
                        {(gone / "gimp").string(), "/usr/bin"}};
  App app;
  for (const auto& c : cases) {
    app.UserPrefs->EditAppPath = c.editor;
    dialogs->CancelNext();
    app.ChooseEditor();
    ASSERT_FALSE(dialogs->OpenedDialogs().empty());
    EXPECT_EQ(dialogs->OpenedDialogs().back().initial, c.start) << c.editor;
  }
}
