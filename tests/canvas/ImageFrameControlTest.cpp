// The image-frame control on a hosted canvas: its frame and two bars under the selected
// frame, the sliders' mappings both ways, one undo step per gesture, the buttons, the Edit
// menu's two commands over the event bus, and what closing or hiding the control takes
// with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/ImageFrameControl.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/SubMenuButton.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/Theme.h"
#include "pages/PageItemControls.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxFake.h"
#include "shell/MenuCommands.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using plat::Rect;

// Asks the shared event manager, so it sees a handler left behind by any object, not just by the
// control under test.
bool Listened(const char* type) { return AppServices::GetEventManager()->CheckForHandlers(type); }

// A 1000 x 1000 page with a zone at (100, 100) holding two frames side by side, placed by
// hand; the frames show one-colour images whose files do not exist.
struct FrameControl : canvastest::HostedCanvasTest {
  DropZonePtr mZone;
  ImageFramePtr mFrame;
  ImageFramePtr mOther;
  // Time moves only when a test advances it, which makes the merging of undo points repeatable.
  canvastest::ManualHistory mHistory;
  // Collects the message texts, so a test can read them and no dialog waits for an answer.
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();

  FrameControl() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    plat::MessageBox::SetInstance(mBoxes);
    // Selecting a frame obtains its control through this factory, so it must be in place before
    // the first selection.
    PageItemControls::Instance().mForFrame = [](const ImageFramePtr& frame) {
      return ImageFrameControl::Create(frame);
    };
    mZone = canvastest::AddZone(*mPage, 0.1, 0.1, 0.5, 0.5);
    canvastest::BindItems(*mCanvas);
    // Left and top are relative to the zone. The 200 x 100 size gives the round numbers that the
    // position checks build on.
    mFrame = canvastest::AddFrame(mZone, 20, 30, 200, 100,
                                  Photo(plat::Color(0xC03030u), "/no/such/a.jpg"));
    mOther = canvastest::AddFrame(mZone, 250, 30, 200, 100,
                                  Photo(plat::Color(0x3030C0u), "/no/such/b.jpg"));
    mSurface.PaintPending();
  }
  ~FrameControl() override {
    // Deselecting closes the control while the factory, the message boxes and the canvas still
    // exist. The shared instances are put back afterwards, so the next test starts without this
    // fixture's hooks.
    mCanvas->SetSelectedImage(nullptr);
    PageItemControls::Instance() = PageItemControls{};
    plat::MessageBox::SetInstance(nullptr);
  }

  // The picture is held in memory, so the frame has something to show, while the path leads
  // nowhere. The external-editing test relies on that path being missing and looks for it in the
  // message.
  static ImagePtr Photo(plat::Color color, const std::string& path) {
    auto image = canvastest::SolidImage(200, 100, color);
    image->SetFolderPath(path);
    return image;
  }

  ImageFrameControlPtr Control() const { return mCanvas->ImageControls(); }
  // The indices follow the bar's order: 0 edits externally, 1 opens the filter list, 2 flips and 3
  // shows or hides the sliders.
  MiniMenuButton& Button(int index) const {
    return *std::dynamic_pointer_cast<MiniMenuButton>(Control()->Menu->Children.at(index));
  }
  // A click in the middle of a widget, as the user makes it.
  void Click(const FlatUIObject& widget) {
    // The surface takes host coordinates, so the widget's absolute position is needed, not the one
    // relative to its parent.
    const int x = widget.AbsoluteLeft() + widget.Width() / 2;
    const int y = widget.AbsoluteTop() + widget.Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  void ShowSliders() {
    // The button toggles, so clicking it while the sliders are already open would hide them.
    if (!Control()->SlidersMenu()->Visible()) Click(Button(3));
    ASSERT_TRUE(Control()->SlidersMenu()->Visible());
  }
  // Grabs the slider's ball and drags it in four steps, 200 ms apart, to the value, then
  // lets go.
  void DragSlider(MiniMenuSlider& item, int value) {
    FlatUISlider& slider = *item.Slider;
    // The press lands one pixel inside the ball. The same offset is added to both ends of the drag
    // and so cancels out of the distance moved.
    const int grab = 1;
    const int y = slider.AbsoluteTop() + slider.Height() / 2;
    const int from = slider.AbsoluteLeft() + slider.SliderPosition() + grab;
    // The value's share of the range, applied to the track. For tilt 30 on a range of -50 to 50
    // that is 80 / 100, four fifths of the track's length.
    const double along = static_cast<double>(slider.TrackLength()) * (value - slider.Minimum) /
                         (slider.Maximum - slider.Minimum);
    const int to = slider.AbsoluteLeft() + static_cast<int>(std::lround(along)) + grab;
    ASSERT_TRUE(mSurface.MouseDown(from, y));
    for (int step = 1; step <= 4; ++step) {
      // Time passes during the drag, so a drag that counts as one undo step must do so because it
      // is one gesture, not because its writes came close together.
      mHistory.Advance(200);
      // Multiplying before dividing makes the fourth step land exactly on the target despite
      // integer division.
      mSurface.MouseDrag(from + (to - from) * step / 4, y);
    }
    mSurface.MouseUp(to, y);
    // The target was rounded to a whole pixel, so this makes sure that the slider still reached
    // the exact value before a test relies on it.
    ASSERT_EQ(value, slider.Value());
  }
  // A double click on the slider's ball.
  void DoubleClickBall(MiniMenuSlider& item) {
    // The pointer stays on the ball throughout, so the press and release before the double click
    // do not move the value themselves.
    FlatUISlider& slider = *item.Slider;
    const int x = slider.AbsoluteLeft() + slider.SliderPosition() + 1;
    const int y = slider.AbsoluteTop() + slider.Height() / 2;
    ASSERT_TRUE(mSurface.MouseDown(x, y));
    mSurface.MouseUp(x, y);
    mSurface.DoubleClick(x, y);
  }
  // How many button bars hang from the root widget.
  int BarsOnRoot() const {
    // The column of sliders is a MiniMenu as well as the row of buttons, so one open control
    // accounts for two.
    const auto& children = mHost->FlatUI->Children;
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& c) {
      return std::dynamic_pointer_cast<MiniMenu>(c) != nullptr;
    }));
  }
};

