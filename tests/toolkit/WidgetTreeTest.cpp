// The widget tree: construction defaults, adding and closing, geometry setters with their
// invalidations and notices, anchoring, scrolling, visibility and the enabled state.

#include <gtest/gtest.h>

#include "ProbeWidget.h"
#include "foundation/FException.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

namespace {

struct Tree : HostedTree {
  void Reset() {
    log->clear();
    surface.ClearRecords();
  }
};

TEST_F(Tree, NewWidgetHasTheDocumentedDefaults) {
  FlatUIObject w;
  EXPECT_EQ(0, w.Left());
  EXPECT_EQ(0, w.Top());
  EXPECT_EQ(0, w.Width());
  EXPECT_EQ(0, w.Height());
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.Enabled());
  EXPECT_EQ(plat::Color(0xFF000000u), w.BackColor);
  EXPECT_EQ(-1, w.TabStop);
  EXPECT_TRUE(w.ToolTip.empty());
  EXPECT_TRUE(w.LockLeft && w.LockTop);
  EXPECT_FALSE(w.LockRight || w.LockBottom);
  EXPECT_TRUE(w.Children.empty());
  EXPECT_EQ(nullptr, w.Parent());
  EXPECT_FALSE(w.MouseDownPoint.has_value());
}

TEST_F(Tree, RootWidgetFollowsTheHostAndIsAnchoredOnAllSides) {
  auto root = host->FlatUI;
  EXPECT_EQ(400, root->Width());
  EXPECT_EQ(300, root->Height());
  EXPECT_TRUE(root->LockLeft && root->LockTop && root->LockRight && root->LockBottom);
  EXPECT_EQ(host, root->ParentHostCanvas());
  surface.Resize(500, 200);
  EXPECT_EQ(500, root->Width());
  EXPECT_EQ(200, root->Height());
}

TEST_F(Tree, AddChildAppendsOnTopThenOpensAndInvalidatesTheSubtree) {
  auto a = Add(host->FlatUI, "A", 10, 10, 20, 20);
  auto b = ProbeWidget::Make("B", log, 50, 60, 10, 10);
  Add(b, "B1", -5, 0, 3, 3);  // opened while detached: no host yet
  Reset();
  host->AddChild(b);
  ASSERT_EQ(2u, host->FlatUI->Children.size());
  EXPECT_EQ(b, host->FlatUI->Children.back());
  EXPECT_EQ(host->FlatUI, b->Parent());
  EXPECT_EQ((EventLog{"B.Open"}), *log);
  ASSERT_EQ(1u, surface.Invalidations().size());
  EXPECT_EQ((plat::Rect{45, 60, 15, 10}), surface.Invalidations()[0]);
}

TEST_F(Tree, AddingNoWidgetIsAnErrorAndAddsNothing) {
  EXPECT_THROW(host->FlatUI->AddChild(nullptr), FException);
  EXPECT_TRUE(host->FlatUI->Children.empty());
}

TEST_F(Tree, CloseRaisesEventsDepthFirstAndDetaches) {
  auto w = Add(host->FlatUI, "W", 0, 0, 10, 10);
  Add(w, "C1", 0, 0, 1, 1);
  Add(w, "C2", 0, 0, 1, 1);
  Reset();
  w->Close();
  EXPECT_EQ((EventLog{"W.Close", "C1.Close", "C1.Closed", "C2.Close", "C2.Closed", "W.Closed"}),
            *log);
  EXPECT_TRUE(host->FlatUI->Children.empty());
  EXPECT_TRUE(w->Children.empty());
  EXPECT_EQ(nullptr, w->Parent());
  EXPECT_EQ(nullptr, w->ParentHostCanvas());
}

TEST_F(Tree, RemoveChildClosesAWidgetOfAnotherParent) {
  auto p1 = Add(host->FlatUI, "P1", 0, 0, 10, 10);
  auto p2 = Add(host->FlatUI, "P2", 0, 0, 10, 10);
  auto c = Add(p2, "C", 0, 0, 1, 1);
  p1->RemoveChild(c);
  EXPECT_TRUE(p2->Children.empty());
  EXPECT_EQ(nullptr, c->Parent());
}

TEST_F(Tree, ClearChildrenKeepsTheirParentAndRaisesNothing) {
  auto p = Add(host->FlatUI, "P", 0, 0, 10, 10);
  auto c = Add(p, "C", 0, 0, 1, 1);
  Reset();
  p->ClearChildren();
  EXPECT_TRUE(p->Children.empty());
  EXPECT_EQ(p, c->Parent());
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(surface.Invalidations().empty());
}

