// The editing frame of a look's text line on a branding canvas: made by a press on the line,
// laid over TextArea with its bar under it; resizing sets the line height (from the box's
// width when the line runs up the canvas), moving re-anchors and snaps to centre lines,
// the bar's commands with their undo keys, the font list and the text entry, deleting, and
// doing nothing once an undo has replaced the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LookCanvasTestSupport.h"
#include "branding/LookDrawing.h"
#include "branding/StampraColorBarControl.h"
#include "branding/StampraTextControl.h"
#include "canvas/FontSubMenu.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/TextEntryPanel.h"

namespace {

using Corner = StampraLook::AnchorCorner;
using Type = StampraLook::AnchorType;
using plat::Rect;

// A 600 x 400 branding canvas on a host, at (50, 60), showing a page with a look holding
// one text 40 pixels high at the top left of the image, 20 pixels in.
struct TextControlTest : LookCanvasFixture {
  TextControlTest() {
    StampraTextControl::Install();
    StampraColorBarControl::Install();
    mText->SetRawText("Hello");
    mText->SetFont("Open Sans");
    mText->SetLineHeightPercent(40.0 / kScale);
    Place(*mText, Corner::TopLeft, 20, 20);
    mLook->Text.push_back(mText);
    RecordLook();
  }

  static void Place(StampraText& text, Corner corner, int x, int y) {
    text.AnchorType = static_cast<std::int32_t>(Type::ImageArea);
    text.Corner = static_cast<std::int32_t>(corner);
    text.XPercent = x / double(kScale);
    text.YPercent = y / double(kScale);
  }
  Rect Area() const { return mText->TextArea.value_or(Rect{}); }
  // Paints, presses the text's centre and returns the new frame.
  StampraTextControlPtr PressText() {
    Paint();
    Click(Area().Left + Area().Width / 2, Area().Top + Area().Height / 2);
    auto control = std::dynamic_pointer_cast<StampraTextControl>(mCanvas->ChildControls());
    EXPECT_TRUE(control);
    return control;
  }
  // The key after the text's id (the text's own undo points are keyed by it).
  std::string LastKey() const { return LastKeyAfter(*mText->Id); }
  template <typename T = MiniMenuButton>
  static T& Item(const StampraTextControl& control, std::size_t index) {
    return *std::dynamic_pointer_cast<T>(control.Menu->Children.at(index));
  }
  static MiniMenuSlider& Slider(const StampraTextControl& control) {
    return Item<MiniMenuSlider>(control, 5);
  }
  static std::string DropDownId(const StampraTextControl& control) {
    return control.DropDown() ? control.DropDown()->IdString : "(none)";
  }
  StampraTextPtr mText = PersistentObject::New<StampraText>();
};

TEST_F(TextControlTest, APressOnTheTextOpensAFrameOverItWithItsBarUnderneath) {
  mText->Opacity = 0.5;
  mText->SetFont("");
  auto control = PressText();
  ASSERT_TRUE(control);
  EXPECT_EQ(mLook, control->HandledLook());
  EXPECT_EQ(mText, control->HandledText());
  const Rect area = Area();
  EXPECT_EQ(20, area.Left);
  EXPECT_EQ(20, area.Top);
  // the text's area grown by the offset of 6 + 4 on every side
  EXPECT_EQ(area.Left - 10, control->Left());
  EXPECT_EQ(area.Top - 10, control->Top());
  EXPECT_EQ(area.Width + 20, control->Width());
  EXPECT_EQ(area.Height + 20, control->Height());
  EXPECT_TRUE(control->LockWHRatio);
  EXPECT_EQ(control->AbsoluteTop() + control->Height() + 1, control->Menu->Top());
  EXPECT_EQ(mHost->FlatUI, control->Menu->Parent());
  ASSERT_EQ(8u, control->Menu->Children.size());
  EXPECT_EQ("Default Font", Item(*control, 0).Text());
  EXPECT_EQ(50, Slider(*control).Slider->Value());
  EXPECT_EQ(plat::Color(0x808080u), Slider(*control).OverlayColor);
}

// The canvas offers a press to the look's texts first, then the logo, then the bar, and
// only while it shows editing controls.
TEST_F(TextControlTest, APressGivesTheControlOfWhatLiesUnderIt) {
  mLook->ShowBar = true;
  mLook->BarCorner = Corner::TopLeft;
  mLook->BarY = 0;
  mLook->BarSize = 100.0 / kScale;  // the bar covers the text
  Paint();
  ASSERT_TRUE(mLook->BarArea);
  Click(Area().Left + 2, Area().Top + 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<StampraTextControl>(mCanvas->ChildControls()));
  Click(400, 50);
  EXPECT_TRUE(std::dynamic_pointer_cast<StampraColorBarControl>(mCanvas->ChildControls()));
  Click(400, 300);
  EXPECT_EQ(nullptr, mCanvas->ChildControls());

  mCanvas->AllowUI = false;
  Click(Area().Left + 2, Area().Top + 2);
  EXPECT_FALSE(std::dynamic_pointer_cast<StampraTextControl>(mCanvas->ChildControls()));
}

TEST_F(TextControlTest, ACornerDragSetsTheLineHeightFromTheSideAlongTheTextsHeight) {
  const struct Case {
    int rotation;
    int lineHeight;  // pixels
  } cases[] = {{0, 80}, {90, 60}, {180, 80}, {270, 60}, {-90, 60}};
  auto control = PressText();
  ASSERT_TRUE(control);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    mText->SetRotation(c.rotation);
    Paint();
    // a box 60 wide and 80 high, both edges away from the text's own
    control->CornerDragged(30, 30, 60, 80);
    EXPECT_DOUBLE_EQ(c.lineHeight / double(kScale), mText->LineHeightPercent());
    EXPECT_EQ(static_cast<int>(Type::ImageArea), mText->AnchorType);
    EXPECT_EQ(static_cast<int>(Corner::TopLeft), mText->Corner);
    EXPECT_DOUBLE_EQ(30.0 / kScale, mText->XPercent);
    EXPECT_DOUBLE_EQ(30.0 / kScale, mText->YPercent);
    // laid out at once: the text is rendered at the new height where the box began
    EXPECT_EQ(30, Area().Left);
    EXPECT_EQ(30, Area().Top);
    EXPECT_EQ(" Resized", LastKey());
  }
  EXPECT_EQ(1u, mHistory.Points());  // one key: one undo step
}