TEST_F(FrameControl, AClickOnAFrameLaysTheFrameAndBothBarsUnderIt) {
  // The frame's own offset of (20, 30) is added to the zone's corner. The click then goes to the
  // middle of the 200 x 100 frame.
  const int frameLeft = static_cast<int>(mZone->Left()) + 20;
  const int frameTop = static_cast<int>(mZone->Top()) + 30;
  mSurface.MouseDown(frameLeft + 100, frameTop + 50);
  mSurface.MouseUp(frameLeft + 100, frameTop + 50);
  auto c = Control();
  ASSERT_TRUE(c);
  EXPECT_EQ(mFrame, c->HandledIFrame());
  EXPECT_EQ(mZone, c->DZ.lock());
  EXPECT_EQ(c,
            std::dynamic_pointer_cast<ImageFrameControl>(mFrame->AttachedOverlayControls.lock()));
  EXPECT_FALSE(c->ShowResizeHandles);
  EXPECT_EQ(GlobalDefs::Theme::SelectionHighlight, c->BorderColor);
  EXPECT_EQ(4, c->BorderThickness);
  // The control reaches 6 pixels beyond the frame on every side: 200 + 12 = 212 wide and 100 + 12
  // = 112 high.
  EXPECT_EQ(Rect(frameLeft - 6, frameTop - 6, 212, 112),
            Rect(c->AbsoluteLeft(), c->AbsoluteTop(), c->Width(), c->Height()));

  // Four framed buttons, centred 3 pixels below the control.
  const auto& bar = *c->Menu;
  EXPECT_EQ(mHost->FlatUI, bar.Parent());
  const std::vector<std::string> tips = {
      ImageFrameControl::kEditToolTip(), ImageFrameControl::kBWToolTip(),
      ImageFrameControl::kFlipToolTip(), ImageFrameControl::kSlidersToolTip()};
  ASSERT_EQ(tips.size(), bar.Children.size());
  for (std::size_t i = 0; i < tips.size(); ++i) {
    EXPECT_EQ(tips[i], Button(static_cast<int>(i)).ToolTip);
    EXPECT_EQ(1, Button(static_cast<int>(i)).StrokeWeight);
  }
  // Half of the bar's 118 pixels is 59, which centres it on the frame's middle at 100. The 9 below
  // the frame is the control's overhang of 6 plus the gap of 3.
  EXPECT_EQ(Rect(frameLeft + 100 - 59, frameTop + 100 + 9, 118, 28),
            Rect(bar.Left(), bar.Top(), bar.Width(), bar.Height()));

  // The column of sliders under the buttons, hidden until asked for.
  const auto& sliders = *c->SlidersMenu();
  EXPECT_EQ(mHost->FlatUI, sliders.Parent());
  EXPECT_FALSE(sliders.Visible());
  ASSERT_EQ(3u, sliders.Children.size());
  // The 31 is the button bar's height of 28 plus the same gap of 3.
  EXPECT_EQ(Rect(bar.Left(), bar.Top() + 31, 118, 88),
            Rect(sliders.Left(), sliders.Top(), sliders.Width(), sliders.Height()));
  // These are slider units, not the frame's tilt, which runs from -20 to 20 over the same track.
  EXPECT_EQ(-50, c->TiltSlider()->Slider->Minimum);
  EXPECT_EQ(50, c->TiltSlider()->Slider->Maximum);
  EXPECT_EQ(plat::Color(0x808080u), c->OpacitySlider()->OverlayColor);
  // The box control's own empty bar is not left behind.
  EXPECT_EQ(2, BarsOnRoot());
}

