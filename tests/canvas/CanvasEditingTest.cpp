// Editing on the canvas through its operations: a zone or text moved by hand with snapping
// (modifier keys and guides given), aligning beside a look's band on a double page, and
// deleting items and frames with the zone's line sizes kept in step.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "canvas/CanvasSnapper.h"
#include "foundation/AppServices.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "pages/StampraLook.h"
#include "projects/ProjectItem.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using inputtest::InputTest;

// A control that counts how often the canvas re-places it.
struct CountingControl : CanvasSelectionControl {
  int resyncs = 0;
  void ResyncPosition() override { ++resyncs; }
};

enum class Dragged { ZoneA, Text };

struct MoveCase {
  const char* name;
  Dragged item;
  plat::Modifiers keys;
  bool showGuides;
  std::vector<CanvasGuideLine> guides;
  CanvasSnapper::Request request;
  plat::Point place;
  double tempSpacing;  // zone A's temporary spacing afterwards
};

plat::Modifiers Held(bool control, bool option) {
  plat::Modifiers m;
  m.Control = control;
  m.Option = option;
  return m;
}

struct MoveByHand : InputTest, testing::WithParamInterface<MoveCase> {};

// Zone B's spacing is 0.02 of the page's 1000 pixels; zone A starts with a temporary spacing
// of 0.03 from an earlier step.
TEST_P(MoveByHand, SnapsZonesUnlessAKeyIsHeld) {
  const auto& c = GetParam();
  B->ImageSpacing = 0.02;
  A->TempImageBuffer = 0.03;
  plat::Keys::OverrideAsyncModifiers(&c.keys);
  mCanvas->ShowGuides = c.showGuides;
  mCanvas->Guides = c.guides;
  const ICanvasItemPtr item = c.item == Dragged::ZoneA ? ICanvasItemPtr(A) : ICanvasItemPtr(Text);

  mCanvas->DragChildTo(item, c.request.X, c.request.Y, c.request.W, c.request.H);

  EXPECT_EQ(c.place, item->GetPosition());
  EXPECT_DOUBLE_EQ(c.tempSpacing, A->TempImageBuffer);
}

const plat::Modifiers kNoKeys{};

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveByHand,
    testing::Values(
        // Four below B's bottom plus its spacing: one spacing below B, with B's spacing.
        MoveCase{"SnapsBelowTheOtherZone",
                 Dragged::ZoneA,
                 kNoKeys,
                 false,
                 {},
                 {100, 424, 400, 400},
                 {100, 420},
                 0.02},
        MoveCase{"NoSnapStartsTheSpacingAfresh",
                 Dragged::ZoneA,
                 kNoKeys,
                 false,
                 {},
                 {100, 444, 400, 400},
                 {100, 444},
                 -1},
        MoveCase{"ControlHeld",
                 Dragged::ZoneA,
                 Held(true, false),
                 false,
                 {},
                 {100, 424, 400, 400},
                 {100, 424},
                 0.03},
        MoveCase{"OptionHeld",
                 Dragged::ZoneA,
                 Held(false, true),
                 false,
                 {},
                 {100, 424, 400, 400},
                 {100, 424},
                 0.03},
        // The centre comes within 5 of the guide: centred on it while guides show.
        MoveCase{"CentresOnAShownGuide",
                 Dragged::ZoneA,
                 kNoKeys,
                 true,
                 {VerticalGuide(320, 1000)},
                 {115, 100, 400, 400},
                 {120, 100},
                 -1},
        MoveCase{"HiddenGuidesDoNotSnap",
                 Dragged::ZoneA,
                 kNoKeys,
                 false,
                 {VerticalGuide(320, 1000)},
                 {115, 100, 400, 400},
                 {115, 100},
                 -1},
        // Three from B's left edge, but a text never snaps.
        MoveCase{"TextNeverSnaps",
                 Dragged::Text,
                 kNoKeys,
                 true,
                 {VerticalGuide(600, 1000)},
                 {603, 600, 200, 100},
                 {603, 600},
                 0.03},
        MoveCase{"TextStaysInTheWorkArea",
                 Dragged::Text,
                 Held(true, false),
                 false,
                 {},
                 {950, 950, 200, 100},
                 {800, 900},
                 0.03}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, OnlyAZoneWithAShadowRepaintsTheCanvasWhenMoved) {
  mSurface.ClearRecords();
  mCanvas->DragChildTo(A, 120, 100, 400, 400);
  EXPECT_EQ(0u, mSurface.Invalidations().size() + mSurface.WholeInvalidations());
  A->DropShadowAmount = 0.5;
  mCanvas->DragChildTo(A, 140, 100, 400, 400);
  EXPECT_LT(0u, mSurface.Invalidations().size() + mSurface.WholeInvalidations());
}

