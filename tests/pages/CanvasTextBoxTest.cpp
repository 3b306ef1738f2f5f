// The text item's box on the canvas: how it is hit, moved and sized, and how drawing fits,
// scales, turns and centres the text.

#include <gtest/gtest.h>

#include <cmath>

#include "FakePageCanvas.h"
#include "foundation/Math.h"
#include "pages/CanvasText.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

constexpr double kPi = Math::kPi;

// A page of a chosen pixel width.
class WidePage : public CanvasContent {
 public:
  explicit WidePage(std::int32_t width) : mPageWidth(width) {}
  std::int32_t GetWidth() const override { return mPageWidth; }

 private:
  std::int32_t mPageWidth;
};

struct Shown {
  std::shared_ptr<FakePageCanvas> canvas;
  CanvasTextPtr text;
};

Shown textOn(plat::Rect workArea, int canvasWidth, int canvasHeight, std::int32_t pageWidth) {
  auto page = std::make_shared<WidePage>(pageWidth);
  auto canvas = std::make_shared<FakePageCanvas>(workArea, canvasWidth, canvasHeight);
  canvas->mPage = page;
  auto text = CanvasText::ForPage(page->Id);
  text->SetParentCanvas(canvas);
  return {canvas, text};
}

TEST(CanvasTextBoxTest, ANewTextBelongsToItsPageAndCoversNothing) {
  auto pageId = std::make_shared<Guid>();
  auto text = CanvasText::ForPage(pageId);
  EXPECT_EQ(pageId, text->PageId);
  ASSERT_TRUE(text->Id);
  EXPECT_NE(*pageId, *text->Id);
  EXPECT_EQ(ICanvasItem::kText, text->CanvasItemType());
  EXPECT_DOUBLE_EQ(0, text->WidthPercent);
  EXPECT_EQ(plat::Color(0x00000000u), text->TextColor);
  EXPECT_FALSE(text->Contains(0, 0));
}

TEST(CanvasTextBoxTest, TheBoxIsHalfOpen) {
  auto [canvas, text] = textOn({0, 0, 200, 100}, 200, 100, 200);
  text->SetPositionAndSize(10, 20, 30, 40);
  struct Case {
    int x, y;
    bool in;
  };
  const Case cases[] = {{10, 20, true},  {39, 59, true}, {40, 20, false},
                        {10, 60, false}, {9, 20, false}, {10, 19, false}};
  for (const Case& c : cases) EXPECT_EQ(c.in, text->Contains(c.x, c.y)) << c.x << "," << c.y;
}

TEST(CanvasTextBoxTest, OnlyTheQuarterTurnsCountAsTurned) {
  const std::pair<double, bool> cases[] = {
      {0, false}, {-kPi / 2, true}, {-kPi, false}, {-3 * kPi / 2, true}};
  for (const auto& [rotation, turned] : cases) {
    CanvasText text;
    text.Rotation = rotation;
    EXPECT_EQ(turned, text.TurnedAQuarter()) << rotation;
  }
}

TEST(CanvasTextBoxTest, MovingKeepsTheCornerOnTheCanvasAndStoresTheCentre) {
  // Work area of 160 x 80 at (20, 10) inside a canvas of 200 x 100.
  struct Case {
    int x, y;
    double left, top, wantX, wantY;
  };
  const Case cases[] = {
      {-50, -50, 0, 0, (0 + 30 - 20) / 160.0, (0 + 15 - 10) / 80.0},
      {50, 40, 50, 40, (50 + 30 - 20) / 160.0, (40 + 15 - 10) / 80.0},
      {500, 500, 199, 99, (199 + 30 - 20) / 160.0, (99 + 15 - 10) / 80.0},
  };
  for (const Case& c : cases) {
    auto [canvas, text] = textOn({20, 10, 160, 80}, 200, 100, 400);
    text->SetSize(60, 30);
    text->SetPosition(c.x, c.y);
    EXPECT_DOUBLE_EQ(c.left, text->Left()) << c.x;
    EXPECT_DOUBLE_EQ(c.top, text->Top()) << c.y;
    EXPECT_DOUBLE_EQ(c.wantX, text->X) << c.x;
    EXPECT_DOUBLE_EQ(c.wantY, text->Y) << c.y;
  }
}

