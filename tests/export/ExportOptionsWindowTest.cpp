// The export options dialog through its fake view: the defaults, the target the panel
// selects, the range field's key filter and what selects "Range", and the answer of each
// button.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/ExportOptionsWindow.h"
#include "platform/ExportWindowsFake.h"
#include "platform/Keys.h"

namespace {

using Dialog = plat::ExportWindowsFake::Options;
using Script = std::function<void(Dialog&)>;

std::string Key(char code) { return std::string(1, code); }

struct OptionsWindow : ::testing::Test {
  OptionsWindow() {
    plat::ExportWindowsFake::Install(nullptr, [this](Dialog& dialog) {
      if (mScript) mScript(dialog);
    });
  }
  ~OptionsWindow() override { plat::ExportWindowsFake::Uninstall(); }

  // Shows the dialog with the user's part scripted.
  void Show(ExportOptionsWindow& window, Script script) {
    mScript = std::move(script);
    window.ShowModalWithin(nullptr);
  }
  Dialog& View() { return *plat::ExportWindowsFake::LastOptions(); }

  Script mScript;
};

TEST_F(OptionsWindow, StartsWithAllAnEmptyRangeAndPrint) {
  ExportOptionsWindow window;
  EXPECT_FALSE(window.Continued);
  EXPECT_TRUE(window.PageRangeOption1(0));
  EXPECT_FALSE(window.PageRangeOption1(1));
  EXPECT_EQ("", window.PageRangeTextField());
  EXPECT_TRUE(window.PrintOption(0));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(window.PrintOption(i)) << i;
}

TEST_F(OptionsWindow, TheTargetChoiceIsOneOfFour) {
  for (int target = 0; target < 4; ++target) {
    ExportOptionsWindow window;
    window.SelectPrintOption(target);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i == target, window.PrintOption(i)) << target << i;
  }
  ExportOptionsWindow window;
  window.SelectPrintOption(2);
  window.SelectPrintOption(7);
  EXPECT_TRUE(window.PrintOption(2)) << "an index outside the set selects nothing";
  EXPECT_FALSE(window.PrintOption(7));
}

TEST_F(OptionsWindow, ExportUntouchedAnswersAllWithTheTargetThePanelSet) {
  ExportOptionsWindow window;
  window.SelectPrintOption(3);
  Show(window, [](Dialog& d) { d.PressExport(); });
  EXPECT_EQ(1, View().ShowCount);
  EXPECT_TRUE(View().ReturnedHidden);
  EXPECT_TRUE(window.Continued);
  EXPECT_TRUE(window.PageRangeOption1(0));
  EXPECT_EQ("", window.PageRangeTextField());
  EXPECT_TRUE(window.PrintOption(3));
}

TEST_F(OptionsWindow, CancelAndEscapeAnswerNo) {
  const Script cancels[] = {[](Dialog& d) { d.PressCancel(); },
                            [](Dialog& d) { d.Type({Key(plat::KeyCode::Escape)}); },
                            [](Dialog& d) {
                              d.PressExport();
                              d.PressCancel();
                            }};
  for (const auto& cancel : cancels) {
    ExportOptionsWindow window;
    Show(window, cancel);
    EXPECT_TRUE(View().ReturnedHidden);
    EXPECT_FALSE(window.Continued);
  }
}

TEST_F(OptionsWindow, TheRangeFieldTakesDigitsSeparatorsAndControlKeysOnly) {
  struct Case {
    std::string typed;
    std::string text;
    bool range;
  };
  const Case cases[] = {
      {"3", "3", true},    {"1-5, 7, 8-9", "1-5, 7, 8-9", true},
      {"0", "0", true},    {"a", "", false},
      {";", "", false},    {"/", "", false},
      {".", "", false},    {"+", "", false},
      {"2x4", "24", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ExportOptionsWindow window;
    Show(window, [&](Dialog& d) {
      d.TypeText(c.typed);
      d.PressExport();
    });
    EXPECT_EQ(c.text, window.PageRangeTextField());
    EXPECT_EQ(c.range, window.PageRangeOption1(1));
    EXPECT_EQ(!c.range, window.PageRangeOption1(0));
  }
}

TEST_F(OptionsWindow, TheKeyFilterLetsControlCharactersThroughAndSwallowsTheRest) {
  ExportOptionsWindow window;
  for (char code :
       {plat::KeyCode::Backspace, plat::KeyCode::Tab, plat::KeyCode::Return, plat::KeyCode::Escape,
        plat::KeyCode::Left, plat::KeyCode::Down, plat::KeyCode::Home})
    EXPECT_FALSE(window.PageRangeTextField_KeyDown(Key(code))) << int(code);
  for (const char* key : {"q", "Z", "é", "*", "\x7f"})
    EXPECT_TRUE(window.PageRangeTextField_KeyDown(key)) << key;
}

TEST_F(OptionsWindow, DeletingTheTextWithBackspaceSelectsRange) {
  ExportOptionsWindow window;
  Show(window, [](Dialog& d) {
    d.TypeText("12");
    d.SelectRange(false);  // the user clicks "All" again
    d.Type({Key(plat::KeyCode::Backspace), Key(plat::KeyCode::Backspace)});
    d.PressExport();
  });
  EXPECT_EQ("", window.PageRangeTextField());
  EXPECT_TRUE(window.PageRangeOption1(1));
}

TEST_F(OptionsWindow, ClickingIntoTheEmptyFieldSelectsRange) {
  ExportOptionsWindow window;
  EXPECT_FALSE(window.PageRangeTextField_MouseDown(5, 5)) << "the press reaches the field";
  window.SelectPageRangeOption1(0);
  Show(window, [](Dialog& d) {
    d.ClickRangeField(10, 8);
    d.PressExport();
  });
  EXPECT_TRUE(window.Continued);
  EXPECT_TRUE(window.PageRangeOption1(1));
  EXPECT_EQ("", window.PageRangeTextField());
}

TEST_F(OptionsWindow, ReturnInTheRangeFieldPressesExport) {
  ExportOptionsWindow window;
  Show(window, [](Dialog& d) { d.Type({"4", ",", "6", Key(plat::KeyCode::Return)}); });
  EXPECT_TRUE(View().ReturnedHidden);
  EXPECT_TRUE(window.Continued);
  EXPECT_EQ("4,6", window.PageRangeTextField());
  EXPECT_TRUE(window.PageRangeOption1(1));
}

}  // namespace
