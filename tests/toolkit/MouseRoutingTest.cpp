// Mouse routing down the tree: which widget takes a press, the capture path that drags,
// releases and double clicks follow, focus lost by clicking elsewhere, moves with enter and
// exit, and the wheel; also handlers that close widgets while the routing runs.

#include <gtest/gtest.h>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// Builds a tree of probe widgets that write each event they receive to one shared log, which the
// tests compare with the expected order. Opening and layout are logged too, so tests clear the log
// just before the input they examine. Most call the root directly, which leaves the surface out
// and makes the coordinates those of the root.
struct Mouse : HostedTree {
  std::shared_ptr<ProbeWidget> Add(const std::shared_ptr<FlatUIObject>& parent,
                                   const std::string& name, int l, int t, int w, int h,
                                   bool takesPress = false) {
    auto widget = HostedTree::Add(parent, name, l, t, w, h);
    // The answer is what the widget's MouseDown returns: true takes the press, false lets the
    // search go on to the widgets below.
    widget->Answers["MouseDown"] = takesPress;
    return widget;
  }
  // The dot must stand directly before the name, so asking for MouseUp leaves out a line such as
  // Child.ChildMouseUp.
  EventLog Only(const std::string& event) const {
    EventLog out;
    for (const auto& line : *log)
      if (line.find("." + event) != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(Mouse, ThePressFollowsTheCapturePathInLocalCoordinates) {
  auto child = Add(root, "Child", 100, 50, 100, 100);
  auto grand = Add(child, "Grand", 10, 20, 30, 30, true);
  log->clear();
  // Grand's corner is at 100+10, 50+20, that is 110,70 in the root, so 115,75 arrives as 5,5. The
  // release at 131,91 is 21,21 for Grand and 31,41 for Child, which hears of it afterwards through
  // ChildMouseUp.
  EXPECT_TRUE(root->MouseDown(115, 75));
  root->MouseDrag(130, 90);
  root->MouseUp(131, 91);
  EXPECT_EQ((EventLog{"Grand.MouseDown 5,5", "Grand.MouseDrag 20,20", "Grand.MouseUp 21,21",
                      "Child.ChildMouseUp 31,41"}),
            *log);
  EXPECT_EQ((plat::Point{5, 5}), grand->MouseDownPoint);
  // The release clears the drag state, while MouseDownPoint keeps the place of the last press.
  EXPECT_FALSE(grand->LastDragPoint.has_value());
  EXPECT_FALSE(grand->AbsoluteMouseDownPoint.has_value());
}

TEST_F(Mouse, TheTopmostChildIsAskedFirstAndAFalseAnswerPassesThePressOn) {
  Add(root, "Low", 0, 0, 50, 50, true);
  // Added last, so it lies on top of Low, which has the same box.
  auto high = Add(root, "High", 0, 0, 50, 50, true);
  log->clear();
  root->MouseDown(10, 10);
  EXPECT_EQ((EventLog{"High.MouseDown 10,10"}), Only("MouseDown"));
  high->Answers["MouseDown"] = false;
  log->clear();
  root->MouseDown(10, 10);
  EXPECT_EQ((EventLog{"High.MouseDown 10,10", "Low.MouseDown 10,10"}), Only("MouseDown"));
}

TEST_F(Mouse, DisabledOrHiddenWidgetsAreSkippedAndKeepTheirFocus) {
  auto panel = Add(root, "Panel", 0, 0, 100, 100);
  auto field = Add(panel, "Field", 10, 10, 20, 20, true);
  field->SetHasFocus(true);
  panel->SetEnabled(false);
  log->clear();
  // Asked directly on the panel: 15,15 is inside Field, but the disabled panel turns the press
  // down before reaching its children. Field is therefore neither asked nor treated as clicked
  // elsewhere, and keeps its focus.
  EXPECT_FALSE(panel->MouseDown(15, 15));
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(field->HasFocus());
}

TEST_F(Mouse, AConstrainedParentIgnoresPressesOutsideItsBox) {
  auto panel = Add(root, "Panel", 0, 0, 50, 50);
  // Outside covers 40 to 79 across while Panel ends at 49, so a press at 60 hits the child but
  // misses its parent.
  auto outside = Add(panel, "Outside", 40, 0, 40, 20, true);
  outside->SetHasFocus(true);
  panel->ConstrainChildren = true;
  log->clear();
  EXPECT_FALSE(root->MouseDown(60, 10));
  EXPECT_TRUE(Only("MouseDown").empty());
  // A child that was never asked does not lose its focus, although the press landed elsewhere.
  EXPECT_TRUE(outside->HasFocus());
  panel->ConstrainChildren = false;
  EXPECT_TRUE(root->MouseDown(60, 10));
}

TEST_F(Mouse, ClickingElsewhereClearsFocusOfTheWidgetsAskedAndOfThoseAbove) {
  auto a = Add(root, "A", 0, 0, 50, 50);
  auto b = Add(root, "B", 100, 0, 50, 50, true);
  auto c = Add(root, "C", 200, 0, 50, 50);
  struct Case {
    std::shared_ptr<ProbeWidget> focused;
    bool keeps;
  };
  // The press lands on B: A (below, not asked) keeps it; C (above, asked, missed) loses it.
  for (const Case& k : {Case{a, true}, Case{c, false}}) {
    k.focused->SetHasFocus(true);
    root->MouseDown(110, 10);
    EXPECT_EQ(k.keeps, k.focused->HasFocus()) << k.focused->Name;
  }
  // Nothing takes a press on empty space: every asked widget off the point loses it.
  a->SetHasFocus(true);
  // The point lies in none of the three boxes, so the search runs through all of them without an
  // end.
  root->MouseDown(390, 290);
  EXPECT_FALSE(a->HasFocus());
  // A widget under the point that declines the press keeps its focus.
  c->SetHasFocus(true);
  root->MouseDown(210, 10);
  EXPECT_TRUE(c->HasFocus());
  (void)b;
}

TEST_F(Mouse, AHandlerThatMovesItsWidgetDuringADragSeesTheStepCorrected) {
  auto handle = Add(root, "Handle", 50, 50, 20, 20, true);
  // The handler shifts the widget under a pointer that stands still, which changes what the same
  // point means in local coordinates.
  handle->OnMouseDrag.Bind([&](int, int) { handle->SetLeft(handle->Left() + 10); });
  root->MouseDown(55, 55);
  root->MouseDrag(60, 55);  // local x 10
  ASSERT_TRUE(handle->LastDragPoint.has_value());
  // The drag arrives at local x 10, then the handler moves Left from 50 to 60, so the pointer at
  // 60 is now at local 0. Keeping the old 10 would make the next step appear 10 too far to the
  // left. The top did not move, so y stays 55-50, that is 5.
  EXPECT_EQ(0, handle->LastDragPoint->X);
  EXPECT_EQ(5, handle->LastDragPoint->Y);
}

TEST_F(Mouse, TheReleaseReachesTheCaptureEvenWhenItWasHiddenOrDisabled) {
  auto w = Add(root, "W", 0, 0, 50, 50, true);
  root->MouseDown(5, 5);
  w->SetEnabled(false);
  log->clear();
  // The release goes to the widget that took the press without looking at its state again, so a
  // widget disabled by its own press can still finish it.
  root->MouseUp(5, 5);
  EXPECT_EQ((EventLog{"W.MouseUp 5,5"}), *log);
}

TEST_F(Mouse, HidingAWidgetInTheMiddleOfThePathEndsTheReleaseThere) {
  auto mid = Add(root, "Mid", 0, 0, 100, 100);
  Add(mid, "Leaf", 0, 0, 10, 10, true);
  root->MouseDown(5, 5);
  // Mid is on the capture path but is not its end. It still gets the release itself, yet passes
  // nothing on, so Leaf, which took the press, hears nothing.
  mid->SetVisible(false);
  log->clear();
  root->MouseUp(5, 5);
  EXPECT_EQ((EventLog{"Mid.MouseUp 5,5"}), Only("MouseUp"));
}

TEST_F(Mouse, MovesRaiseEnterThenMoveAndExitWhenCrossingSiblings) {
  Add(root, "A", 0, 0, 50, 50);
  auto b = Add(root, "B", 50, 0, 50, 50);
  root->MouseMove(10, 10);
  // A second move inside A, so that A is already hovered and past its enter event when the pointer
  // crosses over.
  root->MouseMove(20, 10);
  log->clear();
  root->MouseMove(60, 10);
  // The new widget is entered before the old one is left, so for a moment both have seen an enter
  // without an exit. Crossing raises no separate move on B.
  EXPECT_EQ((EventLog{"B.MouseEnter 10,10", "A.MouseExit"}), *log);
  EXPECT_TRUE(b->MouseOver());
  log->clear();
  root->MouseExit();
  EXPECT_EQ((EventLog{"B.MouseExit"}), *log);
}

TEST_F(Mouse, AConstrainedParentSendsExitInsteadOfMovesWhenThePointerIsOutside) {
  auto panel = Add(root, "Panel", 0, 0, 50, 50);
  // Wide reaches to 99, beyond the panel's 50, so the point at 70 below is inside the child's box
  // but outside the parent that constrains it.
  Add(panel, "Wide", 0, 0, 100, 10);
  panel->ConstrainChildren = true;
  root->MouseMove(10, 5);
  log->clear();
  root->MouseMove(70, 5);
  // The exit runs from the inside out: the child is left before its parent.
  EXPECT_EQ((EventLog{"Wide.MouseExit", "Panel.MouseExit"}), *log);
}

TEST_F(Mouse, TheWheelGoesToTheFirstWidgetThatUsesIt) {
  auto low = Add(root, "Low", 0, 0, 50, 50);
  Add(root, "High", 0, 0, 50, 50);
  low->Answers["MouseWheel"] = true;
  log->clear();
  EXPECT_TRUE(root->MouseWheel(10, 10, 0, 3));
  // High is asked first as the topmost and declines, then Low accepts. Both get the same local
  // point because their boxes coincide.
  EXPECT_EQ((EventLog{"High.MouseWheel 10,10 0,3", "Low.MouseWheel 10,10 0,3"}), *log);
  EXPECT_FALSE(root->MouseWheel(300, 200, 0, 1));
}

TEST_F(Mouse, ADoubleClickFollowsThePathOfThePressBefore) {
  auto w = Add(root, "W", 100, 100, 50, 50, true);
  root->MouseDown(110, 110);
  root->MouseUp(110, 110);
  log->clear();
  // W's corner is 100,100, so 300,10 becomes 200,-90: a point far outside the box is still
  // delivered, since the path of the press decides. That path outlives the release.
  root->DoubleClick(300, 10);  // the point is not tested
  EXPECT_EQ((EventLog{"W.DoubleClick 200,-90"}), *log);
  // A press that no widget takes replaces the remembered path with an empty one, so the next
  // double click stays at the root instead of going to W.
  root->MouseDown(390, 290);  // nobody takes it
  auto rootLog = std::make_shared<int>(0);
  root->OnDoubleClick.Bind([rootLog](int, int) { ++*rootLog; });
  root->DoubleClick(390, 290);
  EXPECT_EQ(1, *rootLog);
  (void)w;
}

TEST_F(Mouse, AHandlerThatClosesItsOwnPanelDuringThePressIsSafe) {
  auto panel = Add(root, "Panel", 0, 0, 100, 100);
  Add(panel, "First", 0, 0, 10, 10);
  auto closer = Add(panel, "Closer", 0, 0, 100, 100, true);
  std::weak_ptr<FlatUIObject> weakPanel = panel;
  // The handler holds the panel weakly. A strong pointer would close a circle from panel to closer
  // to handler and back, and the expiry check at the end could then fail for that reason alone.
  closer->Then["MouseDown"] = [weakPanel] {
    if (auto p = weakPanel.lock()) p->Close();
  };
  // Dropping the local pointers leaves the tree as owner, so closing the panel takes away its last
  // lasting reference while its own handler is still running. The routing has to keep what it
  // still uses alive until it returns.
  panel.reset();
  closer.reset();
  EXPECT_TRUE(root->MouseDown(5, 5));
  root->MouseDrag(6, 6);
  root->MouseUp(6, 6);
  EXPECT_TRUE(root->Children.empty());
  // The panel is really gone, so the capture path left by the press must not own its widgets.
  EXPECT_TRUE(weakPanel.expired());
}

TEST_F(Mouse, AHandlerThatClosesSiblingsDuringAMoveDoesNotBreakTheLoop) {
  std::weak_ptr<FlatUIObject> low = Add(root, "Low", 0, 0, 50, 50);
  std::weak_ptr<FlatUIObject> high = Add(root, "High", 0, 0, 50, 50);
  auto closer = Add(root, "Closer", 0, 0, 50, 50);
  // All three boxes coincide and Closer is on top, so it is entered first and removes the two
  // siblings that the loop over the root's children has yet to visit.
  closer->Then["MouseEnter"] = [low, high] {
    for (const auto& w : {low, high})
      if (auto s = w.lock()) s->Close();
  };
  log->clear();
  root->MouseMove(10, 10);
  // The closed siblings are skipped: neither gets an enter after it left the tree.
  EXPECT_EQ(
      (EventLog{"Closer.MouseEnter 10,10", "Low.Close", "Low.Closed", "High.Close", "High.Closed"}),
      *log);
  EXPECT_EQ(1u, root->Children.size());
}

TEST_F(Mouse, AWidgetThatLeftTheTreeDuringItsPressGetsNoDragOrRelease) {
  auto w = Add(root, "W", 0, 0, 50, 50, true);
  root->MouseDown(5, 5);
  w->Close();  // still referenced here, but no longer in the tree
  log->clear();
  // The pointer held here keeps W alive, so being alive is not the test the routing applies: a
  // widget must still belong to the tree to get the rest of its gesture.
  root->MouseDrag(6, 6);
  root->MouseUp(6, 6);
  root->DoubleClick(6, 6);
  EXPECT_TRUE(log->empty());
}

}  // namespace
