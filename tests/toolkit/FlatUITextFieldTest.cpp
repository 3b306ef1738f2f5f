// The one-line text field: keys against text, caret and selection; the commit rules of
// TextChanged; the clipboard and the contextual menu; painting geometry; caret placement
// by the pointer and the click-suppression windows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TextTestSupport.h"
#include "platform/Font.h"
#include "toolkit/FlatUITextField.h"

using namespace texttest;

namespace {

// Puts a focused field of 200 by 30 at (10, 10) through keys, pointer events, menu choices and
// paints, then reads back its text, selection, pixels and reported changes. Keys go through Press,
// and time passes only when a test advances the clock, which drives the caret's blinking and the
// pointer's suppression windows. Caret positions are computed by a paint and are relative to the
// field, so tests paint before using them and add 10 to get surface coordinates. PaintFixture adds
// the font metrics from which expected positions are calculated.
struct TextFieldTest : HostTest {
  std::shared_ptr<FlatUITextField> field = MakeField();
  std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();
  std::vector<std::string> changes;

  // Runs while the field member is being initialised, before changes is constructed. Binding the
  // handler is fine at that point, but nothing here may raise it.
  std::shared_ptr<FlatUITextField> MakeField() {
    auto f = std::make_shared<FlatUITextField>();
    f->Reposition(10, 10, 200, 30);
    root->AddChild(f);
    f->OnTextChanged.Bind([this](const std::string& text) { changes.push_back(text); });
    return f;
  }