TEST_F(Tree, AnOwnerThatClosesItsChildInItsCloseHandlerIsUnaffected) {
  auto p = std::make_shared<FlatUIObject>();
  host->AddChild(p);
  auto c = Add(p, "C", 0, 0, 1, 1);
  p->OnClose.Bind([&] { c->Close(); });
  log->clear();
  p->Close();
  EXPECT_EQ((EventLog{"C.Close", "C.Closed"}), *log);
}

TEST_F(Tree, DepthAndRecursiveParent) {
  auto a = Add(host->FlatUI, "A", 0, 0, 1, 1);
  auto b = Add(a, "B", 0, 0, 1, 1);
  EXPECT_EQ(1, host->FlatUI->Depth());
  EXPECT_EQ(3, b->Depth());
  EXPECT_EQ(host->FlatUI, b->RecursiveParent());
  auto loose = std::make_shared<FlatUIObject>();
  auto child = std::make_shared<FlatUIObject>();
  loose->AddChild(child);
  EXPECT_EQ(loose, child->RecursiveParent());
  EXPECT_THROW(child->Depth(), FException);
}

TEST_F(Tree, RelativeMouseFollowsThePointerThroughTheParents) {
  auto a = Add(host->FlatUI, "A", 40, 10, 100, 100);
  auto b = Add(a, "B", 5, 7, 10, 10);
  surface.SetPointer(100, 50);
  EXPECT_EQ(60, a->RelativeMouseX());
  EXPECT_EQ(40, a->RelativeMouseY());
  EXPECT_EQ(55, b->RelativeMouseX());
  EXPECT_EQ(33, b->RelativeMouseY());
  FlatUIObject detached;
  EXPECT_THROW(detached.RelativeMouseX(), FException);
}

TEST_F(Tree, ContainsExcludesTheRightAndBottomEdges) {
  auto w = ProbeWidget::Make("W", log, 10, 20, 30, 40);
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{10, 20, true},  {39, 59, true}, {40, 30, false},
               {20, 60, false}, {9, 30, false}, {20, 19, false}};
  for (const auto& c : cases) EXPECT_EQ(c.inside, w->Contains(c.x, c.y)) << c.x << "," << c.y;
  w->SetVisible(false);
  EXPECT_FALSE(w->Contains(15, 25));
}

TEST_F(Tree, AbsolutePositionsAddUpTheParentsAndCanBeSet) {
  auto a = Add(host->FlatUI, "A", 40, 10, 100, 100);
  auto b = Add(a, "B", 5, 7, 10, 10);
  EXPECT_EQ(45, b->AbsoluteLeft());
  EXPECT_EQ(17, b->AbsoluteTop());
  b->SetAbsoluteLeft(100);
  b->SetAbsoluteTop(0);
  EXPECT_EQ(60, b->Left());
  EXPECT_EQ(-10, b->Top());
  EXPECT_EQ(70, b->Right());
  EXPECT_EQ(0, b->Bottom());
}

TEST_F(Tree, MovingInvalidatesOldAndNewAreasAndNotifiesChildren) {
  auto w = Add(host->FlatUI, "W", 10, 10, 20, 20);
  auto c = Add(w, "C", 0, 0, 5, 5);
  int childDx = 0;
  struct Mover : FlatUIObject {
    int* dx;
    explicit Mover(int* d) : dx(d) {}
    void ParentMoved(int x, int) override { *dx += x; }
  };
  auto m = std::make_shared<Mover>(&childDx);
  w->AddChild(m);
  Reset();
  w->SetLeft(10);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(surface.Invalidations().empty());
  w->SetLeft(50);
  EXPECT_EQ((EventLog{"W.Moved"}), *log);
  EXPECT_EQ(40, childDx);
  ASSERT_EQ(2u, surface.Invalidations().size());
  EXPECT_EQ((plat::Rect{10, 10, 20, 20}), surface.Invalidations()[0]);
  EXPECT_EQ((plat::Rect{50, 10, 20, 20}), surface.Invalidations()[1]);
}

