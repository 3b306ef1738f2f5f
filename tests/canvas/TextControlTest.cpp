// The text control on a hosted canvas: its frame over the text, drags through the canvas,
// one undo step per gesture, rotation and keeping the line on the page, the font list,
// the text entry round trip, layering and delete.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "canvas/CanvasTextControl.h"
#include "canvas/FontSubMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "canvas/TextEntryPanel.h"
#include "pages/PageClasses.h"
#include "pages/PageItemControls.h"
#include "platform/Desktop.h"
#include "projects/History.h"

namespace {

using plat::Rect;

// The application's history on a clock that moves by hand, over a page of its own (the
// test pages are not stored classes) for counting undo points.
struct ManualHistory {
  std::int64_t mMicros = 0;
  ManualHistory() {
    PageClasses::Register();
    // The history remembers when it last took a snapshot, whichever clock it had then.
    mMicros = static_cast<std::int64_t>(History::Instance().LastSnapshotTime() * 1000) + 1'000'000;
    auto subject = std::make_shared<CanvasContent>();
    subject->Id = std::make_shared<Guid>();
    History::Instance().SetClock([this] { return mMicros; });
    History::Instance().Reset(subject, false);
  }
  ~ManualHistory() {
    History::Instance().Reset(nullptr, false);
    History::Instance().SetClock({});
  }
  void Advance(int ms) { mMicros += std::int64_t{ms} * 1000; }
  std::size_t Points() const { return History::Instance().Snapshots().size(); }
};

// A 1000 x 1000 page with a zone below a text of a fifth of the page's width centred at
// (500, 500), the text selected.
struct TextControl : canvastest::HostedCanvasTest {
  CanvasTextPtr mText;
  DropZonePtr mZone;
  std::unique_ptr<ManualHistory> mHistory;

  TextControl() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    PageItemControls::Instance().mForText = [](const CanvasTextPtr& text) {
      return std::make_shared<CanvasTextControl>(text);
    };
    mZone = canvastest::AddZone(*mPage, 0.05, 0.05, 0.2, 0.2);
    mText = CanvasText::ForPage(mPage->Id);
    mText->Text = "Hello";
    mText->WidthPercent = 0.2;
    mText->X = 0.5;
    mText->Y = 0.5;
    mPage->Children.push_back(mText);
    mSurface.PaintPending();
    mHistory = std::make_unique<ManualHistory>();
    mHistory->Advance(500);  // past the merge window of the history's reset
    mCanvas->SetSelectedChild(mText);
  }
  ~TextControl() override {
    mHistory.reset();
    PageItemControls::Instance() = PageItemControls{};
  }

  std::shared_ptr<CanvasTextControl> Control() const {
    return std::dynamic_pointer_cast<CanvasTextControl>(mCanvas->ChildControls());
  }
  MiniMenuButton& Button(int index) const {
    return *std::dynamic_pointer_cast<MiniMenuButton>(Control()->Menu->Children.at(index));
  }
  Rect TextBox() const {
    return {static_cast<int>(mText->Left()), static_cast<int>(mText->Top()),
            static_cast<int>(mText->Width()), static_cast<int>(mText->Height())};
  }
  // A press and its release in the middle of a widget, as the user clicks it.
  void Click(const FlatUIObject& widget) {
    ClickAt(widget.AbsoluteLeft() + widget.Width() / 2, widget.AbsoluteTop() + widget.Height() / 2);
  }
  void ClickAt(int x, int y) {
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  void Type(const std::string& keys) {
    for (char key : keys) mSurface.KeyDown(std::string(1, key));
  }
  // The pencil pressed on the bar; the entry it opened, if any.
  std::shared_ptr<TextEntryPanel> OpenEntry() {
    Click(Button(6));
    return std::dynamic_pointer_cast<TextEntryPanel>(Control()->DropDown());
  }
  // A side drag on the frame's top band, by (dx, dy) in steps of a pixel, 200 ms apart.
  void SideDrag(int dx, int dy) {
    auto c = Control();
    const int x = c->AbsoluteLeft() + c->Width() / 2, y = c->AbsoluteTop() + 2;
    ASSERT_TRUE(mSurface.MouseDown(x, y));
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 1; i <= steps; ++i) {
      mHistory->Advance(200);
      mSurface.MouseDrag(x + dx * i / steps, y + dy * i / steps);
    }
    mSurface.MouseUp(x + dx, y + dy);
  }
};

