/*
 * Checks where an album page's guide lines fall, which side of a single page is bound, and what
 * the canvas does on opening and through its page hooks. The AlbumGuidesTest cases feed plain
 * numbers to the guide calculation and need no album; the AlbumCanvasTest cases load one through
 * the fixture and reach the same calculation by way of the canvas. Both compare ordered lists, so
 * the order in which guides are made is checked as well as their positions.
 */
#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "album/AlbumCanvas.h"
#include "album/AlbumCover.h"
#include "album/AlbumGuides.h"
#include "album/AlbumSinglePage.h"
#include "canvas/CanvasPageHooks.h"

namespace {

using Binding = AlbumGuides::Binding;

// A guide as 'H' or 'V' and its pixel position, so a list reads like a drawing.
std::vector<std::pair<char, int>> Lines(const std::vector<CanvasGuideLine>& guides) {
  std::vector<std::pair<char, int>> lines;
  for (const auto& guide : guides)
    lines.push_back({guide.Horizontal() ? 'H' : 'V', guide.PosPixels});
  return lines;
}

// The 3,600 print pixels and 300 dpi are a page 12 inches wide, the same width the canvas tests
// get from MakeSize(12, 6), so both kinds of test can expect the same numbers.
AlbumGuides::Geometry Geometry(double trim, double margin, bool spread, Binding bound) {
  AlbumGuides::Geometry g;
  g.Dpi = 300;
  g.TrimInches = trim;
  g.MarginInches = margin;
  g.PageWidth = 3600;
  g.CenterLine = 0.5;
  g.Spread = spread;
  g.Bound = bound;
  return g;
}

struct GuideCase {
  const char* Name;
  AlbumGuides::Geometry Page;
  std::vector<std::pair<char, int>> Expected;
};

// Work area (50, 20) 900 x 300 on a canvas of 1000 x 340: the cut inset is 9 (9.375) and
// the safe-zone inset 37 (37.5) at the default trim and margin.
TEST(AlbumGuidesTest, GuidesStandAtTheirPixelPositionsInOrder) {
  const std::vector<GuideCase> cases = {
      {"spread",
       Geometry(0.125, 0.5, true, Binding::None),
       {{'H', 29},
        {'H', 311},
        {'H', 57},
        {'H', 283},
        {'V', 59},
        {'V', 87},
        {'V', 941},
        {'V', 913},
        {'V', 500},
        {'H', 170},
        {'V', 279},
        {'V', 720},
        {'V', 472},
        {'V', 528}}},
      {"first single page: bound on the left",
       Geometry(0.125, 0.5, false, Binding::LeftSide),
       {{'H', 29},
        {'H', 311},
        {'H', 57},
        {'H', 283},
        {'V', 78},
        {'V', 941},
        {'V', 913},
        {'V', 500},
        {'H', 170}}},
      {"last single page: bound on the right",
       Geometry(0.125, 0.5, false, Binding::RightSide),
       {{'H', 29},
        {'H', 311},
        {'H', 57},
        {'H', 283},
        {'V', 59},
        {'V', 87},
        {'V', 922},
        {'V', 500},
        {'H', 170}}},
      {"cover: no lines of the halves",
       Geometry(0.125, 0.5, false, Binding::None),
       {{'H', 29},
        {'H', 311},
        {'H', 57},
        {'H', 283},
        {'V', 59},
        {'V', 87},
        {'V', 941},
        {'V', 913},
        {'V', 500},
        {'H', 170}}},
      {"no trim: cut lines on the work area's edges",
       Geometry(0, 0.5, true, Binding::None),
       {{'H', 20},
        {'H', 320},
        {'H', 57},
        {'H', 283},
        {'V', 50},
        {'V', 87},
        {'V', 950},
        {'V', 913},
        {'V', 500},
        {'H', 170},
        {'V', 275},
        {'V', 725},
        {'V', 463},
        {'V', 537}}},
      {"safe zone inside the trim: the bound line falls outside the work area",
       Geometry(0.5, 0.125, false, Binding::LeftSide),
       {{'H', 57},
        {'H', 283},
        {'H', 29},
        {'H', 311},
        {'V', 22},
        {'V', 913},
        {'V', 941},
        {'V', 500},
        {'H', 170}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Lines(AlbumGuides::Make(c.Page, {50, 20, 900, 300}, 1000, 340)), c.Expected);
  }
}

// The fold moves to 50 + 0.6 * 900 = 590, while the lines of the halves stay where a centre line
// of 0.5 puts them.
TEST(AlbumGuidesTest, TheFoldFollowsTheCentreLineButTheHalvesTheGeometricMiddle) {
  auto page = Geometry(0.125, 0.5, true, Binding::None);
  page.CenterLine = 0.6;
  const auto lines = Lines(AlbumGuides::Make(page, {50, 20, 900, 300}, 1000, 340));
  // Stops the test before the fixed indexes below could run past a shorter list.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[8], std::make_pair('V', 590));
  EXPECT_EQ(lines[10], std::make_pair('V', 279));
  EXPECT_EQ(lines[13], std::make_pair('V', 528));
}

TEST(AlbumGuidesTest, FractionsAreOfTheCanvasNotTheWorkArea) {
  const auto guides =
      AlbumGuides::Make(Geometry(0.125, 0.5, true, Binding::None), {50, 20, 900, 300}, 1000, 340);
  // Horizontal guides are divided by the canvas height and vertical ones by its width; pixel
  // positions count from the canvas's edge, not from the work area's.
  EXPECT_DOUBLE_EQ(guides[0].PosPercent, 29.0 / 340);
  EXPECT_DOUBLE_EQ(guides[4].PosPercent, 59.0 / 1000);
}

class AlbumCanvasTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    mCanvas = KorvoCanvas::Create<AlbumCanvas>();
  }
  // The hooks sit in a shared instance, so one installed by a test would still be called in the
  // next.
  void TearDown() override {
    CanvasPageHooks::Instance().mCoverPicture = nullptr;
    CanvasPageHooks::Instance().mPageLayout = nullptr;
    AlbumFixture::TearDown();
  }
  // The guides of the page in the worked example's work area and canvas.
  std::vector<std::pair<char, int>> GuidesOf(const CanvasContentPtr& page) {
    mCanvas->SetPage(page);
    mCanvas->SetWidth(1000);
    mCanvas->SetHeight(340);
    mCanvas->WorkArea = {50, 20, 900, 300};
    return Lines(mCanvas->GetGuides());
  }
  // Single first page, one spread, single last page.
  void LoadSinglesAroundASpread() {
    // A single width of 5 makes MakeSize set SingleFirstLast. The spread is inserted at index 1,
    // between the first and last page, and the page index properties are refreshed after the
    // insertion and before the album is loaded.
    mAlbum->SetPrintSize(MakeSize(10, 5, 300, "Inches", 5, 5));
    mAlbum->Pages.insert(mAlbum->Pages.begin() + 1, AlbumPage::Create(mAlbum->Id));
    mAlbum->SetPageIndexProperties();
    Load(mAlbum);
  }
  AlbumCanvasPtr mCanvas;
};

