// The grid's cells, geometry, hit test, page cache, painting, scrolling and bus events.

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <fstream>

#include "ThumbnailViewFixture.h"
#include "common/DamagedPng.h"
#include "album/Album.h"
#include "database/ProjectPreview.h"
#include "database/SettingsManager.h"
#include "foundation/AppServices.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "images/ThumbCache.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/imaging/PictureLimits.h"
#include "platform/qt/QtHostWidget.h"
#include "shell/ModuleManager.h"
#include "toolkit/WidgetEventBus.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using FileState = ThumbnailViewFixture::FileState;

namespace {

constexpr plat::Color kRed{0xFF0000u};
constexpr plat::Color kBlue{0x0000FFu};
constexpr plat::Color kWhite{0xFFFFFFu};

// Near enough for colours that went through smooth scaling and blending.
bool Near(plat::Color a, plat::Color b, int tolerance = 6) {
  return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
         std::abs(a.Blue() - b.Blue()) <= tolerance;
}

// An album whose one page shows the images in frames of one zone.
std::shared_ptr<Album> AlbumShowing(const std::vector<ImagePtr>& images) {
  auto album = std::make_shared<Album>();
  auto page = PersistentObject::New<AlbumPage>();
  auto zone = std::make_shared<DropZone>();
  for (const ImagePtr& image : images) {
    auto frame = std::make_shared<ImageFrame>();
    frame->ImageId = image->Id;
    zone->ImageFrames.push_back(frame);
  }
  page->Children.push_back(zone);
  album->Pages.push_back(page);
  return album;
}

}  // namespace

class ThumbnailViewTest : public ThumbnailViewFixture {};

// ---- geometry

TEST_F(ThumbnailViewTest, ColumnsAndContentHeightFollowTheWidthAndTheCellCount) {
  struct Case {
    int width, cells, columns, contentHeight;
  };
  const Case cases[] = {
      {250, 0, 2, 4},    // no cells: only the top margin
      {250, 1, 2, 121},  // one row
      {250, 3, 2, 238},  // a second row started
      {200, 3, 1, 355},  // too narrow for two
      {60, 2, 1, 238},   // narrower than one cell: still one column
      {5, 1, 1, 121},    // narrower than the scroll bar
      {480, 9, 4, 3 * 117 + 4},
  };
  for (int i = 0; i < 9; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  const std::vector<ImagePtr> all = Manager().Images;
  for (const Case& c : cases) {
    Manager().Images.assign(all.begin(), all.begin() + c.cells);
    grid->SetWidth(c.width);
    grid->SyncImages();
    EXPECT_EQ(grid->PicturesPerRow(), c.columns) << c.width << " " << c.cells;
    EXPECT_EQ(grid->AllThumbsHeight(), c.contentHeight) << c.width << " " << c.cells;
  }
}

TEST_F(ThumbnailViewTest, APageHoldsFourRowsAndAnEmptyProjectHasNone) {
  struct Case {
    int cells, pages;
  };
  for (int i = 0; i < 17; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  const std::vector<ImagePtr> all = Manager().Images;
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{16, 2}, Case{17, 3}}) {
    Manager().Images.assign(all.begin(), all.begin() + c.cells);
    grid->SyncImages();
    EXPECT_EQ(grid->ThumbPageCount(), c.pages) << c.cells;
  }
  EXPECT_EQ(grid->PageHeight(), 468);
}

TEST_F(ThumbnailViewTest, AnEmptyProjectShowsOnlyTheFrameAndAStillScrollBar) {
  Paint();
  EXPECT_EQ(grid->AllThumbsHeight(), 4);
  EXPECT_EQ(grid->ThumbPageCount(), 0);
  EXPECT_EQ(grid->ScrollBar()->Maximum(), 0);
  EXPECT_EQ(grid->ScrollBar()->Value(), 0);
  EXPECT_EQ(ScreenPixel(0, 0), plat::Color(0x000000u));  // outer frame
  EXPECT_EQ(ScreenPixel(kGridWidth - 11, 5), plat::Color(0x000000u));
  EXPECT_EQ(ScreenPixel(1, 1), kWhite);  // inner frame
  EXPECT_EQ(ScreenPixel(60, 60), kWhite);
}