TEST_F(FrameControl, TheSlidersOpenAboveTheButtonsOnlyWhenTheyWouldPassTheHostsBottom) {
  mCanvas->SetSelectedImage(mFrame);
  auto c = Control();
  const int hostHeight = c->ParentHostCanvas()->Height();
  // A 100-pixel-high item at `top`: buttons at top + 109, sliders' bottom at top + 228.
  struct Case {
    // Zero means that the sliders end exactly on the host's bottom edge. That still fits, so they
    // stay below the buttons, and one pixel more sends them above.
    int pastBottom;  // how far the sliders would reach past the host's bottom edge
    bool above;
  };
  for (const Case& test : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
    // The 228 adds up from the item's top: 109 to the buttons, 31 from there to the sliders and 88
    // for the sliders' height.
    const int top = hostHeight - 228 + test.pastBottom;
    c->ResetPosition(100, top, 200, 100);
    EXPECT_EQ(top + 109, c->Menu->Top()) << test.pastBottom;
    // Above the buttons, the sliders' height of 88 and the gap of 3 are taken off the buttons'
    // top, which puts the sliders at top + 18, over the item itself.
    const int expected = test.above ? top + 109 - 3 - 88 : top + 109 + 31;
    EXPECT_EQ(expected, c->SlidersMenu()->Top()) << test.pastBottom;
    EXPECT_EQ(c->Menu->Left(), c->SlidersMenu()->Left()) << test.pastBottom;
  }
}

// Opacity is the value over 100, zoom is 1 plus the value over 100, and tilt is the value times
// 0.4, so 50 gives 20. Each slider is taken away from zero before it is dragged back there, which
// proves that zero is written too and not merely left over.
TEST_F(FrameControl, DraggingASliderWritesTheFrameThroughItsMapping) {
  mCanvas->SetSelectedImage(mFrame);
  ShowSliders();
  auto c = Control();
  struct Case {
    const char* slider;
    int value;
    // A pointer to member lets one loop check a different field of the frame in each row.
    double ImageFrame::*property;
    double expected;
  };
  const std::vector<Case> cases = {
      {"opacity", 50, &ImageFrame::Opacity, 0.5}, {"opacity", 0, &ImageFrame::Opacity, 0.0},
      {"zoom", 100, &ImageFrame::Scale, 2.0},     {"zoom", 0, &ImageFrame::Scale, 1.0},
      {"tilt", -50, &ImageFrame::Tilt, -20.0},    {"tilt", 50, &ImageFrame::Tilt, 20.0},
      {"tilt", 0, &ImageFrame::Tilt, 0.0},
  };
  for (const Case& test : cases) {
    const std::string name = test.slider;
    auto slider = name == "opacity" ? c->OpacitySlider()
                  : name == "zoom"  ? c->ZoomSlider()
                                    : c->TiltSlider();
    // Pictures are planted before each drag, since the previous one dropped them and a null left
    // over from it would prove nothing.
    mZone->ImagesCache = plat::Picture::Create(4, 4);
    mFrame->ImageCache = plat::Picture::Create(4, 4);
    DragSlider(*slider, test.value);
    EXPECT_DOUBLE_EQ(test.expected, (*mFrame).*test.property) << name << " " << test.value;
    // Drawn again with the new value.
    EXPECT_FALSE(mZone->ImagesCache) << name;
    EXPECT_FALSE(mFrame->ImageCache) << name;
  }
}

