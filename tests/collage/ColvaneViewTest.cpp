// The collage view: the drop prompt of an empty collage and the switch to the canvas, drops
// on the prompt, where canvas, tool bar, zone control and overlay lie in views of several
// sizes, one listener per bus key however often the view is activated, the share picture,
// and a press on the view closing the zone control's drop-down.

#include "ColvaneViewTestSupport.h"
#include "canvas/SubMenuPanel.h"
#include "shell/MenuCommands.h"

namespace {

// ---------------------------------------------------------------- prompt and canvas

struct EmptyCase {
  const char* name;
  bool zone;  // the page has a zone (without frames)
};

class EmptyCollage : public ColvaneViewTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyCollage, ShowsThePromptAndOpensTheImagesPanel) {
  if (GetParam().zone) AddZone({});
  Activate();
  EXPECT_FALSE(mView->Canvas->Visible());
  EXPECT_FALSE(mView->CanvasControls->Visible());
  EXPECT_FALSE(mView->DropZoneControls);
  EXPECT_EQ(mBus->Seen, std::vector<std::string>{"CVOpenImagesPanel"});
  EXPECT_EQ(History::Instance().Subject, mCollage);

  mSurface->PaintAreas({});
  const auto& screen = *mSurface->Screen();
  // The grey square spans (350, 200) to (649, 499); the icon sits in its middle.
  for (auto [x, y] : {std::pair{351, 201}, std::pair{648, 498}, std::pair{360, 490}})
    EXPECT_EQ(screen.Pixel(x, y).Value() & 0xFFFFFFu, 0xB0B0B0u) << x << "," << y;
  EXPECT_NE(screen.Pixel(349, 300).Value() & 0xFFFFFFu, 0xB0B0B0u);
  // The line of text lies below the square, around the view's middle.
  bool dark = false;
  for (int x = 400; x < 600 && !dark; ++x)
    for (int y = 505; y < 530 && !dark; ++y) dark = (screen.Pixel(x, y).Value() & 0xFFu) < 0x40;
  EXPECT_TRUE(dark);
}

