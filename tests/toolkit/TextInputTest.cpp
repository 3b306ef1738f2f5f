// Input methods and the text fields: the focused field is what composed text goes to,
// committed text goes in as typed text would, pre-edit text shows at the caret without
// entering the text, and leaving the field ends it all. Through the fake surface first,
// then through the Qt host widget with synthetic input-method events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <functional>
#include <memory>
#include <vector>

#include "TextTestSupport.h"
#include "platform/Font.h"
#include "platform/qt/QtHostWidget.h"
#include "toolkit/FlatUIMultiLineTextField.h"
#include "toolkit/FlatUITextField.h"

using namespace texttest;

namespace {

// The surface, host and root come from HostTest. The second object is there to take the focus away
// from the field.
struct TextInputTest : HostTest {
  std::shared_ptr<FlatUITextField> field = std::make_shared<FlatUITextField>();
  std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();

  TextInputTest() {
    field->Reposition(10, 10, 200, 30);
    root->AddChild(field);
    root->AddChild(other);
  }
  // The selection is set last, so the test starts from it whatever painting and gaining the focus
  // do to the caret. A negative selLength selects backwards from selStart.
  void Focus(const std::string& text, int selStart, int selLength = 0) {
    field->Text = text;
    surface.PaintAreas({});
    field->SetHasFocus(true);
    field->SetSelStart(selStart);
    field->SetSelLength(selLength);
  }
};

TEST_F(TextInputTest, TheFocusedFieldIsWhatInputMethodsTalkTo) {
  EXPECT_FALSE(surface.TextCanvasVisible());
  Focus("", 0);
  EXPECT_EQ(field, host->TextInputObject());
  EXPECT_TRUE(surface.TextCanvasVisible());
  // The field is a direct child of the root, so its own bounds are also the box on the surface.
  EXPECT_EQ((plat::Rect{10, 10, 200, 30}), surface.TextCanvasBox());

  other->SetHasFocus(true);
  EXPECT_FALSE(host->TextInputObject());
  EXPECT_FALSE(surface.TextCanvasVisible());
  surface.CommitText("x");
  EXPECT_EQ("", field->Text) << "nothing reaches a field that lost the focus";
}

// Each row commits one string and checks text and caret. In "over a backward selection", start 5
// and length -3 cover "llo" of "hello", so "x" gives "hex" with the caret at 3. In the line-end
// row the inner line end becomes a space and the last one is dropped: "a\nb\n" gives "a b".
TEST_F(TextInputTest, CommittedTextGoesInAsTypedTextWould) {
  struct Case {
    const char* name;
    std::string text;
    int selStart, selLength;
    std::function<void(FlatUITextField&)> setUp;
    std::string commit, expectText;
    // Counted in characters, not bytes: the accented letter in the first row is two bytes but
    // moves the caret from 1 to 2.
    int expectCaret;
  } cases[] = {
      {"at the caret", "ab", 1, 0, nullptr, "\xC3\xA9",
       "a\xC3\xA9"
       "b",
       2},
      {"over a backward selection", "hello", 5, -3, nullptr, "x", "hex", 3},
      {"line ends put on one line", "", 0, 0, nullptr, "a\nb\n", "a b", 3},
      {"read-only", "ab", 1, 0, [](FlatUITextField& f) { f.Editable = false; }, "x", "ab", 1},
      {"at the limit", "abc", 3, 0, [](FlatUITextField& f) { f.LimitText = 3; }, "x", "abc", 3},
      {"refused by the owner", "ab", 2, 0,
       [](FlatUITextField& f) {
         // Returning true from the handler keeps the key out of the text.
         f.OnInsertKey.Bind([](const std::string& k) { return k == "x"; });
       },
       "x", "ab", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one field, so what a setUp may have changed is put back first. With LimitText
    // at 0 the text can still grow, as the first row needs.
    field->Editable = true;
    field->LimitText = 0;
    field->OnInsertKey.Unbind();
    // Rows with nullptr hold an empty std::function, which would throw if called.
    if (c.setUp) c.setUp(*field);
    Focus(c.text, c.selStart, c.selLength);
    surface.CommitText(c.commit);
    EXPECT_EQ(c.expectText, field->Text);
    EXPECT_EQ(c.expectCaret, field->SelStart());
    EXPECT_EQ(0, field->SelLength());
  }
}

TEST_F(TextInputTest, PreeditTextShowsAtTheCaretUntilItIsCommitted) {
  // Has to match the font the field draws with, because the baseline and the underline position
  // below are computed from it.
  plat::Font font{"System", 10};
  Focus("ab", 1);
  // A copy, so the positions from before the pre-edit text survive the next paint for comparison.
  const std::vector<int> before = field->InsertionPositions();
  surface.SetPreeditText("\xC2\xB4", 1);  // a dead acute accent
  EXPECT_EQ("ab", field->Text);
  EXPECT_EQ("\xC2\xB4", field->IncompleteText());
  surface.PaintAreas({});
  const std::vector<int>& during = field->InsertionPositions();
  ASSERT_EQ(3u, during.size()) << "positions still count only the text";
  EXPECT_EQ(before[1], during[1]);
  EXPECT_GT(during[2], before[2]) << "the text after the caret moves aside";

  // The pre-edit text is underlined one pixel under the baseline, from the caret on.
  const int baseline = int(int((30 - font.TextHeight()) / 2) + font.TextAscent());
  // Halfway along the pre-edit text, away from the ends of the underline.
  const int underlineMiddle = during[1] + int(font.StringWidth("\xC2\xB4") / 2);
  // Pixel takes surface coordinates, so the field's origin of 10, 10 is added to positions
  // measured inside the field.
  EXPECT_EQ(field->TextColor, Pixel(10 + underlineMiddle, 10 + baseline + 1));
  EXPECT_NE(field->TextColor, Pixel(10 + during[1] - 2, 10 + baseline + 1))
      << "not under the text before it";

  surface.CommitText("\xC3\xA9");
  EXPECT_EQ(
      "a\xC3\xA9"
      "b",
      field->Text);
  EXPECT_EQ("", field->IncompleteText());
}

// Covers two ways to end a composition without a commit: an empty pre-edit string and the loss of
// focus. Neither may leave anything in the text.
TEST_F(TextInputTest, AnEmptyPreeditOrLeavingTheFieldDropsIt) {
  Focus("ab", 2);
  surface.SetPreeditText("k", 1);
  surface.SetPreeditText("", 0);
  EXPECT_EQ("", field->IncompleteText());
  surface.SetPreeditText("k", 1);
  other->SetHasFocus(true);
  EXPECT_EQ("", field->IncompleteText());
  EXPECT_EQ("ab", field->Text);
}

// The expected rectangle is one pixel wide, as high as the text and centred in the field's height
// of 30. With the caret at 2 its left edge is the third insertion position, just before "c".
TEST_F(TextInputTest, TheCaretRectangleIsWhereTheCaretIsDrawn) {
  plat::Font font{"System", 10};
  Focus("abc", 2);
  const int margin = int((30 - font.TextHeight()) / 2);
  EXPECT_EQ(
      (plat::Rect{10 + field->InsertionPositions()[2], 10 + margin, 1, int(font.TextHeight())}),
      surface.TextCaretRect());
}

// ---- the multi-line field

struct MultiLineInputTest : HostTest {
  std::shared_ptr<FlatUIMultiLineTextField> field = std::make_shared<FlatUIMultiLineTextField>();

  MultiLineInputTest() {
    field->Reposition(10, 10, 300, 120);
    root->AddChild(field);
  }
  // Same order as in the single-line fixture: text, paint, focus, then caret.
  void Focus(const std::string& text, int selStart) {
    field->SetText(text);
    surface.PaintAreas({});
    field->SetHasFocus(true);
    field->SetSelStart(selStart);
  }
};

// The line end counts as a character, so 4 in "ab\ncd" lies between "c" and "d", and the commit
// moves the caret to 5.
TEST_F(MultiLineInputTest, CommittedTextIsOneUndoStepAtTheCaret) {
  Focus("ab\ncd", 4);
  // Taken after Focus, so only steps added by the composition and its commit count. The pre-edit
  // text itself must add none, hence exactly one more at the end.
  const size_t undo = field->UndoDepth();
  surface.SetPreeditText("\xC2\xA8", 1);
  EXPECT_EQ("ab\ncd", field->Text()) << "pre-edit text is not part of the text";
  EXPECT_EQ("\xC2\xA8", field->IncompleteText());
  surface.PaintAreas({});
  const DoublePoint& caret = field->InsertionPositions()[4];
  const int middle = int(caret.X + plat::Font("System", 0).StringWidth("\xC2\xA8") / 2);
  EXPECT_EQ(field->TextColor, Pixel(10 + middle, 10 + int(caret.Y) + 1))
      << "underlined at the caret";
  surface.CommitText("\xC3\xBC");
  EXPECT_EQ(
      "ab\nc\xC3\xBC"
      "d",
      field->Text());
  EXPECT_EQ(5, field->SelStart());
  EXPECT_EQ("", field->IncompleteText());
  EXPECT_EQ(undo + 1, field->UndoDepth());

  // A read-only field must leave the text as the first commit left it.
  field->Editable = false;
  surface.CommitText("x");
  EXPECT_EQ(
      "ab\nc\xC3\xBC"
      "d",
      field->Text());
}

TEST_F(MultiLineInputTest, TheCaretRectangleFollowsTheCaretsLine) {
  Focus("ab\ncd", 4);
  surface.PaintAreas({});
  const plat::Rect caret = surface.TextCaretRect();
  const DoublePoint& stop = field->InsertionPositions()[4];
  EXPECT_EQ(10 + int(stop.X), caret.Left);
  EXPECT_EQ(field->LineHeight(), caret.Height);
  // Insertion positions are relative to the field, whose top is at 10; a caret on the first line
  // would start less than one line height below that.
  EXPECT_GE(caret.Top, 10 + field->LineHeight()) << "on the second line";
  EXPECT_LE(caret.Bottom(), 10 + int(stop.Y) + 1);
}

// ---- through the Qt host widget

struct QtTextInputTest : ::testing::Test {
  // Members are initialised in this order, so the manual timer service is in place before the
  // widget and the root are created.
  std::shared_ptr<plat::ManualTimerService> clock = HostTest::Install();
  std::unique_ptr<plat::QtHostWidget> widget = std::make_unique<plat::QtHostWidget>();
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<FlatUITextField> field = std::make_shared<FlatUITextField>();
  std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();

  QtTextInputTest() {
    widget->resize(300, 100);
    host = FlatUIRoot::Create(*widget);
    widget->show();
    // Lets Qt deliver the events queued by showing the widget before the fields are added.
    QCoreApplication::processEvents();
    field->Reposition(20, 10, 200, 30);
    host->AddChild(field);
    host->AddChild(other);
  }
  // The widget is released first, then the root, and the timer service is uninstalled last, so
  // that both are torn down while it is still set.
  ~QtTextInputTest() override {
    widget.reset();
    host.reset();
    plat::TimerService::SetInstance(nullptr);
  }
  // Asked as the platform asks it: through the query event.
  QVariant Query(Qt::InputMethodQuery query) {
    QInputMethodQueryEvent event(query);
    // sendEvent delivers synchronously, so the answer is in the event when it returns.
    QApplication::sendEvent(widget.get(), &event);
    return event.value(query);
  }
  void Send(const QString& preedit, int caret, const QString& commit) {
    QList<QInputMethodEvent::Attribute> attributes;
    // The length of 1 makes the cursor visible; Qt treats 0 as a hidden one.
    attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, caret, 1));
    QInputMethodEvent event(preedit, attributes);
    // With an empty commit the event only changes the pre-edit text, as a dead key does.
    if (!commit.isEmpty()) event.setCommitString(commit);
    QApplication::sendEvent(widget.get(), &event);
  }
};

