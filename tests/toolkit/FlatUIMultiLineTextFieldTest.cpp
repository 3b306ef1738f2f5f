// The multi-line text field: line ends and tabs in and out, word wrap and caret stops,
// scrolling by whole lines, keys against text and caret, the clipboard, undo, the
// contextual menu and the drag auto-scroll.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TextTestSupport.h"
#include "platform/Font.h"
#include "toolkit/FlatUIMultiLineTextField.h"
#include "toolkit/FlatUIScrollbar.h"
#include "toolkit/TextChars.h"

using namespace texttest;

namespace {

// The mark is held as a single char, which works as long as its code is below 0x80. Stored()
// relies on the same thing when it looks for the mark byte by byte in UTF-8 text.
const std::string kMark(1, char(FlatUIMultiLineTextField::kParagraphMark));

// Members are initialised in the order they are declared: font before lineHeight, and field before
// changes. The handler bound in MakeField writes to changes, so the text must not be changed
// inside MakeField, where changes does not exist yet.
struct MultiLineTest : HostTest {
  // Expected line heights and text widths are measured with this font, so it has to be the one the
  // field draws with.
  plat::Font font{"System", 0};
  int lineHeight = int(font.TextHeight());
  std::shared_ptr<FlatUIMultiLineTextField> field = MakeField(300, 120);
  std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();
  std::vector<std::string> changes;

  std::shared_ptr<FlatUIMultiLineTextField> MakeField(int width, int height) {
    auto f = std::make_shared<FlatUIMultiLineTextField>();
    // The field's corner is at (10, 10) in the host, which is where the 10 added to mouse points
    // and pixel positions comes from.
    f->Reposition(10, 10, width, height);
    root->AddChild(f);
    f->OnTextChanged.Bind([this](const std::string& text) { changes.push_back(text); });
    return f;
  }
  // Lines, caret stops, the bar's visibility and the scroll offset are read after a paint, which
  // lays the text out. A test that changes the text, width or height paints before it looks.
  void Paint() { surface.PaintAreas({}); }
  // The stored text, with paragraph marks shown as "|".
  std::string Stored() const {
    std::string s = TextChars::ToUtf8(field->StoredText());
    for (char& c : s) {
      if (c == kMark[0]) c = '|';
    }
    return s;
  }
  // The text goes in first because SetSelStart holds the caret to the text's length, and the paint
  // gives the caret stops that the mouse and the arrow keys need. SetText counts as one undo step,
  // so a test starts with a depth of at least 1.
  void Focus(const std::string& text, int selStart, int selLength = 0) {
    field->SetText(text);
    Paint();
    field->SetHasFocus(true);
    field->SetSelStart(selStart);
    field->SetSelLength(selLength);
  }
  // Host point of a caret stop.
  plat::Point StopPoint(int index) const {
    const DoublePoint& stop = field->InsertionPositions()[size_t(index)];
    // A stop's Y is the baseline of its line counted from the top of the text, so the scroll
    // offset comes off. The first stop of an unscrolled field, at X 5, is host point (15, 10 +
    // lineHeight).
    return plat::Point{10 + int(stop.X), 10 + int(stop.Y) - field->ScrollOffset()};
  }
};

// ---- line ends and tabs

TEST_F(MultiLineTest, LineEndsAndTabsBecomeTheStoredFormAndComeBackUnixStyle) {
  struct Case {
    std::string in;
    std::string stored;
    std::string read;
    int lines;
  };
  // Either order of \r and \n counts as one line end, so "\r\n\r\n" gives two marks and not four.
  // A tab is stored as four spaces, and on reading four spaces become a tab again: eight give two
  // tabs, six give a tab and two spaces. Spaces that were typed as such therefore come back as
  // tabs too. A final line end opens a second line, and empty text has no line at all.
  const std::vector<Case> cases = {
      {"a\r\nb", "a|b", "a\nb", 2},
      {"a\nb", "a|b", "a\nb", 2},
      {"a\rb", "a|b", "a\nb", 2},
      {"a\n\rb", "a|b", "a\nb", 2},
      {"a\r\n\r\nb", "a||b", "a\n\nb", 3},
      {"a\n\nb", "a||b", "a\n\nb", 3},
      {"a\tb", "a    b", "a\tb", 1},
      {"        ", "        ", "\t\t", 1},
      {"      x", "      x", "\t  x", 1},
      {"end\n", "end|", "end\n", 2},
      {"", "", "", 0},
  };
  for (const Case& c : cases) {
    field->SetText(c.in);
    Paint();
    EXPECT_EQ(c.stored, Stored()) << c.read;
    EXPECT_EQ(c.read, field->Text());
    EXPECT_EQ(c.lines, field->LineCount()) << c.read;
  }
  field->SetText("a\nb");
  EXPECT_EQ("a\r\nb", field->TextWindows());
  EXPECT_EQ("a\nb", field->TextUnix());
}

TEST_F(MultiLineTest, WritingTheTextIsAnUndoStepAndReportedWithLiveUpdate) {
  field->LiveUpdate = true;
  field->SetText("one");
  field->SetText("two");
  // Both writes count, the first one into the empty field included, and both are reported at once,
  // without a paint or a change of focus.
  EXPECT_EQ(2u, field->UndoDepth());
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), changes);
}