TEST_F(TextControlTest, ADraggedEdgeStopsThreePixelsFromTheOppositeOneAndUnmovedEdgesStay) {
  auto control = PressText();
  ASSERT_TRUE(control);
  const Rect area = Area();
  // the left edge dragged past the right one: the box is 3 wide, its other edges unmoved
  control->CornerDragged(area.Right() + 50, area.Top, -50, area.Height);
  EXPECT_DOUBLE_EQ((area.Right() - 3) / double(kScale), mText->XPercent);
  EXPECT_DOUBLE_EQ(area.Height / double(kScale), mText->LineHeightPercent());

  // a text reaching below the canvas: dragging its top keeps its bottom edge, off the canvas
  // (the look keeps an anchored text on the canvas; one placed in a larger window may not be)
  const Rect low{area.Left, kCanvasH - 30, area.Width, area.Height};
  mText->TextArea = low;
  control->CornerDragged(low.Left, low.Top - 20, low.Width, low.Height + 20);
  EXPECT_DOUBLE_EQ((low.Height + 20) / double(kScale), mText->LineHeightPercent());

  // a top edge above the canvas stops at its top
  Place(*mText, Corner::TopLeft, 20, 20);
  mText->SetLineHeightPercent(40.0 / kScale);
  Paint();
  const Rect top = Area();
  control->CornerDragged(top.Left, -100, top.Width, top.Bottom() + 100);
  EXPECT_DOUBLE_EQ(top.Bottom() / double(kScale), mText->LineHeightPercent());
  EXPECT_EQ(0, Area().Top);
}

