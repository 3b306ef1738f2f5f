// The image button widget: the picture stretched to the button, the silhouette in the
// overlay colour and opacity, the mouse-over picture, presses with and without Clickable,
// its own copy of the picture, and a picture that could not be loaded.

#include <gtest/gtest.h>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// Buttons are built from small generated pictures, put at (10, 10) on a fake surface, and checked
// by the pixels they paint and by the order of the owner's callbacks. Add binds those callbacks so
// that each appends a line to events, with positions relative to the button. PixelAt repaints
// before it reads, so a property set just before shows at once, but the repaint also adds a
// "Paint" line. The overlay is on by default, and a test that wants the picture's own colours has
// to turn it off.
constexpr plat::Color kBackground{0x000000u};
constexpr plat::Color kRed{0xFF0000u};
constexpr plat::Color kBlue{0x0000FFu};
constexpr plat::Color kGreen{0x00FF00u};

// A picture of one colour with its top-left quadrant in another.
plat::PicturePtr Quadrants(int size, plat::Color corner, plat::Color rest) {
  // The corner ends at size / 2, so a picture of 64 has its first colour in pixels 0 to 31 both
  // ways.
  auto p = plat::Picture::Create(size, size);
  p->Fill(rest);
  for (int y = 0; y < size / 2; ++y)
    for (int x = 0; x < size / 2; ++x) p->SetPixel(x, y, corner);
  return p;
}

// An opaque square of the colour in the middle of a transparent picture.
plat::PicturePtr Icon(int size, plat::Color color) {
  // Pixels outside the square are left as Create made them, which the tests take as transparent.
  // For a size of 64 the square covers 16 to 47.
  auto p = plat::Picture::Create(size, size);
  for (int y = size / 4; y < size * 3 / 4; ++y)
    for (int x = size / 4; x < size * 3 / 4; ++x) p->SetPixel(x, y, color);
  return p;
}

struct ImageButtonWidgetTest : ::testing::Test {
  plat::FakeHostSurface surface{200, 150};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::vector<std::string> events;

  void SetUp() override { host->FlatUI->BackColor = kBackground; }

  std::shared_ptr<FlatUIImageButton> Add(std::shared_ptr<FlatUIImageButton> button, int w, int h) {
    button->Reposition(10, 10, w, h);
    host->AddChild(button);
    button->OnMouseDown.Bind([this](int x, int y) {
      events.push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
      return true;  // not read by the button
    });
    button->OnClicked.Bind([this] { events.push_back("Clicked"); });
    button->OnMouseUp.Bind([this](int x, int y) {
      events.push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y));
    });
    button->OnMouseEnter.Bind([this](int, int) { events.push_back("MouseEnter"); });
    button->OnMouseExit.Bind([this] { events.push_back("MouseExit"); });
    button->OnPaint.Bind(
        [this](plat::Graphics&, const std::vector<plat::Rect>&) { events.push_back("Paint"); });
    return button;
  }
  plat::Color PixelAt(int x, int y) {
    surface.PaintAreas({});
    return surface.Screen()->Pixel(x, y);
  }
};

TEST_F(ImageButtonWidgetTest, ThePictureIsStretchedToTheButtonWithoutKeepingItsProportions) {
  struct Case {
    int w, h;
    plat::Point corner, rest;
  } cases[] = {
      {32, 32, {6, 6}, {26, 26}}, {40, 20, {8, 4}, {32, 16}}, {128, 64, {30, 14}, {100, 50}}};
  // The sample points keep clear of the line between the colours, where scaling may blend them. At
  // 40x20 the corner ends at (20, 10), so (8, 4) must be red and (32, 16) blue; a picture that
  // kept its proportions would not fill the box this way.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    auto button = Add(std::make_shared<FlatUIImageButton>(Quadrants(64, kRed, kBlue)), c.w, c.h);
    button->UseOverlay = false;
    EXPECT_EQ(kRed, PixelAt(10 + c.corner.X, 10 + c.corner.Y));
    EXPECT_EQ(kBlue, PixelAt(10 + c.rest.X, 10 + c.rest.Y));
    EXPECT_EQ(kBackground, PixelAt(10 + c.w, 10 + c.h));  // nothing beyond the button
    button->Close();
  }
}

TEST_F(ImageButtonWidgetTest, TheOverlayDrawsTheShapeInItsColourAndOpacity) {
  auto button = Add(std::make_shared<FlatUIImageButton>(Icon(64, kBlue)), 64, 64);
  EXPECT_TRUE(button->UseOverlay);
  EXPECT_EQ(plat::Color(0xFFFFFFu), button->OverlayColor);
  // On the surface (42, 42) is (32, 32) in the button, inside the opaque square, and (15, 15) is
  // (5, 5), in the transparent ground.
  EXPECT_EQ(plat::Color(0xFFFFFFu), PixelAt(42, 42));  // a white silhouette
  EXPECT_EQ(kBackground, PixelAt(15, 15));             // the transparent ground stays so

  // The top byte 0x80 is transparency, so 127/255 of the red is laid over black: 255 * 127/255 =
  // 127, with one step allowed for rounding.
  button->OverlayColor = plat::Color(0x80FF0000u);  // red at 1 - 128/255 opacity
  const plat::Color half = PixelAt(42, 42);
  EXPECT_NEAR(127, half.Red(), 1);
  EXPECT_EQ(0, half.Green());
  EXPECT_EQ(0, half.Blue());
}