// ---- wrapping and caret stops

TEST_F(MultiLineTest, WrappedLinesJoinToTheTextAndFitOrHoldOneWord) {
  const std::vector<std::string> texts = {
      "The quick brown fox jumps over the lazy dog and keeps running far away",
      "Averyveryverylongwordwithoutanyspacesthatcannotfitanywhere at all",
      "short\nlines\n\nand a paragraph that is long enough to wrap around the edge\n",
  };
  for (int width : {80, 140, 300}) {
    field->SetWidth(width);
    // The room for text is the width less the scroll bar and 10 px of margin, whether or not the
    // bar is showing.
    const double limit = width - FlatUIMultiLineTextField::kScrollBarWidth - 10;
    for (const std::string& text : texts) {
      field->SetText(text);
      Paint();
      std::u32string joined;
      for (const std::u32string& line : field->Lines()) {
        joined += line;
        std::u32string content;
        for (char32_t c : line) {
          // Paragraph marks take part in the join but not in the measuring, since they have no
          // visible width.
          if (c != FlatUIMultiLineTextField::kParagraphMark) content.push_back(c);
        }
        // A wrapped line keeps the space it was broken at, and that space may hang over the edge.
        // It is trimmed here so that the words alone are measured.
        std::u32string trimmed = content;
        while (!trimmed.empty() && trimmed.back() == U' ') trimmed.pop_back();
        const bool fits = font.StringWidth(TextChars::ToUtf8(trimmed)) < limit + 1;
        // A word that is wider than the field is not broken, so a line without a space may exceed
        // the limit.
        const bool oneWord = trimmed.find(U' ') == std::u32string::npos;
        EXPECT_TRUE(fits || oneWord) << TextChars::ToUtf8(content) << " at width " << width;
      }
      // Joined together the lines give the stored text exactly: wrapping neither drops the space
      // at a break nor adds a mark.
      EXPECT_EQ(field->StoredText(), joined) << text;
      // There is a stop before each character and one after the last, so n characters have n + 1
      // stops.
      EXPECT_EQ(field->StoredText().size() + 1, field->InsertionPositions().size());
    }
  }
}

TEST_F(MultiLineTest, AWrappedLineKeepsItsSpaceAndTheStopAfterItEndsTheUpperLine) {
  field->SetWidth(120);
  field->SetText("alpha beta gamma delta epsilon");
  Paint();
  const std::vector<std::u32string> lines = field->Lines();
  ASSERT_GT(lines.size(), 1u);
  size_t position = 0;
  // The last line is left out because it ends with the text and not at a break, so it has no space
  // to keep.
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    EXPECT_EQ(U' ', lines[k].back());
    position += lines[k].size();
    // Adding up the line lengths gives the index of the stop just after the upper line's space. It
    // could be drawn at the end of one line or the start of the next. Its Y is that of the upper
    // line, and its X is past 5, where a line starts.
    const DoublePoint& stop = field->InsertionPositions()[position];
    EXPECT_EQ(double(lineHeight) * double(k + 1), stop.Y) << "stop after line " << k;
    EXPECT_GT(stop.X, 5.0);
  }
}