TEST_F(AlbumCanvasTest, ASpreadOfTheLoadedAlbumGetsTheGuidesOfItsGeometry) {
  mAlbum->SetPrintSize(MakeSize(12, 6));
  Load(mAlbum);
  // This page is never added to the album: the guides of a spread come from the loaded album's
  // size, trim and margin, not from its place there.
  auto spread = AlbumPage::Create(mAlbum->Id);
  const std::vector<std::pair<char, int>> expected = {
      {'H', 29},  {'H', 311}, {'H', 57},  {'H', 283}, {'V', 59},  {'V', 87},  {'V', 941},
      {'V', 913}, {'V', 500}, {'H', 170}, {'V', 279}, {'V', 720}, {'V', 472}, {'V', 528}};
  EXPECT_EQ(GuidesOf(spread), expected);
  // Nothing is cached: a changed margin shows at the next call.
  mAlbum->SetMarginLine(0.25);
  // A margin of 0.25 inch is 0.25 * 300 * 0.25 = 18.75, cut to 18, so the top safe line moves from
  // 57 to 20 + 18 = 38.
  EXPECT_EQ(GuidesOf(spread)[2], std::make_pair('H', 38));
}

TEST_F(AlbumCanvasTest, APageOfAnotherKindGetsNoGuides) {
  auto plain = std::make_shared<CanvasContent>();
  EXPECT_TRUE(GuidesOf(plain).empty());
}