// The dead key arrives as pre-edit text and leaves the field empty. The second event clears it and
// commits the composed letter, so the field holds one character and not the accent as well.
TEST_F(QtTextInputTest, ADeadKeyThenALetterArrivesAsOneComposedCharacter) {
  EXPECT_FALSE(Query(Qt::ImEnabled).toBool()) << "no text field has the focus";
  field->SetHasFocus(true);
  EXPECT_TRUE(Query(Qt::ImEnabled).toBool());
  EXPECT_TRUE(widget->testAttribute(Qt::WA_InputMethodEnabled));

  Send(QString::fromUtf8("\xC2\xB4"), 1, {});
  EXPECT_EQ("", field->Text);
  EXPECT_EQ("\xC2\xB4", field->IncompleteText());
  Send({}, 0, QString::fromUtf8("\xC3\xA9"));
  EXPECT_EQ("\xC3\xA9", field->Text);
  EXPECT_EQ("", field->IncompleteText());

  // The rectangle is in widget coordinates, so it must lie within the bounds given to the field in
  // the fixture.
  const QRect caret = Query(Qt::ImCursorRectangle).toRect();
  EXPECT_TRUE(QRect(20, 10, 200, 30).contains(caret)) << caret.x() << "," << caret.y();

  other->SetHasFocus(true);
  EXPECT_FALSE(Query(Qt::ImEnabled).toBool());
  // Sent straight to the widget although input is now disabled; the text must stay as it was.
  Send({}, 0, QStringLiteral("x"));
  EXPECT_EQ("\xC3\xA9", field->Text);
}

}  // namespace
