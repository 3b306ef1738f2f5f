// Drawing a look around a branded page: the zones and page take the look's styling, the
// bar, logo and texts land in their areas, their pictures are kept until the scale or the
// wording changes, and a press finds the topmost of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "branding/CollageCanvas.h"
#include "branding/LookControls.h"
#include "branding/LookDrawing.h"
#include "branding/LookGeometry.h"
#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "pages/CanvasText.h"
#include "pages/DrawFixture.h"
#include "platform/Timer.h"
#include "platform/imaging/PictureLimits.h"

namespace {

using drawtest::SolidImage;
using plat::Color;
using plat::Rect;

// A grey for the page image and two pure colours for the look, so one exact pixel compare tells
// which layer was painted at a point.
constexpr Color kImage{0x808080u};
constexpr Color kRed{0xFF0000u};
constexpr Color kBlue{0x0000FFu};

// Holds one page, one look and one canvas, joined by Show. The tests change the look, call Paint,
// then read either the pixels or what drawing left behind on the look, its texts and the page's
// zone: areas, cached pictures and styling. Several tests discard the picture because only those
// side effects matter.
struct LookDrawingTest : ::testing::Test {
  LookDrawingTest() {
    // The member initialisers have already run here, so the page, look and canvas exist before the
    // manual timers go in; drawing and scaling come after.
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    Show(mPage);
  }
  ~LookDrawingTest() override {
    // LookControls is shared by the whole process, and tests put lambdas in it that capture their
    // own locals or the fixture. Resetting it keeps a later test from calling into a finished one.
    LookControls::Instance() = LookControls{};
    plat::TimerService::SetInstance(nullptr);
  }
  // The page on the canvas at 300 x 200 (scale factor 200), drawn with mLook.
  void Show(const StampraPagePtr& page) {
    mCanvas->SetPage(page);
    mCanvas->SetLook(mLook);
    mCanvas->ScaleToFit(300, 200);
  }
  plat::PicturePtr Paint() {
    // The target has the canvas's current size and is new for each call, so canvas coordinates are
    // pixel coordinates and nothing remains from an earlier paint.
    auto target = plat::Picture::Create(mCanvas->Width(), mCanvas->Height());
    auto g = plat::Graphics::ForPicture(target);
    mCanvas->Draw(g);
    return target;
  }
  StampraTextPtr AddText(const std::string& wording) {
    auto text = PersistentObject::New<StampraText>();
    text->SetRawText(wording);
    text->SetFont("Open Sans");
    text->SetLineHeightPercent(0.1);
    // The order of adding matters: where texts overlap, the one added later is on top for a press.
    mLook->Text.push_back(text);
    return text;
  }
  static StampraPagePtr PageOf(const std::string& name) {
    return StampraPage::Create(std::make_shared<Guid>(), SolidImage(300, 200, kImage, name));
  }