TEST(CanvasTextBoxTest, SizingStoresTheExtentAlongTheText) {
  struct Case {
    double rotation;
    int w, h;
    double wantWidth, wantHeight, wantPercent;
  };
  const Case cases[] = {
      {0, 80, 30, 80, 30, 0.5},        {-kPi, 80, 30, 80, 30, 0.5},
      {-kPi / 2, 30, 80, 30, 80, 0.5}, {-3 * kPi / 2, 30, 40, 30, 40, 0.25},
      {0, 0, -5, 1, 1, 1 / 160.0},     {0, 500, 500, 200, 100, 200 / 160.0},
  };
  for (const Case& c : cases) {
    auto [canvas, text] = textOn({20, 10, 160, 80}, 200, 100, 400);
    text->Rotation = c.rotation;
    text->X = 0.25;
    text->SetSize(c.w, c.h);
    EXPECT_DOUBLE_EQ(c.wantWidth, text->Width()) << c.rotation << " " << c.w;
    EXPECT_DOUBLE_EQ(c.wantHeight, text->Height()) << c.rotation << " " << c.w;
    EXPECT_DOUBLE_EQ(c.wantPercent, text->WidthPercent) << c.rotation << " " << c.w;
    EXPECT_DOUBLE_EQ(0.25, text->X);
  }
}

TEST(CanvasTextBoxTest, PositionAndSizeCentresOnTheSizeAskedFor) {
  auto [canvas, text] = textOn({0, 0, 200, 100}, 200, 100, 200);
  text->SetPositionAndSize(10, 10, 500, 20);
  // The centre comes from the width of 500, before sizing limits it to the canvas.
  EXPECT_DOUBLE_EQ((10 + 250) / 200.0, text->X);
  EXPECT_DOUBLE_EQ((10 + 10) / 100.0, text->Y);
  EXPECT_DOUBLE_EQ(200, text->Width());
}

TEST(CanvasTextBoxTest, WithoutACanvasNothingMoves) {
  CanvasText text;
  text.WidthPercent = 0.5;
  text.SetPosition(10, 10);
  text.SetSize(50, 50);
  plat::PicturePtr target = plat::Picture::Create(50, 50);
  plat::Graphics g = plat::Graphics::ForPicture(target);
  text.Draw(g, false);
  EXPECT_EQ((plat::Point{0, 0}), text.GetPosition());
  EXPECT_EQ((plat::Point{0, 0}), text.GetSize());
  EXPECT_DOUBLE_EQ(0.5, text.WidthPercent);
}

// ---- drawing

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inside
  int solid = 0;  // pixels of the text colour at full opacity
  bool Any() const { return right >= 0; }
};

Ink inkOf(const plat::Picture& picture, plat::Color colour) {
  Ink ink;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      plat::Color c = picture.Pixel(x, y);
      if (c.Transparency() == 255) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
      if (c == colour) ++ink.solid;
    }
  return ink;
}

struct Drawn {
  plat::PicturePtr picture;
  CanvasTextPtr text;
  std::shared_ptr<FakePageCanvas> canvas;  // the text holds it weakly
};

Drawn draw(const std::string& words, double rotation, plat::Rect workArea, int canvasWidth,
           int canvasHeight, std::int32_t pageWidth, bool exportMode = false) {
  auto shown = textOn(workArea, canvasWidth, canvasHeight, pageWidth);
  shown.text->Text = words;
  shown.text->TextColor = plat::Color(0x00FF0000u);
  shown.text->WidthPercent = 0.5;
  shown.text->X = 0.5;
  shown.text->Y = 0.5;
  shown.text->Rotation = rotation;
  auto picture = plat::Picture::Create(canvasWidth, canvasHeight);
  {
    plat::Graphics g = plat::Graphics::ForPicture(picture);
    shown.text->Draw(g, exportMode);
  }
  return {picture, shown.text, shown.canvas};
}

TEST(CanvasTextBoxTest, DrawsTheTextInItsColourCentredInItsBox) {
  Drawn d = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 400);
  // The box spans the fitted width of 0.5 x 400 page pixels at scale 1.
  EXPECT_DOUBLE_EQ(200, d.text->Width());
  ASSERT_GT(d.text->Height(), 0);
  EXPECT_DOUBLE_EQ(200 - 100, d.text->Left());
  EXPECT_DOUBLE_EQ(150 - d.text->Height() / 2, d.text->Top());

  Ink ink = inkOf(*d.picture, plat::Color(0x00FF0000u));
  ASSERT_TRUE(ink.Any());
  EXPECT_GT(ink.solid, 0);
  // The ink lies inside the box, within a pixel of rounding, and almost fills its width.
  EXPECT_GE(ink.left, d.text->Left() - 1);
  EXPECT_LE(ink.right, d.text->Left() + d.text->Width());
  EXPECT_GE(ink.top, d.text->Top() - 1);
  EXPECT_LE(ink.bottom, d.text->Top() + d.text->Height());
  EXPECT_GT(ink.right - ink.left, 150);
  EXPECT_LT(ink.right - ink.left, 200);
  EXPECT_TRUE(d.text->Contains(200, 150));
}