TEST_F(TextControlTest, ALongLineDraggedThinStaysDrawnAndAPressSelectsItAgain) {
  // A pasted paragraph: far longer than the canvas, so its box held to the canvas with its
  // ratio kept would be under a pixel high.
  std::string paragraph;
  while (paragraph.size() < 2000) paragraph += "A long pasted caption for the batch. ";
  mText->SetRawText(paragraph);
  auto control = PressText();
  ASSERT_TRUE(control);
  const int x = control->AbsoluteLeft() + static_cast<int>(control->P3->X);
  const int y = control->AbsoluteTop() + static_cast<int>(control->P3->Y);
  mSurface.MouseDown(x, y);
  mSurface.MouseDrag(x - 2000, y - 2000);
  mSurface.MouseUp(x - 2000, y - 2000);
  EXPECT_LE(StampraTextControl::kMinSide / double(kScale), mText->LineHeightPercent());
  Click(400, 300);  // away from everything: nothing selected
  ASSERT_EQ(nullptr, mCanvas->ChildControls());
  Paint();
  ASSERT_TRUE(mText->Cache);
  const Rect thin = Area();
  // (kMinSide pixels as a fraction of the scale factor, which may come back a pixel short)
  EXPECT_GE(thin.Height, StampraTextControl::kMinSide - 1);
  Click(thin.Left + 10, thin.Top + thin.Height / 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<StampraTextControl>(mCanvas->ChildControls()));
}

