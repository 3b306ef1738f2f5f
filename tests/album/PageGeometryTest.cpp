/*
 * Checks how album pages work out their pixel size, resolution, spacing, trims and fold from the
 * album they belong to. A page is created with the album's id alone and looks the album up when
 * asked, so a test calls Load first and then sets sizes on the album. The first test runs a table
 * of album set-ups through one set of measures, and the next ones cover a missing album, later
 * changes to the album and a page outside its list. The last test calls the PageGeometry
 * arithmetic directly.
 */
#include <functional>

#include "AlbumFixture.h"
#include "album/AlbumCover.h"
#include "album/AlbumSinglePage.h"
#include "album/PageGeometry.h"

namespace {

class PageGeometryTest : public AlbumFixture {};

// Width and Height are pixels and the trims are inches. Spacing and Buffer are shares of the
// page's shorter side, CenterLine a share of its width.
struct Measures {
  std::int32_t Width, Height, Dpi;
  double Spacing, Buffer, LeftTrim, RightTrim, CenterLine;
};

struct GeometryCase {
  const char* Name;
  // Sets up the album and answers the page to measure.
  std::function<AlbumPagePtr(Album&)> Page;
  Measures Expected;
};

AlbumPagePtr Spread(Album& album, PrintSizePtr size) {
  // The size comes first because setting it also adjusts the page list; the spread is then added
  // behind whatever that left.
  album.SetPrintSize(std::move(size));
  album.Pages.push_back(AlbumPage::Create(album.Id));
  return album.Pages.back();
}

// The album's single pages come from the upkeep: the list is single, single.
AlbumPagePtr Single(Album& album, bool last) {
  // The last two numbers ask for single pages of 5 x 5 inches, which is 1500 x 1500 pixels at 300
  // dpi. On an empty album this creates two of them, so front() is the first page and back() the
  // last.
  album.SetPrintSize(MakeSize(10, 5, 300, "Inches", 5, 5));
  return last ? album.Pages.back() : album.Pages.front();
}

AlbumPagePtr Cover(Album& album, PrintSizePtr coverSize) {
  // Setting a cover size makes the album put a cover at the front of its list, so none is created
  // here.
  album.SetCoverSize(std::move(coverSize));
  return album.Pages.front();
}

TEST_F(PageGeometryTest, PagesMeasureThemselvesFromTheLoadedAlbum) {
  const double trim = 0.125;
  // Spacing and buffer start as 15 and 150 pixels, so a shorter side of 1500 gives 0.01 and 0.1.
  // Units are turned into inches first: 254 mm and 720 points are both 10 inches, while pixel
  // sizes are taken as they are. The fold is the middle of what remains after trimming: a first
  // page loses 37.5 pixels on the right, and (1500 - 37.5) / 2 / 1500 = 0.4875. A last page loses
  // them on the left, which gives 0.5125.
  const GeometryCase cases[] = {
      {"spread, inches",
       [](Album& a) { return Spread(a, MakeSize(10, 5)); },
       {3000, 1500, 300, 0.01, 0.1, trim, trim, 0.5}},
      {"spread, 24 x 12 inches",
       [](Album& a) { return Spread(a, MakeSize(24, 12)); },
       {7200, 3600, 300, 15.0 / 3600, 150.0 / 3600, trim, trim, 0.5}},
      {"spread, millimetres",
       [](Album& a) { return Spread(a, MakeSize(254, 127, 300, "MM")); },
       {3000, 1500, 300, 0.01, 0.1, trim, trim, 0.5}},
      {"spread, points",
       [](Album& a) { return Spread(a, MakeSize(720, 360, 300, "Points")); },
       {3000, 1500, 300, 0.01, 0.1, trim, trim, 0.5}},
      {"spread, pixels",
       [](Album& a) { return Spread(a, MakeSize(6000, 3000, 300, "pixels")); },
       {6000, 3000, 300, 0.005, 0.05, trim, trim, 0.5}},
      {"spread, 254 dpi",
       [](Album& a) { return Spread(a, MakeSize(10, 5, 254)); },
       {2540, 1270, 254, 15.0 / 1270, 150.0 / 1270, trim, trim, 0.5}},
      {"single first page",
       [](Album& a) { return Single(a, false); },
       {1500, 1500, 300, 0.01, 0.1, 0, trim, 0.4875}},
      {"single last page",
       [](Album& a) { return Single(a, true); },
       {1500, 1500, 300, 0.01, 0.1, trim, 0, 0.5125}},
      {"cover by its cover size",
       [](Album& a) { return Cover(a, MakeSize(12, 6, 240)); },
       {2880, 1440, 240, 15.0 / 1440, 150.0 / 1440, trim, trim, 0.5}},
      {"cover picture wins over the cover size",
       [](Album& a) {
         // The picture's own pixels become width and height, but the resolution still comes from
         // the cover size, here 240.
         a.SetCoverImage(plat::Picture::Create(3000, 2000));
         return Cover(a, MakeSize(12, 6, 240));
       },
       {3000, 2000, 240, 15.0 / 2000, 150.0 / 2000, trim, trim, 0.5}},
      {"cover size without a resolution takes the print size's",
       [](Album& a) {
         a.SetCoverImage(plat::Picture::Create(3000, 2000));
         // A resolution of 0 counts as not given, so the cover falls back to the 300 dpi of the
         // album's print size.
         return Cover(a, MakeSize(12, 6, 0));
       },
       {3000, 2000, 300, 15.0 / 2000, 150.0 / 2000, trim, trim, 0.5}},
      {"cover with neither picture nor cover size",
       [](Album& a) {
         // Added by hand, since the album makes no cover without a picture or a cover size. With a
         // shorter side of 0 no share can be worked out, so the fixed 0.005 and 0.05 are expected.
         auto cover = AlbumCover::Create(a.Id);
         a.Pages.push_back(cover);
         return cover;
       },
       {0, 0, 300, 0.005, 0.05, trim, trim, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new album for each case, because sizes, pictures and pages set by one would change the
    // next.
    auto album = PersistentObject::New<Album>();
    // Must come before the page is measured: the page holds no pointer to the album and finds it
    // among what is loaded.
    Load(album);
    AlbumPagePtr page = c.Page(*album);
    const Measures& e = c.Expected;
    EXPECT_EQ(page->GetWidth(), e.Width);
    EXPECT_EQ(page->GetHeight(), e.Height);
    EXPECT_EQ(page->DPI(), e.Dpi);
    EXPECT_DOUBLE_EQ(page->GetImageSpacing(), e.Spacing);
    EXPECT_DOUBLE_EQ(page->GetWhitespaceBuffer(), e.Buffer);
    EXPECT_DOUBLE_EQ(page->GetLeftTrim(), e.LeftTrim);
    EXPECT_DOUBLE_EQ(page->GetRightTrim(), e.RightTrim);
    EXPECT_DOUBLE_EQ(page->GetCenterLine(), e.CenterLine);
  }
}

TEST_F(PageGeometryTest, WithoutAnAlbumPagesAnswerThePageModelsValues) {
  // With nothing loaded the page's album id leads nowhere, and each getter has to answer a fixed
  // value.
  Load(nullptr);
  auto single = AlbumSinglePage::Create(mAlbum->Id);
  EXPECT_EQ(single->GetWidth(), 1000);
  EXPECT_EQ(single->GetHeight(), 1000);
  EXPECT_EQ(single->DPI(), 300);
  EXPECT_DOUBLE_EQ(single->GetImageSpacing(), 0.005);
  EXPECT_DOUBLE_EQ(single->GetWhitespaceBuffer(), 0.05);
  EXPECT_DOUBLE_EQ(single->GetMarginLine(), 0.5);
  EXPECT_DOUBLE_EQ(single->GetTrimLine(), 0.125);
  // Both sides are trimmed here. Which side of a single page stays uncut depends on its place in
  // the album's list, and there is no list to ask.
  EXPECT_DOUBLE_EQ(single->GetLeftTrim(), 0.125);
  EXPECT_DOUBLE_EQ(single->GetRightTrim(), 0.125);
  EXPECT_EQ(single->GetKeyLineColor(), plat::Color(0x00000000u));
  EXPECT_DOUBLE_EQ(single->GetKeyLineWidth(), 0);
  EXPECT_DOUBLE_EQ(single->GetCenterLine(), 0.5);
  // The album's colour is asked for, and there is none: not painted.
  EXPECT_EQ(single->GetBackgroundColor(), plat::Color(0xFF000000u));
}

TEST_F(PageGeometryTest, ANewPageDefersToTheAlbumAndAnOwnColourStays) {
  Load(mAlbum);
  auto spread = AlbumPage::Create(mAlbum->Id);
  EXPECT_EQ(spread->PageType, "AlbumDouble");
  EXPECT_EQ(AlbumSinglePage::Create(mAlbum->Id)->PageType, "AlbumSingle");
  EXPECT_EQ(AlbumCover::Create(mAlbum->Id)->PageType, "AlbumCover");
  EXPECT_NE(*spread->Id, *mAlbum->Id);
  EXPECT_NE(*spread->Id, *AlbumPage::Create(mAlbum->Id)->Id);
  EXPECT_EQ(*spread->ProjectItemId, *mAlbum->Id);
  ASSERT_TRUE(spread->Bucket);
  EXPECT_TRUE(spread->Bucket->Bucket.empty());
  // The page has no colour of its own yet, so this is the album's.
  EXPECT_EQ(spread->GetBackgroundColor(), plat::Color(0x00FFFFFFu));

  mAlbum->SetBackgroundColor(plat::Color(0x00112233u));
  EXPECT_EQ(spread->GetBackgroundColor(), plat::Color(0x00112233u));
  // From here on the page's own colour is used in place of the album's.
  spread->SetBackgroundColor(plat::Color(0x00336699u));
  EXPECT_EQ(spread->GetBackgroundColor(), plat::Color(0x00336699u));
}

TEST_F(PageGeometryTest, TheAlbumsPageSettingsShowAtTheNextCall) {
  Load(mAlbum);
  mAlbum->SetPrintSize(MakeSize(10, 5));
  // Created before the settings change, so the values below show that a page reads the album at
  // each call and keeps no copy.
  auto spread = AlbumPage::Create(mAlbum->Id);
  mAlbum->SetImageSpacing(30);
  mAlbum->SetPageBuffer(300);
  mAlbum->SetKeyLineColor(plat::Color(0x00FF0000u));
  mAlbum->SetKeyLineWidth(2);
  mAlbum->SetMarginLine(0.25);
  mAlbum->SetTrimLine(0.2);
  // 30 pixels on a shorter side of 1500 are 0.02, and the 300 pixels of buffer are 0.2.
  EXPECT_DOUBLE_EQ(spread->GetImageSpacing(), 0.02);
  EXPECT_DOUBLE_EQ(spread->GetWhitespaceBuffer(), 0.2);
  EXPECT_EQ(spread->GetKeyLineColor(), plat::Color(0x00FF0000u));
  EXPECT_DOUBLE_EQ(spread->GetKeyLineWidth(), 2);
  EXPECT_DOUBLE_EQ(spread->GetMarginLine(), 0.25);
  EXPECT_DOUBLE_EQ(spread->GetTrimLine(), 0.2);

  // The spacing stays 30 pixels, but the shorter side is now 6 x 200 = 1200, so its share grows to
  // 0.025.
  mAlbum->SetPrintSize(MakeSize(12, 6, 200));
  EXPECT_EQ(spread->GetWidth(), 2400);
  EXPECT_EQ(spread->DPI(), 200);
  EXPECT_DOUBLE_EQ(spread->GetImageSpacing(), 30.0 / 1200);
}

TEST_F(PageGeometryTest, ASinglePageOutsideTheListIsCutLikeAFirstPage) {
  Load(mAlbum);
  mAlbum->SetPrintSize(MakeSize(10, 5, 300, "Inches", 5, 5));
  // Created but never added, while the list holds the two single pages made by the print size.
  auto loose = AlbumSinglePage::Create(mAlbum->Id);
  EXPECT_DOUBLE_EQ(loose->GetLeftTrim(), 0);
  EXPECT_DOUBLE_EQ(loose->GetRightTrim(), 0.125);
  // With no page in the list at all, the loose page stands where the last page would.
  mAlbum->Pages.clear();
  // The trims change sides although the page itself did not: they are worked out from the list at
  // each call.
  EXPECT_DOUBLE_EQ(loose->GetLeftTrim(), 0.125);
  EXPECT_DOUBLE_EQ(loose->GetRightTrim(), 0);
}

TEST(PageGeometryArithmetic, SharesOfTheShorterSideAndTheFold) {
  // 15 / 3000. The shorter side divides, whichever argument it is; the next line has it first, 15
  // / 1000.
  EXPECT_DOUBLE_EQ(PageGeometry::OfShorterSide(15, 6000, 3000, 9), 0.005);
  EXPECT_DOUBLE_EQ(PageGeometry::OfShorterSide(15, 1000, 3000, 9), 0.015);
  // A side of 0 would mean dividing by zero, so the last argument is answered instead.
  EXPECT_DOUBLE_EQ(PageGeometry::OfShorterSide(15, 0, 3000, 9), 9);
  EXPECT_DOUBLE_EQ(PageGeometry::CenterLine({0, 0.125}, 300, 1500), 0.4875);
  // Without a width the trims cannot be turned into shares, so the fold stays in the middle even
  // though they differ.
  EXPECT_DOUBLE_EQ(PageGeometry::CenterLine({0.125, 0}, 300, 0), 0.5);
}

}  // namespace