  StampraPagePtr mPage = PageOf("a.jpg");
  StampraLookPtr mLook = PersistentObject::New<StampraLook>();
  StampraCanvasPtr mCanvas = KorvoCanvas::Create<StampraCanvas>();
};

// The pixel at the middle, with halves rounded down: for {190, 140, 100, 50} it is (240, 165).
Color Centre(const plat::PicturePtr& picture, const Rect& r) {
  return picture->Pixel(r.Left + r.Width / 2, r.Top + r.Height / 2);
}

TEST_F(LookDrawingTest, BarColourFillsBarArea) {
  // The coordinates below hold only at this width, so the test stops here if scaling gave another.
  ASSERT_EQ(300, mCanvas->Width());
  mLook->ShowBar = true;
  mLook->BarColor = kRed;
  auto picture = Paint();
  // The bar covers rows 170 to 189. The probes at 171 and 189 lie inside it, those at 168 and 191
  // outside, which also shows that the image continues below the bar.
  ASSERT_EQ((Rect{0, 170, 300, 20}), mLook->BarArea);
  EXPECT_EQ(kRed, picture->Pixel(5, 171));
  EXPECT_EQ(kRed, picture->Pixel(295, 189));
  EXPECT_EQ(kImage, picture->Pixel(150, 168));
  EXPECT_EQ(kImage, picture->Pixel(150, 191));
  mLook->ShowBar = false;
  EXPECT_EQ(kImage, Paint()->Pixel(150, 180));
}

TEST_F(LookDrawingTest, LogoLandsInLogoArea) {
  auto logo = plat::Picture::Create(100, 50);
  logo->Fill(kBlue);
  mLook->SetLogo(logo);
  mLook->SetLogoSize(0.25);  // 50 px at scale factor 200: the logo's own size
  mLook->SetLogoAnchorType(StampraLook::AnchorType::ImageArea);
  mLook->SetLogoCorner(StampraLook::AnchorCorner::BottomRight);
  mLook->SetLogoX(0.05);
  mLook->SetLogoY(0.05);
  Paint();
  // With a scale factor of 200 the margins are 0.05 * 200 = 10, so left is 300 - 100 - 10 = 190
  // and top is 200 - 50 - 10 = 140.
  EXPECT_EQ((Rect{190, 140, 100, 50}), mLook->LogoArea);  // placed while hidden too
  mLook->ShowLogo = true;
  auto picture = Paint();
  EXPECT_EQ(kBlue, Centre(picture, *mLook->LogoArea));
  EXPECT_EQ(kBlue, picture->Pixel(190, 140));
  // Column 189 is the last before the logo and 290 the first after it, as the right edge 190 + 100
  // is exclusive.
  EXPECT_EQ(kImage, picture->Pixel(189, 140));
  EXPECT_EQ(kImage, picture->Pixel(290, 189));
}

TEST_F(LookDrawingTest, FileNameTextRendersAgainForEachPage) {
  auto text = AddText("(FILENAME)");
  Paint();
  EXPECT_EQ("a", text->LastProcessedText);
  const auto first = text->Cache;
  ASSERT_TRUE(first && text->TextArea);
  EXPECT_EQ(20, first->Height());  // 0.1 of the scale factor
  // The lambda returns at the first fully black pixel inside the text area, or the image grey if
  // there is none, so a failure shows grey against black.
  EXPECT_EQ(Color(0x000000u), [&] {
    // some ink of the black wording lies inside its area
    auto picture = Paint();
    const Rect r = *text->TextArea;
    for (int y = r.Top; y < r.Bottom(); ++y)
      for (int x = r.Left; x < r.Right(); ++x)
        if (picture->Pixel(x, y) == Color(0x000000u)) return Color(0x000000u);
    return kImage;
  }());
  auto second = PageOf("b.jpg");
  // The look and the scale stay the same, so only the changed wording, from "a" to "b", can cause
  // the new picture.
  Show(second);
  Paint();
  EXPECT_EQ("b", text->LastProcessedText);
  EXPECT_NE(first, text->Cache);
}

TEST_F(LookDrawingTest, SecondPaintReusesPicturesUntilTheScaleChanges) {
  mLook->ShowLogo = true;
  auto text = AddText("Studio");
  // Zero means the look has not been drawn yet; the first paint records the scale its pictures
  // were made for.
  EXPECT_EQ(0, mLook->OldScaleFactor);
  Paint();
  EXPECT_EQ(200, mLook->OldScaleFactor);
  const auto logo = mLook->LogoCache;
  const auto line = text->Cache;
  ASSERT_TRUE(logo && line);
  Paint();
  EXPECT_EQ(logo, mLook->LogoCache);
  EXPECT_EQ(line, text->Cache);
  // Half the size gives a scale factor of 100, so both pictures are made again and the line height
  // becomes 0.1 * 100 = 10.
  mCanvas->ScaleToFit(150, 100);
  Paint();
  EXPECT_EQ(100, mLook->OldScaleFactor);
  EXPECT_NE(logo, mLook->LogoCache);
  EXPECT_NE(line, text->Cache);
  EXPECT_EQ(10, text->Cache->Height());
}

TEST_F(LookDrawingTest, EmptyWordingKeepsItsLastPlace) {
  auto text = AddText("(FILENAME)");
  Paint();
  const auto area = text->TextArea;
  ASSERT_TRUE(area);
  mPage->Children.push_back(std::make_shared<CanvasText>());  // two children: no file name
  Paint();
  // The wording has become empty, yet the area from the first paint must stay instead of being
  // cleared or shrunk.
  EXPECT_EQ(area, text->TextArea);
}

TEST_F(LookDrawingTest, ZonesTakeTheLookStylingHalvedOnACollage) {
  mLook->DropShadowDistance = 0.02;
  mLook->DropShadowBlur = 0.01;
  mLook->KeylineThickness = 0.005;
  mLook->Spacing = 0.03;
  mLook->BackgroundColor = kRed;
  mPage->Children.push_back(std::make_shared<CanvasText>());
  Paint();
  // The zone belongs to the page, and drawing writes the styling into it. The same object is read
  // again after the collage draws, when the second set of values has replaced the first.
  auto zone = mPage->DZ();
  EXPECT_DOUBLE_EQ(0.02, zone->DropShadowDistance);
  EXPECT_DOUBLE_EQ(0.01, zone->DropShadowBlur);
  EXPECT_DOUBLE_EQ(0.005, zone->KeylineThickness);
  EXPECT_DOUBLE_EQ(0.03, zone->OuterBufferHorizontal);
  EXPECT_EQ(kRed, mPage->GetBackgroundColor());

  auto collage = KorvoCanvas::Create<CollageCanvas>();
  collage->SetPage(mPage);
  collage->SetLook(mLook);
  collage->ScaleToFit(300, 200);
  auto target = plat::Picture::Create(collage->Width(), collage->Height());
  auto g = plat::Graphics::ForPicture(target);
  collage->Draw(g);
  EXPECT_DOUBLE_EQ(0.01, zone->DropShadowDistance);
  EXPECT_DOUBLE_EQ(0.005, zone->DropShadowBlur);
  // Only the shadow values are halved on a collage. Half of the keyline would be 0.0025, but 0.001
  // is expected, and the spacing stays at 0.03.
  EXPECT_DOUBLE_EQ(0.001, zone->KeylineThickness);
  EXPECT_DOUBLE_EQ(0.03, zone->OuterBufferVertical);
}

TEST_F(LookDrawingTest, GuidesCrossAtTheAreaCentreWhileTheLogoIsEdited) {
  mLook->ShowLogo = true;
  mLook->SetLogoAnchorType(StampraLook::AnchorType::ImageArea);
  mLook->SetLogoCorner(StampraLook::AnchorCorner::Centre);
  // A logo 0.05 * 200 = 10 pixels high at the centre stays clear of the probes, which sit 2 pixels
  // from the top and left edges.
  mLook->SetLogoSize(0.05);
  // The hook accepts any selection control, so a plain one is enough to count as editing the logo.
  LookControls::Instance().mEditsLogo = [](const CanvasSelectionControl&) { return true; };
  mCanvas->SetChildControls(std::make_shared<CanvasSelectionControl>());
  auto picture = Paint();
  const Color cyan{0x0000FFFFu};
  EXPECT_EQ(cyan, picture->Pixel(150, 2));  // vertical line at x 150
  EXPECT_EQ(cyan, picture->Pixel(2, 100));  // horizontal line at y 100
  // The control is still selected, so the guides disappear because of the corner alone.
  mLook->SetLogoCorner(StampraLook::AnchorCorner::TopLeft);
  picture = Paint();
  EXPECT_EQ(kImage, picture->Pixel(150, 2));
  EXPECT_EQ(kImage, picture->Pixel(2, 100));
  mCanvas->SetChildControls(nullptr);
}

TEST_F(LookDrawingTest, TextsWinOverTheLogoAndTheLogoOverTheBar) {
  using Kind = LookDrawing::Hit::Kind;
  auto lower = AddText("lower");
  auto upper = AddText("upper");
  // The areas are set by hand without painting, so the hit test works from these stored
  // rectangles.
  lower->TextArea = Rect{0, 0, 100, 100};
  upper->TextArea = Rect{50, 50, 100, 100};
  mLook->LogoArea = Rect{0, 0, 300, 150};
  mLook->BarArea = Rect{0, 150, 300, 50};
  mLook->ShowLogo = true;
  mLook->ShowBar = true;
  struct Case {
    int X, Y;
    Kind What;
    StampraTextPtr Text;
  };
  // (60, 60) lies in both texts and the logo, and the later text wins. (150, 150) is just past the
  // exclusive edges of the upper text (50 + 100) and the logo (0 + 150), so the bar, which starts
  // at row 150, gets it.
  for (const Case& c : {Case{60, 60, Kind::Text, upper}, Case{10, 10, Kind::Text, lower},
                        Case{200, 20, Kind::Logo, nullptr}, Case{200, 160, Kind::Bar, nullptr},
                        Case{150, 150, Kind::Bar, nullptr}}) {
    SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y);
    const auto hit = LookDrawing::HitAt(*mLook, c.X, c.Y);
    EXPECT_EQ(c.What, hit.What);
    EXPECT_EQ(c.Text, hit.Text);
  }
  // The areas remain stored, so the flags alone must stop a hidden logo or bar from being hit.
  mLook->ShowLogo = false;
  mLook->ShowBar = false;
  EXPECT_EQ(Kind::None, LookDrawing::HitAt(*mLook, 200, 20).What);
  EXPECT_EQ(Kind::None, LookDrawing::HitAt(*mLook, 200, 160).What);
  // No editor has given the look's objects controls yet: a hit selects nothing.
  EXPECT_EQ(nullptr, LookDrawing::GetControlAtXY(*mCanvas, mLook, 60, 60));
}