TEST(CanvasTextBoxTest, ScalesFromPagePixelsToTheWorkArea) {
  Drawn full = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 400);
  // The page is 800 pixels wide but shown 400 wide: half size.
  Drawn half = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 800);
  EXPECT_DOUBLE_EQ(200, half.text->Width());
  EXPECT_NEAR(full.text->Height(), half.text->Height(), 0.05 * full.text->Height());
  Drawn small = draw("Hello", 0, {50, 20, 200, 150}, 400, 300, 400);
  EXPECT_DOUBLE_EQ(100, small.text->Width());
  EXPECT_DOUBLE_EQ(50 + 100 - 50, small.text->Left());
  Ink ink = inkOf(*small.picture, plat::Color(0x00FF0000u));
  ASSERT_TRUE(ink.Any());
  EXPECT_LT(ink.right - ink.left, 100);
  EXPECT_GT(ink.right - ink.left, 60);
}

TEST(CanvasTextBoxTest, AQuarterTurnTurnsTheBoxAndTheInk) {
  Drawn flat = draw("Hello", 0, {0, 0, 400, 400}, 400, 400, 400);
  Drawn turned = draw("Hello", -kPi / 2, {0, 0, 400, 400}, 400, 400, 400);
  EXPECT_DOUBLE_EQ(flat.text->Height(), turned.text->Width());
  EXPECT_DOUBLE_EQ(flat.text->Width(), turned.text->Height());
  Ink ink = inkOf(*turned.picture, plat::Color(0x00FF0000u));
  ASSERT_TRUE(ink.Any());
  EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
  Drawn upsideDown = draw("Hello", -kPi, {0, 0, 400, 400}, 400, 400, 400);
  EXPECT_DOUBLE_EQ(flat.text->Width(), upsideDown.text->Width());
}

TEST(CanvasTextBoxTest, TheWidestLineFitsAndMoreLinesMakeATallerBox) {
  Drawn one = draw("Hello", 0, {0, 0, 400, 400}, 400, 400, 400);
  Drawn two = draw("Hi\nHello", 0, {0, 0, 400, 400}, 400, 400, 400);
  EXPECT_DOUBLE_EQ(200, two.text->Width());
  EXPECT_GT(two.text->Height(), 1.5 * one.text->Height());
  Ink ink = inkOf(*two.picture, plat::Color(0x00FF0000u));
  ASSERT_TRUE(ink.Any());
  EXPECT_LT(ink.right - ink.left, 200);
}

TEST(CanvasTextBoxTest, AnExportDrawsTheSame) {
  Drawn screen = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 400);
  Drawn output = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 400, true);
  EXPECT_EQ(screen.picture->ToPng(), output.picture->ToPng());
  EXPECT_DOUBLE_EQ(screen.text->Height(), output.text->Height());
}

TEST(CanvasTextBoxTest, ATextWithoutInkDrawsNothing) {
  Drawn d = draw("   ", 0, {0, 0, 400, 300}, 400, 300, 400);
  EXPECT_FALSE(inkOf(*d.picture, plat::Color(0x00FF0000u)).Any());
  EXPECT_DOUBLE_EQ(200, d.text->Width());
}

plat::PicturePtr redrawn(CanvasText& text) {
  auto fresh = plat::Picture::Create(400, 300);
  plat::Graphics g = plat::Graphics::ForPicture(fresh);
  text.Draw(g, false);
  return fresh;
}

TEST(CanvasTextBoxTest, AnEmptiedTextDrawsNothingButCanStillBeHit) {
  Drawn d = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 400);
  const double left = d.text->Left();
  d.text->Text.clear();
  d.text->X = 0.25;
  EXPECT_FALSE(inkOf(*redrawn(*d.text), plat::Color(0x00FF0000u)).Any());
  EXPECT_DOUBLE_EQ(left, d.text->Left());
  EXPECT_TRUE(d.text->Contains(200, 150));
}

TEST(CanvasTextBoxTest, AWidthUnderAPixelDrawsNothingAndRecentresTheBox) {
  for (double widthPercent : {0.0, 0.001}) {
    Drawn d = draw("Hello", 0, {0, 0, 400, 300}, 400, 300, 400);
    const double width = d.text->Width();
    const double height = d.text->Height();
    d.text->WidthPercent = widthPercent;
    d.text->X = 0.75;
    EXPECT_FALSE(inkOf(*redrawn(*d.text), plat::Color(0x00FF0000u)).Any()) << widthPercent;
    EXPECT_DOUBLE_EQ(width, d.text->Width());
    EXPECT_DOUBLE_EQ(height, d.text->Height());
    EXPECT_DOUBLE_EQ(300 - width / 2, d.text->Left());
  }
}

}  // namespace
