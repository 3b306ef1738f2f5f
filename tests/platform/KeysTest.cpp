// Qt key events become the one-character key texts and modifier flags the widgets read.

#include <gtest/gtest.h>

#include <Qt>

#include "platform/Keys.h"

namespace {

// The event text is empty here, so the result can come only from the key code. Return and the
// keypad's Enter share code 13.
TEST(Keys, SpecialKeysBecomeControlCharacters) {
  struct Case {
    int qtKey;
    int code;
  } cases[] = {{Qt::Key_Left, 28},   {Qt::Key_Right, 29},    {Qt::Key_Up, 30},
               {Qt::Key_Down, 31},   {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 127},
               {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},    {Qt::Key_Tab, 9},
               {Qt::Key_Escape, 27}, {Qt::Key_Home, 1},      {Qt::Key_End, 4},
               {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12}};
  for (const auto& c : cases)
    EXPECT_EQ(std::string(1, char(c.code)), plat::Keys::KeyText(c.qtKey, "", 0)) << c.qtKey;
}

TEST(Keys, PrintableKeysKeepTheirTextAndCommandLettersArePlain) {
  EXPECT_EQ("a", plat::Keys::KeyText(Qt::Key_A, "a", 0));
  // Key code 0 names no key; the event's UTF-8 text passes through whole, even where it is more
  // than one byte.
  EXPECT_EQ("\xC3\xA9", plat::Keys::KeyText(0, "\xC3\xA9", 0));
  // With Ctrl held the event carries control character 3, yet the letter is returned; Shift
  // decides its case, as with Z below.
  EXPECT_EQ("c", plat::Keys::KeyText(Qt::Key_C, "\x03", Qt::ControlModifier));
  EXPECT_EQ("Z", plat::Keys::KeyText(Qt::Key_Z, "\x1A", Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ("", plat::Keys::KeyText(Qt::Key_Shift, "", Qt::ShiftModifier));
  EXPECT_EQ("", plat::Keys::KeyText(Qt::Key_F5, "", 0));
}

// Ctrl+3 arrives as 0x1B, which is 27, the code Escape has above; Ctrl+8 arrives as 127, the code
// of Delete. Ctrl+7 and Ctrl+Slash both send 0x1F, so the text alone could not tell them apart.
TEST(Keys, CtrlKeysAreReadFromTheKeyCodeNotFromTheControlCharacter) {
  // What the desktop sends with Ctrl held: several of these control characters are also
  // the codes of Escape, the arrows and Delete.
  struct Case {
    int qtKey;
    const char* text;
    unsigned modifiers;
    const char* expected;
  } cases[] = {
      {Qt::Key_2, "", Qt::ControlModifier, "2"},
      {Qt::Key_3, "\x1B", Qt::ControlModifier, "3"},
      {Qt::Key_4, "\x1C", Qt::ControlModifier, "4"},
      {Qt::Key_7, "\x1F", Qt::ControlModifier, "7"},
      {Qt::Key_8, "\x7F", Qt::ControlModifier, "8"},
      {Qt::Key_BracketLeft, "\x1B", Qt::ControlModifier, "["},
      {Qt::Key_Slash, "\x1F", Qt::ControlModifier, "/"},
      {Qt::Key_Space, "", Qt::ControlModifier, " "},
      {Qt::Key_Less, "<", Qt::ControlModifier | Qt::ShiftModifier, "<"},
      {Qt::Key_Y, "\x19", Qt::ControlModifier, "y"},
      {Qt::Key_Eacute, "\xC3\xA9", Qt::ControlModifier, "\xC3\xA9"},
      {Qt::Key_F5, "", Qt::ControlModifier, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, plat::Keys::KeyText(c.qtKey, c.text, c.modifiers)) << c.qtKey;
}

// The flags stand in the order Shift, Ctrl, Meta, Alt, and no modifier leaves all four false.
TEST(Keys, ModifiersMapToTheDesktopNames) {
  struct Case {
    unsigned qt;
    plat::Modifiers expected;
  } cases[] = {
      {Qt::ShiftModifier, {true, false, false, false}},
      {Qt::ControlModifier, {false, true, false, false}},
      {Qt::MetaModifier, {false, false, true, false}},
      {Qt::AltModifier, {false, false, false, true}},
      {Qt::NoModifier, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, plat::Keys::FromQt(c.qt)) << c.qt;
}

// The two states are given opposite Ctrl flags, so a getter reading the wrong one fails: the event
// state has Ctrl alone, the live one Shift and Alt.
TEST(Keys, EventAndLiveStatesAreKeptApart) {
  plat::Keys::SetEventModifiers(plat::Modifiers{false, true, false, false});
  const plat::Modifiers live{true, false, false, true};
  plat::Keys::OverrideAsyncModifiers(&live);
  EXPECT_TRUE(plat::Keys::CommandKey());
  EXPECT_FALSE(plat::Keys::AsyncCommandKey());
  EXPECT_TRUE(plat::Keys::AsyncOptionKey());
  // Both states are static and outlast the test, so they are put back for whichever test runs
  // next; the override also pointed at a local.
  plat::Keys::OverrideAsyncModifiers(nullptr);
  plat::Keys::SetEventModifiers({});
}

}  // namespace