TEST_F(Tree, ResizingInvalidatesTheLargerOfTheTwoBoxes) {
  auto w = Add(host->FlatUI, "W", 0, 0, 100, 20);
  std::vector<int> notices;
  struct Sizer : FlatUIObject {
    std::vector<int>* out;
    explicit Sizer(std::vector<int>* o) : out(o) {}
    void ParentResized(int dw, int) override { out->push_back(dw); }
  };
  w->AddChild(std::make_shared<Sizer>(&notices));
  Reset();
  w->SetWidth(60);
  EXPECT_EQ((EventLog{"W.Resized"}), *log);
  EXPECT_EQ((std::vector<int>{-40}), notices);
  ASSERT_EQ(1u, surface.Invalidations().size());
  EXPECT_EQ((plat::Rect{0, 0, 100, 20}), surface.Invalidations()[0]);
  Reset();
  w->SetWidth(100);
  EXPECT_EQ((std::vector<int>{-40, 40}), notices);
  ASSERT_EQ(1u, surface.Invalidations().size());
  EXPECT_EQ((plat::Rect{0, 0, 100, 20}), surface.Invalidations()[0]);
}

TEST_F(Tree, AnchoringFollowsTheLocks) {
  struct Case {
    bool left, top, right, bottom;
    plat::Rect expected;  // after the parent grows by 30 x 20
  } cases[] = {
      {true, true, false, false, {10, 10, 5, 5}},   {true, true, true, false, {10, 10, 35, 5}},
      {false, true, true, false, {40, 10, 5, 5}},   {true, false, false, true, {10, 30, 5, 5}},
      {true, true, false, true, {10, 10, 5, 25}},   {true, true, true, true, {10, 10, 35, 25}},
      {false, false, false, false, {10, 10, 5, 5}},
  };
  for (const auto& c : cases) {
    auto parent = ProbeWidget::Make("P", log, 0, 0, 100, 100);
    auto child = ProbeWidget::Make("C", log, 10, 10, 5, 5);
    child->LockLeft = c.left;
    child->LockTop = c.top;
    child->LockRight = c.right;
    child->LockBottom = c.bottom;
    parent->AddChild(child);
    parent->SetWidth(130);
    parent->SetHeight(120);
    EXPECT_EQ(c.expected,
              (plat::Rect{child->Left(), child->Top(), child->Width(), child->Height()}))
        << c.left << c.top << c.right << c.bottom;
  }
}

TEST_F(Tree, RepositionSkipsSizesThatAreNotPositive) {
  auto w = Add(host->FlatUI, "W", 0, 0, 30, 40);
  w->Reposition(10, 20, 0, -5);
  EXPECT_EQ((plat::Rect{10, 20, 30, 40}),
            (plat::Rect{w->Left(), w->Top(), w->Width(), w->Height()}));
  w->Reposition(1, 2, 3, 4);
  EXPECT_EQ((plat::Rect{1, 2, 3, 4}), (plat::Rect{w->Left(), w->Top(), w->Width(), w->Height()}));
}

TEST_F(Tree, ScrollToMovesTheChildrenByTheDifference) {
  auto w = Add(host->FlatUI, "W", 0, 0, 100, 100);
  auto a = Add(w, "A", 0, 100, 10, 10);
  w->ScrollTo(0, 20);
  w->ScrollTo(0, 50);
  EXPECT_EQ(50, w->ScrollY());
  EXPECT_EQ(50, a->Top());
  EXPECT_EQ(0, w->Top());
}

TEST_F(Tree, EnabledIsFalseUnderADisabledAncestor) {
  auto g = Add(host->FlatUI, "G", 0, 0, 1, 1);
  auto p = Add(g, "P", 0, 0, 1, 1);
  auto c = Add(p, "C", 0, 0, 1, 1);
  g->SetEnabled(false);
  EXPECT_FALSE(c->Enabled());
  c->SetEnabled(true);
  EXPECT_FALSE(c->Enabled());
  g->SetEnabled(true);
  EXPECT_TRUE(c->Enabled());
}

TEST_F(Tree, HidingSignalsVisibleDescendantsFirstAndKeepsTheirFlags) {
  auto w = Add(host->FlatUI, "W", 0, 0, 10, 10);
  auto a = Add(w, "A", 0, 0, 1, 1);
  Add(a, "A1", 0, 0, 1, 1);
  auto b = Add(w, "B", 0, 0, 1, 1);
  Add(b, "B1", 0, 0, 1, 1);
  b->SetVisible(false);
  Reset();
  w->SetVisible(false);
  EXPECT_EQ((EventLog{"A1.Hidden", "A.Hidden", "W.Hidden"}), *log);
  EXPECT_TRUE(a->Visible());
  EXPECT_FALSE(b->Visible());
  Reset();
  w->SetVisible(false);
  EXPECT_TRUE(log->empty());
  w->SetVisible(true);
  EXPECT_EQ((EventLog{"A1.Revealed", "A.Revealed", "W.Revealed"}), *log);
}

}  // namespace