TEST_F(MultiLineTest, AFinalParagraphMarkMakesAnEmptyLastLine) {
  field->SetText("ab\n");
  Paint();
  ASSERT_EQ(2, field->LineCount());
  // The mark sits at the head of the line it opens, so "ab" and a mark make the lines "ab" and the
  // mark alone. The stop after it is already at the start of the second line.
  EXPECT_EQ(std::u32string(1, FlatUIMultiLineTextField::kParagraphMark), field->Lines().back());
  const DoublePoint& afterMark = field->InsertionPositions().back();
  EXPECT_EQ(5.0, afterMark.X);
  EXPECT_EQ(2.0 * lineHeight, afterMark.Y);
}

TEST_F(MultiLineTest, AlignmentMovesTheStartOfEveryLine) {
  field->SetText("ab\ncd");
  field->Alignment = 2;
  Paint();
  // The text is measured as a whole, and both lines start at the same centred X instead of being
  // centred one by one. Stop 3, after a, b and the mark, is the start of the second line.
  const double width = font.StringWidth("ab\ncd");
  EXPECT_NEAR((300 - width) / 2, field->InsertionPositions().front().X, 0.01);
  EXPECT_NEAR((300 - width) / 2, field->InsertionPositions()[3].X, 0.01);
}

TEST_F(MultiLineTest, AnEmptyFocusedFieldShowsItsCaretOnTheFirstBaseline) {
  field->SetHasFocus(true);
  Paint();
  // Empty text still has one stop, which is what the caret is drawn at.
  ASSERT_EQ(1u, field->InsertionPositions().size());
  const int ascent = int(font.TextAscent());
  EXPECT_EQ(plat::Color(0x000000u), Pixel(10 + 5, 10 + lineHeight));
  // The caret reaches from the baseline up by the font's ascent with both ends painted, and the
  // pixel below the baseline stays white.
  EXPECT_EQ(plat::Color(0x000000u), Pixel(10 + 5, 10 + lineHeight - ascent));
  EXPECT_EQ(plat::Color(0xFFFFFFu), Pixel(10 + 5, 10 + lineHeight + 1));
}

TEST_F(MultiLineTest, APointExactlyBetweenTwoStopsPicksTheEarlier) {
  field->SetText("WWW");
  Paint();
  const auto& stops = field->InsertionPositions();
  const int y = int(stops[1].Y);
  for (int x = int(stops[1].X); x <= int(stops[2].X); ++x) {
    // Distances are cut to whole pixels before they are compared. At 4.6 px from the first stop
    // and 4.2 px from the second both count as 4, and the earlier stop wins although the later one
    // is nearer.
    const int d1 = int(std::abs(stops[1].X - x));
    const int d2 = int(std::abs(stops[2].X - x));
    EXPECT_EQ(d2 < d1 ? 2 : 1, field->InsertionPosAtXY(x, y)) << x;
  }
  auto fresh = std::make_shared<FlatUIMultiLineTextField>();
  // A field that was never painted has no stops, so there is no position to return.
  EXPECT_EQ(-1, fresh->InsertionPosAtXY(0, 0));
}

// ---- scrolling

TEST_F(MultiLineTest, TheScrollBarShowsOnceTheTextIsAsTallAsTheField) {
  auto& bar = field->VerticalScrollBar();
  field->SetText("1\n2\n3\n4");
  // Text exactly as tall as the field already shows the bar, with a Maximum of 0 because there is
  // nothing to scroll yet. One pixel more of height hides it.
  field->SetHeight(4 * lineHeight);
  Paint();
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(0, bar->Maximum());
  EXPECT_EQ(field->Width() - 10, bar->Left());
  field->SetHeight(4 * lineHeight + 1);
  Paint();
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(0, field->ScrollOffset());
}

TEST_F(MultiLineTest, ScrollingSnapsUpToWholeLines) {
  field->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
  Paint();
  auto& bar = field->VerticalScrollBar();
  ASSERT_TRUE(bar->Visible());
  // The offset is rounded up to a whole line: a value of 1 scrolls a full line, lineHeight stays
  // one line, and lineHeight + 1 gives two.
  for (int value : {1, 20, lineHeight, lineHeight + 1}) {
    bar->SetValue(value);
    Paint();
    EXPECT_EQ(int(std::ceil(value / double(lineHeight))) * lineHeight, field->ScrollOffset())
        << value;
  }
  EXPECT_FALSE(field->MouseWheel(50, 50, 0, 3)) << "the wheel is never claimed";
}