TEST_F(ThumbnailViewTest, HitTestCoversEachPictureEdgesIncludedAndNothingElse) {
  for (int i = 0; i < 5; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  grid->SyncImages();
  // Two columns: cell 0 from x 5 to 118 and y 5 to 118, cell 1 from x 122, row 1 from y 122.
  struct Case {
    int x, y, index;
  };
  const Case cases[] = {
      {5, 5, 0},     {118, 118, 0},  {117, 60, 0},  // the last pixel column of the picture
      {4, 60, -1},   {60, 4, -1},                   // margins
      {120, 60, -1},                                // two pixels right of the picture
      {122, 60, 1},  {60, 122, 2},   {160, 160, 3},
      {60, 240, 4},  {160, 240, -1},  // past the last cell
      {60, 400, -1},                  // below the last row
  };
  for (const Case& c : cases) EXPECT_EQ(grid->GetIndexAtXY(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST_F(ThumbnailViewTest, HitTestFollowsTheScrollPosition) {
  for (int i = 0; i < 40; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  grid->SyncImages();
  grid->SetVScroll(117);
  EXPECT_EQ(grid->VScroll(), 117);
  EXPECT_EQ(grid->GetIndexAtXY(60, 5), 2);
  EXPECT_EQ(grid->GetIndexAtXY(60, 4), -1);
  EXPECT_EQ(grid->ThumbnailPictureAtIndex(39)->Image->FileName(), CellNames()[39]);
  EXPECT_EQ(grid->ThumbnailPictureAtIndex(40), nullptr);
}

// ---- scrolling

TEST_F(ThumbnailViewTest, TheScrollRangeIsTheOverflowAndTheWheelMovesSixPixelsAStep) {
  for (int i = 0; i < 20; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  grid->SyncImages();
  const int overflow = grid->AllThumbsHeight() + 2 - kGridHeight;  // 10 rows: 1174 + 2 - 500
  EXPECT_EQ(grid->ScrollBar()->Maximum(), overflow);
  EXPECT_EQ(grid->ScrollBar()->PageSize, kGridHeight - 2);

  struct Step {
    int delta, expected;
  };
  for (const Step& s :
       {Step{1, 6}, Step{3, 24}, Step{-10, 0}, Step{1000, overflow}, Step{-1, overflow - 6}}) {
    pointer.MouseWheel(60, 60, 0, s.delta);
    EXPECT_EQ(grid->VScroll(), s.expected) << s.delta;
  }
}

// The grid in the window's own host, as the application shows it.
struct GridInAWindow {
  std::unique_ptr<plat::QtHostWidget> window = std::make_unique<plat::QtHostWidget>();
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<RecordingGrid> shown = std::make_shared<RecordingGrid>();

  GridInAWindow(int width, int height) {
    window->resize(width, height);
    host = FlatUIRoot::Create(*window);
    window->show();
    QCoreApplication::processEvents();
    shown->Reposition(0, 0, width, height);
    host->AddChild(shown);
    shown->SyncImages();
  }
  ~GridInAWindow() { window.reset(); }  // closes the window's tree before its host goes

  // A wheel turn over the grid as the desktop sends it, handed over at once.
  void Turn(QPoint pixels, QPoint angle) {
    QWheelEvent wheel(QPointF(60, 60), window->mapToGlobal(QPointF(60, 60)), pixels, angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &wheel);
  }
  // A notch down, queued behind whatever the window has still to handle.
  void QueueNotch() {
    QCoreApplication::postEvent(
        window.get(), new QWheelEvent(QPointF(60, 60), window->mapToGlobal(QPointF(60, 60)),
                                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                      Qt::NoScrollPhase, false));
  }
};

TEST_F(ThumbnailViewTest, InTheWindowAWheelNotchOrATouchpadSwipeScrollsTheGridByLines) {
  // A notch is the desktop's three lines of 6 pixels, and a touchpad's 60 pixels count as
  // three lines too.
  for (int i = 0; i < 20; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  GridInAWindow in(kGridWidth, kGridHeight);
  struct Turn {
    QPoint pixels, angle;
    int expected;
  };
  for (const Turn& t : {Turn{{}, {0, -120}, 18}, Turn{{0, -60}, {0, -120}, 36},
                        Turn{{}, {0, 120}, 18}}) {
    in.Turn(t.pixels, t.angle);
    // The host hands turns that come within a frame of the last on at the frame's end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return in.shown->VScroll() == t.expected; }, 2000))
        << t.pixels.y() << " " << t.angle.y() << ": " << in.shown->VScroll();
  }
}

TEST_F(ThumbnailViewTest, InTheWindowAFloodOfWheelTurnsScrollsTheGridOnceAFrame) {
  // A fast wheel sends far more turns than the grid can paint pages for: the grid takes
  // them added up, lands where all of them lead, and paints for that place alone.
  for (int i = 0; i < 60; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  GridInAWindow in(kGridWidth, kGridHeight);
  int paints = 0;
  in.host->OnPaint.Bind([&paints](plat::Graphics&, const std::vector<plat::Rect>&) { ++paints; });
  QTest::qWait(20);
  paints = 0;
  constexpr int kNotches = 40;  // three lines of 6 pixels each
  for (int i = 0; i < kNotches; ++i) in.QueueNotch();
  EXPECT_TRUE(QTest::qWaitFor([&] { return in.shown->VScroll() == kNotches * 18; }, 2000))
      << in.shown->VScroll();
  QTest::qWait(20);
  EXPECT_LE(paints, 2);
}

TEST_F(ThumbnailViewTest, ARebuildWithFewerCellsPullsTheScrollPositionIntoRange) {
  for (int i = 0; i < 20; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  grid->SyncImages();
  grid->SetVScroll(600);
  Manager().Images.resize(10);
  grid->SyncImages();
  EXPECT_EQ(grid->VScroll(), grid->ScrollBar()->Maximum());
  Manager().Images.resize(2);
  grid->SyncImages();
  EXPECT_EQ(grid->VScroll(), 0);
}

TEST_F(ThumbnailViewTest, PaintingScrolledDrawsOnlyThePagesItShows) {
  for (int i = 0; i < 40; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  grid->SyncImages();
  grid->SetVScroll(470);  // page 1 starts 2 pixels above the clip
  Paint();
  EXPECT_FALSE(grid->ThumbPageDrawn(0));
  EXPECT_TRUE(grid->ThumbPageDrawn(1));
  EXPECT_TRUE(grid->ThumbPageDrawn(2));  // the view is taller than the rest of page 1
  EXPECT_FALSE(grid->ThumbPageDrawn(3));
  // Page 1 starts at content y 468, two pixels above the clip (screen y 1); its first row
  // (cell 8, content y 472) shows from screen y 3 to 115, with the gaps white around it.
  EXPECT_EQ(ScreenPixel(60, 2), kWhite);
  EXPECT_TRUE(Near(ScreenPixel(60, 3), kRed));
  EXPECT_TRUE(Near(ScreenPixel(60, 115), kRed));
  EXPECT_EQ(ScreenPixel(60, 116), kWhite);
  // The scroll bar's thumb lies along the grid's right edge, not over the second column.
  EXPECT_EQ(grid->ScrollBar()->AbsoluteLeft(), grid->AbsoluteLeft() + kGridWidth - 11);
  for (int x = 123; x < 235; ++x) ASSERT_TRUE(Near(ScreenPixel(x, 60), kRed)) << x;
}

// ---- painting the cells

TEST_F(ThumbnailViewTest, CellsShowTheirThumbnailWithSelectionBorderVeilAndBadges) {
  auto usedCurrent = AddImage("a.jpg", kBlue, Date(2024, 1, 1));
  AddImage("b.jpg", kBlue, Date(2024, 1, 2), FileState::Missing);
  AddImage("c.jpg", kBlue, Date(2024, 1, 3), FileState::Modified);
  AddImage("d.jpg", kRed, Date(2024, 1, 4));
  auto usedMissing = AddImage("e.jpg", kBlue, Date(2024, 1, 5), FileState::Missing);
  Manager().SetCurrentAlbum(AlbumShowing({usedCurrent, usedMissing}));
  ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);
  grid->SyncImages();
  grid->Thumbs[3]->Selected = true;
  grid->ClearThumbPages();
  Paint();

  // A point of cell i, from the cell's top-left corner.
  auto at = [&](int i, int dx, int dy) {
    const plat::Point c = CellCentre(i);
    return ScreenPixel(c.X - 56 + dx, c.Y - 56 + dy);
  };
  // The used image is veiled half white; the others show their own colour.
  EXPECT_TRUE(Near(at(0, 40, 40), plat::Color(0x8080FFu), 10));
  EXPECT_TRUE(Near(at(1, 40, 40), kBlue));
  EXPECT_TRUE(Near(at(3, 40, 40), kRed));
  // The selected cell has a border of the selection colour in the margins around it.
  EXPECT_EQ(grid->SelectionColor, plat::Color(0xFFE100u));
  EXPECT_EQ(at(3, -2, -2), grid->SelectionColor);
  EXPECT_EQ(at(3, 114, 60), grid->SelectionColor);
  EXPECT_EQ(at(1, -2, -2), kWhite);
  // Badges in the lower right corner: the broken link (30 pixels from 77) for a missing
  // file, the larger changed mark (36 pixels from 75) for a changed one, none otherwise.
  struct Badge {
    int cell;
    bool inner, outer;
  };
  for (const Badge& b : {Badge{0, false, false}, Badge{1, true, false}, Badge{2, true, true},
                         Badge{3, false, false}}) {
    const plat::Color own = b.cell == 3 ? kRed : b.cell == 0 ? plat::Color(0x8080FFu) : kBlue;
    EXPECT_EQ(!Near(at(b.cell, 82, 92), own, 10), b.inner) << b.cell;
    EXPECT_EQ(!Near(at(b.cell, 108, 93), own, 10), b.outer) << b.cell;
  }
  // The badge is drawn over the veil, undimmed.
  EXPECT_EQ(at(4, 82, 92), at(1, 82, 92));
  EXPECT_TRUE(Near(at(4, 40, 40), plat::Color(0x8080FFu), 10));
}

TEST_F(ThumbnailViewTest, FileNamesShowInABandAtTheFootOfEachCellWhenTheSettingIsOn) {
  AddImage("a.jpg", kRed);
  auto settings = SettingsManager::Instance();
  const plat::Point a = CellCentre(0);
  const int bottom = a.Y + 56 - 2;  // inside the band, two pixels above the cell's foot
  for (bool shown : {false, true}) {
    settings->SetPreference(SettingsManager::kViewFileNames, Variant(shown));
    FireSimpleEvent(EventCode::FileNamesToggled);
    Paint();
    const plat::Color foot = ScreenPixel(a.X - 50, bottom);
    EXPECT_EQ(Near(foot, kRed), !shown) << shown;
    if (shown) {
      EXPECT_TRUE(Near(foot, plat::Color(0x800000u), 10));  // red under half black
    }
  }
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(false));
}

TEST_F(ThumbnailViewTest, FileNamesStartAtTheCellsLeftAndStopShortOfTheBadge) {
  AddImage("a.jpg", kBlue, Date(2024, 1, 1));
  AddImage("a_wedding_on_the_lighthouse_island_at_dusk.jpg", kBlue, Date(2024, 1, 2),
           FileState::Missing);
  auto settings = SettingsManager::Instance();
  auto at = [&](int i, int dx, int dy) {
    const plat::Point c = CellCentre(i);
    return ScreenPixel(c.X - 56 + dx, c.Y - 56 + dy);
  };
  // The columns of a cell's band that hold the name's white ink.
  auto inkSpan = [&](int i, int right) {
    int first = right, last = -1;
    for (int y = 96; y < 112; ++y)
      for (int x = 0; x < right; ++x) {
        const plat::Color p = at(i, x, y);
        if (p.Red() > 200 && p.Green() > 200) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    return std::pair<int, int>{first, last};
  };
  std::vector<plat::Color> badgeWithoutNames;
  for (bool shown : {false, true}) {
    settings->SetPreference(SettingsManager::kViewFileNames, Variant(shown));
    FireSimpleEvent(EventCode::FileNamesToggled);
    Paint();
    std::vector<plat::Color> badge;
    for (int y = 98; y < 106; ++y)
      for (int x = 78; x < 104; ++x) badge.push_back(at(1, x, y));
    if (!shown) {
      badgeWithoutNames = badge;
      continue;
    }
    // The broken-link badge lies over the band, as bright as without names: its own pixels
    // (those that do not show the thumbnail's blue through it) are the same, but for the
    // soft edges, through which the band shows.
    int inked = 0, same = 0;
    for (size_t i = 0; i < badge.size(); ++i) {
      if (Near(badgeWithoutNames[i], kBlue, 40)) continue;
      ++inked;
      same += badge[i] == badgeWithoutNames[i];
    }
    EXPECT_GT(inked, 20);
    EXPECT_GT(same, inked * 9 / 10) << same << " of " << inked;
    const auto shortName = inkSpan(0, 112);
    EXPECT_LE(shortName.first, 4);
    EXPECT_LT(shortName.second, 56);
    const auto longName = inkSpan(1, 76);
    EXPECT_LE(longName.first, 4);
    EXPECT_LE(longName.second, 76 - 2);
  }
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(false));
}

TEST_F(ThumbnailViewTest, RedrawnPagesFollowANewThumbnailAndTheStyleButReuseTheRest) {
  auto image = AddImage("a.jpg", kRed);
  AddImage("b.jpg", kRed);
  Paint();
  const plat::PicturePtr reduced = grid->Thumbs[1]->Reduced;
  ASSERT_TRUE(reduced);
  // A selection change redraws the page from the same reduced thumbnail.
  grid->Thumbs[0]->Selected = true;
  grid->ClearThumbPages();
  Paint();
  EXPECT_EQ(grid->Thumbs[1]->Reduced, reduced);
  // A re-read image brings a new stored thumbnail: the cell shows it at the next redraw.
  auto blue = plat::Picture::Create(200, 150);
  blue->Fill(kBlue);
  image->SetThumb(blue);
  FireSimpleEvent(EventCode::ImageEditedComplete);
  Paint();
  const plat::Point a = CellCentre(0);
  EXPECT_TRUE(Near(ScreenPixel(a.X, a.Y), kBlue));
  // The fitted style reduces again: a 4:3 picture leaves white above and below.
  grid->SquareStyle = false;
  grid->ClearThumbPages();
  Paint();
  EXPECT_NE(grid->Thumbs[1]->Reduced, reduced);
  EXPECT_EQ(ScreenPixel(a.X, a.Y - 54), grid->SelectionColor);  // the selected cell's fill
  EXPECT_EQ(ScreenPixel(CellCentre(1).X, CellCentre(1).Y - 54), kWhite);
}

TEST_F(ThumbnailViewTest, ScrolledOffPagesLetGoOfTheirReducedThumbnails) {
  for (int i = 0; i < 40; ++i) AddImage("f" + std::to_string(i) + ".jpg", kRed);
  Paint();
  ASSERT_TRUE(grid->Thumbs[0]->Reduced);
  EXPECT_FALSE(grid->Thumbs[39]->Reduced);
  grid->SetVScroll(grid->ScrollBar()->Maximum());
  Paint();
  EXPECT_FALSE(grid->Thumbs[0]->Reduced);
  EXPECT_TRUE(grid->Thumbs[39]->Reduced);
  EXPECT_FALSE(grid->ThumbPageDrawn(0));
  EXPECT_TRUE(grid->ThumbPageDrawn(grid->ThumbPageCount() - 1));
}

// Thumbnails read from the project decode when drawn; scrolled away, all but the most
// recently used let their pixels go and are decoded again when scrolled back to.
TEST_F(ThumbnailViewTest, ALargeProjectScrolledEndToEndKeepsABoundedSetDecoded) {
  const int count = plat::PictureLimits::kMaxDecodedThumbs + 40;
  AddImage("first.jpg", kRed, Date(2024, 1, 1));
  for (int i = 1; i < count; ++i)
    AddImage("f" + std::to_string(i) + ".jpg", kBlue, Date(2024, 1, 2));
  ASSERT_NO_FATAL_FAILURE(ReopenProject());
  auto decoded = [&] {
    int n = 0;
    for (const ImagePtr& image : Manager().Images) n += image->HasDecodedThumb();
    return n;
  };
  const ImagePtr first = grid->Thumbs[0]->Image;
  EXPECT_TRUE(first->HasDecodedThumb());

  int most = 0;
  while (grid->VScroll() < grid->ScrollBar()->Maximum()) {
    pointer.MouseWheel(20, 20, 0, 40);
    Paint();
    most = std::max(most, decoded());
  }
  EXPECT_LE(most, plat::PictureLimits::kMaxDecodedThumbs);
  EXPECT_TRUE(grid->Thumbs.back()->Image->HasDecodedThumb());
  EXPECT_FALSE(first->HasDecodedThumb());

  while (grid->VScroll() > 0) {
    pointer.MouseWheel(20, 20, 0, -40);
    Paint();
  }
  EXPECT_TRUE(first->HasDecodedThumb());
  EXPECT_TRUE(Near(ScreenPixel(CellCentre(0).X, CellCentre(0).Y), kRed));
}

// A panorama's thumbnail is as long as its proportions make it (here 14,000 x 350, near
// 20 MB decoded): a project of them scrolled end to end keeps no more of their pixels
// decoded than the bound of bytes, however few thumbnails that is.
TEST_F(ThumbnailViewTest, PanoramaThumbnailsAreKeptDecodedWithinABoundOfBytes) {
  constexpr int kCount = 12;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "pano" + std::to_string(i) + ".jpg";
    std::ofstream(FileOf(name)) << name;
    auto strip = plat::Picture::Create(4000, 100);
    strip->Fill(i == 0 ? kRed : kBlue);
    auto image = Image::FromPicture(strip, name, FileOf(name), Date(2024, 1, 1 + i));
    ASSERT_EQ(image->Thumb()->Width(), 14'000);
    ASSERT_TRUE(image->Save());
    Manager().AddImage(image);
  }
  ASSERT_NO_FATAL_FAILURE(ReopenProject());
  constexpr std::int64_t kThumbBytes = std::int64_t{4} * 14'000 * 350;
  auto decoded = [&] {
    std::int64_t bytes = 0;
    for (const ImagePtr& image : Manager().Images) bytes += image->HasDecodedThumb() * kThumbBytes;
    return bytes;
  };
  std::int64_t most = decoded();
  while (grid->VScroll() < grid->ScrollBar()->Maximum()) {
    pointer.MouseWheel(20, 20, 0, 40);
    Paint();
    most = std::max(most, decoded());
  }
  EXPECT_GT(most, 0);
  EXPECT_LE(most, plat::PictureLimits::kMaxThumbBytes);
  EXPECT_EQ(ThumbCache::DecodedBytes(), decoded());
  while (grid->VScroll() > 0) {
    pointer.MouseWheel(20, 20, 0, -40);
    Paint();
  }
  EXPECT_TRUE(Near(ScreenPixel(CellCentre(0).X, CellCentre(0).Y), kRed));
}

// Thumbnails read from the project are held up to a bound of their stored bytes: the loader
// reads ahead only while they fit, the ones used longest ago are let go entirely as the grid
// scrolls on, and scrolled back to they are read from the project again. Saving while most
// are let go keeps every stored thumbnail, and a thumbnail changed since it was read is
// never let go.
TEST_F(ThumbnailViewTest, ALargeProjectHoldsABoundedSetOfStoredThumbnailsAndLosesNone) {
  constexpr int kCount = 120, kHeld = 30;
  const ImagePtr made = AddImage("first.jpg", kRed, Date(2024, 1, 1));
  for (int i = 1; i < kCount; ++i)
    AddImage("f" + std::to_string(i) + ".jpg", kBlue, Date(2024, 1, 2));
  ThumbCache::SetBytesBound(kHeld * static_cast<std::int64_t>(made->Thumb()->ToPng().size()));
  struct RestoreBound {
    ~RestoreBound() { ThumbCache::SetBytesBound(0); }
  } restore;
  const ProjectPtr project = Manager().CurrentProject();
  ASSERT_TRUE(Manager().AddProject("Other"));
  ASSERT_TRUE(Manager().LoadProject(project));
  while (Manager().ThumbLoadTimer().IsRunning()) mClock->Advance(ProjectManager::kThumbLoadPeriodMs);
  auto held = [&] {
    int n = 0;
    for (const ImagePtr& image : Manager().Images) n += image->HasThumb();
    return n;
  };
  EXPECT_NEAR(held(), kHeld, 1);

  grid->ImageListInvalid = true;
  grid->Invalidate();
  Paint();
  const ImagePtr first = grid->Thumbs[0]->Image;
  const ImagePtr second = grid->Thumbs[1]->Image;
  auto green = plat::Picture::Create(467, 350);
  green->Fill(plat::Color(0x00FF00u));
  second->SetThumb(green);
  int most = 0;
  while (grid->VScroll() < grid->ScrollBar()->Maximum()) {
    pointer.MouseWheel(20, 20, 0, 40);
    Paint();
    most = std::max(most, held());
  }
  EXPECT_LE(most, kHeld + 1);  // the changed thumbnail on top
  EXPECT_FALSE(first->HasThumb());
  EXPECT_EQ(second->Thumb(), green);

  for (const ImagePtr& image : Manager().Images) ASSERT_TRUE(image->Save());
  while (grid->VScroll() > 0) {
    pointer.MouseWheel(20, 20, 0, -40);
    Paint();
  }
  EXPECT_TRUE(Near(ScreenPixel(CellCentre(0).X, CellCentre(0).Y), kRed));

  ASSERT_TRUE(Manager().AddProject("Third"));
  ASSERT_TRUE(Manager().LoadProject(project));
  int stored = 0;
  for (const ImagePtr& image : Manager().Images) stored += image->Thumb() != nullptr;
  EXPECT_EQ(stored, kCount);
  for (const ImagePtr& image : Manager().Images) {
    if (image->FileName() != second->FileName()) continue;
    EXPECT_EQ(image->Thumb()->Pixel(10, 10), plat::Color(0x00FF00u));
  }
}

// The grid's stored bytes and decoded pixels share one budget: scrolled end to end and back,
// what the images really hold of their thumbnails (counted from the images, not from the
// cache) never passes it, the ones used longest ago give up their pixels first and then
// their bytes, and every thumbnail still draws when scrolled back to.
TEST_F(ThumbnailViewTest, StoredBytesAndDecodedPixelsOfTheGridShareOneBudget) {
  constexpr int kCount = 120;
  const ImagePtr made = AddImage("first.jpg", kRed, Date(2024, 1, 1));
  for (int i = 1; i < kCount; ++i)
    AddImage("f" + std::to_string(i) + ".jpg", kBlue, Date(2024, 1, 2));
  const auto stored = static_cast<std::int64_t>(made->Thumb()->ToPng().size());
  const std::int64_t pixels = std::int64_t{4} * made->Thumb()->Width() * made->Thumb()->Height();
  // A screen's worth decoded, and the bytes of a few more: less than the grid shows and
  // reads ahead, so both the pixels and the bytes must give way.
  const std::int64_t budget = 20 * (stored + pixels) + 10 * stored;
  ThumbCache::SetBytesBound(budget);
  struct RestoreBound {
    ~RestoreBound() { ThumbCache::SetBytesBound(0); }
  } restore;
  ASSERT_NO_FATAL_FAILURE(ReopenProject());
  auto held = [&] {
    std::int64_t bytes = 0;
    for (const ImagePtr& image : Manager().Images)
      bytes += image->HasThumb() * stored + image->HasDecodedThumb() * pixels;
    return bytes;
  };
  std::int64_t most = held();
  int mostDecoded = 0;
  for (const int step : {40, -40}) {
    do {
      pointer.MouseWheel(20, 20, 0, step);
      Paint();
      most = std::max(most, held());
      int decoded = 0;
      for (const ImagePtr& image : Manager().Images) decoded += image->HasDecodedThumb();
      mostDecoded = std::max(mostDecoded, decoded);
    } while (step > 0 ? grid->VScroll() < grid->ScrollBar()->Maximum() : grid->VScroll() > 0);
  }
  EXPECT_LE(most, budget);
  EXPECT_GT(mostDecoded, 0);
  EXPECT_LE(ThumbCache::HeldBytes() + ThumbCache::DecodedBytes(), budget);
  EXPECT_TRUE(Near(ScreenPixel(CellCentre(0).X, CellCentre(0).Y), kRed));
}

// A stored thumbnail refused as damaged, whether past a thumbnail's size or failing to
// decode once drawn, leaves its cell as a cell whose thumbnail is missing looks (the
// grid's placeholder, not a blank white square), and the rest of the grid as ever.
TEST_F(ThumbnailViewTest, ADamagedStoredThumbnailShowsAsAMissingOne) {
  AddImage("a.jpg", kRed, Date(2024, 1, 1));
  const ImagePtr damaged = AddImage("b.jpg", kRed, Date(2024, 1, 2));
  const ImagePtr missing = AddImage("c.jpg", kRed, Date(2024, 1, 3));
  AddImage("d.jpg", kBlue, Date(2024, 1, 4));
  const ProjectPtr project = Manager().CurrentProject();
  const std::filesystem::path file = project->ProjectDbFile();
  Exec(file, "UPDATE Images SET Thumb = NULL WHERE Id = '" + missing->Id->GuidString() + "'");
  struct Case {
    const char* what;
    QByteArray thumb;
  } cases[] = {
      {"does not decode", testsupport::UndecodablePng(467, 350)},
      {"claims 14000 x 14000", testsupport::UndecodablePng(14'000, 14'000)},
      {"a JPEG claiming 5000 x 5000", testsupport::JpegClaiming(5000, 5000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exec(file, "UPDATE Images SET Thumb = X'" + c.thumb.toHex().toStdString() + "' WHERE Id = '" +
                   damaged->Id->GuidString() + "'");
    ASSERT_TRUE(Manager().AddProject(std::string("Other, ") + c.what));
    ASSERT_TRUE(Manager().LoadProject(project));
    grid->ImageListInvalid = true;
    grid->Invalidate();
    Paint();
    ASSERT_EQ(CellNames(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    auto centre = [&](int i) { return ScreenPixel(CellCentre(i).X, CellCentre(i).Y); };
    EXPECT_TRUE(Near(centre(0), kRed));
    EXPECT_FALSE(Near(centre(2), kRed));
    EXPECT_TRUE(Near(centre(2), plat::Color(ProjectPreview::kPlaceholderColor)));
    EXPECT_EQ(centre(1), centre(2));
    EXPECT_TRUE(Near(centre(3), kBlue));
    const PicturePtr thumb = grid->Thumbs[1]->Image->Thumb();
    EXPECT_TRUE(!thumb || thumb->Width() == 0);  // nothing of the size it claims
  }
}

// ---- cells from the project

TEST_F(ThumbnailViewTest, SortModeOrdersTheCellsAndTheProjectListItself) {
  AddImage("b.jpg", kRed, Date(2024, 1, 3));
  AddImage("c.jpg", kRed, Date(2024, 1, 1));
  AddImage("a.jpg", kRed, Date(2024, 1, 2));
  grid->SyncImages();
  EXPECT_THAT(CellNames(), ElementsAre("c.jpg", "a.jpg", "b.jpg"));
  grid->SortMode = 0;
  grid->SyncImages();
  EXPECT_THAT(CellNames(), ElementsAre("a.jpg", "b.jpg", "c.jpg"));
  EXPECT_EQ(Manager().Images.front()->FileName(), "a.jpg");
}

TEST_F(ThumbnailViewTest, FilterUnusedHidesWhatTheActiveModulesSubProjectShows) {
  auto a = AddImage("a.jpg", kRed, Date(2024, 1, 1));
  AddImage("b.jpg", kRed, Date(2024, 1, 2));
  Manager().SetCurrentAlbum(AlbumShowing({a, a}));
  auto& modules = ModuleManager::Instance();

  modules.SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);
  grid->SyncImages();
  EXPECT_EQ(grid->imgRefs.size(), 2u);  // one id per frame
  EXPECT_THAT(CellNames(), ElementsAre("a.jpg", "b.jpg"));

  grid->SetFilterUnused(true);
  EXPECT_TRUE(grid->ImageListInvalid);
  Paint();
  EXPECT_FALSE(grid->ImageListInvalid);
  EXPECT_THAT(CellNames(), ElementsAre("b.jpg"));

  // The project home uses no images: everything shows, and nothing is veiled.
  modules.SetActiveModule(GlobalDefs::EnumModuleView::ProjectHome);
  grid->SyncImages();
  EXPECT_THAT(grid->imgRefs, IsEmpty());
  EXPECT_THAT(CellNames(), ElementsAre("a.jpg", "b.jpg"));
}

TEST_F(ThumbnailViewTest, SettingTheFilterToItsOwnValueRebuildsNothing) {
  AddImage("a.jpg", kRed);
  Paint();
  ASSERT_FALSE(grid->ImageListInvalid);
  grid->SetFilterUnused(false);
  EXPECT_FALSE(grid->ImageListInvalid);
}

TEST_F(ThumbnailViewTest, TheRebuildMakesNewCellsAndSoEmptiesTheSelection) {
  AddImage("a.jpg", kRed);
  grid->SyncImages();
  auto before = grid->Thumbs[0];
  before->Selected = true;
  grid->FirstSelectedIndex = 0;
  grid->SyncImages();
  EXPECT_NE(grid->Thumbs[0], before);
  EXPECT_EQ(grid->SelectedThumbCount(), 0);
  EXPECT_EQ(grid->FirstSelectedIndex, 0);  // the anchor survives
}

// ---- bus events and the refresh timer

TEST_F(ThumbnailViewTest, BusEventsRebuildOrRedrawAsTheirKindAsks) {
  AddImage("a.jpg", kRed);
  Paint();
  int added = 0;
  grid->OnImagesAdded.Bind([&] { ++added; });
  struct Case {
    EventCode code;
    bool rebuilds, raisesAdded;
  };
  const Case cases[] = {
      {EventCode::ImageImportComplete, true, true},
      {EventCode::FileNamesToggled, false, false},
      {EventCode::ImageEditedComplete, false, false},
      {EventCode::UsedImagesChanged, true, false},
  };
  for (const Case& c : cases) {
    Paint();
    ASSERT_TRUE(grid->ThumbPageDrawn(0));
    added = 0;
    FireSimpleEvent(c.code);
    EXPECT_EQ(grid->ImageListInvalid, c.rebuilds) << static_cast<int>(c.code);
    // A rebuild waits for the next paint; a redraw drops the pages at once.
    EXPECT_EQ(grid->ThumbPageDrawn(0), c.rebuilds) << static_cast<int>(c.code);
    EXPECT_EQ(added, c.raisesAdded ? 1 : 0) << static_cast<int>(c.code);
  }
}

TEST_F(ThumbnailViewTest, TheRefreshTimerDropsThePagesEveryThirtySeconds) {
  AddImage("a.jpg", kRed);
  Paint();
  ASSERT_TRUE(grid->ThumbPageDrawn(0));
  mClock->Advance(ThumbnailView::kRefreshPeriodMs - 1);
  EXPECT_TRUE(grid->ThumbPageDrawn(0));
  mClock->Advance(1);
  EXPECT_FALSE(grid->ThumbPageDrawn(0));
  Paint();
  mClock->Advance(ThumbnailView::kRefreshPeriodMs);
  EXPECT_FALSE(grid->ThumbPageDrawn(0));
}

TEST_F(ThumbnailViewTest, OpeningSetsTheCellSizeTheHoverTextAndFileDrops) {
  EXPECT_EQ(grid->ThumbnailSize, 113);
  EXPECT_EQ(grid->ToolTip, ThumbnailView::kPrimaryToolTip);
  EXPECT_FALSE(surface.AcceptedDrops().empty());
  // The scroll bar runs down the right edge whatever size the grid was given.
  EXPECT_EQ(grid->ScrollBar()->Left(), kGridWidth - 11);
  EXPECT_EQ(grid->ScrollBar()->Height(), kGridHeight);
  auto fresh = std::make_shared<ThumbnailView>();
  EXPECT_EQ(fresh->ThumbnailSize, 0);
  EXPECT_TRUE(fresh->FilterUnused());
  EXPECT_EQ(fresh->ScrollBar()->Left(), 189);
  EXPECT_EQ(fresh->ScrollBar()->Width(), 11);
}