TEST_F(LookDrawingTest, LogoHitGetsTheEditorsControl) {
  mLook->ShowLogo = true;
  mLook->LogoArea = Rect{10, 10, 50, 50};
  auto control = std::make_shared<CanvasSelectionControl>();
  LookControls::Instance().mForLogo = [&](KorvoCanvas&, const StampraLookPtr& look) {
    EXPECT_EQ(mLook, look);
    return control;
  };
  EXPECT_EQ(control, LookDrawing::GetControlAtXY(*mCanvas, mLook, 20, 20));
  EXPECT_EQ(nullptr, LookDrawing::GetControlAtXY(*mCanvas, mLook, 200, 20));
}

// A look whose canvas is gone, or whose elements name an unknown area, keeps what it has.
TEST_F(LookDrawingTest, GoneCanvasOrUnknownAreaChangesNothing) {
  mLook->ShowLogo = true;
  auto text = AddText("Studio");
  // Neither 7 here nor 3 for the logo names a known area, so nothing is placed and no text picture
  // is made.
  text->AnchorType = 7;
  mLook->SetLogoAnchorType(static_cast<StampraLook::AnchorType>(3));
  Paint();
  EXPECT_FALSE(mLook->LogoArea);
  EXPECT_FALSE(text->TextArea);
  EXPECT_FALSE(text->Cache);

  mLook->SetLogoAnchorType(StampraLook::AnchorType::ImageArea);
  text->AnchorType = 1;
  Paint();
  const auto logoArea = mLook->LogoArea;
  const auto textArea = text->TextArea;
  ASSERT_TRUE(logoArea && textArea);
  // The look does not keep its canvas alive, so dropping the fixture's pointer ends it.
  mCanvas.reset();
  ASSERT_FALSE(mLook->Canvas());
  // Both offsets change so that a recomputed area would differ from the saved one. The null
  // graphics also requires the draw calls to return before using it.
  mLook->SetLogoX(0.2);
  text->XPercent = 0.2;
  LookDrawing::DrawLogo(*mLook, nullptr);
  LookDrawing::DrawText(*mLook, nullptr, *text);
  EXPECT_EQ(logoArea, mLook->LogoArea);
  EXPECT_EQ(textArea, text->TextArea);
  EXPECT_FALSE(LookGeometry::Of(*mLook));
}