  // The order matters: the text is set first so that gaining the focus records it, and the
  // selection last because gaining the focus moves the caret to the end.
  void Focus(const std::string& text, int selStart, int selLength) {
    field->Text = text;
    field->SetHasFocus(true);
    field->SetSelStart(selStart);
    field->SetSelLength(selLength);
  }
};

// ---- keys against text, caret and selection

struct KeyCase {
  const char* name;
  std::string text;
  int selStart;
  // May be negative: the selection then runs backward from selStart, so 5 with -3 covers
  // characters 2 to 4.
  int selLength;
  std::vector<Key> keys;
  // The text, caret and selection length are compared once, after the whole sequence of keys.
  std::string expectText;
  int expectStart;
  int expectLength;
};

TEST_F(TextFieldTest, KeySequencesEditTextAndMoveCaret) {
  // Left and Right move from selStart, not to an edge of the selection: 5 with -3 goes to 4.
  // Typing over that same selection removes "llo" and leaves the caret behind the new x, at 3. In
  // the accented case each letter takes two bytes but counts as one: the caret goes from 3 to 2 to
  // 1, and the inserted sign moves it to 2.
  const std::vector<KeyCase> cases = {
      {"backspace before caret", "abc", 3, 0, {{kBackspace}}, "ab", 2, 0},
      {"then left", "abc", 3, 0, {{kBackspace}, {kLeft}}, "ab", 1, 0},
      {"then forward delete", "abc", 3, 0, {{kBackspace}, {kLeft}, {kDelete}}, "a", 1, 0},
      {"right at the end stays",
       "abc",
       3,
       0,
       {{kBackspace}, {kLeft}, {kDelete}, {kRight}},
       "a",
       1,
       0},
      {"backspace at the start", "abc", 0, 0, {{kBackspace}}, "abc", 0, 0},
      {"delete at the end", "abc", 3, 0, {{kDelete}}, "abc", 3, 0},
      {"typing replaces a backward selection", "hello", 5, -3, {{"x"}}, "hex", 3, 0},
      {"left drops a backward selection", "hello", 5, -3, {{kLeft}}, "hello", 4, 0},
      {"left from select-all", "hello", 0, 5, {{kLeft}}, "hello", 0, 0},
      {"right from select-all", "hello", 0, 5, {{kRight}}, "hello", 1, 0},
      {"backspace deletes the selection", "hello", 1, 3, {{kBackspace}}, "ho", 1, 0},
      {"typing in the middle", "ac", 1, 0, {{"b"}}, "abc", 2, 0},
      {"characters, not bytes",
       "\xC3\xA9t\xC3\xA9",
       3,
       0,
       {{kBackspace}, {kLeft}, {"\xE2\x82\xAC"}},
       "\xC3\xA9\xE2\x82\xAC"
       "t",
       2,
       0},
      {"a caret stored past a shortened text", "ab", 5, 0, {{"x"}}, "abx", 3, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(c.text, c.selStart, c.selLength);
    // Each key must be reported as handled even where it changes nothing, such as a backspace at
    // the start.
    for (const Key& key : c.keys) EXPECT_TRUE(Press(key));
    EXPECT_EQ(c.expectText, field->Text);
    EXPECT_EQ(c.expectStart, field->SelStart());
    EXPECT_EQ(c.expectLength, field->SelLength());
  }
}

TEST_F(TextFieldTest, CommandASelectsTheWholeTextSoTypingReplacesIt) {
  // Both cases of the letter must work, since Shift or Caps Lock turns the key's text into a
  // capital.
  for (const Key& selectAll : std::vector<Key>{Cmd("a"), Cmd("A")}) {
    SCOPED_TRACE(selectAll.Text);
    Focus("hello", 2, 0);
    EXPECT_TRUE(Press(selectAll));
    EXPECT_EQ(0, field->SelStart());
    EXPECT_EQ(5, field->SelLength());
    EXPECT_TRUE(Press("x"));
    EXPECT_EQ("x", field->Text);
  }
  // A plain a is still text.
  Focus("b", 1, 0);
  EXPECT_TRUE(Press("a"));
  EXPECT_EQ("ba", field->Text);
}

TEST_F(TextFieldTest, LimitTextCountsTheTextLessTheSelection) {
  // With nothing selected, 3 characters already fill the limit, so the key is consumed but
  // dropped. With 2 of them selected just 1 counts, and the x takes their place.
  field->LimitText = 3;
  Focus("abc", 3, 0);
  EXPECT_TRUE(Press("x"));
  EXPECT_EQ("abc", field->Text);
  field->SetSelStart(1);
  field->SetSelLength(2);
  EXPECT_TRUE(Press("x"));
  EXPECT_EQ("ax", field->Text);
}

TEST_F(TextFieldTest, AReadOnlyFieldConsumesEditingKeysWithoutChange) {
  field->Editable = false;
  plat::Clipboard::SetText("pasted");
  Focus("abc", 2, 0);
  // Codes 22 and 24 are the control characters for Ctrl+V and Ctrl+X, another form in which the
  // same commands arrive.
  for (const Key& key : std::vector<Key>{
           {kBackspace}, {kDelete}, {"x"}, Cmd("v"), Cmd("x"), {Code(22)}, {Code(24)}}) {
    EXPECT_TRUE(Press(key)) << key.Text;
  }
  EXPECT_EQ("abc", field->Text);
  // A refused cut must not overwrite the clipboard either.
  EXPECT_EQ("pasted", plat::Clipboard::Text());
  // Read-only stops editing, not moving the caret.
  EXPECT_TRUE(Press(kLeft));
  EXPECT_EQ(1, field->SelStart());
}

TEST_F(TextFieldTest, KeysWithoutTextAreNeitherInsertedNorConsumed) {
  Focus("abc", 3, 0);
  std::vector<std::string> offered;
  // Returning false lets a key through, so an empty list at the end shows that these keys were
  // never offered, not that the handler refused them.
  field->OnInsertKey.Bind([&offered](const std::string& key) {
    offered.push_back(key);
    return false;
  });
  for (const Key& key :
       std::vector<Key>{{kTab}, {kEscape}, {kHome}, {kUp}, {kDown}, {""}, Cmd("b"), Cmd("s")}) {
    // An unhandled key has to return false so that the caller can tell it was not used by the
    // field.
    EXPECT_FALSE(Press(key)) << int(key.Text.empty() ? 0 : key.Text[0]);
  }
  EXPECT_EQ("abc", field->Text);
  EXPECT_TRUE(offered.empty());
}

TEST_F(TextFieldTest, AnInsertKeyHandlerCanRefuseTypedKeys) {
  Focus("ab", 2, 0);
  field->OnInsertKey.Bind([](const std::string& key) { return key == "z"; });
  // A refused key still counts as handled; it is just not inserted.
  EXPECT_TRUE(Press("z"));
  EXPECT_TRUE(Press("c"));
  EXPECT_EQ("abc", field->Text);
}

TEST_F(TextFieldTest, KeysReachOnlyAFocusedEnabledField) {
  field->Text = "abc";
  // Calls the field directly instead of going through Press, so the field's own checks for focus
  // and for being enabled are what is tested.
  EXPECT_FALSE(field->KeyDown("x"));
  field->SetHasFocus(true);
  field->SetEnabled(false);
  EXPECT_FALSE(field->KeyDown("x"));
  EXPECT_EQ("abc", field->Text);
}

// ---- when TextChanged is raised

TEST_F(TextFieldTest, WithoutLiveUpdateEveryCommitOfAChangedTextIsReported) {
  // The second object has to be in the tree so that it can take the focus away from the field.
  root->AddChild(other);
  Focus("10", 2, 0);
  Press(kBackspace);
  Press("2");
  EXPECT_TRUE(changes.empty());
  Press(kReturn);
  Press(kReturn);
  other->SetHasFocus(true);
  // Return, Return and leaving each report "12", because every commit still finds it different
  // from the "10" recorded when the focus was gained. A repeated commit is not filtered out.
  EXPECT_EQ((std::vector<std::string>{"12", "12", "12"}), changes);
}

TEST_F(TextFieldTest, WithoutLiveUpdateATextChangedBackIsNotReported) {
  root->AddChild(other);
  Focus("10", 2, 0);
  // The text goes from "10" to "1" and back to "10", so at both commits it equals the recorded
  // text.
  Press(kBackspace);
  Press("0");
  Press(kReturn);
  other->SetHasFocus(true);
  EXPECT_TRUE(changes.empty());
}

// Committed once, then typed back to the value it had at the focus gain: the owner holds
// the committed value, so the text typed back is a change to report, on Return or on leaving.
TEST_F(TextFieldTest, ATextTypedBackAfterACommitIsReported) {
  root->AddChild(other);
  for (const bool byReturn : {true, false}) {
    changes.clear();
    // The previous pass ended with the focus on the other object, so this gains it anew and
    // records "1" again.
    Focus("1", 1, 0);
    Press(kBackspace);
    Press("2");
    Press(kReturn);
    Press(kBackspace);
    Press("1");
    // When Return has reported the second "1", leaving adds nothing: the text then equals both the
    // last committed one and the one recorded at the focus gain.
    if (byReturn) Press(kReturn);
    other->SetHasFocus(true);
    EXPECT_EQ((std::vector<std::string>{"2", "1"}), changes) << byReturn;
  }
}

TEST_F(TextFieldTest, WithLiveUpdateEveryEditIsReportedAndCommitsAreNot) {
  root->AddChild(other);
  field->LiveUpdate = true;
  Focus("ab", 0, 0);
  Press(kBackspace);  // nothing removed, still reported
  Press("x");
  Press(kReturn);
  other->SetHasFocus(true);
  // Each edit was already reported as it happened, so neither Return nor leaving adds an entry.
  EXPECT_EQ((std::vector<std::string>{"ab", "xab"}), changes);
}

TEST_F(TextFieldTest, ClickingAgainInsideTheFocusedFieldKeepsTheRecordedText) {
  field->Text = "10";
  surface.MouseDown(20, 20);
  surface.MouseUp(20, 20);
  field->Text = "12";
  // Lets the 50 ms window that follows a press run out before the second one.
  clock->Advance(100);
  surface.MouseDown(20, 20);
  surface.MouseUp(20, 20);
  // A press inside a field that already has the focus is no new focus gain. Recording "12" here
  // would make the next commit miss the change from "10".
  EXPECT_EQ("10", field->TextOnFocusGained);
}

// ---- clipboard by keys

TEST_F(TextFieldTest, CopyCutAndPasteKeysUseTheSelection) {
  Focus("hello", 1, 3);
  EXPECT_TRUE(Press(Cmd("c")));
  EXPECT_EQ("ell", plat::Clipboard::Text());
  EXPECT_TRUE(Press(Cmd("X")));
  EXPECT_EQ("ho", field->Text);
  EXPECT_EQ(1, field->SelStart());
  // Pasting "ell" at 1 puts the caret behind it, at 1 + 3 = 4.
  EXPECT_TRUE(Press(Code(22)));
  EXPECT_EQ("hello", field->Text);
  EXPECT_EQ(4, field->SelStart());
  field->SetSelLength(0);
  EXPECT_TRUE(Press(Code(3)));
  // Copying without a selection is not ignored: it replaces the clipboard's content with an empty
  // text.
  EXPECT_EQ("", plat::Clipboard::Text());
}

TEST_F(TextFieldTest, PastingAnEmptyClipboardDeletesTheSelection) {
  plat::Clipboard::SetText("");
  Focus("hello", 0, 4);
  EXPECT_TRUE(Press(Cmd("v")));
  // An empty paste still replaces the selection, here "hell", with nothing.
  EXPECT_EQ("o", field->Text);
}

TEST_F(TextFieldTest, APasswordFieldGivesNothingToTheClipboard) {
  field->Password = true;
  plat::Clipboard::SetText("before");
  Focus("secret", 0, 6);
  // Both forms of copy and cut are handled as usual but have no effect; the cut must not delete
  // text that it could not put on the clipboard.
  for (const Key& key : std::vector<Key>{Cmd("c"), Cmd("x"), {Code(3)}, {Code(24)}})
    EXPECT_TRUE(Press(key));
  EXPECT_EQ("secret", field->Text);
  EXPECT_EQ("before", plat::Clipboard::Text());
  ChooseFromMenu(20, 20, "Copy");
  EXPECT_EQ("before", plat::Clipboard::Text());
}

TEST_F(TextFieldTest, LineBreaksArePutOnOneLineWhenPastedOrSet) {
  // A pair of \r and \n in either order is one break and becomes one space, while \n\n is two
  // breaks and gives two. A break at the very end is dropped instead of leaving a trailing space.
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {{"a\nb", "a b"},    {"a\r\nb", "a b"},      {"a\n\rb", "a b"}, {"a\rb", "a b"},
               {"a\n\nb", "a  b"}, {"secret\n", "secret"}, {"pw\r\n", "pw"},  {"\n", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    plat::Clipboard::SetText(c.given);
    Focus("", 0, 0);
    EXPECT_TRUE(Press(Cmd("v")));
    EXPECT_EQ(c.stored, field->Text);
    EXPECT_EQ(int(std::string(c.stored).size()), field->SelStart())
        << "the caret ends after the paste";
    // The menu's Paste and a direct assignment to Text take other routes than the key, and must
    // store the same result.
    ChooseFromMenu(20, 20, "Paste");
    EXPECT_EQ(c.stored, field->Text);
    field->Text = c.given;
    EXPECT_EQ(c.stored, field->Text);
  }
  // The dropped line end is the pasted text's own, even though more text follows the caret.
  Focus("abcd", 2, 0);
  plat::Clipboard::SetText("X\n");
  Press(Cmd("v"));
  EXPECT_EQ("abXcd", field->Text) << "a paste in the middle drops its trailing line end";
}

// A megabyte on the clipboard: every way of pasting takes what the field holds and says
// that the rest was left out; a paste that fits says nothing.
TEST_F(TextFieldTest, APastedMegabyteIsCutToTheFieldsBoundAndSaidSo) {
  const std::string megabyte = Prose(1 << 20);
  struct Case {
    const char* name;
    std::string before;
    std::function<void(TextFieldTest&)> paste;
    std::string start;  // of the text afterwards
  };
  const Case cases[] = {
      {"Ctrl+V into an empty field", "", [](TextFieldTest& t) { t.Press(Cmd("v")); }, "The light"},
      {"Ctrl+V after a text", "Summer ", [](TextFieldTest& t) { t.Press(Cmd("v")); },
       "Summer The light"},
      {"the menu's Paste, which replaces the text", "Summer ",
       [](TextFieldTest& t) { t.ChooseFromMenu(20, 20, "Paste"); }, "The light"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Clipboard::SetText(megabyte);
    Focus(c.before, int(c.before.size()), 0);
    // The count of shown tool tips is compared before and after, so tips from earlier cases do not
    // matter.
    const int tipsBefore = surface.ToolTipShows();
    c.paste(*this);
    const std::string text = field->Text;
    // size() counts bytes, so this comparison relies on pasted text with one byte per character.
    // After "Summer ", which takes 7 characters, 993 of the paste fit.
    EXPECT_EQ(FlatUITextField::kMaxChars, int(text.size()));
    // A result of 0 means that the text begins with the expected words, so the cut is made at the
    // end of the paste.
    EXPECT_EQ(0u, text.find(c.start));
    EXPECT_EQ(surface.ToolTipShows(), tipsBefore + 1);
    EXPECT_EQ(surface.ToolTipText(),
              "This field holds at most 1000 characters: the rest of the pasted text was left "
              "out.");
  }
  plat::Clipboard::SetText("Lake");
  Focus("", 0, 0);
  const int tipsBefore = surface.ToolTipShows();
  Press(Cmd("v"));
  EXPECT_EQ("Lake", field->Text);
  EXPECT_EQ(surface.ToolTipShows(), tipsBefore);
}

// A paste cut at the bound ends between characters as the user sees them: a letter keeps
// its accent and a flag or an emoji with its modifiers comes whole or not at all.
TEST_F(TextFieldTest, APasteCutAtTheBoundKeepsEveryCharacterWhole) {
  // The bound counts code points. For a flag of 2, the field is filled with 1000 - 2 - 1 = 997
  // letters, which leaves room for 3: the first flag and half of the second. That half must be
  // left out, so the field ends one code point short of its bound.
  struct Case {
    const char* name;
    std::string character;  // one character as seen, of several code points
    int codePoints;
  } cases[] = {{"an accented letter", "e\xCC\x81", 2},
               {"a flag", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2},
               {"a thumb with its skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2},
               {"a family joined by ZWJ",
                "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Clipboard::SetText(c.character + c.character);
    // Room for the first whole and for part of the second.
    const std::string before(size_t(FlatUITextField::kMaxChars - c.codePoints - 1), 'a');
    Focus(before, int(before.size()), 0);
    Press(Cmd("v"));
    EXPECT_EQ(before + c.character, field->Text.str());
  }
}

// A paint draws what shows: a line a hundred times as long (an owner may set any text)
// costs a paint no more, caret blinks included.
TEST_F(TextFieldTest, APaintDrawsOnlyWhatShowsOfALongLine) {
  const auto paintOf = [this](const std::string& text) {
    Focus(text, int(text.size()), 0);
    // Measuring happens once per text, so this first recording is thrown away and the second shows
    // what a repeated paint costs.
    RecordedPaintSize(*field);  // the first paint measures the text
    return RecordedPaintSize(*field);
  };
  const std::string line = Prose(100);
  const int shortPaint = paintOf(line);
  // Ten times the paste bound can be assigned here because Text itself is not cut to that length.
  // It is 100 times the short line, so a paint that drew all of it would far exceed the allowance
  // of 200.
  const int longPaint = paintOf(Prose(10 * FlatUITextField::kMaxChars));
  EXPECT_LT(longPaint, shortPaint + 200) << shortPaint << " and " << longPaint;
}

// ---- contextual menu

TEST_F(TextFieldTest, TheMenuOffersCopyThenPasteAndCopiesTheWholeText) {
  Focus("hello", 1, 2);
  // The selection covers just "el", but the menu's Copy takes the whole text, unlike the copy key.
  ChooseFromMenu(20, 20, "Copy");
  EXPECT_EQ((std::vector<std::string>{"Copy", "Paste"}), surface.LastMenuTexts());
  EXPECT_EQ("hello", plat::Clipboard::Text());
}

TEST_F(TextFieldTest, MenuPasteReplacesTheWholeTextAndSelectsIt) {
  field->LiveUpdate = true;
  // The menu's Paste does not apply this limit: all 6 characters of "pasted" are stored.
  field->LimitText = 2;
  field->Text = "old";
  plat::Clipboard::SetText("pasted");
  ChooseFromMenu(20, 20, "Paste");
  EXPECT_TRUE(field->HasFocus());
  EXPECT_EQ("pasted", field->Text);
  EXPECT_EQ(0, field->SelStart());
  EXPECT_EQ(6, field->SelLength());
  // Replacing the text and selecting it counts as one edit, so live update reports it once.
  EXPECT_EQ((std::vector<std::string>{"pasted"}), changes);
}

TEST_F(TextFieldTest, MenuPasteLeavesAReadOnlyFieldAlone) {
  field->Editable = false;
  field->Text = "old";
  plat::Clipboard::SetText("pasted");
  ChooseFromMenu(20, 20, "Paste");
  EXPECT_EQ("old", field->Text);
}

// ---- painting

struct PaintFixture : TextFieldTest {
  plat::Font font{"System", 10};
  // Half of the height that a text line leaves free in the 30 pixel field, rounded down. The field
  // uses the same distance at its left and right sides.
  int Margin() const { return int((30 - font.TextHeight()) / 2); }
};

TEST_F(PaintFixture, TheTextStartsAtTheMarginOrByAlignment) {
  field->Text = "abc";
  const double width = font.StringWidth("abc");
  struct Case {
    int alignment;
    int expectX;
  };
  // 0 and 1 both start at the left margin, 2 centres the text and 3 ends it at the right margin.
  for (const Case& c : std::vector<Case>{{0, Margin()},
                                         {1, Margin()},
                                         {2, int((200 - width) / 2)},
                                         {3, int(200 - width - Margin())}}) {
    field->Alignment = c.alignment;
    surface.PaintAreas({});
    // There is one caret position before each character and one after the last, so three
    // characters give four.
    ASSERT_EQ(4u, field->InsertionPositions().size());
    EXPECT_EQ(c.expectX, field->InsertionPositions().front()) << c.alignment;
    // Positions are whole pixels while the measured width is fractional, hence the tolerance of
    // one.
    EXPECT_NEAR(c.expectX + width, field->InsertionPositions().back(), 1.0);
  }
}

TEST_F(PaintFixture, ALongTextScrollsToKeepTheCaretInViewAndStaysInsideTheField) {
  const std::string longText(40, 'W');
  ASSERT_GT(font.StringWidth(longText), 200.0);
  const int m = Margin();
  field->Text = longText;
  surface.PaintAreas({});
  // Gaining the focus puts the caret behind the last W, so the next paint has to scroll the text
  // to the left.
  field->SetHasFocus(true);
  surface.PaintAreas({});
  const std::vector<int>& p = field->InsertionPositions();
  ASSERT_EQ(41u, p.size());
  // The first position lies left of the margin once the text has scrolled, while the caret at the
  // end stays between the two margins.
  EXPECT_LT(p.front(), m);
  EXPECT_GE(p.back(), m);
  EXPECT_LT(p.back(), 200 - m);
  // Nothing of the text reaches the right margin.
  for (int x = 200 - m; x < 199; ++x) {
    for (int y = m; y < 30 - m; ++y) {
      ASSERT_EQ(plat::Color(0xFFFFFFu), Pixel(10 + x, 10 + y)) << x << "," << y;
    }
  }
  // Walking the caret back to the start scrolls the text back.
  for (int i = 0; i < 40; ++i) Press(kLeft);
  surface.PaintAreas({});
  EXPECT_EQ(m, field->InsertionPositions().front());
  EXPECT_EQ(0, field->SelStart());
}

TEST_F(PaintFixture, TheTextNeverRunsOverTheCaptionAtTheRightEdge) {
  field->CueText = "EMAIL";
  field->CueTextRight = true;
  const int m = Margin();
  // The caption ends at the right margin, so its left edge follows from its measured width.
  const int cueLeft = int(200 - m - font.StringWidth("EMAIL"));
  const auto captionPixels = [this, m, cueLeft] {
    std::vector<plat::Color> pixels;
    // The strip starts one margin before the caption, so it also covers the gap that has to stay
    // free of text.
    for (int x = cueLeft - m; x < 200 - m; ++x) {
      for (int y = m; y < 30 - m; ++y) pixels.push_back(Pixel(10 + x, 10 + y));
    }
    return pixels;
  };
  surface.PaintAreas({});
  // Taken while the field is empty; any ink of the text inside the strip would make the later
  // comparison fail.
  const std::vector<plat::Color> alone = captionPixels();
  for (const std::string& text : {std::string(40, 'W'), std::string("a@b.c")}) {
    SCOPED_TRACE(text);
    field->Text = text;
    surface.PaintAreas({});
    field->SetHasFocus(true);  // the caret goes to the end
    surface.PaintAreas({});
    EXPECT_LT(field->InsertionPositions().back(), cueLeft - m);
    EXPECT_EQ(alone, captionPixels());
  }
}

TEST_F(PaintFixture, CaretPositionsFollowTheBulletsInAPasswordField) {
  field->Text = "WWW";
  field->Password = true;
  surface.PaintAreas({});
  const std::vector<int>& positions = field->InsertionPositions();
  ASSERT_EQ(4u, positions.size());
  // Three bullets are measured instead of three Ws: positions taken from the real text would put
  // the caret away from the drawn bullets.
  EXPECT_NEAR(font.StringWidth("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"), positions[3] - positions[0],
              1.0);
}

TEST_F(PaintFixture, AnEmptyFieldShowsItsCueAndACaretAtItsStart) {
  field->CueText = "Name";
  field->SetHasFocus(true);
  surface.PaintAreas({});
  // Even without text there is one caret position, which a press or the caret's drawing can use.
  ASSERT_EQ(1u, field->InsertionPositions().size());
  const int m = Margin();
  const int lineHeight = int(font.TextHeight());
  // The caret spans the text height from the margin; the cue text begins right of it.
  EXPECT_EQ(plat::Color(0x000000u), Pixel(10 + m, 10 + m));
  // The caret includes the row at margin + line height; the row below it must no longer be black.
  EXPECT_EQ(plat::Color(0x000000u), Pixel(10 + m, 10 + m + lineHeight));
  EXPECT_NE(plat::Color(0x000000u), Pixel(10 + m, 10 + m + lineHeight + 1));
}

TEST_F(PaintFixture, TheSelectionIsFilledUnderTheText) {
  field->Text = "WWWW";
  field->SetHasFocus(true);
  field->SetSelStart(4);
  // Runs backward from 4 to 1, so the fill must lie between positions 1 and 4 although the length
  // is negative.
  field->SetSelLength(-3);
  surface.PaintAreas({});
  const std::vector<int>& p = field->InsertionPositions();
  // The top row of the text line holds no ink.
  const int y = 10 + Margin();
  EXPECT_EQ(plat::Color(0xB5D5FFu), Pixel(10 + (p[1] + p[4]) / 2, y));
  // Two pixels outside either end the field's white shows, so the fill does not spill over.
  EXPECT_EQ(plat::Color(0xFFFFFFu), Pixel(10 + p[1] - 2, y));
  EXPECT_EQ(plat::Color(0xFFFFFFu), Pixel(10 + p[4] + 2, y));
}

TEST_F(PaintFixture, TheBoxLooksPressedInAndGreyWhenDisabled) {
  // The focus is given so that a caret would be drawn if the disabled state did not prevent it.
  field->SetHasFocus(true);
  struct Case {
    bool enabled;
    plat::Color fill;
    plat::Color thirdLine;
  };
  for (const Case& c : std::vector<Case>{{true, plat::Color(0xFFFFFFu), plat::Color(0xE8E8E8u)},
                                         {false, plat::Color(0xC0C0C0u), plat::Color(0xC0C0C0u)}}) {
    field->SetEnabled(c.enabled);
    surface.PaintAreas({});
    // The two outer lines at the top look the same in both states; the third line and the fill
    // change with the enabled state.
    EXPECT_EQ(plat::Color(0x585858u), Pixel(50, 10));
    EXPECT_EQ(plat::Color(0xC0C0C0u), Pixel(50, 11));
    EXPECT_EQ(c.thirdLine, Pixel(50, 12));
    EXPECT_EQ(c.fill, Pixel(50, 30));
    EXPECT_EQ(plat::Color(0x808080u), Pixel(10, 30));
  }
  // No caret in a disabled field.
  EXPECT_EQ(plat::Color(0xC0C0C0u), Pixel(10 + Margin(), 10 + Margin() + 2));
}

TEST_F(PaintFixture, TheCaretBlinksWhileFocused) {
  field->SetHasFocus(true);
  EXPECT_TRUE(field->ShowInsertionBar());
  clock->Advance(CaretTimers::kBlinkMs);
  EXPECT_FALSE(field->ShowInsertionBar());
  clock->Advance(CaretTimers::kBlinkMs);
  EXPECT_TRUE(field->ShowInsertionBar());
  root->AddChild(other);
  other->SetHasFocus(true);
  EXPECT_FALSE(field->ShowInsertionBar());
  // Five is odd on purpose: if the blinking still ran, five toggles from hidden would leave the
  // caret visible and the check below would fail.
  clock->Advance(5 * CaretTimers::kBlinkMs);
  EXPECT_FALSE(field->ShowInsertionBar());
}

// ---- the pointer

TEST_F(TextFieldTest, APointGoesToTheNearestCaretPositionWithTiesToTheLeft) {
  field->Text = "iWmW.";
  surface.PaintAreas({});
  const std::vector<int>& p = field->InsertionPositions();
  ASSERT_EQ(6u, p.size());
  // Starts before the first position and ends after the last, where the nearest positions are 0
  // and 5.
  for (int x = p.front() - 5; x <= p.back() + 20; ++x) {
    int expected = 0;
    for (size_t i = 1; i < p.size(); ++i) {
      // The strict comparison keeps the earlier position when two are equally near, which is the
      // tie to the left.
      if (std::abs(p[i] - x) < std::abs(p[size_t(expected)] - x)) expected = int(i);
    }
    EXPECT_EQ(expected, field->InsertionPosAtXY(x, 0)) << "x " << x;
  }
}

TEST_F(TextFieldTest, BeforeTheFirstPaintEveryPointGivesMinusOne) {
  auto fresh = std::make_shared<FlatUITextField>();
  // No paint has computed any positions yet, so callers must be ready for -1 as well as for an
  // index.
  EXPECT_EQ(-1, fresh->InsertionPosAtXY(10, 0));
}

TEST_F(TextFieldTest, APressPlacesTheCaretAndADragSelectsAfterTheSuppressionWindow) {
  field->Text = "WWWWWW";
  surface.PaintAreas({});
  const std::vector<int>& p = field->InsertionPositions();
  surface.MouseDown(10 + p[5], 20);
  EXPECT_TRUE(field->HasFocus());
  EXPECT_EQ(5, field->SelStart());
  // The pointer moves over three characters, but too soon after the press, so a slight slip while
  // clicking selects nothing.
  surface.MouseDrag(10 + p[2], 20);
  EXPECT_EQ(0, field->SelLength()) << "a drag within 50 ms is ignored";
  clock->Advance(CaretTimers::kPressSuppressionMs);
  surface.MouseDrag(10 + p[2], 20);
  surface.MouseUp(10 + p[2], 20);
  EXPECT_EQ(5, field->SelStart());
  // The pressed position 5 stays as the fixed end and the length is 2 - 5 = -3, negative because
  // the drag went to the left.
  EXPECT_EQ(-3, field->SelLength());
}

TEST_F(TextFieldTest, ADoubleClickSelectsAllAndHoldsForAQuarterSecond) {
  field->Text = "WWWWWW";
  surface.PaintAreas({});
  const int x = 10 + field->InsertionPositions()[2];
  surface.MouseDown(x, 20);
  surface.MouseUp(x, 20);
  surface.DoubleClick(x, 20);
  EXPECT_EQ(0, field->SelStart());
  EXPECT_EQ(6, field->SelLength());
  // 200 ms is still within the quarter second, so the press and drag that follow must leave the
  // whole text selected.
  clock->Advance(200);
  surface.MouseDown(x, 20);
  surface.MouseDrag(x + 10, 20);
  surface.MouseUp(x + 10, 20);
  EXPECT_EQ(6, field->SelLength());
  // Now 260 ms have passed since the double click, and a press places the caret again, which drops
  // the selection.
  clock->Advance(60);
  surface.MouseDown(x, 20);
  EXPECT_EQ(0, field->SelLength());
}

TEST_F(TextFieldTest, ADisabledFieldDoesNotTakeThePress) {
  field->SetEnabled(false);
  // Called on the field directly with its own coordinates; false tells the caller that the press
  // was not taken, and the focus stays where it was.
  EXPECT_FALSE(field->MouseDown(5, 5));
  EXPECT_FALSE(field->HasFocus());
}

}  // namespace