// A line of the wheel is a line of text: a notch of three lines shows the fourth line at
// the top, as the desktop's text views do.
TEST_F(MultiLineTest, ANotchOfTheWheelScrollsThreeLinesOfText) {
  field->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16");
  Paint();
  ASSERT_TRUE(field->VerticalScrollBar()->Visible());
  EXPECT_FALSE(surface.MouseWheel(50, 50, 0, 3));
  // The wheel moves the bar, and the offset is read after a paint has taken the new value over.
  Paint();
  EXPECT_EQ(3 * lineHeight, field->ScrollOffset());
  surface.MouseWheel(50, 50, 0, -1);
  Paint();
  EXPECT_EQ(2 * lineHeight, field->ScrollOffset());
}

TEST_F(MultiLineTest, TheWheelScrollsOnlyAVisibleBar) {
  field->SetText("short");
  Paint();
  EXPECT_FALSE(surface.MouseWheel(50, 50, 0, 5));
  EXPECT_EQ(0, field->VerticalScrollBar()->Value());
}

// ---- keys

TEST_F(MultiLineTest, TypingGoesInAtTheCaret) {
  Focus("", 0);
  Press("a");
  Press("b");
  EXPECT_EQ("ab", field->Text());
  EXPECT_EQ(2, field->SelStart());
  Press(kReturn);
  Press("c");
  // Return goes into the stored text as a paragraph mark, and the next key lands after it.
  EXPECT_EQ("ab|c", Stored());
}

TEST_F(MultiLineTest, TypingNeverGoesPastTheEnd) {
  Focus("abc", 0);
  field->SetSelStart(100);
  // A start past the end is pulled back to the length of the text, 3, so the typed letter is
  // appended instead of indexing outside the text.
  EXPECT_EQ(3, field->SelStart());
  Press("x");
  EXPECT_EQ("abcx", field->Text());
  EXPECT_EQ(4, field->SelStart());
}

TEST_F(MultiLineTest, ABackspaceThatRemovesNothingIsStillAnUndoStep) {
  Focus("abc", 0);
  // Read after Focus, whose SetText has already added a step of its own.
  const size_t depth = field->UndoDepth();
  EXPECT_TRUE(Press(kBackspace));
  EXPECT_EQ("abc", field->Text());
  EXPECT_EQ(depth + 1, field->UndoDepth());
  // Undoing that step puts back the same text, so the first undo after such a backspace shows no
  // change.
  EXPECT_TRUE(Press(Cmd("z")));
  EXPECT_EQ("abc", field->Text());
}

TEST_F(MultiLineTest, UndoStepsBackThroughEveryEdit) {
  Focus("", 0);
  Press("a");
  Press("b");
  Press(kBackspace);
  Press("c");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Press(Cmd("z"));
    seen.push_back(field->Text());
  }
  // The text went "", "a", "ab", "a", "ac". Undo returns the state before each edit, newest first,
  // so the backspace is a step like the typed letters.
  EXPECT_EQ((std::vector<std::string>{"a", "ab", "a", ""}), seen);
}

TEST_F(MultiLineTest, ADraggedBackwardSelectionIsReplacedByTyping) {
  Focus("0123456789abcdef", 0);
  const plat::Point from = StopPoint(10);
  const plat::Point to = StopPoint(4);
  clock->Advance(100);
  surface.MouseDown(from.X, from.Y);
  clock->Advance(CaretTimers::kPressSuppressionMs);
  surface.MouseDrag(to.X, to.Y);
  surface.MouseUp(to.X, to.Y);
  // The start stays where the button went down, and a drag to the left gives a negative length: 10
  // and -6 cover positions 4 to 10. Typing has to replace from the lower end, so the caret lands
  // at 4 + 1 = 5.
  EXPECT_EQ(10, field->SelStart());
  EXPECT_EQ(-6, field->SelLength());
  EXPECT_EQ("456789", field->SelText());
  Press("x");
  EXPECT_EQ("0123xabcdef", field->Text());
  EXPECT_EQ(5, field->SelStart());
}

