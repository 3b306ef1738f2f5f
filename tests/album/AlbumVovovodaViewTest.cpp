// The album view as the main window builds it, as the module switch activates it, its two
// modes and the way the canvas's surroundings follow the canvas.

#include <algorithm>
#include <ostream>
#include <vector>

#include "AlbumVovovodaViewTestSupport.h"
#include "canvas/MiniMenuToggleButton.h"
#include "canvas/PrivateDrag.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "foundation/events/CanvasSizeChangedEvent.h"
#include "shell/MenuCommands.h"

namespace {

// Which of the mode-dependent children are shown, in the view's child order.
struct ModeChildren {
  // The constants below and Visibility fill these fields by position, so a change of order here
  // has to be made in all three places, and in PrintTo.
  bool Planner, PlannerMenu, Canvas, CanvasTools, Lower, PageNumber, VovovodaMenu, Share, Picker;
  bool operator==(const ModeChildren&) const = default;
};

// GoogleTest finds this function by the argument's type and uses it in failure messages. Planner
// mode prints as 110000000 and designer mode as 001111110.
void PrintTo(const ModeChildren& c, std::ostream* os) {
  for (bool shown : {c.Planner, c.PlannerMenu, c.Canvas, c.CanvasTools, c.Lower, c.PageNumber,
                     c.VovovodaMenu, c.Share, c.Picker})
    *os << (shown ? '1' : '0');
}

// The two modes are opposites in all fields but the last: the layout picker is hidden in both
// until its button opens it.
constexpr ModeChildren kPlannerMode{true, true, false, false, false, false, false, false, false};
constexpr ModeChildren kDesignerMode{false, false, true, true, true, true, true, true, false};

class AlbumViewModesTest : public AlbumVovovodaViewTest {
 protected:
  ModeChildren Visibility() const {
    auto& v = *mView;
    return {v.PlannerView->Visible(),
            v.PlannerMenu->Visible(),
            v.Canvas->Visible(),
            v.CanvasControls->Visible(),
            v.LowerCanvasControls->Visible(),
            v.PageNumber->Visible(),
            v.VovovodaMenu->Visible(),
            v.Facebook->ShareButton()->Visible(),
            v.LayoutArray->Visible()};
  }
};

TEST_F(AlbumViewModesTest, TheFirstOpenBuildsEveryChildInDrawingOrder) {
  const auto& v = *mView;
  const std::vector<FlatUIObjectPtr> expected = {
      v.Canvas,       v.CanvasControls,          v.LowerCanvasControls, v.PageNumber, v.PlannerMenu,
      v.VovovodaMenu, v.Facebook->ShareButton(), v.LayoutArray,         v.PlannerView};
  // Compares pointers in order, so a child that is missing, extra or out of place fails. The
  // planner comes last and is therefore drawn over the others.
  EXPECT_EQ(v.Children, expected);
  EXPECT_NE(v.DesignCanvas(), nullptr);
  EXPECT_TRUE(v.Canvas->ShowGuides);
  EXPECT_EQ(v.CanvasTools()->Children.size(), 4u);
  EXPECT_EQ(v.LowerCanvasControls->Children.size(), 1u);
  EXPECT_EQ(v.PlannerMenu->Children.size(), 2u);
  EXPECT_EQ(v.VovovodaMenu->Children.size(), 4u);
  EXPECT_EQ(Button(v.VovovodaMenu, 0).Text(), AlbumVovovodaView::kAddSpread);
  EXPECT_EQ(Button(v.VovovodaMenu, 3).Text(), AlbumVovovodaView::kPlannerView);
  EXPECT_EQ(Button(v.PlannerMenu, 1).Text(), AlbumVovovodaView::kVovovodaView);
  // The cast is to a reference, so a button of another type throws and fails the test. The toggle
  // starts switched on.
  EXPECT_TRUE(dynamic_cast<MiniMenuToggleButton&>(Button(v.PlannerMenu, 0)).Value);
  // Before any album: the planner holds none and lies below the planner mode's bar.
  EXPECT_EQ(v.PlannerView->CurrentAlbum(), nullptr);
  EXPECT_EQ(v.PlannerView->Top(), 50);
  // The bar takes the top 50 pixels and the planner the rest of the window's height.
  EXPECT_EQ(v.PlannerView->Height(), kWindowHeight - 50);
  EXPECT_EQ(v.PlannerView->Width(), kWindowWidth);
  EXPECT_EQ(v.LayoutArray->Canvas, v.DesignCanvas());
  EXPECT_FALSE(v.LayoutArray->Visible());
}

TEST_F(AlbumViewModesTest, TheShareButtonIsASquareInTheTopLeftCorner) {
  const auto button = mView->Facebook->ShareButton();
  EXPECT_EQ(button->Left(), 10);
  EXPECT_EQ(button->Top(), 10);
  EXPECT_EQ(button->Width(), 32);
  EXPECT_EQ(button->Height(), 32);
}

TEST_F(AlbumViewModesTest, EachSwitchShowsItsModeAndChoosesTheUndoSubject) {
  MakeAlbum("CSDDS");
  // Subject is a function because the page shown is known only after Act has run; a value stored
  // in the table would be the page from before the steps.
  struct Step {
    const char* Name;
    std::function<void()> Act;
    ModeChildren Expected;
    std::function<PersistentObjectPtr()> Subject;
  };
  auto album = [this]() -> PersistentObjectPtr { return mAlbum; };
  auto shownPage = [this]() -> PersistentObjectPtr { return Shown(); };
  // The steps build on each other: each begins in the mode the one before left behind, so their
  // order matters. The last one, for instance, needs the designer that the step before it opened.
  const Step steps[] = {
      {"activation", [this] { Activate(); }, kPlannerMode, album},
      {"to the designer: the album's first page", [this] { ToDesigner(); }, kDesignerMode,
       shownPage},
      {"back to the planner", [this] { ToPlanner(); }, kPlannerMode, album},
      {"a double click on a tile",
       [this] {
         mView->PlannerView->SetSelectedPageIndex(2);
         mView->PlannerPageDoubleclicked(2);
       },
       kDesignerMode, shownPage},
      {"activation from the designer", [this] { Activate(); }, kPlannerMode, album},
      {"the canvas size of another module changed",
       [this] {
         // Opens the designer first, so that staying there shows that a size change meant for
         // another module is ignored.
         ToDesigner();
         FireComplexEvent(
             std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::Collage));
       },
       kDesignerMode, shownPage},
      {"the album's canvas size changed",
       [this] {
         FireComplexEvent(
             std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::AlbumDesigner));
       },
       kPlannerMode, album},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Act();
    EXPECT_EQ(Visibility(), step.Expected);
    EXPECT_EQ(History::Instance().Subject, step.Subject());
  }
}