TEST_F(AlbumCanvasTest, TheBoundSideOfASinglePageComesFromItsPlaceInTheAlbum) {
  LoadSinglesAroundASpread();
  ASSERT_EQ(mAlbum->Pages.size(), 3u);
  auto first = mAlbum->Pages[0];
  auto last = mAlbum->Pages[2];
  // The stray page is a single page made with the album's id but never inserted, so it has no
  // place to go by; it counts as bound on the left.
  auto stray = AlbumSinglePage::Create(mAlbum->Id);
  auto cover = AlbumCover::Create(mAlbum->Id);
  struct Case {
    const char* Name;
    AlbumPagePtr Page;
    Binding Expected;
  };
  const std::vector<Case> cases = {
      {"first single", first, Binding::LeftSide},
      {"last single", last, Binding::RightSide},
      {"spread", mAlbum->Pages[1], Binding::None},
      {"single the album does not hold", stray, Binding::LeftSide},
      {"cover", cover, Binding::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AlbumCanvas::BindingOf(*c.Page), c.Expected);
  }
  // The same last page loses its bound side once no album is loaded, since its place is looked up
  // in the loaded one.
  Load(nullptr);
  EXPECT_EQ(AlbumCanvas::BindingOf(*last), Binding::None);
}

TEST_F(AlbumCanvasTest, TheLastSinglePageHasOneRightVerticalInsideTheSafeZone) {
  LoadSinglesAroundASpread();
  const auto lines = GuidesOf(mAlbum->Pages[2]);
  // 1,500 print pixels across 900 screen pixels: cut 22 (22.5), safe zone 90; the centre
  // line lies between the one cut edge and the bound edge, at 0.5125 of the width.
  const std::vector<std::pair<char, int>> expected = {{'H', 42},  {'H', 298}, {'H', 110},
                                                      {'H', 230}, {'V', 72},  {'V', 140},
                                                      {'V', 882}, {'V', 511}, {'H', 170}};
  EXPECT_EQ(lines, expected);
}

// A canvas whose drag flag the test can read and preset.
class OpenedCanvas : public AlbumCanvas {
 public:
  bool Dragging() const { return DragEnabled; }
  void SetDragging(bool value) { DragEnabled = value; }
};

TEST_F(AlbumCanvasTest, OpeningTurnsDraggingOnWhateverItsCreatorSet) {
  auto canvas = KorvoCanvas::Create<OpenedCanvas>();
  // Presets the opposite value, so the check below cannot pass on a default; adding the canvas to
  // a parent is what opens it.
  canvas->SetDragging(false);
  auto parent = std::make_shared<FlatUIObject>();
  parent->AddChild(canvas);
  EXPECT_TRUE(canvas->Dragging());
}

TEST_F(AlbumCanvasTest, TheHooksDrawTheCoverTemplateOnlyOverACover) {
  AlbumCanvas::InstallHooks();
  // The width of 40 identifies the template when the hook hands a picture back.
  auto templatePicture = plat::Picture::Create(40, 20);
  templatePicture->Fill(plat::Color{0x00FF0000u});
  mAlbum->SetCoverImage(templatePicture);
  mAlbum->SetPrintSize(MakeSize(12, 6));
  Load(mAlbum);
  const auto& coverPicture = CanvasPageHooks::Instance().mCoverPicture;
  auto cover = AlbumCover::Create(mAlbum->Id);
  auto shown = coverPicture(*cover);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Width(), 40);
  EXPECT_EQ(coverPicture(*AlbumPage::Create(mAlbum->Id)), nullptr);
  // The cover object still exists, but the template belongs to the loaded album, so without one
  // the hook returns null.
  Load(nullptr);
  EXPECT_EQ(coverPicture(*cover), nullptr);
}

TEST_F(AlbumCanvasTest, TheLayoutHookLaysAnAlbumPageOutWithThePreset) {
  AlbumCanvas::InstallHooks();
  mAlbum->SetPrintSize(MakeSize(12, 6));
  Load(mAlbum);
  auto page = AlbumPage::Create(mAlbum->Id);
  // Five images start in a single zone, so the expected 3 and 2 can only come from the preset
  // dividing them over two zones.
  AddZone(*page, {MakeImage(300, 200), MakeImage(301, 200), MakeImage(302, 200),
                  MakeImage(303, 200), MakeImage(304, 200)});
  CanvasPageHooks::Instance().mPageLayout(*page, 1);
  EXPECT_EQ(FramesPerZone(*page), (std::vector<std::size_t>{3, 2}));
}

}  // namespace