// Damaged values draw what they can: sizes that are not numbers or negative draw nothing,
// unknown corners and sides fall back to the top left and leave the corner as stored.
TEST_F(LookDrawingTest, NoPictureOfTheLookGrowsPastTheCanvas) {
  // The largest sizes a stored look keeps, and a pasted paragraph: each would compose a
  // picture many times the canvas.
  std::string paragraph;
  while (paragraph.size() < 2000) paragraph += "WWWW Studio Korvo in wide letters. ";
  mLook->ShowLogo = true;
  mLook->SetLogoSize(plat::PictureLimits::kMaxLookFraction);
  auto tall = AddText("Tall");
  tall->SetLineHeightPercent(plat::PictureLimits::kMaxLookFraction);
  auto turned = AddText("Tall and turned");
  turned->SetLineHeightPercent(plat::PictureLimits::kMaxLookFraction);
  // A quarter turn swaps width and height, so the limit has to hold on both axes.
  turned->SetRotation(90);
  auto pasted = AddText(paragraph);
  auto twoLines = AddText(paragraph + "\n" + paragraph);
  Paint();
  // The longer side is 300, so a text picture may reach 300 * 11 / 10 = 330 either way. The logo
  // gets no such allowance and must fit 300 x 200.
  const int longer = std::max(mCanvas->Width(), mCanvas->Height());
  ASSERT_TRUE(mLook->LogoCache);
  EXPECT_LE(mLook->LogoCache->Width(), mCanvas->Width());
  EXPECT_LE(mLook->LogoCache->Height(), mCanvas->Height());
  for (const auto& text : {tall, turned, pasted, twoLines}) {
    SCOPED_TRACE(text->RawText().substr(0, 20));
    ASSERT_TRUE(text->Cache);
    // Cut where the canvas ends, give or take the last letter's ink.
    EXPECT_LE(text->Cache->Width(), longer * 11 / 10);
    EXPECT_LE(text->Cache->Height(), longer * 11 / 10);
  }
  // The long lines still run to the canvas's edge.
  EXPECT_GE(pasted->Cache->Width(), longer);
  EXPECT_GE(twoLines->Cache->Width(), longer);
  // A line within the canvas keeps its whole length.
  auto fits = AddText("Fits");
  Paint();
  ASSERT_TRUE(fits->Cache);
  EXPECT_LT(fits->Cache->Width(), mCanvas->Width() / 2);
  // Being wider than its own height shows that the short word was not cut down by the limit.
  EXPECT_GT(fits->Cache->Width(), fits->Cache->Height());
}

