/*
 * Tests the layout picker, which offers twelve automatic layouts of one album page as small
 * previews. The geometry tests work on plain numbers; the others build a picker over an album
 * canvas. RemakePages fills the previews with laid-out working copies, and the page and the canvas
 * must come out of it unchanged. Raising a button's or a preview's action stands for a click, and
 * a counter on the selection event records that the picker has reported back.
 */
#include <algorithm>
#include <filesystem>
#include <vector>

#include "AlbumFixture.h"
#include "album/AlbumCanvas.h"
#include "album/AlbumLayoutArray.h"
#include "album/LayoutPickerGeometry.h"
#include "canvas/MiniMenuButton.h"
#include "platform/Desktop.h"
#include "projects/History.h"

namespace {

// The expected widths fit a grid of four columns and three rows with gaps of 50, where the tighter
// of the two directions decides and fractions are dropped.
TEST(LayoutPickerGeometryTest, PreviewWidthLeavesRoomForTheGaps) {
  struct Case {
    const char* Name;
    int Width, Height;
    std::int32_t PageWidth, PageHeight;
    std::int32_t Expected;
  };
  // For 1250 x 800 the columns leave (1250 - 5 x 50) / 4 = 250. The rows leave (800 - 4 x 50) / 3
  // = 200 of height, which allows a width of 400 for a 2:1 spread but only 200 for a square page.
  // At 253 wide the columns leave 0.75, hence 0.
  const std::vector<Case> cases = {
      {"wide picker over a spread: the width decides", 1250, 800, 3600, 1800, 250},
      {"square page: the height decides", 1250, 800, 1800, 1800, 200},
      {"fraction dropped", 1253, 800, 3600, 1800, 250},
      {"254 wide: one pixel", 254, 800, 3600, 1800, 1},
      {"253 wide: below one pixel", 253, 800, 3600, 1800, 0},
      {"too low: below one pixel", 1250, 201, 3600, 5400, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LayoutPickerGeometry::PreviewWidth(c.Width, c.Height, c.PageWidth, c.PageHeight),
              c.Expected);
  }
}

TEST(LayoutPickerGeometryTest, PreviewsStandRowByRowWithEqualGaps) {
  // The space left over is shared out: (1250 - 4 x 250) / 5 = 50, so the columns start 300 apart.
  const int lefts[] = {50, 350, 650, 950};
  // (800 - 3 x 125) / 4 = 106.25 is cut to 106, so the rows start 231 apart.
  const int tops[] = {106, 337, 568};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const plat::Rect box = LayoutPickerGeometry::PreviewBox(i, 1250, 800, 250, 125);
    EXPECT_EQ(box.Left, lefts[i % 4]);
    EXPECT_EQ(box.Top, tops[i / 4]);
    EXPECT_EQ(box.Width, 250);
    EXPECT_EQ(box.Height, 125);
  }
  // Gaps are truncated: (1001 - 4 x 200) / 5 = 40 and (700 - 3 x 100) / 4 = 100.
  const plat::Rect last = LayoutPickerGeometry::PreviewBox(11, 1001, 700, 200, 100);
  // Index 11 is column 3 of row 2, and each step is one preview plus one gap: 240 across and 200
  // down.
  EXPECT_EQ(last.Left, 40 + 3 * 240);
  EXPECT_EQ(last.Top, 100 + 2 * 200);
}