TEST_F(MultiLineTest, LimitTextRefusesTypingUnlessASelectionMakesRoom) {
  field->LimitText = 5;
  Focus("abcde", 5);
  Press("x");
  EXPECT_EQ("abcde", field->Text());
  field->SetSelStart(1);
  field->SetSelLength(2);
  Press("x");
  // The limit is checked against the text without the selection: five letters less the selected
  // "bc" leave three, so "x" fits and four remain.
  EXPECT_EQ("axde", field->Text());
}

TEST_F(MultiLineTest, UpAndDownMoveBetweenLinesAndStopAtTheEdges) {
  Focus("abc", 0);
  Press(kUp);
  // Up on the first line and Down on the last leave the caret alone; they do not jump to the start
  // or the end of the text.
  EXPECT_EQ(0, field->SelStart());
  Press(kDown);
  EXPECT_EQ(0, field->SelStart());

  Focus("abcdef\nabcdef", 2);
  Press(kDown);
  // The first line has six letters and a mark, so the second starts at 7, and column 2 there is 7
  // + 2 = 9.
  EXPECT_EQ(9, field->SelStart()) << "same column on the next line";
  Press(kDown);
  EXPECT_EQ(9, field->SelStart()) << "the last line";
  Press(kUp);
  EXPECT_EQ(2, field->SelStart());
}

TEST_F(MultiLineTest, HomeAndEndGoToTheEdgesOfTheCaretsLine) {
  // Home's key code is also the old select-all code: it must only move the caret.
  Focus("abc\ndefg\nhi", 6, 2);
  EXPECT_TRUE(Press(kHome));
  EXPECT_EQ(4, field->SelStart());
  EXPECT_EQ(0, field->SelLength());
  EXPECT_TRUE(Press(kEnd));
  EXPECT_EQ(8, field->SelStart()) << "before the paragraph mark";
  EXPECT_TRUE(Press(kEnd));
  EXPECT_EQ(8, field->SelStart());
  field->SetSelStart(1);
  Press(kHome);
  EXPECT_EQ(0, field->SelStart());
  field->SetSelStart(10);
  Press(kEnd);
  EXPECT_EQ(11, field->SelStart()) << "the end of the text";
  EXPECT_EQ("abc\ndefg\nhi", field->Text());

  field->SetWidth(120);
  Focus("alpha beta gamma delta epsilon", 0);
  const std::vector<std::u32string> lines = field->Lines();
  ASSERT_GT(lines.size(), 2u);
  // The text has no marks, so the length of the first line is also the index at which the second
  // begins. That stop is drawn at the end of the upper line, yet Home must go there, as it comes
  // before the second line's first letter.
  const int secondStart = int(lines[0].size());
  const int secondEnd = secondStart + int(lines[1].size());
  field->SetSelStart(secondStart + 2);
  Press(kHome);
  EXPECT_EQ(secondStart, field->SelStart()) << "a wrapped line starts after the space above";
  field->SetSelStart(secondStart + 2);
  Press(kEnd);
  EXPECT_EQ(secondEnd, field->SelStart()) << "after the line's own space";
}

TEST_F(MultiLineTest, ReturnOffersTheParagraphMarkToTheOwner) {
  Focus("ab", 2);
  std::vector<std::string> offered;
  field->OnInsertKey.Bind([&offered](const std::string& key) {
    offered.push_back(key);
    // Returning true claims the key: the field inserts nothing, but the key press still counts as
    // handled. The owner is given the mark as it is stored, not the key's own code.
    return key == kMark;
  });
  EXPECT_TRUE(Press(kReturn));
  EXPECT_EQ("ab", field->Text());
  EXPECT_EQ((std::vector<std::string>{kMark}), offered);
}

