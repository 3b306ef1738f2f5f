// Invalidation areas, the paint walk (areas, clipping, order, background) and the bevel,
// checked through the areas handed to Paint handlers and the pixels of the back buffer.

#include <gtest/gtest.h>

#include <algorithm>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

namespace {

using plat::Color;
using plat::Rect;

// The top byte is transparency, not alpha: 00 is opaque, so these colours cover whatever lies
// below them.
constexpr Color kBlack(0x00000000u);
constexpr Color kRed(0x00FF0000u);
constexpr Color kGreen(0x0000FF00u);
constexpr Color kBlue(0x000000FFu);

// Gives the tests two views of a paint: the areas handed to Paint handlers and the pixels left in
// the back buffer. Requests collect on the fake surface until PaintPending runs them and reports
// whether there was anything to do; PaintAreas paints a given list at once. The black root makes a
// pixel that no widget painted easy to recognise.
struct Painting : HostedTree {
  void SetUp() override {
    host->FlatUI->BackColor = kBlack;
    surface.PaintPending();  // the first paint builds the back buffer
    log->clear();
  }
  // Without a colour the widget fills nothing, so tests about areas or events leave no pixels
  // behind.
  std::shared_ptr<ProbeWidget> Add(const std::shared_ptr<FlatUIObject>& parent,
                                   const std::string& name, int l, int t, int w, int h,
                                   Color back = Color::NotPainted()) {
    auto widget = HostedTree::Add(parent, name, l, t, w, h);
    widget->BackColor = back;
    return widget;
  }
  Color Pixel(int x, int y) const { return host->BackBuffer()->Pixel(x, y); }
  // Records the local areas each Paint of the widget receives.
  static std::shared_ptr<std::vector<std::vector<Rect>>> Areas(FlatUIObject& w) {
    // The handler and the caller share the record, so it stays valid for as long as either still
    // holds it.
    auto out = std::make_shared<std::vector<std::vector<Rect>>>();
    w.OnPaint.Bind(
        [out](plat::Graphics&, const std::vector<Rect>& areas) { out->push_back(areas); });
    return out;
  }
};

TEST_F(Painting, InvalidateClimbsToTheHostInHostCoordinates) {
  auto a = Add(host->FlatUI, "A", 30, 40, 50, 50);
  surface.ClearRecords();
  a->Invalidate(5, 5, 10, 10);
  ASSERT_EQ(1u, surface.Invalidations().size());
  // The offsets of each level are added on the way up: 30+5 across and 40+5 down.
  EXPECT_EQ((Rect{35, 45, 10, 10}), surface.Invalidations()[0]);
}

TEST_F(Painting, InvalidateAllCoversChildrenOutsideTheBox) {
  auto w = Add(host->FlatUI, "W", 50, 50, 100, 50);
  auto c = ProbeWidget::Make("C", log, -20, 10, 30, 60);
  w->Children.push_back(c);  // placed without Open, so only InvalidateAll below is recorded
  surface.ClearRecords();
  w->InvalidateAll();
  ASSERT_EQ(1u, surface.Invalidations().size());
  // In the host W spans 50 to 150 across and 50 to 100 down, and C spans 30 to 60 and 60 to 120.
  // The box around both starts at 30,50 and is 120 by 70.
  EXPECT_EQ((Rect{30, 50, 120, 70}), surface.Invalidations()[0]);
}

TEST_F(Painting, AWidgetWithoutParentOrHostInvalidatesNothing) {
  FlatUIObject loose;
  loose.Reposition(0, 0, 10, 10);
  loose.Invalidate();
  loose.InvalidateAll();
  loose.Refresh();
  // A closed widget has left its parent and host: its requests reach the surface no more.
  auto closed = Add(host->FlatUI, "Closed", 10, 10, 20, 20);
  // Covers a widget that was not closed directly but went with its parent.
  auto detachedChild = Add(closed, "Inner", 0, 0, 5, 5);
  closed->Close();
  surface.ClearRecords();
  for (const auto& w : {std::static_pointer_cast<FlatUIObject>(closed),
                        std::static_pointer_cast<FlatUIObject>(detachedChild)}) {
    w->Invalidate();
    w->InvalidateAll();
    w->Refresh();
  }
  EXPECT_TRUE(surface.Invalidations().empty());
  EXPECT_EQ(0, surface.WholeInvalidations());
  EXPECT_EQ(0, surface.RefreshCount());
}

TEST_F(Painting, AreasAreCutToTheBoxAndMovedIntoLocalCoordinates) {
  auto w = Add(host->FlatUI, "W", 100, 80, 200, 200);
  auto areas = Areas(*w);
  surface.PaintAreas({Rect{50, 50, 100, 100}, Rect{300, 0, 10, 300}, Rect{120, 100, 5, 5}});
  ASSERT_EQ(1u, areas->size());
  // W spans 100 to 300 and 80 to 280. The first area overlaps it from 100,80 to 150,150, which is
  // 0,0 with 50 by 70 in local terms. The second starts at 300, the first column outside, and is
  // dropped. The third lies inside and only moves by -100,-80.
  EXPECT_EQ((std::vector<Rect>{{0, 0, 50, 70}, {20, 20, 5, 5}}), areas->front());
}

TEST_F(Painting, AnAreaThatOnlyTouchesTheRightEdgeSkipsTheWidget) {
  auto w = Add(host->FlatUI, "W", 100, 80, 50, 50, kRed);
  surface.PaintPending();
  auto areas = Areas(*w);
  host->FlatUI->BackColor = Color::NotPainted();
  // The widget's last column is 149, so an area starting at 150 shares an edge with it but no
  // pixel.
  surface.PaintAreas({Rect{150, 80, 10, 10}});
  EXPECT_TRUE(areas->empty());
}

TEST_F(Painting, WithoutAreasEveryVisibleWidgetPaintsItsWholeBox) {
  auto a = Add(host->FlatUI, "A", 10, 10, 30, 20);
  auto b = Add(a, "B", 5, 5, 7, 8);
  auto areasA = Areas(*a);
  auto areasB = Areas(*b);
  surface.Resize(401, 300);  // a new back buffer paints everything
  surface.PaintPending();
  ASSERT_EQ(1u, areasA->size());
  // Each widget is told its own box from 0,0, whatever its place in the parent.
  EXPECT_EQ((std::vector<Rect>{{0, 0, 30, 20}}), areasA->front());
  ASSERT_EQ(1u, areasB->size());
  EXPECT_EQ((std::vector<Rect>{{0, 0, 7, 8}}), areasB->front());
}

TEST_F(Painting, BackColorIsPaintedUnlessFullyTransparent) {
  struct Case {
    uint32_t back;
    Color expected;  // over the black root
  } cases[] = {
      {0x00FFFFFF, Color(0x00FFFFFF)},
      {0x80FF0000, Color::RGB(127, 0, 0)},
      {0xFF000000, kBlack},
      {0xFFFFFFFF, kBlack},
  };
  for (const auto& c : cases) {
    auto w = Add(host->FlatUI, "W", 10, 10, 20, 20, Color(c.back));
    surface.PaintPending();
    const Color p = Pixel(15, 15);
    EXPECT_NEAR(c.expected.Red(), p.Red(), 1) << std::hex << c.back;
    EXPECT_EQ(c.expected.Green(), p.Green()) << std::hex << c.back;
    // Blending a translucent widget must not make the buffer itself translucent.
    EXPECT_EQ(0, p.Transparency());
    // Closing and repainting brings the black root back, so the next colour is not blended over
    // this one.
    w->Close();
    surface.PaintPending();
  }
}

TEST_F(Painting, LaterChildrenCoverEarlierOnes) {
  Add(host->FlatUI, "A", 10, 10, 40, 40, kRed);
  Add(host->FlatUI, "B", 30, 30, 40, 40, kGreen);
  surface.PaintPending();
  EXPECT_EQ(kRed, Pixel(20, 20));
  // This point is in both boxes, 10 to 49 and 30 to 69, so it shows which widget was painted last.
  EXPECT_EQ(kGreen, Pixel(40, 40));
  EXPECT_EQ(kGreen, Pixel(60, 60));
}

TEST_F(Painting, ConstrainChildrenClipsThemToTheParentsBox) {
  auto parent = Add(host->FlatUI, "P", 100, 100, 50, 50, kBlue);
  // In the host C spans 140 to 169 and the parent ends at 149, so 145 is in both and 160 in the
  // child alone.
  Add(parent, "C", 40, 0, 30, 10, kRed);  // half outside
  surface.PaintPending();
  EXPECT_EQ(kRed, Pixel(160, 105));
  parent->ConstrainChildren = true;
  // The whole root is repainted, because its black has to cover the red that the child left
  // outside the parent.
  host->FlatUI->Invalidate();
  surface.PaintPending();
  EXPECT_EQ(kRed, Pixel(145, 105));
  EXPECT_EQ(kBlack, Pixel(160, 105));
}

TEST_F(Painting, AParentMissedByTheAreasStillLetsAnUnconstrainedChildPaint) {
  auto parent = Add(host->FlatUI, "P", 100, 100, 50, 50);
  Add(parent, "C", 100, 0, 20, 20);
  log->clear();
  // P ends at 149 while C starts at 200, so the area meets the child alone. The walk must go on
  // below a parent that paints nothing itself, unless that parent constrains its children.
  surface.PaintAreas({Rect{200, 100, 10, 10}});
  EXPECT_EQ((EventLog{"C.Paint"}), *log);
  parent->ConstrainChildren = true;
  log->clear();
  surface.PaintAreas({Rect{200, 100, 10, 10}});
  EXPECT_TRUE(log->empty());
}

TEST_F(Painting, AWidgetBetweenTwoDirtyAreasIsNotPaintedOver) {
  // A large widget under both areas and a small one on top of it, in neither area but
  // inside the box around them: the large one must not cover the small one.
  Add(host->FlatUI, "Canvas", 0, 0, 300, 300, kRed);
  Add(host->FlatUI, "Bar", 100, 100, 20, 20, kGreen);
  surface.PaintPending();
  // The box around both areas runs from 10 to 220 each way and contains Bar at 100 to 119.
  // Clipping to that box would let Canvas fill over Bar, which is not repainted because neither
  // area touches it.
  surface.PaintAreas({Rect{10, 10, 20, 20}, Rect{200, 200, 20, 20}});
  EXPECT_EQ(kGreen, Pixel(110, 110));
  // The screen is checked too, since copying the buffer out is a separate step.
  EXPECT_EQ(kGreen, surface.Screen()->Pixel(110, 110));
  EXPECT_EQ(kRed, Pixel(15, 15));
  EXPECT_EQ(kRed, Pixel(205, 205));
}

TEST_F(Painting, AnInvisibleWidgetHidesItsWholeSubtree) {
  auto p = Add(host->FlatUI, "P", 0, 0, 50, 50, kRed);
  Add(p, "C", 0, 0, 10, 10, kGreen);
  p->SetVisible(false);
  log->clear();
  surface.PaintPending();
  EXPECT_TRUE(log->empty());
  // Hiding must also ask for a repaint, or the pixels at 5,5 would not be the root's black.
  EXPECT_EQ(kBlack, Pixel(5, 5));
}

TEST_F(Painting, DrawingOutsideTheBoxIsCutOff) {
  auto w = Add(host->FlatUI, "W", 20, 20, 10, 10);
  w->OnPaint.Bind([](plat::Graphics& g, const std::vector<Rect>&) {
    g.SetForeColor(kRed);
    // The fill covers 0 to 99 in the host, far past the box of 20 to 29. The checks take the first
    // and last pixel inside and the neighbours just outside.
    g.FillRect(-20, -20, 100, 100);
  });
  surface.PaintPending();
  EXPECT_EQ(kRed, Pixel(20, 20));
  EXPECT_EQ(kRed, Pixel(29, 29));
  EXPECT_EQ(kBlack, Pixel(19, 25));
  EXPECT_EQ(kBlack, Pixel(30, 25));
}

TEST_F(Painting, InvalidationsDuringPaintAreDroppedAndLaterOnesRepaintOnce) {
  auto w = Add(host->FlatUI, "W", 0, 0, 10, 10);
  w->OnPaint.Bind([&](plat::Graphics&, const std::vector<Rect>&) { w->Invalidate(); });
  surface.PaintPending();
  // If the request made inside the handler were kept, each paint would cause another and the
  // window would never come to rest.
  EXPECT_FALSE(surface.PaintPending());
  w->Invalidate();
  EXPECT_TRUE(surface.PaintPending());
  EXPECT_FALSE(surface.PaintPending());
}

// A paint that redoes a layout moves a bar lying outside the painted area: its old place
// is repainted on the next turn instead of keeping the bar's pixels.
TEST_F(Painting, AWidgetMovedDuringAPaintHasItsOldPlaceRepaintedNextTurn) {
  auto zone = Add(host->FlatUI, "Z", 10, 10, 40, 40, kRed);
  auto bar = Add(host->FlatUI, "B", 100, 100, 20, 20, kGreen);
  surface.PaintPending();
  ASSERT_EQ(kGreen, Pixel(110, 110));
  zone->OnPaint.Bind([&](plat::Graphics&, const std::vector<Rect>&) {
    // Unlike a plain Invalidate during a paint, a move has to survive until the next turn: the
    // bar's old place at 100 to 119 lies outside the area now being painted.
    bar->SetLeft(60);
    bar->SetTop(60);
  });
  zone->Invalidate();
  surface.PaintPending();
  EXPECT_TRUE(surface.PaintPending());
  EXPECT_EQ(kBlack, Pixel(110, 110));
  EXPECT_EQ(kGreen, Pixel(70, 70));
  // Setting the same place again changes nothing, so the handler cannot start an endless series of
  // paints.
  EXPECT_FALSE(surface.PaintPending());
}

TEST_F(Painting, ScrolledWidgetsAreShiftedOnlyWhileTheirPaintRuns) {
  auto w = Add(host->FlatUI, "W", 10, 10, 50, 50);
  w->ScrollTo(0, 5);
  int topDuringPaint = 0;
  w->OnPaint.Bind([&](plat::Graphics&, const std::vector<Rect>&) { topDuringPaint = w->Top(); });
  log->clear();
  surface.PaintAreas({Rect{10, 10, 5, 5}});
  // Scrolling by 5 lowers Top from 10 to 5 while the handler runs. Code that reads Top inside a
  // paint sees the shifted value and outside it the real one.
  EXPECT_EQ(5, topDuringPaint);
  EXPECT_EQ(10, w->Top());
  // No Moved event is logged, so the shift and its return bypass the normal way of moving a
  // widget.
  EXPECT_EQ((EventLog{"W.Paint"}), *log);
}

// A scrolled list holder (clipping its rows, taller content than its box) whose rows lie
// partly outside the painted area: its paint must leave nothing to repaint, or an idle
// window repaints for ever.
TEST_F(Painting, AScrolledHolderSettlesAfterOnePaint) {
  // Zero is the unscrolled case for comparison; at 90 the fourth row, which starts at 3*30, is at
  // the top of the holder.
  for (const int scroll : {0, 90}) {
    SCOPED_TRACE(scroll);
    auto holder = Add(host->FlatUI, "H", 0, 40, 200, 200);
    holder->ConstrainChildren = true;
    // Twelve rows of 30 make 360, more than the holder's 200, so some rows lie beyond its lower
    // edge.
    for (int i = 0; i < 12; ++i) Add(holder, "R" + std::to_string(i), 0, i * 30, 200, 30);
    holder->ScrollTo(0, scroll);
    surface.PaintPending();
    log->clear();
    // Asks for the top strip alone, so that most rows lie outside the painted area.
    holder->Invalidate(0, 0, 200, 30);
    EXPECT_TRUE(surface.PaintPending());
    EXPECT_FALSE(surface.PaintPending());
    // A reported move would ask for the old place to be repainted, and the paint would then keep
    // calling for another one.
    EXPECT_EQ(0, std::count(log->begin(), log->end(), "H.Moved"));
    holder->Close();
  }
}

TEST_F(Painting, BevelColoursFollowTheState) {
  struct Case {
    bool enabled, pressed, hover;
    uint32_t fill, top, others;
  } cases[] = {
      {false, true, true, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0},
      {true, true, true, 0xC0C0C0, 0x606060, 0xC0C0C0},
      {true, false, true, 0xE0F0FF, 0xFFFFFF, 0xC0D0E0},
      {true, false, false, 0xF0F0F0, 0xFFFFFF, 0xD0D0D0},
  };
  for (const auto& c : cases) {
    auto w = Add(host->FlatUI, "W", 10, 10, 20, 12);
    w->SetEnabled(c.enabled);
    // The handler refers to the loop's own variables, which works because the paint runs within
    // the same pass.
    w->OnPaint.Bind([&](plat::Graphics& g, const std::vector<Rect>&) {
      w->DrawBevelBox(g, c.pressed, c.hover);
    });
    surface.PaintPending();
    EXPECT_EQ(Color(c.fill), Pixel(15, 15)) << std::hex << c.fill;
    // The box spans 10 to 29 across and 10 to 21 down. The outermost ring belongs to the border,
    // so the bevel lines are sampled one pixel further in, here at row 11.
    EXPECT_EQ(Color(c.top), Pixel(20, 11)) << std::hex << c.fill;
    EXPECT_EQ(Color(c.others), Pixel(11, 15)) << std::hex << c.fill;  // left
    EXPECT_EQ(Color(c.others), Pixel(28, 15)) << std::hex << c.fill;  // right
    EXPECT_EQ(Color(c.others), Pixel(20, 20)) << std::hex << c.fill;  // bottom
    w->Close();
    surface.PaintPending();
  }
}

TEST_F(Painting, BevelBorderIsBlendedOnceOverTheFill) {
  auto w = Add(host->FlatUI, "W", 10, 10, 20, 12);
  w->OnPaint.Bind(
      [&](plat::Graphics& g, const std::vector<Rect>&) { w->DrawBevelBox(g, false, false); });
  surface.PaintPending();
  // &h60000000 is black at alpha 159 over the &hF0 fill: 240 * 96 / 255 = 90.
  for (auto [x, y] : {std::pair{10, 10}, {29, 10}, {10, 21}, {29, 21}, {20, 10}, {10, 15}}) {
    const Color p = Pixel(x, y);
    EXPECT_NEAR(90, p.Red(), 1) << x << "," << y;
    EXPECT_EQ(p.Red(), p.Blue());
  }
}

TEST_F(Painting, FirstPaintBuildsTheBufferAndPaintsEverythingWhateverTheAreas) {
  plat::FakeHostSurface other(100, 80);
  auto h = FlatUIRoot::Create(other);
  std::vector<std::vector<Rect>> hostAreas;
  // Listens on the host itself, where the list shows whether a paint was asked for in full or in
  // part.
  h->OnPaint.Bind([&](plat::Graphics&, const std::vector<Rect>& a) { hostAreas.push_back(a); });
  h->FlatUI->BackColor = kGreen;
  other.PaintAreas({Rect{0, 0, 5, 5}});
  ASSERT_TRUE(h->BackBuffer());
  EXPECT_EQ(100, h->BackBuffer()->Width());
  // Far outside the 5 by 5 area: a new buffer has no earlier pixels to keep, so the first paint
  // ignores the request and fills everything.
  EXPECT_EQ(kGreen, other.Screen()->Pixel(90, 70));
  other.PaintAreas({Rect{0, 0, 5, 5}});
  ASSERT_EQ(2u, hostAreas.size());
  // An empty list stands for the whole surface, not for nothing to paint.
  EXPECT_TRUE(hostAreas[0].empty());
  EXPECT_EQ((std::vector<Rect>{{0, 0, 5, 5}}), hostAreas[1]);
  other.Resize(120, 80);
  other.PaintAreas({Rect{0, 0, 5, 5}});
  EXPECT_EQ(120, h->BackBuffer()->Width());
  // Column 110 did not exist in the 100 wide buffer, so this pixel shows that the resized one was
  // painted in full as well.
  EXPECT_EQ(kGreen, other.Screen()->Pixel(110, 70));
}

}  // namespace