TEST_F(AlbumViewModesTest, TheDesignerShowsTheSelectedTileElseTheLastPageElseTheFirstTile) {
  MakeAlbum("SDDDS");
  Activate();
  EXPECT_EQ(Shown(), mAlbum->Pages[0]) << "activation puts the first page on the canvas";
  mView->PlannerView->SetSelectedPageIndex(2);
  ToDesigner();
  EXPECT_EQ(Shown(), mAlbum->Pages[2]);
  ToPlanner();
  EXPECT_EQ(mView->PlannerView->SelectedPageIndex(), 2) << "the switch keeps the selection";
  // Clears the selection, so the page to show has to come from what the canvas held before.
  mView->PlannerView->SetSelectedPageIndex(-1);
  ToDesigner();
  EXPECT_EQ(Shown(), mAlbum->Pages[2]) << "no selection: the page shown before";
  // That page deleted while the planner shows: the first tile's page.
  ToPlanner();
  // Removes the page that was on the canvas straight from the album, which leaves neither a
  // selection nor a valid last page to go by.
  mAlbum->Pages.erase(mAlbum->Pages.begin() + 2);
  // The album was changed behind the planner's back, so its tiles have to be brought in line
  // before the switch reads them.
  mView->PlannerView->SyncToProject(false);
  ToDesigner();
  EXPECT_EQ(Shown(), mAlbum->Pages[0]);
}

