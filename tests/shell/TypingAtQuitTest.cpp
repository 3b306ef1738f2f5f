// Text still in its field when the user saves, quits, closes the window or switches module
// is committed first, so that what is stored holds it: typed through the main window's
// host, then left by the user's key or click, each way committing once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/App.h"
#include "shell/MainFrame.h"
#include "shell/MainMenuBar.h"
#include "shell/ModuleManager.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"

using GlobalDefs::EnumModuleView;
using Log = std::vector<std::string>;

namespace {

struct Way {
  const char* name;
  std::function<void()> leave;
  Log after;  // what the owner heard and what was saved, in order
};
void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

MainFrame& frame() { return MainFrame::Instance(); }

class TypingAtQuitTest : public ShellTest, public ::testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(mApp.StartUp());
    projects->project = true;
    projects->name = "Trip";
    projects->whileSaving = [this](const std::string& caption) {
      log.push_back("save " + caption);
    };
    ModuleManager::Instance().SetActiveModule(EnumModuleView::Collage);
    field->Reposition(300, 300, 200, 30);
    field->Text = "Hello";
    field->OnTextChanged.Bind([this](const std::string& text) {
      log.push_back("commit " + text);
      if (ModuleManager::Instance().ActiveModule() != EnumModuleView::Collage)
        log.push_back("(after the switch)");
    });
    frame().FlatUI->AddChild(field);
  }
  void TearDown() override {
    mApp.Event_Close();
    ShellTest::TearDown();
  }

  // The field takes the focus (the caret after its text), then the keys come through the
  // main window's host.
  void Type(const std::string& keys) {
    field->SetHasFocus(true);
    for (char c : keys) frame().FlatUI->SurfaceKeyDown(std::string(1, c));
  }

  App mApp;
  std::shared_ptr<FlatUITextField> field = std::make_shared<FlatUITextField>();
  Log log;
};

TEST_P(TypingAtQuitTest, TheTypedTextIsCommittedBeforeItIsStoredOrLeft) {
  Type(" Quit");
  ASSERT_EQ(field->Text, "Hello Quit");
  ASSERT_TRUE(log.empty()) << "typing alone commits nothing";
  GetParam().leave();
  EXPECT_EQ(log, GetParam().after);
  EXPECT_FALSE(field->HasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TypingAtQuitTest,
    ::testing::Values(Way{"Ctrl+Q",
                          [] { MainMenuBar::Instance().PressShortcut("Cmd+q"); },
                          {"commit Hello Quit", "save Saving"}},
                      Way{"File > Quit",
                          [] { MainMenuBar::Instance().Choose("FileQuit"); },
                          {"commit Hello Quit", "save Saving"}},
                      Way{"the window's close button",
                          [] { frame().Window().OnClose(); },
                          {"commit Hello Quit", "save Saving"}},
                      Way{"Ctrl+S",
                          [] { MainMenuBar::Instance().PressShortcut("Cmd+s"); },
                          {"commit Hello Quit", "save Saving"}},
                      Way{"a switch to another module",
                          [] {
                            ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumDesigner);
                          },
                          {"commit Hello Quit"}},
                      Way{"a save and then a quit",
                          [] {
                            MainMenuBar::Instance().PressShortcut("Cmd+s");
                            MainMenuBar::Instance().PressShortcut("Cmd+q");
                          },
                          {"commit Hello Quit", "save Saving", "save Saving"}}));

}  // namespace