// A look's band left of a double page: the cut inset and the fold come from the work area.
TEST_F(InputTest, CentringOnADoublePageUsesTheWorkAreasCutAndFold) {
  mPage->PageType = "AlbumDouble";
  auto look = std::make_shared<StampraLook>();
  look->ExtensionAmount = 0.2;
  look->ExtensionSide = StampraLook::Extension::Left;
  mCanvas->SetLook(look);
  mCanvas->ScaleToOriginal();
  canvastest::BindItems(*mCanvas);
  ASSERT_EQ((plat::Rect{200, 0, 1000, 1000}), mCanvas->WorkArea);
  ASSERT_EQ((plat::Point{300, 100}), A->GetPosition());  // wholly left of the fold at 700

  mCanvas->CenterChild(A);

  // Between the left cut at 200 + 37 and the fold: 237 + 463 / 2 - 200; vertically
  // between the cuts at 37 and 963.
  EXPECT_EQ((plat::Point{268, 300}), A->GetPosition());
}

// An album whose pages are given.
struct FakeAlbum : ProjectItem {
  std::vector<CanvasContentPtr> mPages;
  std::vector<CanvasContentPtr> GetPages() override { return mPages; }
};

// A single album page keeps the cut only on its outer side: the left one on the album's last
// page, the right one on any other. Without an album both cuts count.
struct SingleCase {
  const char* name;
  bool albumOpen;
  bool lastPage;
  int left;
};

struct CentreSinglePage : InputTest, testing::WithParamInterface<SingleCase> {};

TEST_P(CentreSinglePage, KeepsTheCutOnTheOuterSide) {
  const auto& c = GetParam();
  mPage->PageType = "AlbumSingle";
  mPage->Children = {A};
  if (c.albumOpen) {
    auto album = std::make_shared<FakeAlbum>();
    album->mPages = {canvastest::MakePage(), mPage};
    if (!c.lastPage) album->mPages.push_back(canvastest::MakePage());
    ProjectManager::Instance()->SetCurrentAlbum(album);
  }
  mCanvas->CenterChild(A);
  // The cut is 37 pixels; the zone is 400 wide: from L + (R - L) / 2 - 200.
  EXPECT_EQ((plat::Point{c.left, 300}), A->GetPosition());
}