// The user's clicks, on the window: another tile was selected before, and the double click
// lands on the half of a single page's tile that the page leaves blank, or on the page.
TEST_F(AlbumViewModesTest, ADoubleClickAnywhereOnASinglePagesTileOpensThatPage) {
  MakeAlbum("SDDS");
  for (bool onBlankHalf : {true, false}) {
    SCOPED_TRACE(onBlankHalf);
    // The round before ended in the designer, so each round goes back to the planner first.
    Activate();
    // Selects another page's tile, so opening page 3 has to come from the double click and not
    // from an older selection.
    mView->PlannerView->SetSelectedPageIndex(1);
    mSurface.PaintAreas({});
    GenericPlannerPagePtr tile;
    // Finds the tile by its page and not by its index, so the test doesn't depend on how the tiles
    // are numbered.
    for (const auto& each : mView->PlannerView->Pages)
      if (each->Content == mAlbum->Pages[3]) tile = each;
    ASSERT_TRUE(tile);
    const auto& canvas = tile->Canvas;
    ASSERT_TRUE(canvas);
    // Checks that the page fills no more than about half of its tile, or there would be no blank
    // half to click on.
    ASSERT_LT(canvas->Width(), tile->Width() / 2 + 2);
    // The blank half may lie on either side. If the canvas is set in from the left, the point is
    // the middle of the gap before it; otherwise it is 20 pixels beyond the canvas's right edge.
    const int x = !onBlankHalf         ? canvas->AbsoluteLeft() + canvas->Width() / 2
                  : canvas->Left() > 0 ? tile->AbsoluteLeft() + canvas->Left() / 2
                                       : canvas->AbsoluteLeft() + canvas->Width() + 20;
    const int y = tile->AbsoluteTop() + tile->Height() / 2;
    // A double click reaches the window as a full click followed by the double click and its own
    // release, so the first press may already change the selection.
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
    mSurface.DoubleClick(x, y);
    mSurface.MouseUp(x, y);
    EXPECT_TRUE(mView->Canvas->Visible());
    EXPECT_EQ(Shown(), mAlbum->Pages[3]);
  }
}

TEST_F(AlbumViewModesTest, TheScrollPositionOfThePlannerOutlivesTheDesigner) {
  MakeAlbum(std::string(24, 'D'));
  Activate();
  auto& bar = *mView->PlannerView->Scrollbar;
  // Makes sure that 24 spreads overflow the planner far enough for 100 to be a real scroll
  // position and not one cut short.
  ASSERT_GT(bar.Maximum(), 100);
  bar.SetValue(100);
  mView->PlannerView->SetSelectedPageIndex(5);
  ToDesigner();
  bar.SetValue(0);  // whatever happens to the hidden bar meanwhile
  ToPlanner();
  // The bar was moved to 0 in between, so 100 can come back only if the position was kept on
  // leaving the planner and restored on return.
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(mView->PlannerView->SelectedPageIndex(), 5);
}

TEST_F(AlbumViewModesTest, WithoutAPageToShowThePlannerStays) {
  struct Case {
    const char* Name;
    bool LoadAlbum;
  };
  // Having no album and having an album without pages are different states, but both leave nothing
  // to put on the canvas.
  for (const Case c : {Case{"no album", false}, Case{"an album without pages", true}}) {
    SCOPED_TRACE(c.Name);
    if (c.LoadAlbum) {
      MakeAlbum("");
    } else {
      Load(nullptr);
    }
    Activate();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Visibility(), kPlannerMode);
    ToDesigner();
    EXPECT_EQ(Visibility(), kPlannerMode);
  }
  // Checked after the round with the empty album: the planner still has one tile, and it holds no
  // page.
  ASSERT_EQ(mView->PlannerView->Pages.size(), 1u) << "the blank tile";
  EXPECT_EQ(mView->PlannerView->Pages[0]->Content, nullptr);
}