TEST_F(TextControlTest, AThinLineIsSelectedByAPressBesideIt) {
  mText->SetLineHeightPercent(2.0 / kScale);
  Paint();
  const Rect thin = Area();
  ASSERT_LE(thin.Height, 2);
  const int middle = thin.Top + thin.Height / 2;
  struct Case {
    int dy;
    bool hit;
  } const cases[] = {{-3, true}, {3, true}, {-8, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    Click(400, 300);
    Click(thin.Left + thin.Width / 2, middle + c.dy);
    EXPECT_EQ(c.hit,
              std::dynamic_pointer_cast<StampraTextControl>(mCanvas->ChildControls()) != nullptr);
  }
}

TEST_F(TextControlTest, MovingKeepsTheTextOnTheCanvasAndSnapsToCentreLines) {
  auto control = PressText();
  ASSERT_TRUE(control);
  const Rect start = Area();
  const int w = start.Width, h = start.Height;
  const int centreX = kCanvasW / 2 - w / 2;  // left of a text centred across the page
  const struct Case {
    const char* what;
    double dx, dy;
    int corner;
    int xPixels, yPixels;  // the anchor's offsets
  } cases[] = {
      {"a little", 15, 5, static_cast<int>(Corner::TopLeft), 35, 25},
      // 8 pixels off the vertical centre line: onto it
      {"near the centre line", centreX + 8.0 - 20, 0, static_cast<int>(Corner::TopCentre), 0, 20},
      {"past the right edge", 1000, 0, static_cast<int>(Corner::TopRight), 0, 20},
      {"past the left edge", -500, 0, static_cast<int>(Corner::TopLeft), 0, 20},
      {"past the bottom", 0, 1000, static_cast<int>(Corner::BottomLeft), 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(*mText, Corner::TopLeft, 20, 20);
    Paint();
    ASSERT_EQ(start, Area());
    Math::Vector2D delta{c.dx, c.dy};
    control->SideDragged("Left", delta);
    EXPECT_EQ(static_cast<int>(Type::ImageArea), mText->AnchorType);
    EXPECT_EQ(c.corner, mText->Corner);
    EXPECT_DOUBLE_EQ(c.xPixels / double(kScale), mText->XPercent);
    EXPECT_DOUBLE_EQ(c.yPixels / double(kScale), mText->YPercent);
    EXPECT_EQ(w, Area().Width);
    EXPECT_DOUBLE_EQ(40.0 / kScale, mText->LineHeightPercent());
    EXPECT_EQ(" Moved", LastKey());
  }
  EXPECT_EQ(h, Area().Height);
}

TEST_F(TextControlTest, ATextOnACentreLineShowsItsGuideWhileItIsEdited) {
  Place(*mText, Corner::Centre, 0, 0);
  auto control = PressText();
  ASSERT_TRUE(control);
  auto picture = plat::Picture::Create(kCanvasW, kCanvasH);
  auto g = plat::Graphics::ForPicture(picture);
  mCanvas->Draw(g);
  const plat::Color cyan{0x0000FFFFu};
  EXPECT_EQ(cyan, picture->Pixel(kCanvasW / 2, 2));
  EXPECT_EQ(cyan, picture->Pixel(2, kCanvasH / 2));
  mCanvas->SetChildControls(nullptr);
  mCanvas->Draw(g);
  EXPECT_NE(cyan, picture->Pixel(kCanvasW / 2, 2));
}

TEST_F(TextControlTest, ADragOfTheHandleIsOneUndoStepAndTheFrameFollowsTheRenderedText) {
  auto control = PressText();
  ASSERT_TRUE(control);
  const int x = control->AbsoluteLeft() + static_cast<int>(control->P3->X);
  const int y = control->AbsoluteTop() + static_cast<int>(control->P3->Y);
  mSurface.MouseDown(x, y);
  mSurface.MouseDrag(x + 20, y + 10);
  mHistory.Advance(500);
  mSurface.MouseDrag(x + 40, y + 20);
  mSurface.MouseUp(x + 40, y + 20);
  EXPECT_LT(40.0 / kScale, mText->LineHeightPercent());
  EXPECT_EQ(Area().Width + 20, control->Width());
  EXPECT_EQ(Area().Height + 20, control->Height());
  EXPECT_EQ(1u, mHistory.Points());
  // a second drag is a step of its own
  mHistory.Advance(500);
  const int x2 = control->AbsoluteLeft() + static_cast<int>(control->P3->X);
  const int y2 = control->AbsoluteTop() + static_cast<int>(control->P3->Y);
  mSurface.MouseDown(x2, y2);
  mSurface.MouseDrag(x2 - 20, y2 - 10);
  mSurface.MouseUp(x2 - 20, y2 - 10);
  EXPECT_EQ(2u, mHistory.Points());
}

TEST_F(TextControlTest, FourPressesOfRotateComeBackAndSwapTheFramesSides) {
  auto control = PressText();
  ASSERT_TRUE(control);
  const Rect upright = Area();
  std::vector<double> rotations;
  for (int i = 0; i < 4; ++i) {
    NextGesture();
    control->RotateText(Item(*control, 1));
    rotations.push_back(mText->Rotation());
    EXPECT_EQ("()", LastKey());
    EXPECT_EQ(Area().Width + 20, control->Width());
  }
  EXPECT_EQ((std::vector<double>{270, 180, 90, 0}), rotations);
  EXPECT_EQ(4u, mHistory.Points());
  EXPECT_EQ(upright.Width, Area().Width);
  // a stored angle that is not a whole quarter turns from its whole degrees
  mText->SetRotation(45.7);
  control->RotateText(Item(*control, 1));
  EXPECT_EQ(315, mText->Rotation());
}

TEST_F(TextControlTest, BoldItalicAndColourEachTakeAStepOfTheirOwn) {
  auto control = PressText();
  ASSERT_TRUE(control);
  control->Bold(Item(*control, 2));
  EXPECT_TRUE(mText->Bold());
  NextGesture();
  control->Italic(Item(*control, 3));
  EXPECT_TRUE(mText->Italic());
  NextGesture();
  control->Bold(Item(*control, 2));
  EXPECT_FALSE(mText->Bold());
  NextGesture();
  control->ColorPicked(Item<MiniMenuColorButton>(*control, 4), plat::Color(0x00FF0000u));
  EXPECT_EQ(plat::Color(0x00FF0000u), mText->TextColor());
  EXPECT_EQ("()", LastKey());
  EXPECT_EQ(4u, mHistory.Points());
}

TEST_F(TextControlTest, TheSliderSetsTheOpacityAndDropsTheRenderedLine) {
  auto control = PressText();
  ASSERT_TRUE(control);
  ASSERT_TRUE(mText->Cache);
  control->OpacityChanged(Slider(*control), 37);
  EXPECT_DOUBLE_EQ(0.37, mText->Opacity);
  EXPECT_EQ(nullptr, mText->Cache);
  EXPECT_EQ(" Opacity", LastKey());
  control->OpacityChanged(Slider(*control), 20);
  EXPECT_EQ(1u, mHistory.Points());  // one slider movement, one step

  // a double click brings it back to full once; at full it records nothing
  NextGesture();
  Paint();
  control->OpacityToMax(Slider(*control), 0, 0);
  EXPECT_DOUBLE_EQ(1.0, mText->Opacity);
  EXPECT_EQ(100, Slider(*control).Slider->Value());
  EXPECT_EQ(nullptr, mText->Cache);
  EXPECT_EQ(2u, mHistory.Points());
  NextGesture();
  control->OpacityToMax(Slider(*control), 0, 0);
  EXPECT_EQ(2u, mHistory.Points());
}

// Values whose hundredth is not exact in doubles (0.29 x 100 is just under 29).
TEST_F(TextControlTest, AReopenedFrameShowsTheSliderWhereItWasLeft) {
  for (int value : {29, 57, 58, 37, 0, 100}) {
    SCOPED_TRACE(value);
    auto control = PressText();
    ASSERT_TRUE(control);
    control->OpacityChanged(Slider(*control), value);
    mCanvas->DeselectAll();
    control = PressText();
    ASSERT_TRUE(control);
    EXPECT_EQ(value, Slider(*control).Slider->Value());
    mCanvas->DeselectAll();
  }
}

TEST_F(TextControlTest, TheFontListAndTheTextEntryShareOneDropDown) {
  auto control = PressText();
  ASSERT_TRUE(control);
  control->Edit(Item(*control, 6));
  EXPECT_EQ("EditText", DropDownId(*control));
  auto entry = std::dynamic_pointer_cast<TextEntryPanel>(control->DropDown());
  ASSERT_TRUE(entry);
  EXPECT_EQ("Hello", entry->TextField->Text);
  EXPECT_EQ(500, entry->Width());
  // centred under the bar it would start left of the canvas: it starts at the canvas's edge
  EXPECT_EQ(mCanvas->AbsoluteLeft(), entry->AbsoluteLeft());
  control->Edit(Item(*control, 6));
  EXPECT_EQ("(none)", DropDownId(*control));

  control->Edit(Item(*control, 6));
  control->SelectFont(Item(*control, 0));
  EXPECT_EQ("Font", DropDownId(*control));
  EXPECT_EQ(control->Menu->Height() + 3, control->DropDown()->Top());
  control->SelectFont(Item(*control, 0));
  EXPECT_EQ("(none)", DropDownId(*control));

  control->SelectFont(Item(*control, 0));
  auto list = std::dynamic_pointer_cast<FontSubMenu>(control->DropDown());
  ASSERT_TRUE(list);
  control->FontSelected(*list, "Serif Test");
  EXPECT_EQ("Serif Test", mText->Font());
  EXPECT_EQ("Serif Test", Item(*control, 0).Text());
  EXPECT_EQ("(none)", DropDownId(*control));
  EXPECT_EQ("()", LastKey());
}

TEST_F(TextControlTest, NearTheBottomOfTheWindowTheFontListOpensAboveTheBar) {
  mCanvas->SetTop(150);
  Place(*mText, Corner::BottomLeft, 20, 20);
  auto control = PressText();
  ASSERT_TRUE(control);
  ASSERT_GT(control->Menu->AbsoluteTop() + control->Menu->Height() + 303, 600);
  control->SelectFont(Item(*control, 0));
  ASSERT_TRUE(control->DropDown());
  EXPECT_EQ(-303, control->DropDown()->Top());
}

TEST_F(TextControlTest, CommittingTheWordingLaysTheTextOutAgainUnlessItIsUnchanged) {
  auto control = PressText();
  ASSERT_TRUE(control);
  const Rect before = Area();
  control->Edit(Item(*control, 6));
  auto& entry = dynamic_cast<TextEntryPanel&>(*control->DropDown());
  control->TextChanged(entry, "Hello");
  EXPECT_EQ(0u, mHistory.Points());
  EXPECT_EQ("EditText", DropDownId(*control));

  control->TextChanged(entry, "Hello, wide world");
  EXPECT_EQ("Hello, wide world", mText->RawText());
  EXPECT_EQ("(none)", DropDownId(*control));
  EXPECT_GT(Area().Width, before.Width);
  EXPECT_EQ(Area().Width + 20, control->Width());

  // an empty wording draws nothing and keeps the last place, so the text stays pressable
  const Rect wide = Area();
  const int frameLeft = control->Left();
  NextGesture();
  control->Edit(Item(*control, 6));
  control->TextChanged(dynamic_cast<TextEntryPanel&>(*control->DropDown()), "");
  EXPECT_EQ(wide, Area());
  EXPECT_EQ(frameLeft, control->Left());
  EXPECT_EQ(2u, mHistory.Points());
}

TEST_F(TextControlTest, AClickOnThePencilAfterTypingKeepsTheTextAndClosesTheEntry) {
  auto control = PressText();
  ASSERT_TRUE(control);
  const auto clickPencil = [&] {
    const MiniMenuButton& pencil = Item(*control, 6);
    const int x = pencil.AbsoluteLeft() + pencil.Width() / 2;
    const int y = pencil.AbsoluteTop() + pencil.Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  };
  clickPencil();
  ASSERT_EQ("EditText", DropDownId(*control));
  for (char key : std::string(" world")) mSurface.KeyDown(std::string(1, key));
  // The press commits what was typed; its release on the pencil leaves the entry closed.
  clickPencil();
  EXPECT_EQ("Hello world", mText->RawText());
  EXPECT_EQ("(none)", DropDownId(*control));
  // The next click opens it again.
  clickPencil();
  EXPECT_EQ("EditText", DropDownId(*control));
}

TEST_F(TextControlTest, DeletingRemovesTheTextAndClosesTheFrameWithItsDropDown) {
  auto other = PersistentObject::New<StampraText>();
  other->SetRawText("Other");
  Place(*other, Corner::BottomRight, 20, 20);
  mLook->Text.insert(mLook->Text.begin(), other);
  auto control = PressText();
  ASSERT_TRUE(control);
  control->Edit(Item(*control, 6));
  auto menu = control->Menu;
  auto dropDown = control->DropDown();
  control->Delete(Item(*control, 7));
  EXPECT_EQ((std::vector<StampraTextPtr>{other}), mLook->Text);
  EXPECT_EQ(nullptr, mCanvas->ChildControls());
  EXPECT_EQ(nullptr, menu->Parent());
  EXPECT_EQ(nullptr, dropDown->Parent());
  EXPECT_EQ(nullptr, control->HandledText());
  EXPECT_EQ(1u, mHistory.Points());
  control->ResyncPosition();  // holds no text: nothing to place

  History::Instance().Undo();
  ASSERT_EQ(2u, mLook->Text.size());
  EXPECT_EQ(mText->Id->GuidString(), mLook->Text.back()->Id->GuidString());
}

// An undo puts new texts into the look while the frame stays open; the frame's text is then
// no longer the look's, and no command may change anything or fail.
TEST_F(TextControlTest, AfterAnUndoReplacedTheTextEveryCommandDoesNothing) {
  auto control = PressText();
  ASSERT_TRUE(control);
  control->Bold(Item(*control, 2));
  History::Instance().Undo();
  ASSERT_EQ(1u, mLook->Text.size());
  ASSERT_NE(mText, mLook->Text.front());
  const auto restored = mLook->Text.front();
  const std::size_t points = mHistory.Points();
  const int left = control->Left();

  Math::Vector2D delta{5, 5};
  control->SideDragged("Top", delta);
  control->CornerDragged(0, 0, 300, 300);
  control->RotateText(Item(*control, 1));
  control->Bold(Item(*control, 2));
  control->Italic(Item(*control, 3));
  control->ColorPicked(Item<MiniMenuColorButton>(*control, 4), plat::Color(0x00FF0000u));
  control->OpacityChanged(Slider(*control), 10);
  control->OpacityToMax(Slider(*control), 0, 0);
  control->Edit(Item(*control, 6));
  control->Delete(Item(*control, 7));
  EXPECT_EQ(points, mHistory.Points());
  EXPECT_EQ((std::vector<StampraTextPtr>{restored}), mLook->Text);
  EXPECT_EQ(mCanvas->ChildControls(), control);
  EXPECT_EQ(left, control->Left());

  // and once the look itself is gone
  History::Instance().Reset(nullptr, false);
  mCanvas->SetLook(nullptr);
  mLook.reset();
  control->SideDragged("Top", delta);
  control->Delete(Item(*control, 7));
  control->ResyncPosition();
  EXPECT_TRUE(History::Instance().Snapshots().empty());
}

}  // namespace