INSTANTIATE_TEST_SUITE_P(, EmptyCollage,
                         ::testing::Values(EmptyCase{"NoZone", false},
                                           EmptyCase{"ZoneWithoutFrames", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColvaneViewTest, ACollageWithImagesShowsTheCanvasWithItsToolsAndZoneControl) {
  AddZone(Photos(4));
  Activate();
  EXPECT_TRUE(mView->Canvas->Visible());
  EXPECT_TRUE(mView->CanvasControls->Visible());
  ASSERT_TRUE(mView->DropZoneControls);
  EXPECT_TRUE(mView->DropZoneControls->Visible());
  EXPECT_EQ(mView->DropZoneControls->HandledDZ(), Zone());
  EXPECT_EQ(mView->DropZoneControls->HandledLook(), Look());
  EXPECT_EQ(mView->DropZoneControls->Parent(), mView->Canvas);
  EXPECT_EQ(mView->DesignCanvas()->Page(), mCollage->Page);
  EXPECT_TRUE(mBus->Seen.empty());
  EXPECT_EQ(mView->CanvasTools()->Children.size(), 5u);
}

TEST_F(ColvaneViewTest, ADropOnThePromptMakesTheZoneAndShowsTheCanvas) {
  Activate();
  DropOnView(Photos(3));
  auto zone = Zone();
  ASSERT_TRUE(zone);
  EXPECT_EQ(mCollage->Page->Children.size(), 1u);
  EXPECT_DOUBLE_EQ(zone->LeftPercent, 0);
  EXPECT_DOUBLE_EQ(zone->TopPercent, 0);
  EXPECT_DOUBLE_EQ(zone->WidthPercent, 1);
  EXPECT_DOUBLE_EQ(zone->HeightPercent, 1);
  EXPECT_EQ(zone->LineStyle, 0);
  EXPECT_EQ(zone->ImageFrames.size(), 3u);
  EXPECT_TRUE(mView->Canvas->Visible());
  ASSERT_TRUE(mView->DropZoneControls);
  EXPECT_EQ(mView->DropZoneControls->HandledDZ(), zone);
}

TEST_F(ColvaneViewTest, DropsOfOtherKindsAreLeftAndARefusedDropKeepsThePrompt) {
  Activate();
  plat::DragItem plain;
  plain.SetText("DraggedImages");  // another program's text, not the application's own drag
  ProjectManager::Instance()->DraggedImages = Photos(2);
  EXPECT_FALSE(mView->DropObject(plain, 0, 5, 5));
  EXPECT_FALSE(Zone());

  AddZone(Photos(15));
  Activate();
  // A full collage takes nothing; the drop is still the view's.
  plat::DragItem drag;
  PrivateDrag::Mark(drag, PrivateDrag::Kind::Images);
  ProjectManager::Instance()->DraggedImages = Photos(1);
  EXPECT_TRUE(mView->DropObject(drag, 0, 5, 5));
  EXPECT_EQ(Zone()->ImageFrames.size(), 15u);
  EXPECT_TRUE(mView->Canvas->Visible());
}

// ---------------------------------------------------------------- layout numbers

struct LayoutCase {
  int width, height;  // the window, and so the view
  CollageCanvas::Box box;
};

class ViewLayout : public ColvaneViewTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override { Start(GetParam().width, GetParam().height); }
};

TEST_P(ViewLayout, CanvasToolBarZoneAndOverlayFollowTheView) {
  const auto& row = GetParam();
  AddZone(Photos(6));
  Activate();
  EXPECT_EQ(CollageCanvas::FitBox(mView->Width(), mView->Height(), mView->CanvasInset), row.box);
  const auto& canvas = *mView->DesignCanvas();
  // Fitted into the box: no side past it, one side on it.
  EXPECT_LE(canvas.Width(), row.box.Width);
  EXPECT_LE(canvas.Height(), row.box.Height);
  EXPECT_TRUE(canvas.Width() == row.box.Width || canvas.Height() == row.box.Height);
  EXPECT_EQ(canvas.Left(), (row.width - canvas.Width()) / 2);
  EXPECT_EQ(canvas.Top(), (row.height - canvas.Height()) / 2);
  EXPECT_EQ(mView->CanvasControls->Left(), canvas.Left() + canvas.Width() + 5);
  EXPECT_EQ(mView->CanvasControls->Top(), canvas.Top());
  EXPECT_DOUBLE_EQ(Zone()->Width(), canvas.WorkArea.Width);
  EXPECT_DOUBLE_EQ(Zone()->Height(), canvas.WorkArea.Height);
  const auto& overlay = *mView->LayoutArray;
  EXPECT_EQ(std::vector<int>({overlay.Left(), overlay.Top(), overlay.Width(), overlay.Height()}),
            std::vector<int>({0, 0, row.width, row.height}));
  // The share button keeps its corner.
  EXPECT_EQ(mView->Facebook->ShareButton()->Left(), 10);
  EXPECT_EQ(mView->Facebook->ShareButton()->Top(), 10);
}

INSTANTIATE_TEST_SUITE_P(, ViewLayout,
                         ::testing::Values(LayoutCase{1200, 700, {600, 600}},
                                           LayoutCase{500, 900, {400, 800}},
                                           LayoutCase{1000, 700, {600, 600}}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// ---------------------------------------------------------------- listeners

TEST_F(ColvaneViewTest, ActivatingTwiceLeavesOneListenerPerKey) {
  AddZone(Photos(3));
  Activate();
  Activate();
  Advance(1000);
  Press(4);  // the colour bar: one undo point
  const bool afterFirst = Look()->ShowBar;
  Advance(1000);
  Press(4);  // and another
  ASSERT_NE(Look()->ShowBar, afterFirst);
  Advance(1000);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  EXPECT_EQ(Look()->ShowBar, afterFirst);
}

// ---------------------------------------------------------------- sharing

TEST_F(ColvaneViewTest, TheSharePictureIs2400PixelsHighAndTheCanvasGoesBack) {
  AddZone(Photos(5));
  Activate();
  const int width = mView->Canvas->Width();
  const int height = mView->Canvas->Height();
  const double aspect = static_cast<double>(width) / height;
  auto picture = mView->GetSpreadAsImage();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Height(), 2400);
  EXPECT_NEAR(picture->Width(), 2400 * aspect, 2400 * aspect * 0.01);
  EXPECT_FALSE(mView->DesignCanvas()->ExportMode);
  EXPECT_EQ(mView->Canvas->Width(), width);
  EXPECT_EQ(mView->Canvas->Height(), height);

  mView->DesignCanvas()->ExportMode = true;
  mView->GetSpreadAsImage();
  EXPECT_TRUE(mView->DesignCanvas()->ExportMode);
}

// ---------------------------------------------------------------- clicks

TEST_F(ColvaneViewTest, APressOnTheViewClosesTheZoneDropDownAndIsTaken) {
  AddZone(Photos(3));
  Activate();
  auto panel = std::make_shared<SubMenuPanel>();
  mView->DropZoneControls->SetDropDown(panel);
  ASSERT_TRUE(mView->DropZoneControls->DropDown());
  EXPECT_TRUE(mView->MouseDown(3, mView->Height() - 3));
  EXPECT_FALSE(mView->DropZoneControls->DropDown());
}

}  // namespace