TEST_F(AlbumViewModesTest, EveryActivationTakesUndoAndRedoOnceAndTheGuidesListenerStays) {
  MakeAlbum("DD");
  // Another view's guides listener stays beside the album view's.
  int otherGuides = 0;
  auto other = std::make_shared<FlatUIObject>();
  AddEventListener(*other, MenuCommands::kToggleGuidesEvent,
                   EventDelegate([&otherGuides](const EventObjectPtr&) { ++otherGuides; }, nullptr),
                   false);
  // Activates twice on purpose: if undo and redo listeners piled up, one Undo event would take
  // back two steps.
  Activate();
  Activate();
  ToDesigner();
  TextButton();
  Advance(500);
  TextButton();
  Advance(500);
  ASSERT_EQ(Shown()->Children.size(), 2u);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  // Two texts were added, so a single step back leaves one; a doubled listener would leave none.
  EXPECT_EQ(Shown()->Children.size(), 1u) << "one undo step for one Undo";
  FireSimpleEvent(MenuCommands::kRedoEvent);
  EXPECT_EQ(Shown()->Children.size(), 2u);
  const bool guides = mView->Canvas->ShowGuides;
  FireSimpleEvent(MenuCommands::kToggleGuidesEvent);
  // A second guides listener in the view would switch the guides back again and leave the value
  // unchanged.
  EXPECT_NE(mView->Canvas->ShowGuides, guides);
  EXPECT_EQ(otherGuides, 1);
}

TEST_F(AlbumViewModesTest, ThePageNumberAndTheGuidesButtonFollowTheCanvas) {
  MakeAlbum("SDDS");
  ShowInDesigner(2);
  const auto& canvas = *mView->DesignCanvas();
  EXPECT_EQ(canvas.Width(), 1000);
  EXPECT_EQ(canvas.Height(), 600);
  EXPECT_EQ(canvas.Left(), 50);
  EXPECT_EQ(canvas.Top(), 50);
  // A single page counts as one and a spread as two: the first page is 1, the first spread 2-3 and
  // the second 4-5.
  EXPECT_EQ(mView->PageNumber->Text(), "Pages 4-5");
  EXPECT_EQ(mView->PageNumber->Left(), canvas.Left());
  // The page number sits 16 pixels above the canvas and starts at its left edge.
  EXPECT_EQ(mView->PageNumber->Top(), canvas.Top() - 16);
  EXPECT_EQ(mView->CanvasControls->Left(), canvas.Left() + canvas.Width() + 5);
  EXPECT_EQ(mView->CanvasControls->Top(), canvas.Top());
  const auto& lower = *mView->LowerCanvasControls;
  EXPECT_EQ(lower.Left(), mView->CanvasControls->Left());
  // The lower controls line up with the canvas's bottom edge, while the tool strip lines up with
  // its top.
  EXPECT_EQ(lower.Top() + lower.Height(), canvas.Top() + canvas.Height());
  EXPECT_EQ(mView->LayoutArray->Left(), canvas.Left());
  EXPECT_EQ(mView->LayoutArray->Width(), canvas.Width());
  // The first single page.
  PreviousPage();
  PreviousPage();
  EXPECT_EQ(mView->PageNumber->Text(), "Page 1");
}