TEST_F(ImageButtonWidgetTest, TheMouseOverPictureShowsOnlyWithTheOverlayOff) {
  auto button = Add(
      std::make_shared<FlatUIImageButton>(Quadrants(8, kRed, kRed), Quadrants(8, kGreen, kGreen)),
      20, 20);
  surface.MouseMove(15, 15);
  EXPECT_EQ(plat::Color(0xFFFFFFu), PixelAt(15, 15));  // overlay on: the silhouette, hovered or not
  // The pointer leaves before the overlay goes off, so that the next move onto the button is a new
  // entry.
  surface.MouseMove(150, 100);

  button->UseOverlay = false;
  EXPECT_EQ(kRed, PixelAt(15, 15));
  surface.MouseMove(15, 15);
  EXPECT_EQ(kGreen, PixelAt(15, 15));
  surface.MouseMove(150, 100);
  EXPECT_EQ(kRed, PixelAt(15, 15));
}

TEST_F(ImageButtonWidgetTest, WithoutAMouseOverPictureHoverStillRepaintsAndReports) {
  auto button = Add(std::make_shared<FlatUIImageButton>(Quadrants(8, kRed, kRed)), 20, 20);
  button->UseOverlay = false;
  surface.ClearRecords();
  surface.MouseMove(15, 15);
  EXPECT_FALSE(surface.Invalidations().empty());
  EXPECT_EQ(kRed, PixelAt(15, 15));
  surface.MouseMove(150, 100);
  // The single "Paint" comes from PixelAt. The exit also asks for a redraw perhaps, but nothing is
  // painted after it here.
  EXPECT_EQ((std::vector<std::string>{"MouseEnter", "Paint", "MouseExit"}), events);
}

TEST_F(ImageButtonWidgetTest, AReleaseAnywhereAfterAPressClicks) {
  Add(std::make_shared<FlatUIImageButton>(Icon(16, kRed)), 20, 20);
  EXPECT_TRUE(surface.MouseDown(12, 14));
  surface.MouseDrag(190, 140);
  surface.MouseUp(190, 140);
  // The button keeps receiving the drag and release of a press that began on it. The release at
  // (190, 140) is reported as (180, 130), less the button's origin, and the click comes before it.
  EXPECT_EQ((std::vector<std::string>{"MouseDown 2,4", "Clicked", "MouseUp 180,130"}), events);
}

TEST_F(ImageButtonWidgetTest, AnIconThatIsNotClickablePassesThePressOnToWhatLiesBeneath) {
  auto log = std::make_shared<EventLog>();
  auto below = ProbeWidget::Make("Below", log, 0, 0, 100, 100);
  below->Answers["MouseDown"] = true;
  host->AddChild(below);
  auto button = Add(std::make_shared<FlatUIImageButton>(Icon(16, kRed)), 20, 20);
  button->Clickable = false;
  // Whatever the probe logged while the scene was built is dropped, leaving the press and release.
  log->clear();
  EXPECT_TRUE(surface.MouseDown(12, 14));
  surface.MouseUp(12, 14);
  // The owner still hears the press, but its answer of true does not claim it: the widget below
  // gets both press and release, and neither "Clicked" nor "MouseUp" follows here.
  EXPECT_EQ((std::vector<std::string>{"MouseDown 2,4"}), events);
  EXPECT_EQ((EventLog{"Below.MouseDown 12,14", "Below.MouseUp 12,14"}), *log);
}

TEST_F(ImageButtonWidgetTest, TheButtonKeepsItsOwnCopyOfEachNewPicture) {
  auto button = Add(std::make_shared<FlatUIImageButton>(Quadrants(8, kRed, kRed)), 20, 20);
  button->UseOverlay = false;
  auto replacement = Quadrants(8, kBlue, kBlue);
  // Painting and clearing first means that an invalidation found below was caused by
  // SetButtonImage.
  surface.PaintAreas({});
  surface.ClearRecords();
  button->SetButtonImage(replacement);
  EXPECT_FALSE(surface.Invalidations().empty());
  EXPECT_NE(replacement, button->Original());
  replacement->Fill(kGreen);  // the caller changes its picture afterwards
  EXPECT_EQ(kBlue, PixelAt(15, 15));
}

TEST_F(ImageButtonWidgetTest, APictureThatCouldNotBeLoadedDrawsNothingOfTheButtonsOwn) {
  auto missing = plat::Picture::Load("/nonexistent/icon.png");
  ASSERT_EQ(nullptr, missing);
  auto button = Add(std::make_shared<FlatUIImageButton>(missing), 20, 20);
  EXPECT_EQ(kBackground, PixelAt(15, 15));
  EXPECT_EQ((std::vector<std::string>{"Paint"}), events);  // the owner's drawing still runs

  // A good picture goes in first, so that the empty one after it has something to displace; red
  // pixels at the end would mean the old picture had stayed.
  button->SetButtonImage(Quadrants(8, kRed, kRed));
  button->SetButtonImage(std::make_shared<plat::Picture>(0, 0));  // a null picture: none either
  EXPECT_EQ(nullptr, button->Original());
  EXPECT_EQ(kBackground, PixelAt(15, 15));
}

}  // namespace