// Fractions are cut off, not rounded: an opacity of 0.999 shows 99. A tilt of 12 shows 12 / 0.4 =
// 30, and -90 would be -225, so the slider stops at its end, -50.
TEST_F(FrameControl, TheSlidersShowTheFrameWithoutWritingBack) {
  mCanvas->SetSelectedImage(mFrame);
  auto c = Control();
  struct Case {
    double scale, opacity, tilt;
    int zoomShown, opacityShown, tiltShown;
  };
  for (const Case& test : {Case{1.555, 0.999, -90, 55, 99, -50}, Case{2, 0, 12, 100, 0, 30},
                           Case{1, 1, 0, 0, 100, 0}}) {
    // The fields are set directly, so the sliders learn of the change only through UpdateSliders.
    mFrame->Scale = test.scale;
    mFrame->Opacity = test.opacity;
    mFrame->Tilt = test.tilt;
    c->UpdateSliders();
    EXPECT_EQ(test.zoomShown, c->ZoomSlider()->Slider->Value()) << test.scale;
    EXPECT_EQ(test.opacityShown, c->OpacitySlider()->Slider->Value()) << test.opacity;
    EXPECT_EQ(test.tiltShown, c->TiltSlider()->Slider->Value()) << test.tilt;
    // The slider at -50 stands for a tilt of -20. If showing a value also wrote it back, the
    // frame's -90 would be lost here, and an undo point might appear as well.
    EXPECT_EQ(test.tilt, mFrame->Tilt);
  }
  EXPECT_EQ(0u, mHistory.Points());
}

// The counts add up over one shared history. A flip 50 ms after another joins its undo point, so
// the count stays at 4, while one 500 ms later makes the fifth. Resetting a tilt that is already 0
// changes nothing and adds nothing; resetting it from 30 is a step of its own.
TEST_F(FrameControl, EveryGestureIsOneUndoStep) {
  mCanvas->SetSelectedImage(mFrame);
  ShowSliders();
  auto c = Control();
  struct Step {
    const char* what;
    int afterMs;         // since the step before
    std::size_t points;  // undo points after it
  };
  const std::vector<Step> sequence = {
      {"opacity to 50", 500, 1}, {"opacity to 20", 500, 2},  // two drags, two steps
      {"zoom to 50", 500, 3},    {"flip", 500, 4},
      {"flip", 50, 4},                                    // within the merge window
      {"flip", 500, 5},          {"reset tilt", 500, 5},  // already 0: nothing to undo
      {"tilt to 30", 500, 6},    {"reset tilt", 500, 7},
  };
  for (const Step& step : sequence) {
    mHistory.Advance(step.afterMs);
    const std::string what = step.what;
    if (what == "opacity to 50") DragSlider(*c->OpacitySlider(), 50);
    if (what == "opacity to 20") DragSlider(*c->OpacitySlider(), 20);
    if (what == "zoom to 50") DragSlider(*c->ZoomSlider(), 50);
    if (what == "tilt to 30") DragSlider(*c->TiltSlider(), 30);
    if (what == "flip") Click(Button(2));
    // The sliders must be open again before the next slider step. Opening them is no change to the
    // frame and adds no undo point.
    if (what == "flip") ShowSliders();  // a flip hides them
    if (what == "reset tilt") DoubleClickBall(*c->TiltSlider());
    EXPECT_EQ(step.points, mHistory.Points()) << what;
  }
  // Merging joins undo points, not effects: all three flips were applied, and an odd number leaves
  // the frame flipped.
  EXPECT_TRUE(mFrame->FlipHorizontally);  // three flips
  EXPECT_EQ(0, mFrame->Tilt);
  EXPECT_EQ(0, c->TiltSlider()->Slider->Value());
}

TEST_F(FrameControl, EditFilterAndFlipHideTheSlidersAndTheSlidersButtonToggles) {
  mCanvas->SetSelectedImage(mFrame);
  auto c = Control();
  // The filter button comes last so that its list is still open after the loop, ready for the
  // check that opening the sliders closes it.
  for (int button : {0, 2, 1}) {
    ShowSliders();
    Click(Button(button));
    EXPECT_FALSE(c->SlidersMenu()->Visible()) << button;
  }
  ASSERT_TRUE(c->DropDown());  // the filter list, last opened
  Click(Button(3));
  EXPECT_TRUE(c->SlidersMenu()->Visible());
  EXPECT_FALSE(c->DropDown());
  Click(Button(3));
  EXPECT_FALSE(c->SlidersMenu()->Visible());
}