TEST_F(AlbumViewModesTest, TheGuidesButtonStaysClearOfTheToolStripOverAShortCanvas) {
  struct Case {
    const char* name;
    int viewWidth, viewHeight;  // the view beside the bar in a window of that size
    int pageWidth, pageHeight;
  };
  // A page of 3000 x 300 is ten times as wide as it is high, so a canvas 1000 wide is just 100
  // high and its bottom edge comes up beside the tools. The last case adds a view too low to put
  // the button under them.
  const Case cases[] = {
      {"a roomy window", 1100, 700, 1000, 600},
      {"the smallest window (900 x 600)", 828, 575, 1000, 600},
      {"a wide album", 1100, 700, 3000, 300},
      {"no room under the strip", 828, 260, 3000, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view gets its size before the page is shown, so the canvas is fitted to this case's
    // window.
    mSurface.Resize(c.viewWidth, c.viewHeight);
    MakeAlbum("D", c.pageWidth, c.pageHeight);
    ShowInDesigner(0);
    const auto& lower = *mView->LowerCanvasControls;
    // The button and the tools have different parents, so both rectangles use window coordinates
    // to be comparable.
    const plat::Rect eye{lower.AbsoluteLeft(), lower.AbsoluteTop(), lower.Width(), lower.Height()};
    for (const auto& button : mView->CanvasControls->Children) {
      const plat::Rect tool{button->AbsoluteLeft(), button->AbsoluteTop(), button->Width(),
                            button->Height()};
      EXPECT_TRUE(eye.Intersected(tool).IsEmpty()) << "over a tool at " << tool.Top;
    }
    EXPECT_LE(lower.Top() + lower.Height(), mView->Height()) << "inside the view";
    const auto& canvas = *mView->DesignCanvas();
    EXPECT_GE(lower.Left(), canvas.Left() + canvas.Width()) << "beside the canvas";
  }
}

TEST_F(AlbumViewModesTest, APressAroundTheCanvasClearsItsSelection) {
  MakeAlbum("D");
  ShowInDesigner(0);
  auto zone = AddZone(*mAlbum->Pages[0], {nullptr});
  mView->DesignCanvas()->SetSelectedChild(zone);
  // The canvas starts 50 pixels from the left, so a press at 20 lands beside it.
  EXPECT_TRUE(mSurface.MouseDown(20, kWindowHeight - 20));
  EXPECT_EQ(mView->DesignCanvas()->SelectedChild(), nullptr);
  EXPECT_TRUE(mSurface.MouseDown(20, kWindowHeight - 20)) << "handled with nothing selected";
}

TEST_F(AlbumViewModesTest, ClosingTheViewStopsItsBusListeners) {
  MakeAlbum("D");
  ShowInDesigner(0);
  // Keeps the view alive through Close. The listeners must then have been stopped by Close itself
  // and not by the view's destruction.
  auto view = mView;
  view->Close();
  // The value is read after closing, so a change that Close might make to the guides is not
  // mistaken for a reaction to the event.
  const bool guides = view->Canvas->ShowGuides;
  FireSimpleEvent(MenuCommands::kToggleGuidesEvent);
  EXPECT_EQ(view->Canvas->ShowGuides, guides);
}

// The main window adds its views before it is shown; once the album module is active the
// window takes both kinds of this application's own drags (images and frames).
TEST_F(AlbumViewModesTest, TheShownWindowTakesImageAndFrameDrags) {
  // Uses a window of its own, because the order matters here: the view is added first and the
  // window opened afterwards.
  plat::FakeHostSurface surface{kWindowWidth, kWindowHeight};
  auto host = FlatUIRoot::Create(surface);
  auto view = std::make_shared<AlbumVovovodaView>(-1);
  host->FlatUI->AddChild(view);
  surface.Open();
  MakeAlbum("D");
  Activate();
  const auto& accepted = surface.AcceptedDrops();
  for (const char* type : {PrivateDrag::kImagesType, PrivateDrag::kImageFrameType}) {
    SCOPED_TRACE(type);
    // Looks for the exact pair of raw data and type name, so the same name accepted as another
    // kind of drop would not pass.
    EXPECT_NE(std::find(accepted.begin(), accepted.end(),
                        std::make_pair(plat::DropKind::RawData, std::string(type))),
              accepted.end());
  }
  // Takes the view out of the host while the host and its surface still exist, since the locals
  // are destroyed when the test returns.
  host->FlatUI->ClearChildren();
}

}  // namespace