TEST_F(TextControl, SelectingATextLaysItsFrameAndBarOverIt) {
  auto c = Control();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->LockWHRatio);
  const Rect box = TextBox();
  EXPECT_GT(box.Width, 0);
  EXPECT_EQ(Rect(box.Left - 6, box.Top - 6, box.Width + 12, box.Height + 12),
            Rect(c->Left(), c->Top(), c->Width(), c->Height()));
  ASSERT_EQ(8u, c->Menu->Children.size());
  EXPECT_EQ(CanvasTextControl::kDefaultFontCaption, Button(0).Text());
  EXPECT_EQ(mHost->FlatUI, c->Menu->Parent());
}

TEST_F(TextControl, EveryGestureIsOneUndoStep) {
  struct Step {
    const char* what;
    std::size_t points;  // undo points after it
  };
  const std::vector<Step> sequence = {{"drag", 1}, {"drag", 2}, {"bold", 3}, {"drag", 4}};
  for (const Step& step : sequence) {
    mHistory->Advance(500);
    if (std::string(step.what) == "drag")
      SideDrag(6, 4);
    else
      Control()->Bold(Button(3));
    EXPECT_EQ(step.points, mHistory->Points()) << step.what;
  }
  EXPECT_NE(0.5, mText->X);
}

TEST_F(TextControl, CornerDragsScaleTheTextKeepingItsRatio) {
  auto c = Control();
  const Rect before = TextBox();
  const double ratio = static_cast<double>(before.Width) / before.Height;
  const int x = c->AbsoluteLeft() + static_cast<int>(c->P3->X);
  const int y = c->AbsoluteTop() + static_cast<int>(c->P3->Y);
  ASSERT_TRUE(mSurface.MouseDown(x, y));
  mSurface.MouseDrag(x + 100, y + 5);  // the smaller growth wins: the height's
  mSurface.MouseUp(x + 100, y + 5);
  const Rect after = TextBox();
  EXPECT_EQ(before.Top + before.Height + 5, after.Top + after.Height);
  EXPECT_NEAR(ratio, static_cast<double>(after.Width) / after.Height, 0.1);
  EXPECT_DOUBLE_EQ(static_cast<double>(after.Width) / 1000, mText->WidthPercent);
  EXPECT_EQ(0, mText->Rotation);
  EXPECT_EQ(1u, mHistory->Points());
}

TEST_F(TextControl, MovesStopAtTheCanvasRightEdge) {
  mCanvas->DragChildTo(mText, 1000 - mText->Width(), mText->Top(), mText->Width(), mText->Height());
  Control()->ResyncPosition();
  const double left = mText->Left();
  SideDrag(8, 0);
  EXPECT_EQ(left, mText->Left());
  SideDrag(-8, 0);
  EXPECT_EQ(left - 8, mText->Left());
}

TEST_F(TextControl, TheTextEntryRoundTrip) {
  auto c = Control();
  c->Edit(Button(6));
  auto panel = std::dynamic_pointer_cast<TextEntryPanel>(c->DropDown());
  ASSERT_TRUE(panel);
  EXPECT_EQ("EditText", panel->IdString);
  EXPECT_EQ("Hello", std::string(panel->TextField->Text));
  EXPECT_TRUE(panel->TextField->HasFocus());

  // Typed at the end of the field and confirmed with Return.
  auto& field = *panel->TextField;
  const int x = field.AbsoluteLeft() + field.Width() - 5, y = field.AbsoluteTop() + 5;
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  field.SetSelStart(5);
  field.SetSelLength(0);
  mSurface.KeyDown("!");
  mSurface.KeyDown("\r");
  EXPECT_EQ("Hello!", mText->Text);
  EXPECT_EQ(nullptr, c->DropDown());
  EXPECT_EQ(1u, mHistory->Points());

  // The same text confirmed again changes nothing and leaves the entry open.
  mHistory->Advance(500);
  c->Edit(Button(6));
  panel = std::dynamic_pointer_cast<TextEntryPanel>(c->DropDown());
  c->TextChanged(*panel, "Hello!");
  EXPECT_EQ(panel, c->DropDown());
  EXPECT_EQ(1u, mHistory->Points());
  // A change of letter case alone is a change.
  c->TextChanged(*panel, "hello!");
  EXPECT_EQ("hello!", mText->Text);
  EXPECT_EQ(nullptr, c->DropDown());
  EXPECT_EQ(2u, mHistory->Points());
}

TEST_F(TextControl, ThePencilOpensTheEntryReadyToTypeAfterTheText) {
  auto panel = OpenEntry();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->TextField->HasFocus());
  Type(" world");
  EXPECT_EQ("Hello world", std::string(panel->TextField->Text));
  EXPECT_EQ("Hello", mText->Text) << "nothing is stored before the entry is left";
}

struct LeavingTheEntry {
  const char* name;
  std::function<void(TextControl&)> leave;
};

class LeaveTheEntry : public TextControl, public ::testing::WithParamInterface<LeavingTheEntry> {};