TEST_F(FrameControl, EditingExternallyTellsOfAMissingFileFromTheButtonOrTheMenu) {
  mCanvas->SetSelectedImage(mFrame);
  ShowSliders();
  // The button and the menu event must lead to the same message, so the text is expected twice.
  // Only the button had sliders to hide, and since no file was opened, the history stays empty.
  Click(Button(0));
  FireSimpleEvent(MenuCommands::kEditImageExternallyEvent);
  const std::string missing =
      "Unable to find original image at /no/such/a.jpg\n\n"
      "Go to Edit->Manage Images->Re-Sync to update from the new location";
  EXPECT_EQ(std::vector<std::string>({missing, missing}), mBoxes->Texts());
  EXPECT_FALSE(Control()->SlidersMenu()->Visible());
  EXPECT_EQ(0u, mHistory.Points());
}

TEST_F(FrameControl, TheOpenControlIsTheOnlyListenerOfTheMenuCommands) {
  // Someone listening before the control opens is replaced by it.
  auto before = std::make_shared<FlatUIObject>();
  int heard = 0;
  static const char key = 0;
  for (const char* type :
       {MenuCommands::kDeleteImageEvent, MenuCommands::kEditImageExternallyEvent})
    AddEventListener(*before, type,
                     EventDelegate([&heard](const EventObjectPtr&) { ++heard; }, &key), false);
  // Opening the control takes over both commands. The count staying at 0 shows that the earlier
  // listener was removed, and the one message box shows that the control handled the event itself.
  mCanvas->SetSelectedImage(mFrame);
  // Holding the control keeps it alive after it closes, so its bars can still be examined below.
  auto c = Control();
  FireSimpleEvent(MenuCommands::kEditImageExternallyEvent);
  EXPECT_EQ(0, heard);
  EXPECT_EQ(1u, mBoxes->Texts().size());

  // Delete Image takes the frame out of its zone as one undo step and closes the control.
  FireSimpleEvent(MenuCommands::kDeleteImageEvent);
  EXPECT_EQ(0, heard);
  EXPECT_EQ(std::vector<ImageFramePtr>{mOther}, mZone->ImageFrames);
  EXPECT_EQ(nullptr, mCanvas->SelectedImage());
  EXPECT_EQ(nullptr, mCanvas->ImageControls());
  EXPECT_EQ(1u, mHistory.Points());
  EXPECT_EQ(nullptr, c->Menu->Parent());
  EXPECT_EQ(nullptr, c->SlidersMenu()->Parent());
  // The earlier listener's object is still alive here, yet nothing listens: closing the control
  // does not give the commands back to those it replaced.
  EXPECT_FALSE(Listened(MenuCommands::kDeleteImageEvent));
  EXPECT_FALSE(Listened(MenuCommands::kEditImageExternallyEvent));
}

TEST_F(FrameControl, SelectingAnotherImageClosesTheOldControlWithAllItHangs) {
  mCanvas->SetSelectedImage(mFrame);
  // This reference outlives the closing. The frame's weak link can therefore be expired below only
  // if closing cleared it, not because the control was destroyed.
  auto old = Control();
  Click(Button(1));  // the filter list
  auto list = old->DropDown();
  ASSERT_TRUE(list);
  mCanvas->SetSelectedImage(mOther);
  EXPECT_EQ(nullptr, old->Menu->Parent());
  EXPECT_EQ(nullptr, old->SlidersMenu()->Parent());
  EXPECT_EQ(nullptr, list->Parent());
  EXPECT_TRUE(mFrame->AttachedOverlayControls.expired());
  EXPECT_EQ(Control(),
            std::dynamic_pointer_cast<ImageFrameControl>(mOther->AttachedOverlayControls.lock()));
  EXPECT_EQ(2, BarsOnRoot());
  // Both controls use the same event types, so the old one's closing must not take away the
  // handlers of the new one.
  EXPECT_TRUE(Listened(MenuCommands::kDeleteImageEvent));
}

TEST_F(FrameControl, TheSlidersHideAndReturnWithTheControl) {
  mCanvas->SetSelectedImage(mFrame);
  auto c = Control();
  struct Case {
    bool shown;  // the sliders before the control hides
  };
  // Returning must restore the earlier state, not simply show everything: sliders that were closed
  // before the control was hidden have to stay closed.
  for (const Case& test : {Case{true}, Case{false}}) {
    if (test.shown) ShowSliders();
    c->SetVisible(false);
    EXPECT_FALSE(c->Menu->Visible());
    EXPECT_FALSE(c->SlidersMenu()->Visible());
    c->SetVisible(true);
    EXPECT_TRUE(c->Menu->Visible());
    EXPECT_EQ(test.shown, c->SlidersMenu()->Visible());
    // Closes the sliders again, because the next case starts from hidden ones.
    if (test.shown) Click(Button(3));
  }
}

}  // namespace
