// The collage zone's control: it spans the whole canvas whatever the zone's rectangle,
// stays put while a drop-down is open until a release on its bar, draws no border or
// handles and never moves or resizes the zone, carries six of the drop-zone control's
// buttons with their actions, and edits whichever zone and look it was last bound to.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../canvas/CanvasTestSupport.h"
#include "../canvas/ManualHistory.h"
#include "branding/CollageCanvas.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuPanel.h"
#include "collage/CollageDZControl.h"
#include "pages/StampraLook.h"
#include "platform/Desktop.h"
#include "projects/History.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRatio = 0, kExternal = 1, kShuffle = 2, kBackground = 3, kFilter = 4, kEdit = 5;
constexpr plat::Color kBorder{0x000090C9u};

// A collage canvas at (100, 120) of a host, 600 pixels wide and as high as the one row of
// its zone's three images, with the zone's control added to it as the collage view does.
struct CollageZoneControl : canvastest::ManualClock {
  CollageZoneControl() {
    plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
    mHost->FlatUI->AddChild(mCanvas);
    mCanvas->SetLeft(100);
    mCanvas->SetTop(120);
    mCanvas->SetPage(mPage);
    mZone->LineStyle = 0;
    mZone->SetImageBuffer(0);
    for (const auto& image : {mTall, mWide, mTall}) mZone->AddImage(image);
    mZone->DynamicLineCount = false;
    mZone->LineCount = 1;
    mCanvas->ScaleToWidth(600);
    mSurface.PaintAreas({});
    mControl = std::make_shared<CollageDZControl>(mZone, mLook);
    mControl->OnCanvasSizeChanged.Bind([this] { ++mSizeChanges; });
    mCanvas->AddChild(mControl);
  }
  ~CollageZoneControl() override { mCanvas->Close(); }

