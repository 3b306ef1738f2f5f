// Key passes (focus pass, then broadcast), key releases, taking and losing the focus and
// the Tab order among the children of one widget.

#include <gtest/gtest.h>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "toolkit/FlatUIRoot.h"

namespace {

// Sends keys through the fake surface to small trees of probe widgets and reads from their shared
// log who was asked and in what order. A key goes to the focused widget first and, if declined, is
// broadcast through the tree; a Tab that no probe uses moves the focus to the next stop. Setting
// the focus is logged too, so tests that compare the log clear it just before the step they check.
const std::string kTab(1, plat::KeyCode::Tab);

// The default stop of -1 keeps a widget out of the Tab order. The widgets share one position,
// since keys are not routed by place.
struct KeyRouting : HostedTree {
  std::shared_ptr<ProbeWidget> Add(const std::shared_ptr<FlatUIObject>& parent,
                                   const std::string& name, int tabStop = -1) {
    auto widget = HostedTree::Add(parent, name, 0, 0, 10, 10);
    widget->TabStop = tabStop;
    return widget;
  }
};

TEST_F(KeyRouting, AKeyTheFocusedWidgetDeclinesIsBroadcastDeepestAndTopmostFirst) {
  auto a = Add(root, "A");
  auto b = Add(root, "B");
  auto b1 = Add(b, "B1");
  a->SetHasFocus(true);
  log->clear();
  EXPECT_FALSE(surface.KeyDown("x"));
  // A is asked twice, once as the focused widget and once in the broadcast. There B comes before A
  // because it was added later, and B1 comes before its parent B.
  EXPECT_EQ((EventLog{"A.KeyDown x", "B1.KeyDown x", "B.KeyDown x", "A.KeyDown x"}), *log);
}

TEST_F(KeyRouting, AKeyUsedInTheFocusPassIsNotBroadcast) {
  auto a = Add(root, "A");
  Add(root, "B");
  a->Answers["KeyDown"] = true;
  a->SetHasFocus(true);
  log->clear();
  EXPECT_TRUE(surface.KeyDown("x"));
  EXPECT_EQ((EventLog{"A.KeyDown x"}), *log);
}

TEST_F(KeyRouting, TheBroadcastStopsAtTheFirstWidgetThatUsesTheKey) {
  auto a = Add(root, "A");
  auto b = Add(root, "B");
  b->Answers["KeyDown"] = true;
  log->clear();
  EXPECT_TRUE(surface.KeyDown("x"));
  EXPECT_EQ((EventLog{"B.KeyDown x"}), *log);
  // Hiding B takes it out of the broadcast, so the key it would have used now gets as far as A.
  b->SetVisible(false);
  log->clear();
  EXPECT_FALSE(surface.KeyDown("x"));
  EXPECT_EQ((EventLog{"A.KeyDown x"}), *log);
}

TEST_F(KeyRouting, KeyReleasesReachEveryWidgetEvenHiddenAndDisabledOnes) {
  auto a = Add(root, "A");
  auto b = Add(root, "B");
  a->SetVisible(false);
  b->SetEnabled(false);
  log->clear();
  surface.KeyUp("q");
  EXPECT_EQ((EventLog{"B.KeyUp q", "A.KeyUp q"}), *log);
}

TEST_F(KeyRouting, TabMovesForwardThroughTheStopsAndWraps) {
  auto panel = Add(root, "Panel");
  auto one = Add(panel, "One", 1);
  auto two = Add(panel, "Two", 2);
  auto three = Add(panel, "Three", 3);
  struct Case {
    std::shared_ptr<ProbeWidget> focused;
    std::shared_ptr<ProbeWidget> next;
  } cases[] = {{three, one}, {two, three}, {one, two}, {nullptr, one}};
  // The cases share one tree, so each starts with the focus the last one left. Stop 3 is the
  // highest and wraps to 1. The null case first clears the focus through the panel; otherwise Two
  // would still hold it and Tab would go to Three.
  for (const auto& c : cases) {
    if (c.focused)
      c.focused->SetHasFocus(true);
    else
      panel->SetHasFocus(false);
    EXPECT_TRUE(surface.KeyDown(kTab));
    EXPECT_TRUE(c.next->HasFocus()) << (c.focused ? c.focused->Name : "none");
    for (const auto& w : {one, two, three}) {
      if (w != c.next) {
        EXPECT_FALSE(w->HasFocus()) << w->Name;
      }
    }
  }
}

TEST_F(KeyRouting, OnlyVisibleEnabledStopsAreCandidates) {
  auto panel = Add(root, "Panel");
  auto notStop = Add(panel, "NotStop", -1);
  auto hidden = Add(panel, "Hidden", 1);
  auto holder = Add(panel, "Holder");
  auto disabledInside = Add(holder, "Inside", 2);
  auto target = Add(panel, "Target", 5);
  // Stops 1 and 2 come before Target's 5, so the focus would land on Hidden or Inside if either
  // still counted.
  hidden->SetVisible(false);
  holder->SetEnabled(false);
  (void)disabledInside;
  notStop->SetHasFocus(true);  // not a candidate: counts as stop -1
  EXPECT_TRUE(surface.KeyDown(kTab));
  EXPECT_TRUE(target->HasFocus());
}

TEST_F(KeyRouting, EqualStopsAreSkippedAndASingleStopTakesTheFocusAgain) {
  auto panel = Add(root, "Panel");
  auto a = Add(panel, "A", 1);
  auto b = Add(panel, "B", 1);
  auto c = Add(panel, "C", 2);
  a->SetHasFocus(true);
  // The next stop must be greater than the current one. From A at 1, B is passed over because it
  // is also 1, and C at 2 gets the focus.
  surface.KeyDown(kTab);
  EXPECT_TRUE(c->HasFocus());
  EXPECT_FALSE(b->HasFocus());

  auto lone = Add(root, "LonePanel");
  auto only = Add(lone, "Only", 7);
  only->SetHasFocus(true);
  log->clear();
  EXPECT_TRUE(surface.KeyDown(kTab));
  EXPECT_TRUE(only->HasFocus());
  // The only stop is also its own successor, and it is told of the gain again although it already
  // had the focus.
  EXPECT_EQ(1, std::count(log->begin(), log->end(), "Only.FocusGained"));
}

TEST_F(KeyRouting, TakingTheFocusClearsOtherBranchesAndAsksTheHost) {
  auto a = Add(root, "A");
  auto a1 = Add(a, "A1");
  auto b = Add(root, "B");
  a1->SetHasFocus(true);
  const int before = surface.FocusRequests();
  log->clear();
  b->SetHasFocus(true);
  // The loss is reported before the gain, and A, which only contains the focused widget, reports
  // nothing.
  EXPECT_EQ((EventLog{"A1.FocusLost", "B.FocusGained"}), *log);
  EXPECT_EQ(before + 1, surface.FocusRequests());
  log->clear();
  b->SetHasFocus(true);
  EXPECT_EQ((EventLog{"B.FocusGained"}), *log);
}

TEST_F(KeyRouting, GivingUpTheFocusOfAContainerClearsEveryFocusedDescendantOnce) {
  auto panel = ProbeWidget::Make("Panel", log, 0, 0, 10, 10);
  auto a = ProbeWidget::Make("A", log, 0, 0, 1, 1);
  auto b = ProbeWidget::Make("B", log, 0, 0, 1, 1);
  panel->AddChild(a);
  panel->AddChild(b);
  a->SetHasFocus(true);  // a tree without a host: flags only
  panel->SetHasFocus(true);
  // Taking the focus clears other branches but not the ancestors, so now both A and Panel are
  // flagged. Giving it up reports the child before the parent, and B, which was not focused, stays
  // silent.
  a->SetHasFocus(true);
  log->clear();
  panel->SetHasFocus(false);
  EXPECT_EQ((EventLog{"A.FocusLost", "Panel.FocusLost"}), *log);
  EXPECT_FALSE(a->HasFocus());
  EXPECT_FALSE(b->HasFocus());
}

}  // namespace