TEST_P(LeaveTheEntry, KeepsTheTypedTextAsOneUndoStep) {
  ASSERT_TRUE(OpenEntry());
  Type(" world");
  GetParam().leave(*this);
  EXPECT_EQ("Hello world", mText->Text);
  EXPECT_EQ(1u, mHistory->Points());
  // Left, the entry is closed: a click on the pencil closes it, it does not open it again.
  EXPECT_TRUE(!Control() || !Control()->DropDown());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTheEntry,
    ::testing::Values(
        LeavingTheEntry{"AClickOnTheEmptyPage", [](TextControl& t) { t.ClickAt(800, 900); }},
        LeavingTheEntry{"AClickOnAnotherItem", [](TextControl& t) { t.ClickAt(150, 150); }},
        LeavingTheEntry{"TheSelectionGoing", [](TextControl& t) { t.mCanvas->DeselectAll(); }},
        LeavingTheEntry{"ThePencilAgain", [](TextControl& t) { t.Click(t.Button(6)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextControl, ATextOrStyleEditLaysTheFrameOnTheNewExtent) {
  const auto frameFits = [this] {
    auto c = Control();
    const Rect box = TextBox();
    return Rect(box.Left - 6, box.Top - 6, box.Width + 12, box.Height + 12) ==
           Rect(c->Left(), c->Top(), c->Width(), c->Height());
  };
  const Rect before = TextBox();
  // A longer line of the same length is set in a smaller font: the frame grows no wider
  // but its height follows the new drawing at once.
  auto c = Control();
  c->Edit(Button(6));
  c->TextChanged(*std::dynamic_pointer_cast<TextEntryPanel>(c->DropDown()),
                 "Hello, this is a much longer line");
  EXPECT_NE(before.Height, TextBox().Height);
  EXPECT_TRUE(frameFits());
  mHistory->Advance(500);
  c->Bold(Button(3));
  EXPECT_TRUE(frameFits());
  mHistory->Advance(500);
  c->Italic(Button(4));
  EXPECT_TRUE(frameFits());
}

struct PlaceCase {
  const char* name;
  double x, y;  // the text's centre, page fractions
};

class DropDownPlace : public TextControl, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void PlaceText() {
    mText->X = GetParam().x;
    mText->Y = GetParam().y;
    mSurface.PaintPending();
    Control()->ResyncPosition();
  }
};

TEST_P(DropDownPlace, TheEntryStaysOverTheCanvas) {
  PlaceText();
  auto c = Control();
  c->Edit(Button(6));
  auto panel = c->DropDown();
  ASSERT_TRUE(panel);
  const int left = panel->AbsoluteLeft();
  EXPECT_GE(left, mCanvas->AbsoluteLeft());
  EXPECT_LE(left + panel->Width(), mCanvas->AbsoluteLeft() + mCanvas->Width());
  EXPECT_EQ(c->Menu->Height() + 3, panel->Top());
}

TEST_P(DropDownPlace, TheFontListHangsUnderItsButtonOrAboveTheBar) {
  PlaceText();
  auto c = Control();
  c->SelectFont(Button(0));
  auto list = c->DropDown();
  ASSERT_TRUE(list);
  const auto& menu = *c->Menu;
  const MiniMenuButton& button = Button(0);
  const int centred = static_cast<int>(button.Left() + button.Width() / 2.0 - 80);
  EXPECT_EQ(std::max(0, std::min(menu.Width() - menu.Spacing - menu.Height() - 160, centred)),
            list->Left());
  // Less than 300 pixels between the list's top and the window's bottom: above the bar.
  const bool above = 1100 < menu.AbsoluteTop() + menu.Height() + 3 + 300;
  EXPECT_EQ(above ? -list->Height() - 3 : menu.Height() + 3, list->Top());
}

INSTANTIATE_TEST_SUITE_P(Cases, DropDownPlace,
                         ::testing::Values(PlaceCase{"Middle", 0.5, 0.5},
                                           PlaceCase{"AtTheLeftEdge", 0.1, 0.3},
                                           PlaceCase{"AtTheRightEdge", 0.9, 0.3},
                                           PlaceCase{"NearTheBottom", 0.5, 0.95}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextControl, TheFontListTogglesAndNamesThePickedFont) {
  auto c = Control();
  c->SelectFont(Button(0));
  auto list = std::dynamic_pointer_cast<FontSubMenu>(c->DropDown());
  ASSERT_TRUE(list);
  EXPECT_EQ(160, list->Width());
  c->SelectFont(Button(0));
  EXPECT_EQ(nullptr, c->DropDown());
  EXPECT_EQ(nullptr, list->Parent());

  c->SelectFont(Button(0));
  c->Edit(Button(6));  // the entry takes the list's place
  EXPECT_EQ("EditText", c->DropDown()->IdString);

  c->SelectFont(Button(0));
  list = std::dynamic_pointer_cast<FontSubMenu>(c->DropDown());
  ASSERT_TRUE(list);
  c->FontSelected(*list, "Serif");
  EXPECT_EQ("Serif", mText->TextFont);
  EXPECT_EQ("Serif", Button(0).Text());
  EXPECT_EQ(nullptr, c->DropDown());
  EXPECT_EQ(1u, mHistory->Points());
}

TEST_F(TextControl, LayeringMovesTheTextAmongThePageItems) {
  auto c = Control();
  mPage->SetThumbnail(plat::Picture::Create(4, 4));
  c->BringToFront(Button(2));
  ASSERT_EQ("Layering", c->DropDown()->IdString);
  ASSERT_EQ(4u, c->DropDown()->Buttons.size());
  c->MoveToBack(*c->DropDown()->Buttons[3]);
  EXPECT_EQ(mText, mPage->Children.front());
  EXPECT_EQ(nullptr, c->DropDown());
  EXPECT_EQ(nullptr, mPage->Thumbnail());
  EXPECT_EQ(1u, mHistory->Points());

  // Already at the bottom: nothing moves and no step is recorded.
  mHistory->Advance(500);
  c->BringToFront(Button(2));
  c->MoveBackward(*c->DropDown()->Buttons[1]);
  EXPECT_EQ(mText, mPage->Children.front());
  EXPECT_EQ(1u, mHistory->Points());
}

TEST_F(TextControl, DeleteRemovesTheTextAfterItsUndoStep) {
  auto c = Control();
  auto bar = c->Menu;
  c->Delete(Button(7));
  EXPECT_EQ(1u, mPage->Children.size());
  EXPECT_EQ(nullptr, mCanvas->SelectedChild());
  EXPECT_EQ(nullptr, mCanvas->ChildControls());
  EXPECT_EQ(nullptr, bar->Parent());
  EXPECT_EQ(nullptr, c->HandledTextBox());
  EXPECT_EQ(1u, mHistory->Points());
}

// ---- rotation, on an unhosted 3000 x 2000 page

struct Rotation : canvastest::CanvasTest {
  CanvasTextPtr mText = CanvasText::ForPage(mPage->Id);
  std::shared_ptr<CanvasTextControl> mControl;
  MiniMenuButton mButton{32, 32};
  Rotation() {
    mPage->Children.push_back(mText);
    mText->SetParentCanvas(mCanvas->PageLink());
    mControl = std::make_shared<CanvasTextControl>(mText);
  }
};

TEST_F(Rotation, FourPressesTurnTheTextRoundToZero) {
  const double expected[] = {-1.570796326795, -3.14159265359, -4.7123889803850005, 0};
  for (double rotation : expected) {
    mControl->Rotate(mButton);
    EXPECT_DOUBLE_EQ(rotation, mText->Rotation);
  }
}

struct KeepCase {
  const char* name;
  double rotation, widthPercent, x, y;                // before the press
  double expectedWidthPercent, expectedX, expectedY;  // after it
};

class KeepOnPage : public Rotation, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepOnPage, ATurnKeepsTheLineOnThePage) {
  const KeepCase& c = GetParam();
  mText->Rotation = c.rotation;
  mText->WidthPercent = c.widthPercent;
  mText->X = c.x;
  mText->Y = c.y;
  mControl->Rotate(mButton);
  EXPECT_DOUBLE_EQ(c.expectedWidthPercent, mText->WidthPercent);
  EXPECT_DOUBLE_EQ(c.expectedX, mText->X);
  EXPECT_DOUBLE_EQ(c.expectedY, mText->Y);
}

constexpr double kUpright = -1.570796326795;  // one press turns it upright again
constexpr double kThird = 0.4 * 2000 / 3000;  // a line of 0.4 of the page's height

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnPage,
    ::testing::Values(KeepCase{"SidewaysTooLong", 0, 0.8, 0.3, 0.9, 0.8 / 1.2, 0.3, 0.5},
                      KeepCase{"SidewaysPastTheBottom", 0, kThird, 0.3, 0.9, kThird, 0.3, 0.8},
                      KeepCase{"SidewaysPastTheTop", 0, kThird, 0.3, 0.1, kThird, 0.3, 0.2},
                      KeepCase{"SidewaysOnThePage", 0, kThird, 0.3, 0.5, kThird, 0.3, 0.5},
                      KeepCase{"UprightPastTheLeft", kUpright, 0.5, 0.1, 0.7, 0.5, 0.25, 0.7},
                      KeepCase{"UprightTooLong", kUpright, 1.2, 0.3, 0.7, 1, 0.5, 0.7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