  MiniMenuButton& Button(int index) const {
    return *std::dynamic_pointer_cast<MiniMenuButton>(mControl->Menu->Children.at(index));
  }
  SubMenuPanelPtr DropDown() const { return mControl->DropDown(); }
  // A press and release at the widget's centre, as the window delivers them.
  void Click(const FlatUIObject& w) {
    const int x = w.AbsoluteLeft() + w.Width() / 2, y = w.AbsoluteTop() + w.Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  void ClickRow(const std::string& caption) {
    auto list = DropDown();
    ASSERT_TRUE(list);
    for (const auto& row : list->Buttons)
      if (row->Text == caption) return Click(*row);
    FAIL() << "no row " << caption;
  }
  plat::Rect Span() const {
    return {mControl->Left(), mControl->Top(), mControl->Width(), mControl->Height()};
  }
  // The control's box: the canvas grown by Offset (6 + 4) on every side.
  plat::Rect CanvasSpan() const {
    return {-10, -10, mCanvas->Width() + 20, mCanvas->Height() + 20};
  }

  canvastest::ManualHistory mHistory;
  plat::FakeHostSurface mSurface{900, 1500};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  std::shared_ptr<canvastest::SizedPage> mPage = canvastest::MakePage(5000, 10000);
  DropZonePtr mZone = canvastest::AddZone(*mPage, 0, 0, 1, 1);
  ImagePtr mTall = canvastest::SolidImage(100, 200, plat::Color(0x00FF0000u));
  ImagePtr mWide = canvastest::SolidImage(200, 100, plat::Color(0x0000FF00u));
  StampraLookPtr mLook = PersistentObject::New<StampraLook>();
  CollageCanvasPtr mCanvas = KorvoCanvas::Create<CollageCanvas>();
  CollageDZControlPtr mControl;
  int mSizeChanges = 0;
};

TEST_F(CollageZoneControl, SpansTheWholeCanvasWhateverTheZonesRectangle) {
  EXPECT_EQ(mLook, mControl->HandledLook());
  EXPECT_EQ(mZone, mControl->HandledDZ());
  EXPECT_EQ(CanvasSpan(), Span());
  mCanvas->ScaleToExact(600, 1200);
  mControl->ResyncPosition();
  EXPECT_EQ((plat::Rect{-10, -10, 620, 1220}), Span());
  mZone->SetLeft(40);
  mZone->SetTop(50);
  mZone->SetWidth(100);
  mZone->SetHeight(80);
  mControl->ResyncPosition();
  EXPECT_EQ((plat::Rect{-10, -10, 620, 1220}), Span());
  // The bar hangs centred above the canvas.
  EXPECT_EQ(mCanvas->AbsoluteLeft() + 300,
            mControl->Menu->AbsoluteLeft() + mControl->Menu->Width() / 2);
  EXPECT_EQ(mCanvas->AbsoluteTop() - 10 + 1,
            mControl->Menu->AbsoluteTop() + mControl->Menu->Height());
}

TEST_F(CollageZoneControl, AControlWithoutZoneOrCanvasStaysWhereItIs) {
  auto loose = canvastest::AddZone(*canvastest::MakePage(), 0, 0, 1, 1);
  mControl->SetHandledDZ(loose);
  mControl->ResyncPosition();
  EXPECT_EQ(CanvasSpan(), Span());
  mControl->SetHandledDZ(nullptr);
  mControl->ResyncPosition();
  EXPECT_EQ(CanvasSpan(), Span());
}

TEST_F(CollageZoneControl, DrawsNoBorderAndNeverMovesOrResizesTheZone) {
  EXPECT_TRUE(mControl->DisableBorder);
  mSurface.PaintAreas({});
  const auto& screen = *mSurface.Screen();
  // Where the border and the corner handles would lie (Offset - CircleRadius = 4 pixels
  // outside the canvas), the canvas and the window behind it show.
  const int right = 100 + 600 + 4, bottom = 120 + mCanvas->Height() + 3;
  for (const auto& [x, y] : {std::pair{100 - 4, 120 - 4},
                             {400, 120 - 4},
                             {right, 120 + 100},
                             {400, bottom},
                             {100 - 4, 120 + 100},
                             {right, bottom}}) {
    EXPECT_NE(kBorder, screen.Pixel(x, y).WithTransparency(0)) << x << ", " << y;
  }
  const auto frames = mZone->ImageFrames;
  const double width = mZone->Width(), height = mZone->Height();
  // A drag from the top-left handle and from the right side band.
  for (const auto& [x, y] : {std::pair{100 - 4, 120 - 4}, {right, 120 + 100}}) {
    mSurface.MouseMove(x, y);
    EXPECT_EQ(nullptr, mSurface.CurrentCursor());
    mSurface.MouseDown(x, y);
    mSurface.MouseDrag(x + 80, y + 60);
    mSurface.MouseUp(x + 80, y + 60);
  }
  EXPECT_DOUBLE_EQ(0, mZone->LeftPercent);
  EXPECT_DOUBLE_EQ(0, mZone->TopPercent);
  EXPECT_DOUBLE_EQ(1, mZone->WidthPercent);
  EXPECT_DOUBLE_EQ(width, mZone->Width());
  EXPECT_DOUBLE_EQ(height, mZone->Height());
  EXPECT_EQ(frames, mZone->ImageFrames);
  EXPECT_EQ(CanvasSpan(), Span());
  EXPECT_EQ(0u, mHistory.Points());
}

TEST_F(CollageZoneControl, APressOnTheCanvasUnderItSelectsTheFrameThere) {
  // The control lies over the whole canvas, so a press it kept would never reach a frame.
  const auto& wide = mZone->ImageFrames.at(1);
  const int x = mCanvas->AbsoluteLeft() + static_cast<int>(wide->Left() + wide->Width() / 2);
  const int y = mCanvas->AbsoluteTop() + static_cast<int>(wide->Top() + wide->Height() / 2);
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  EXPECT_EQ(wide, mCanvas->SelectedImage());
  EXPECT_EQ(mZone, mControl->HandledDZ());
}

TEST_F(CollageZoneControl, TheBarHoldsSixButtonsInOrderWithTheirTooltips) {
  const std::vector<std::string> tooltips = {
      "Change the aspect ratio of images.",
      "Edit all images in an external editor.",
      "Shuffle images within the drop zone.",
      "Change the background color of the drop zone.",
      "Apply BW or Sepia Filter",
      "Edit the drop zone.",
  };
  const auto& children = mControl->Menu->Children;
  ASSERT_EQ(tooltips.size(), children.size());
  for (std::size_t i = 0; i < tooltips.size(); ++i) {
    EXPECT_EQ(tooltips[i], children[i]->ToolTip) << i;
    const auto& button = Button(static_cast<int>(i));
    // The ratio button is a caption, the others pictures.
    EXPECT_EQ(i == kRatio, button.Image() == nullptr) << i;
  }
  EXPECT_EQ("Original", Button(kRatio).Text());
}

TEST_F(CollageZoneControl, TheRatioButtonShowsTheRuleAndItsListChangesIt) {
  mZone->AspectRatio = 1;
  mControl->RefreshButtons();
  EXPECT_EQ("1:1", Button(kRatio).Text());
  Click(Button(kRatio));
  ASSERT_TRUE(DropDown());
  EXPECT_EQ("AspectRatio", DropDown()->IdString);
  ClickRow("3:2");
  EXPECT_EQ("3:2", Button(kRatio).Text());
  EXPECT_EQ(0, mZone->AspectRatio);
  EXPECT_EQ(nullptr, DropDown());
  EXPECT_EQ(1u, mHistory.Points());
  // The collage canvas follows its content, so the view is told to fit it again.
  EXPECT_EQ(1, mSizeChanges);
}

TEST_F(CollageZoneControl, AnOpenDropDownHoldsThePlaceUntilAReleaseOnTheBar) {
  Click(Button(kRatio));
  ASSERT_TRUE(DropDown());
  const plat::Rect before = Span();
  mCanvas->ScaleToWidth(500);
  mControl->ResyncPosition();
  EXPECT_EQ(before, Span());
  EXPECT_TRUE(DropDown());

  Click(Button(kShuffle));
  EXPECT_TRUE(DropDown());
  EXPECT_EQ(CanvasSpan(), Span());
  EXPECT_EQ(520, Span().Width);
}

TEST_F(CollageZoneControl, ShuffleKeepsEveryFrameAsOneUndoStepAndTellsTheView) {
  auto frames = mZone->ImageFrames;
  Click(Button(kShuffle));
  EXPECT_EQ(1u, mHistory.Points());
  EXPECT_EQ(1, mSizeChanges);
  auto after = mZone->ImageFrames;
  std::sort(frames.begin(), frames.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(frames, after);
}

TEST_F(CollageZoneControl, TheDropDownButtonsEachToggleTheirOwnPanel) {
  const struct {
    int button;
    const char* id;
  } cases[] = {{kBackground, "BackgroundColor"}, {kFilter, "ColorFilter"}, {kEdit, "Style"}};
  for (const auto& c : cases) {
    Click(Button(c.button));
    ASSERT_TRUE(DropDown()) << c.id;
    EXPECT_EQ(c.id, DropDown()->IdString);
    EXPECT_EQ(mControl->Menu, DropDown()->Parent());
    Click(Button(c.button));
    EXPECT_EQ(nullptr, DropDown()) << c.id;
  }
  EXPECT_EQ(0u, mHistory.Points());
}

TEST_F(CollageZoneControl, EditsGoToTheZoneAndLookItWasLastBoundTo) {
  auto page = canvastest::MakePage(5000, 10000);
  auto zone = canvastest::AddZone(*page, 0, 0, 1, 1);
  zone->LineStyle = 0;
  zone->AspectRatio = 1;
  zone->AddImage(canvastest::SolidImage(100, 100, plat::Color(0x000000FFu)));
  const plat::Rect before = Span();
  mCanvas->SetPage(page);
  mCanvas->ScaleToWidth(600);
  auto look = PersistentObject::New<StampraLook>();

  mControl->SetHandledDZ(zone);
  mControl->SetHandledLook(look);
  mControl->RefreshButtons();
  EXPECT_EQ("1:1", Button(kRatio).Text());
  mControl->ResyncPosition();
  EXPECT_EQ(CanvasSpan(), Span());
  EXPECT_NE(before, Span());

  Click(Button(kFilter));
  ClickRow("Sepia 1");
  EXPECT_EQ(GlobalDefs::EnumRecolorType(6), look->RecolorType);
  EXPECT_EQ(6, zone->RecolorType);
  EXPECT_NE(GlobalDefs::EnumRecolorType(6), mLook->RecolorType);
  EXPECT_NE(6, mZone->RecolorType);

  mHistory.Advance(500);
  Click(Button(kRatio));
  ClickRow("Original");
  EXPECT_EQ(2, zone->AspectRatio);
  EXPECT_EQ(2, mZone->AspectRatio);  // unchanged: it was the rule already
  EXPECT_EQ("Original", Button(kRatio).Text());
}

}  // namespace