// A 12 x 6 inch album with one spread of two zones (3 and 2 images) shown on an album
// canvas, and a picker 1,250 x 800 with the close button.
class LayoutPickerTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    // The tool bar's icons.
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    mAlbum->SetPrintSize(MakeSize(12, 6));
    Load(mAlbum);
    mPage = AlbumPage::Create(mAlbum->Id);
    mAlbum->Pages.push_back(mPage);
    AddZone(*mPage, {Photo(300, 200), Photo(200, 300), Photo(300, 200)}, 0, 0, 0.5, 1);
    AddZone(*mPage, {Photo(300, 200), Photo(200, 300)}, 0.5, 0, 0.5, 1);
    // A copy of the list of pointers: comparing with it later shows whether the page still holds
    // the very same items.
    mOriginalChildren = mPage->Children;
    mCanvas = KorvoCanvas::Create<AlbumCanvas>();
    mCanvas->SetPage(mPage);
    // The canvas size differs from the preview size of 250 x 125, so a canvas that was not set
    // back would be noticed.
    mCanvas->ScaleToExact(600, 300);
    // Comes last because the picker is given the canvas.
    mPicker = MakePicker(1250, 800);
  }
  void TearDown() override {
    // The history is shared by the whole process and would otherwise carry this test's page into
    // the next one.
    History::Instance().Subject = nullptr;
    plat::Desktop::SetResourcesFolder({});
    AlbumFixture::TearDown();
  }
  // An image whose proxy is in memory, so drawing it reads no database.
  std::shared_ptr<Image> Photo(int width, int height) {
    auto image = MakeImage(width, height);
    auto proxy = plat::Picture::Create(width, height);
    proxy->Fill(plat::Color{0x00808080u});
    image->SetProxy(proxy);
    return image;
  }
  AlbumLayoutArrayPtr MakePicker(int width, int height) {
    auto picker = std::make_shared<AlbumLayoutArray>();
    picker->SetWidth(width);
    picker->SetHeight(height);
    picker->Canvas = mCanvas;
    picker->IncludeCloseButton = true;
    // The close button and a chosen preview both end up in this counter.
    picker->OnLayoutSelected.Bind([this] { ++mSelections; });
    // The picker is fully set up before it joins its parent; the tool bar and the thumbnails exist
    // by the time this function returns.
    mParent->AddChild(picker);
    return picker;
  }
  // The tool bar button with that caption, or the last one (the close button) for "".
  std::shared_ptr<MiniMenuButton> Button(const std::string& caption) {
    // Relies on MakePicker asking for a close button, which then stands at the end of the tool
    // bar.
    if (caption.empty())
      return std::dynamic_pointer_cast<MiniMenuButton>(mPicker->TopMenu->Children.back());
    for (const auto& child : mPicker->TopMenu->Children) {
      auto button = std::dynamic_pointer_cast<MiniMenuButton>(child);
      // The cast gives null for tool bar items that are no buttons, and these are passed over.
      if (button && button->Text() == caption) return button;
    }
    return nullptr;
  }
  // Tuples make whole layouts comparable with one check. The comparison is exact, which works
  // because both sides come from the same layout calculation.
  static std::vector<std::tuple<double, double, double, double>> Boxes(const AlbumPage& page) {
    std::vector<std::tuple<double, double, double, double>> boxes;
    for (const auto& zone : Zones(page))
      boxes.emplace_back(zone->LeftPercent, zone->TopPercent, zone->WidthPercent,
                         zone->HeightPercent);
    return boxes;
  }

  AlbumPagePtr mPage;
  std::vector<ICanvasItemPtr> mOriginalChildren;
  AlbumCanvasPtr mCanvas;
  FlatUIObjectPtr mParent = std::make_shared<FlatUIObject>();
  AlbumLayoutArrayPtr mPicker;
  int mSelections = 0;
};

TEST_F(LayoutPickerTest, OpeningBuildsTheToolBarAndTwelveEmptyPreviews) {
  ASSERT_NE(mPicker->TopMenu, nullptr);
  EXPECT_EQ(mPicker->Children.front(), mPicker->TopMenu);
  EXPECT_EQ(mPicker->TopMenu->Children.size(), 8u);
  // The tool bar ends where the last preview column does: 950 + 250 = 1200.
  EXPECT_EQ(mPicker->TopMenu->Right(), 1250 - 50);
  ASSERT_EQ(mPicker->Thumbnails.size(), 12u);
  // The thumbnails exist from the start, but their pages are made only by RemakePages.
  for (const auto& thumbnail : mPicker->Thumbnails) EXPECT_EQ(thumbnail->Page, nullptr);
}

TEST_F(LayoutPickerTest, PreviewsAreUnsavedCopiesLaidOutInPresetOrder) {
  mPicker->RemakePages(false);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const auto& preview = mPicker->Thumbnails[i]->Page;
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview, mPage);
    // A working copy takes ids of its own before any save, so it never writes the page's rows.
    EXPECT_TRUE(preview->IsWorkingCopy());
    EXPECT_EQ(std::count(mAlbum->Pages.begin(), mAlbum->Pages.end(), preview), 0);
    // The expected layout is built the same way on a separate copy, so preview i must follow entry
    // i of the preset order.
    auto expected = mPage->CopyPage();
    expected->AutoLayout(AlbumLayoutArray::kPresetOrder[i], nullptr);
    EXPECT_EQ(Boxes(*preview), Boxes(*expected));
  }
  EXPECT_EQ(mPage->Children, mOriginalChildren);
  // The picker was handed this canvas, so it must give it back with its page, its size and its
  // normal mode.
  EXPECT_EQ(mCanvas->Page(), mPage);
  EXPECT_EQ(mCanvas->Width(), 600);
  EXPECT_EQ(mCanvas->Height(), 300);
  EXPECT_FALSE(mCanvas->ExportMode);
}

TEST_F(LayoutPickerTest, PreviewsAreRenderedAndPlacedInTheGrid) {
  mPicker->RemakePages(false);
  // Cleared once the previews have been drawn; the test of the too small picker shows the other
  // case.
  EXPECT_FALSE(mPicker->PagesInvalid);
  const int lefts[] = {50, 350, 650, 950};
  const int tops[] = {106, 337, 568};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const auto& thumbnail = mPicker->Thumbnails[i];
    const auto picture = thumbnail->Page->Thumbnail();
    ASSERT_NE(picture, nullptr);
    // 250 x 125 keeps the 2:1 shape of the 12 x 6 page.
    EXPECT_EQ(picture->Width(), 250);
    EXPECT_EQ(picture->Height(), 125);
    EXPECT_EQ(thumbnail->Left(), lefts[i % 4]);
    EXPECT_EQ(thumbnail->Top(), tops[i / 4]);
    EXPECT_EQ(thumbnail->Width(), 250);
    EXPECT_EQ(thumbnail->Height(), 125);
  }
}