TEST_F(MultiLineTest, AReadOnlyFieldRefusesEveryEditButStillCopies) {
  field->Editable = false;
  plat::Clipboard::SetText("pasted");
  // Editable bars the user's edits, not the program's: SetText still fills the read-only field.
  Focus("abc", 0, 3);
  for (const Key& key : std::vector<Key>{{"x"},
                                         {kBackspace},
                                         {kDelete},
                                         {kReturn},
                                         {Code(22)},
                                         Cmd("v"),
                                         Cmd("x"),
                                         Cmd("z"),
                                         {Code(24)},
                                         {Code(26)}}) {
    // Refused keys still report true, so they do not travel on to another handler.
    EXPECT_TRUE(Press(key)) << int(key.Text[0]);
  }
  EXPECT_EQ("abc", field->Text());
  // A refused cut must not touch the clipboard either, although the whole text is selected.
  EXPECT_EQ("pasted", plat::Clipboard::Text());
  EXPECT_TRUE(Press(Cmd("c")));
  EXPECT_EQ("abc", plat::Clipboard::Text());
  ChooseFromMenu(20, 20, "Paste");
  ChooseFromMenu(20, 20, "Cut");
  EXPECT_EQ("abc", field->Text());
}

TEST_F(MultiLineTest, KeysWithoutTextAreNeitherInsertedNorConsumed) {
  Focus("abc", 3);
  for (const Key& key :
       std::vector<Key>{{kTab}, {kEscape}, {Code(11)}, {""}, Cmd("b"), Cmd("s"), Cmd("1")}) {
    // False passes the key on, so the host can use it for a shortcut or for moving the focus. The
    // empty key has no first character to print, hence the 0.
    EXPECT_FALSE(Press(key)) << int(key.Text.empty() ? 0 : key.Text[0]);
  }
  EXPECT_EQ("abc", field->Text());
  // The one step is the SetText in Focus; a key that is passed on adds none.
  EXPECT_EQ(1u, field->UndoDepth());
}

TEST_F(MultiLineTest, SelectAllKeysAndDoubleClickSelectEverything) {
  Focus("a\nb", 0);
  EXPECT_TRUE(Press(Cmd("a")));
  // The paragraph mark counts as a character, so "a", the mark and "b" make 3.
  EXPECT_EQ(3, field->SelLength());
  field->SetSelLength(0);
  const plat::Point p = StopPoint(1);
  clock->Advance(100);
  surface.MouseDown(p.X, p.Y);
  surface.MouseUp(p.X, p.Y);
  surface.DoubleClick(p.X, p.Y);
  EXPECT_EQ(3, field->SelLength());
  // A further press 200 ms after the double click must not drop the selection it made.
  clock->Advance(200);
  surface.MouseDown(p.X, p.Y);
  surface.MouseUp(p.X, p.Y);
  EXPECT_EQ(3, field->SelLength());
}

// ---- clipboard

TEST_F(MultiLineTest, CopiedLinesUseLineFeedsAndPasteBackTheSameText) {
  Focus("a\nb", 0, 3);
  Press(Cmd("c"));
  EXPECT_EQ("a\nb", plat::Clipboard::Text());
  Focus("", 0);
  Press(Cmd("v"));
  EXPECT_EQ("a|b", Stored());
  plat::Clipboard::SetText("x\r\ny\n\rz\tq");
  Press(Cmd("v"));
  // The caret is after "a|b" from the first paste, so this one is added behind it. The clipboard's
  // line ends and tab go through the same conversion as text that is set: two mixed line ends
  // become two marks, and the tab four spaces.
  EXPECT_EQ("a|bx|y|z    q", Stored());
}

TEST_F(MultiLineTest, PasteGoesInAtTheCaret) {
  plat::Clipboard::SetText("XY");
  Focus("abcd", 2);
  Press(Cmd("v"));
  EXPECT_EQ("abXYcd", field->Text());
  EXPECT_EQ(4, field->SelStart());
}

TEST_F(MultiLineTest, MenuPasteIntoAnUnfocusedFieldAppendsAtTheEnd) {
  field->SetText("abcd");
  Paint();
  plat::Clipboard::SetText("!");
  ChooseFromMenu(20, 20, "Paste");
  EXPECT_EQ((std::vector<std::string>{"Cut", "Copy", "Paste"}), surface.LastMenuTexts());
  // Without the focus there is no caret to go by, so the menu pastes behind the last character and
  // gives the field the focus.
  EXPECT_EQ("abcd!", field->Text());
  EXPECT_TRUE(field->HasFocus());
}