TEST_F(LookDrawingTest, DamagedValuesDrawWithoutFailing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  mLook->ShowBar = true;
  mLook->ShowLogo = true;
  mLook->BarSize = nan;
  mLook->BarCorner = static_cast<StampraLook::AnchorCorner>(42);
  mLook->ExtensionSide = static_cast<StampraLook::Extension>(9);
  mLook->SetLogoSize(-1);
  mLook->SetLogoX(nan);
  auto unsized = AddText("unsized");
  unsized->SetLineHeightPercent(nan);
  auto odd = AddText("odd corner");
  odd->Corner = 77;
  odd->XPercent = nan;
  auto picture = Paint();
  // A bar size that is not a number still gives the bar an area, but one with no height.
  EXPECT_EQ(0, mLook->BarArea->Height);
  EXPECT_FALSE(mLook->LogoCache);
  EXPECT_FALSE(unsized->TextArea);
  ASSERT_TRUE(odd->TextArea);
  // The unknown corner counts as top left and the NaN offset as zero, so the text still gets a
  // place, at the origin.
  EXPECT_EQ(0, odd->TextArea->Left);
  EXPECT_EQ(0, odd->TextArea->Top);
  EXPECT_EQ(StampraLook::AnchorCorner::TopLeft,
            ValidateCorner(*mLook, StampraLook::AnchorCorner::TopLeft,
                           StampraLook::AnchorType::Extension));
}

}  // namespace