INSTANTIATE_TEST_SUITE_P(Cases, CentreSinglePage,
                         testing::Values(SingleCase{"LastPage", true, true, 318},
                                         SingleCase{"OtherPage", true, false, 281},
                                         SingleCase{"NoAlbum", false, false, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AnotherAlignTextMovesNothingButReplacesTheControls) {
  auto control = std::make_shared<CountingControl>();
  mCanvas->SetChildControls(control);
  mCanvas->AlignChild(A, "Middle");
  EXPECT_EQ((plat::Point{100, 100}), A->GetPosition());
  EXPECT_EQ(1, control->resyncs);
  mCanvas->LeftAlignChild(A);
  EXPECT_EQ((plat::Point{0, 300}), A->GetPosition());
  EXPECT_EQ(2, control->resyncs);
}

// ---- deleting

struct Listening : FlatUIObject {
  int heard = 0;
  void Heard(const EventObjectPtr&) { ++heard; }
};

struct Deleting : InputTest {
  std::shared_ptr<Listening> mListener = std::make_shared<Listening>();
  Deleting() {
    AppServices::SetEventManager(std::make_shared<EventManager>());
    AddEventListener(*mListener, EventCode::UsedImagesChanged,
                     EventDelegate::Of<&Listening::Heard>(mListener), false);
  }
  ~Deleting() override { AppServices::SetEventManager(nullptr); }
  void Select(int x, int y) {
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
};

TEST_F(Deleting, TheSelectedZoneTakesTheWholeSelectionWithIt) {
  Select(150, 150);
  ASSERT_EQ(A1, mCanvas->SelectedImage());
  mCanvas->DeleteChild(A);
  EXPECT_EQ((std::vector<ICanvasItemPtr>{B, Text}), mPage->Children);
  EXPECT_EQ(nullptr, mCanvas->SelectedChild());
  EXPECT_EQ(nullptr, mCanvas->SelectedImage());
  EXPECT_EQ(1, mListener->heard);
}

TEST_F(Deleting, AnUnselectedTextKeepsTheSelection) {
  Select(650, 150);
  mCanvas->DeleteChild(Text);
  EXPECT_EQ((std::vector<ICanvasItemPtr>{A, B}), mPage->Children);
  EXPECT_EQ(B, mCanvas->SelectedChild());
  EXPECT_EQ(B1, mCanvas->SelectedImage());
  EXPECT_EQ(1, mListener->heard);
}

struct LineCase {
  const char* name;
  std::vector<std::int32_t> rows;
  std::vector<bool> locks;
  std::int32_t lineCount;
  std::size_t index;
  std::vector<std::int32_t> rowsAfter;
  std::vector<bool> locksAfter;
  std::int32_t lineCountAfter;
  bool dynamicAfter;
};

struct DeleteFrame : Deleting, testing::WithParamInterface<LineCase> {};

// Zone A with six frames; the selected one goes and its line shrinks or disappears.
TEST_P(DeleteFrame, KeepsTheLineSizesInStep) {
  const auto& c = GetParam();
  for (int i = 0; i < 3; ++i) canvastest::AddFrame(A, 210, 210 + 30 * i, 20, 20, mLandscape);
  A->RowSizes = c.rows;
  A->RowSizeLocked = c.locks;
  A->LineCount = c.lineCount;
  A->DynamicLineCount = false;
  Select(450, 450);
  const ImageFramePtr doomed = A->ImageFrames[c.index];
  mCanvas->SetSelectedImage(doomed);

  mCanvas->DeleteSelectedImage();

  EXPECT_EQ(5u, A->ImageFrames.size());
  EXPECT_EQ(A->ImageFrames.end(), std::find(A->ImageFrames.begin(), A->ImageFrames.end(), doomed));
  EXPECT_EQ(c.rowsAfter, A->RowSizes);
  EXPECT_EQ(c.locksAfter, A->RowSizeLocked);
  EXPECT_EQ(c.lineCountAfter, A->LineCount);
  EXPECT_EQ(c.dynamicAfter, A->DynamicLineCount);
  EXPECT_TRUE(A->LayoutInvalid);
  EXPECT_EQ(nullptr, mCanvas->SelectedImage());
  EXPECT_EQ(A, mCanvas->SelectedChild());
  EXPECT_EQ(1, mListener->heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFrame,
                         testing::Values(LineCase{"AloneInItsLine",
                                                  {2, 1, 3},
                                                  {false, true, false},
                                                  3,
                                                  2,
                                                  {2, 3},
                                                  {false, false},
                                                  2,
                                                  false},
                                         LineCase{"FromALineOfThree",
                                                  {2, 1, 3},
                                                  {false, true, false},
                                                  3,
                                                  4,
                                                  {2, 1, 2},
                                                  {false, true, false},
                                                  3,
                                                  false},
                                         LineCase{
                                             "TheOnlyLine", {1}, {true}, 1, 0, {}, {}, 0, true},
                                         LineCase{"NoLineData", {}, {}, 0, 3, {}, {}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
