/*
 * Drives module switching on a fake host surface and checks which canvas view shows, where it lies
 * and what it was told. The first fixture puts counting views and a real main bar under one host,
 * so a panel's width travels from the panel through the bar's hit area to the active view's left
 * edge. The bar is 72 pixels wide, hence expectations such as 72 + 250 = 322. The later tests need
 * no bar: they give a view a square canvas and check fitting, drift on painting and the top menus.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "ShellFixture.h"
#include "foundation/AppServices.h"
#include "foundation/EventManager.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/FakeHostSurface.h"
#include "shell/CanvasModuleView.h"
#include "shell/MainBar.h"
#include "shell/ModuleManager.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUIRoot.h"

using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;

namespace {

// A module view that counts what its base raised.
class CountingView : public CanvasModuleView {
 public:
  CountingView(EnumModuleView type, bool resize) : CanvasModuleView(type, "", resize) {}
  int activated = 0;
  int opened = 0;
  std::vector<EnumSubProjects> loaded;

 protected:
  void HandleCanvasOpenSecondary() override { ++opened; }
  void HandleViewActivated() override { ++activated; }
  // Keeps each kind in order of arrival, so a test sees a double delivery as well as a missing
  // one.
  void HandleSubProjectLoaded(EnumSubProjects kind) override { loaded.push_back(kind); }
};

// A side panel of a chosen width.
class WidePanel : public NavPanelBase {
 public:
  explicit WidePanel(int width) : NavPanelBase(true), mWidthWanted(width) {}

 protected:
  void HandlePanelOpen() override {
    // The width must be set before the announcement, because the hit area is measured from the
    // panel's size at that moment.
    SetWidth(mWidthWanted);
    AnnounceHitArea();
  }

 private:
  int mWidthWanted;
};

// Builds the host, one view per module type and the bar anew for each test. The views join the
// host before the bar, so they are already in place when the bar opens its first panel and
// announces the hit area.
class ModuleSwitchTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    host = FlatUIRoot::Create(surface);
    surface.Open();
    // Gallery alone is built with resize false; the tests on following the side panels rely on
    // that difference.
    for (auto [type, resize] : {std::pair{EnumModuleView::ProjectHome, true},
                                {EnumModuleView::AlbumDesigner, true},
                                {EnumModuleView::Collage, true},
                                {EnumModuleView::Branding, true},
                                {EnumModuleView::Gallery, false}}) {
      auto view = std::make_shared<CountingView>(type, resize);
      host->AddChild(view);
      views[type] = view;
    }
    bar = MainBar::Create();
    MainBar::SetInstance(bar);
    host->AddChild(bar);  // opens "ADD PROJECT": a 250-pixel panel
  }

  // Opens a panel of the given width beside the bar, which makes the hit area 72 + width. The
  // factory ignores the caption and kind it gets, so any panel opened after this call is a
  // WidePanel too.
  void OpenWidePanel(int width) {
    // The width is captured by value because the factory stays installed after this method has
    // returned.
    MainBar::SetPanelFactory([width](const std::string&, EnumSubProjects) -> FlatUIObjectPtr {
      return std::make_shared<WidePanel>(width);
    });
    bar->OpenSubPanel("IMAGES");
  }

  void TearDown() override {
    // The factory is set through a static call and would otherwise carry over into the next test.
    MainBar::SetPanelFactory(nullptr);
    ShellTest::TearDown();
  }

  // Declared first and so destroyed last among these members, after the host that was created on
  // it.
  plat::FakeHostSurface surface{1000, 700};
  std::shared_ptr<FlatUIRoot> host;
  std::map<EnumModuleView, std::shared_ptr<CountingView>> views;
  MainBarPtr bar;
};

}  // namespace

TEST_F(ModuleSwitchTest, ViewsAreBuiltAndAnchoredWhenAdded) {
  for (const auto& [type, view] : views) {
    // No test step has run yet: being added to the host in SetUp was enough to open the view, and
    // to do so once.
    EXPECT_EQ(view->opened, 1);
    EXPECT_EQ(view->Height(), 700);
    EXPECT_TRUE(view->LockLeft && view->LockTop && view->LockRight && view->LockBottom);
    ASSERT_TRUE(view->Canvas);
    EXPECT_FALSE(view->Canvas->Visible());
    EXPECT_TRUE(view->Canvas->ShowGuides);
  }
  EXPECT_TRUE(views[EnumModuleView::ProjectHome]->ModuleId.IsEmpty());
}

TEST_F(ModuleSwitchTest, IsolatingShowsOneViewFromTheHitAreaAndActivatesItOnce) {
  ModuleManager::Instance().IsolateModule(EnumModuleView::Branding);
  for (const auto& [type, view] : views) {
    const bool shown = type == EnumModuleView::Branding;
    EXPECT_EQ(view->Visible(), shown);
    EXPECT_EQ(view->activated, shown ? 1 : 0);
  }
  // The 72-pixel bar plus its 250-pixel first panel give 322, and the view takes the remaining 678
  // of the 1000 pixels.
  EXPECT_EQ(views[EnumModuleView::Branding]->Left(), 322);
  EXPECT_EQ(views[EnumModuleView::Branding]->Width(), 1000 - 322);

  // Isolating it again announces it again.
  ModuleManager::Instance().IsolateModule(EnumModuleView::Branding);
  EXPECT_EQ(views[EnumModuleView::Branding]->activated, 2);
}

TEST_F(ModuleSwitchTest, TypesWithoutAViewHideEveryView) {
  // SetUp builds no view for these two values. The manager still records them as the active
  // module, so nothing falls back to the view shown before.
  for (int type : {2, 5}) {
    ModuleManager::Instance().IsolateModule(static_cast<EnumModuleView>(type));
    EXPECT_EQ(static_cast<int>(ModuleManager::Instance().ActiveModule()), type);
    for (const auto& [t, view] : views) EXPECT_FALSE(view->Visible());
  }
}

// Kinds 0, 1, 2 and 6 have modules of their own here, while 3 and the out-of-range 42 both end at
// the album designer.
TEST_F(ModuleSwitchTest, SubProjectKindsMapToTheirModules) {
  const std::pair<int, EnumModuleView> cases[] = {
      {0, EnumModuleView::AlbumDesigner}, {1, EnumModuleView::Collage},
      {2, EnumModuleView::Branding},      {6, EnumModuleView::Gallery},
      {3, EnumModuleView::AlbumDesigner}, {42, EnumModuleView::AlbumDesigner}};
  for (const auto& [kind, module] : cases) {
    ModuleManager::Instance().IsolateModule(static_cast<EnumSubProjects>(kind));
    EXPECT_EQ(ModuleManager::Instance().ActiveModule(), module) << kind;
  }
}

// The right edge stays at 1000 while the left one moves, so the album view is resized, not
// shifted: 928 pixels wide beside the bare bar, 678 beside a 250-pixel panel.
TEST_F(ModuleSwitchTest, ActiveViewFollowsTheSidePanelsWhileTheGalleryStays) {
  auto& modules = ModuleManager::Instance();
  modules.IsolateModule(EnumModuleView::AlbumDesigner);
  auto album = views[EnumModuleView::AlbumDesigner];
  bar->CloseSubPanels();
  EXPECT_EQ(album->Left(), 72);
  EXPECT_EQ(album->Right(), 1000);
  OpenWidePanel(250);
  EXPECT_EQ(album->Left(), 322);
  EXPECT_EQ(album->Right(), 1000);

  modules.IsolateModule(EnumModuleView::Gallery);
  auto gallery = views[EnumModuleView::Gallery];
  const int galleryLeft = gallery->Left();
  bar->CloseSubPanels();
  EXPECT_EQ(gallery->Left(), galleryLeft);
  // The hidden album view did not move either.
  EXPECT_EQ(album->Left(), 322);
}

TEST_F(ModuleSwitchTest, NoRoomLeftHidesTheActiveViewUntilRoomReturns) {
  ModuleManager::Instance().IsolateModule(EnumModuleView::Collage);
  auto collage = views[EnumModuleView::Collage];
  // The hit area becomes 72 + 1000 = 1072, past the 1000-pixel host, which leaves the view no
  // width at all.
  OpenWidePanel(1000);
  EXPECT_FALSE(collage->Visible());
  OpenWidePanel(250);
  EXPECT_TRUE(collage->Visible());
  EXPECT_EQ(collage->Left(), 322);
}

TEST_F(ModuleSwitchTest, LoadedSubProjectReachesTheViews) {
  // No module has been isolated, and the album designer's view is asked about a collage: the event
  // reaches views whatever their own type or visibility.
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<SubProjectLoadedEvent>(EnumSubProjects::Collage));
  EXPECT_EQ(views[EnumModuleView::AlbumDesigner]->loaded,
            std::vector<EnumSubProjects>{EnumSubProjects::Collage});
}

TEST_F(ModuleSwitchTest, PanelsTellTheBarAboveThemNotAGlobalOne) {
  // With no global instance left, the panel can reach the bar only through its parents. The
  // expected 472 is 72 + 400.
  MainBar::SetInstance(nullptr);
  ModuleManager::Instance().IsolateModule(EnumModuleView::AlbumDesigner);
  auto album = views[EnumModuleView::AlbumDesigner];
  OpenWidePanel(400);
  EXPECT_EQ(album->Left(), 472);
  bar->CloseSubPanels();  // the closed panel has left the bar and still reaches it
  EXPECT_EQ(album->Left(), 72);
}

// A hidden view does not move with the panels, so it has to catch up when isolated. Here it takes
// over 72 + 300 = 372.
TEST_F(ModuleSwitchTest, ViewIsolatedLaterStartsAtTheLastAnnouncedHitArea) {
  ModuleManager::Instance().IsolateModule(EnumModuleView::Gallery);
  OpenWidePanel(300);  // announced while the collage view is hidden
  ModuleManager::Instance().IsolateModule(EnumModuleView::Collage);
  EXPECT_EQ(views[EnumModuleView::Collage]->Left(), 372);
  EXPECT_EQ(views[EnumModuleView::Collage]->Width(), 1000 - 372);
}

// ---- fitting a canvas module view's canvas

namespace {

// A canvas whose fitted size is easy to predict: the largest square within the room offered. The
// page flag lets a test take the page away.
class SquareCanvas : public ModuleCanvas {
 public:
  bool HasPage() const override { return page; }
  void ScaleToFit(int width, int height) override {
    const int side = std::min(width, height);
    SetWidth(side);
    SetHeight(side);
  }
  bool page = true;
};

// Hands out a canvas the test already holds, so square and the view's Canvas are one object and
// can be set up before the view is added to a host.
class FittingView : public CanvasModuleView {
 public:
  FittingView() : CanvasModuleView(EnumModuleView::AlbumDesigner, "", true) {}
  std::shared_ptr<SquareCanvas> square = std::make_shared<SquareCanvas>();
  int paints = 0;

 protected:
  std::shared_ptr<ModuleCanvas> ConstructCanvas() override { return square; }
  void HandleCanvasPaint(plat::Graphics&, const std::vector<plat::Rect>&) override { ++paints; }
};

struct FitCase {
  int viewWidth, viewHeight;
  int canvasLeft, canvasTop, canvasSide;
};

}  // namespace

// The view keeps 50 pixels free on each side of the shorter direction: 1000 by 700 gives a side of
// 700 - 100 = 600, a left of (1000 - 600) / 2 = 200 and a top of 50. At 1001 wide the odd pixel is
// dropped, 401 / 2 = 200. The tool bar starts 5 pixels right of the canvas, so at 600 by 900 it
// spans 555 to 585 and still fits the margin.
TEST(CanvasModuleView, FitsAndCentresTheCanvasWithItsToolBarBeside) {
  const FitCase cases[] = {
      {1000, 700, 200, 50, 600}, {1001, 700, 200, 50, 600}, {600, 900, 50, 200, 500}};
  for (const auto& c : cases) {
    plat::FakeHostSurface surface(c.viewWidth, c.viewHeight);
    auto host = FlatUIRoot::Create(surface);
    auto view = std::make_shared<FittingView>();
    host->AddChild(view);
    view->CenterCanvas();
    EXPECT_EQ(view->Canvas->Width(), c.canvasSide) << c.viewWidth;
    EXPECT_EQ(view->Canvas->Left(), c.canvasLeft) << c.viewWidth;
    EXPECT_EQ(view->Canvas->Top(), c.canvasTop) << c.viewWidth;
    EXPECT_EQ(view->CanvasControls->Left(), c.canvasLeft + c.canvasSide + 5);
    EXPECT_EQ(view->CanvasControls->Top(), c.canvasTop);
    EXPECT_FALSE(view->CanvasControls->Horizontal);
    EXPECT_EQ(view->CanvasControls->Width(), 30);
  }
}

TEST(CanvasModuleView, PaintPutsADriftedCanvasBackButToleratesOnePixel) {
  plat::FakeHostSurface surface(1000, 700);
  auto host = FlatUIRoot::Create(surface);
  surface.Open();
  auto view = std::make_shared<FittingView>();
  host->AddChild(view);
  view->CenterCanvas();
  // A canvas starts hidden, so it is shown before painting is checked.
  view->Canvas->SetVisible(true);

  view->Canvas->SetLeft(201);
  surface.PaintAreas({});
  EXPECT_EQ(view->Canvas->Left(), 201);
  // The centred left is 200. One pixel off was tolerated above; two pixels off make the next paint
  // centre the canvas again.
  view->Canvas->SetLeft(202);
  surface.PaintAreas({});
  EXPECT_EQ(view->Canvas->Left(), 200);
  EXPECT_GE(view->paints, 2);
  // The frame lies one pixel outside the canvas.
  EXPECT_EQ(surface.Screen()->Pixel(199, 300), plat::Color(0x929292u));
}

TEST(CanvasModuleView, CanvasWithoutAPageIsLeftWhereItIs) {
  plat::FakeHostSurface surface(1000, 700);
  auto host = FlatUIRoot::Create(surface);
  auto view = std::make_shared<FittingView>();
  view->square->page = false;
  host->AddChild(view);
  // None of these values is what centring would give, so a canvas that was fitted after all would
  // show at once.
  view->Canvas->Reposition(5, 6, 70, 80);
  view->CenterCanvas();
  EXPECT_EQ(view->Canvas->Left(), 5);
  EXPECT_EQ(view->Canvas->Width(), 70);
}

TEST(CanvasModuleView, TopMenusSitAtTheCornersAboveTheCanvas) {
  plat::FakeHostSurface surface(1200, 700);
  auto host = FlatUIRoot::Create(surface);
  auto view = std::make_shared<FittingView>();
  host->AddChild(view);
  auto right = view->AddTopMenu();
  auto left = view->AddTopLeftMenu();
  EXPECT_EQ(right->Left(), 1187);
  EXPECT_EQ(right->Top(), 10);
  EXPECT_TRUE(right->LockRight);
  EXPECT_FALSE(right->LockLeft);
  EXPECT_EQ(left->Left(), 0);
  EXPECT_EQ(left->Height(), 29);
  EXPECT_EQ(left->Spacing, 4);
  // The menu added last must also be the last child, which puts it after the canvas in the view's
  // list.
  EXPECT_EQ(view->Children.back(), left);
}