// A megabyte on the clipboard: the field takes what it holds, says that the rest was left
// out, and a paint draws the lines that show, not the whole text.
TEST_F(MultiLineTest, APastedMegabyteIsCutToTheFieldsBoundAndAPaintDrawsWhatShows) {
  plat::Clipboard::SetText(Prose(1 << 20));
  for (const char* way : {"key", "menu"}) {
    SCOPED_TRACE(way);
    // Seven characters are already there, so the paste may add kMaxChars - 7. The existing text is
    // kept whole, and what is cut off is the end of the pasted part.
    Focus("Notes: ", 7);
    const int tipsBefore = surface.ToolTipShows();
    if (std::string(way) == "key") {
      Press(Cmd("v"));
      EXPECT_EQ(0u, field->Text().find("Notes: The light")) << "pasted at the caret";
    } else {
      ChooseFromMenu(20, 20, "Paste");
    }
    EXPECT_EQ(size_t(FlatUIMultiLineTextField::kMaxChars), field->StoredText().size());
    // The difference is taken because the tool tip is shown in both rounds: one paste gives one
    // message.
    EXPECT_EQ(surface.ToolTipShows(), tipsBefore + 1);
    EXPECT_EQ(surface.ToolTipText(),
              "This field holds at most 10000 characters: the rest of the pasted text was left "
              "out.");
  }
  const auto paintOf = [this](const std::string& text) {
    Focus(text, 0);
    return RecordedPaintSize(*field);
  };
  const int shortPaint = paintOf(Prose(2000));
  const int longPaint = paintOf(Prose(FlatUIMultiLineTextField::kMaxChars));
  // The second text is five times as long, so a paint that drew all of it would record far more.
  // The allowance of 200 covers small differences between the lines that happen to show.
  EXPECT_LT(longPaint, shortPaint + 200) << shortPaint << " and " << longPaint;
}

TEST_F(MultiLineTest, CutTakesTheSelectionToTheClipboard) {
  Focus("hello world", 5, 6);
  Press(Cmd("x"));
  EXPECT_EQ(" world", plat::Clipboard::Text());
  EXPECT_EQ("hello", field->Text());
  Press(Cmd("z"));
  // The selection comes back in its old place in a single undo step.
  EXPECT_EQ("hello world", field->Text());
}

// ---- TextChanged without LiveUpdate

TEST_F(MultiLineTest, WithoutLiveUpdateOneChangeIsReportedWhenTheFocusGoes) {
  // The other widget has to be under the same root before the focus can move to it.
  root->AddChild(other);
  Focus("start", 5);
  Press("1");
  const plat::Point p = StopPoint(2);
  clock->Advance(100);
  surface.MouseDown(p.X, p.Y);
  surface.MouseUp(p.X, p.Y);
  Press("2");
  // Neither the SetText in Focus, the typing nor the click inside the field has been reported. The
  // click moves the caret to 2 without ending the edit, so both letters arrive in one report.
  EXPECT_TRUE(changes.empty());
  other->SetHasFocus(true);
  EXPECT_EQ((std::vector<std::string>{"st2art1"}), changes);

  changes.clear();
  field->SetHasFocus(true);
  other->SetHasFocus(true);
  // Gaining and losing the focus without an edit in between reports nothing.
  EXPECT_TRUE(changes.empty());
}

// ---- drag auto-scroll

TEST_F(MultiLineTest, DraggingPastTheBottomScrollsFromTheTimerNotAtOnce) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
  Focus(text, 0);
  auto& bar = field->VerticalScrollBar();
  ASSERT_TRUE(bar->Visible());
  surface.MouseDown(20, 20);
  clock->Advance(1100);
  // The field ends at host y 130, so this point is 80 px below it.
  surface.MouseDrag(20, 10 + 200);
  EXPECT_EQ(0, bar->Value()) << "no scroll inside the drag";
  clock->Advance(FlatUIMultiLineTextField::kAutoScrollDelayMs);
  // The bar moves when the timer fires, with no further mouse event: holding the pointer still
  // outside the field is enough to scroll.
  EXPECT_GT(bar->Value(), 0);
  surface.MouseUp(20, 10 + 200);
}

}  // namespace