TEST_F(LayoutPickerTest, APickerTooSmallForAPixelWidePreviewRendersNothing) {
  // The columns get (249 - 250) / 4, 0 and 0.75 pixels, so the widths cover a negative, a zero and
  // a fractional result.
  for (int width : {249, 250, 253}) {
    SCOPED_TRACE(width);
    auto picker = MakePicker(width, 800);
    picker->RemakePages(false);
    // The pages are made and laid out but stay without a picture, and the mark remains so that
    // they still count as to be drawn.
    EXPECT_TRUE(picker->PagesInvalid);
    for (const auto& thumbnail : picker->Thumbnails) {
      ASSERT_NE(thumbnail->Page, nullptr);
      EXPECT_EQ(thumbnail->Page->Thumbnail(), nullptr);
    }
    EXPECT_EQ(mCanvas->Page(), mPage);
    EXPECT_EQ(mCanvas->Width(), 600);
  }
}

TEST_F(LayoutPickerTest, RatioButtonsSetOnlyTheFrameShapeOfThePreviews) {
  mPicker->RemakePages(false);
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"1:1", 1}, {"3:2", 0}, {"Original", 2}};
  for (const auto& [caption, rule] : cases) {
    SCOPED_TRACE(caption);
    // The buttons act on previews that already exist, which is why RemakePages runs first.
    Button(caption)->OnAction.Raise();
    for (const auto& thumbnail : mPicker->Thumbnails) {
      for (const auto& zone : Zones(*thumbnail->Page)) {
        EXPECT_EQ(zone->AspectRatio, rule);
        EXPECT_FALSE(zone->DynamicHeightMode);
      }
    }
    // The real page keeps its own rule after each press; the rules go to the copies.
    for (const auto& zone : Zones(*mPage)) EXPECT_EQ(zone->AspectRatio, 2);
  }
}

TEST_F(LayoutPickerTest, MirroringTwiceEndsUnflippedAndAShuffleKeepsTheMirror) {
  mPicker->RemakePages(false);
  // The mirror button stands just before the close button.
  auto& buttons = mPicker->TopMenu->Children;
  std::dynamic_pointer_cast<MiniMenuButton>(buttons[buttons.size() - 2])->OnAction.Raise();
  EXPECT_TRUE(mPicker->Flipped);
  // Mirroring makes the drawn previews stale.
  EXPECT_TRUE(mPicker->PagesInvalid);
  // The argument true asks for a shuffle; the other tests pass false to get the preset order.
  mPicker->RemakePages(true);
  EXPECT_TRUE(mPicker->Flipped);
  EXPECT_EQ(mPage->Children, mOriginalChildren);
  // A second flip, called directly this time, takes the mirror back.
  mPicker->FlipPages();
  EXPECT_FALSE(mPicker->Flipped);
}

// Closing raises the same event as a choice, so a listener hears about it although the page was
// not changed.
TEST_F(LayoutPickerTest, TheCloseButtonLeavesThePageAndReports) {
  mPicker->RemakePages(false);
  mPicker->SetVisible(true);
  Button("")->OnAction.Raise();
  EXPECT_FALSE(mPicker->Visible());
  EXPECT_EQ(mSelections, 1);
  EXPECT_EQ(mPage->Children, mOriginalChildren);
}

TEST_F(LayoutPickerTest, APressedPreviewHandsItsItemsToThePageAsOneUndoStep) {
  // The history needs the page as its subject before the press, or there would be no state to go
  // back to.
  History::Instance().Subject = mPage;
  mPicker->RemakePages(false);
  mPicker->SetVisible(true);
  const auto& chosen = mPicker->Thumbnails[4];
  // Taken before the press: the page must receive these very items and not copies of them.
  const auto expected = chosen->Page->Children;
  // The old thumbnail shows the old layout, so the choice must drop it.
  mPage->SetThumbnail(plat::Picture::Create(4, 4));
  chosen->OnAction.Raise();
  EXPECT_EQ(mPage->Children, expected);
  EXPECT_EQ(mPage->Thumbnail(), nullptr);
  EXPECT_EQ(mPage->PageType, AlbumPage::kDouble);
  EXPECT_FALSE(mPicker->Visible());
  EXPECT_EQ(mSelections, 1);

  History::Instance().Undo();
  // The page is fetched from the history again, because the undone state is read from its subject
  // and not from mPage.
  auto restored = std::dynamic_pointer_cast<AlbumPage>(History::Instance().Subject);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(FramesPerZone(*restored), (std::vector<std::size_t>{3, 2}));
}

// Close lets go of the canvas and empties the list of previews, so a closed picker keeps neither
// alive.
TEST_F(LayoutPickerTest, ClosingReleasesTheCanvasAndThePreviews) {
  mPicker->RemakePages(false);
  mPicker->Close();
  EXPECT_EQ(mPicker->Canvas, nullptr);
  EXPECT_TRUE(mPicker->Thumbnails.empty());
}

}  // namespace
