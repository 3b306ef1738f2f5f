// The host control: routing of surface events to the root widget, contextual clicks,
// presses that were not taken, events after the host closed, and the text-input bridge.

#include <gtest/gtest.h>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextInputObject.h"

namespace {

// Sends surface events to a host control through a fake surface and checks both what reaches the
// widgets and what the host asks of the surface in return. Probe widgets write the events they get
// to a shared log and reply from their Answers table, so a test sets the answers, clears the log,
// sends events and compares the log as a whole. The clearing matters because set-up steps such as
// earlier presses and focus changes are logged too. The text canvas tests call the host's
// TextCanvas methods directly, which depend on the text input widget that holds the focus.
struct Host : HostedTree {
  std::shared_ptr<ProbeWidget> Add(const std::string& name, int l, int t, int w, int h) {
    return HostedTree::Add(root, name, l, t, w, h);
  }
};

TEST_F(Host, OpeningTakesTheFocusRaisesOpenAndRegistersDrops) {
  bool opened = false;
  // The handler has to be bound before Open, because opening is what raises it.
  host->OnOpen.Bind([&] { opened = true; });
  surface.Open();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(surface.AcceptsFocus());
  EXPECT_EQ(1, surface.FocusRequests());
}

TEST_F(Host, AContextualClickShowsTheBuiltMenuAndReturnsTheChoiceResult) {
  auto w = Add("W", 0, 0, 100, 100);
  w->Answers["ConstructContextualMenu"] = true;
  struct Case {
    bool choose;
    bool actionResult;
    bool expected;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  // The click gives true only when an item was chosen and its action returned true. In {true,
  // false} the action runs and is logged, yet the result is false; in {false, true} the prepared
  // answer is not used, because nothing was chosen.
  for (const auto& c : cases) {
    w->Answers["ContextualMenuAction"] = c.actionResult;
    // The lambda refers to this pass's case, so it is set anew in each pass. A null item stands
    // for a menu closed without a choice.
    surface.ChooseMenuItem = [&](const plat::ContextMenuItem& menu) {
      return c.choose ? menu.Item(0) : nullptr;
    };
    log->clear();
    EXPECT_EQ(c.expected, surface.MouseDown(10, 10, true)) << c.choose << c.actionResult;
    EXPECT_EQ((std::vector<std::string>{"W item"}), surface.LastMenuTexts());
    EXPECT_EQ(c.choose, std::count(log->begin(), log->end(), "W.ContextualMenuAction W item") == 1);
  }
}

TEST_F(Host, AContextualClickWithoutAMenuShowsNothingAndRoutesNothing) {
  auto w = Add("W", 0, 0, 100, 100);
  // W would take a plain press, so a contextual click that was routed like one would show up in
  // the log as W.MouseDown.
  w->Answers["MouseDown"] = true;
  surface.MouseDown(10, 10);  // an earlier press leaves its capture path behind
  surface.MouseUp(10, 10);
  log->clear();
  // With no menu to show, the click still counts as taken, unlike a menu that was shown and closed
  // without a choice, which gives false.
  EXPECT_TRUE(surface.MouseDown(20, 20, true));
  surface.MouseDrag(25, 25);
  surface.MouseUp(25, 25);
  EXPECT_EQ(0, surface.MenusShown());
  EXPECT_EQ((EventLog{"W.ConstructContextualMenu 20,20"}), *log);
}

TEST_F(Host, APressThatNobodyTookRoutesNoDragOrRelease) {
  auto w = Add("W", 0, 0, 100, 100);
  // The first press is taken on purpose. It leaves an old capture that the declined press below
  // must not reuse; without it the test could not tell whether a stale capture is dropped.
  w->Answers["MouseDown"] = true;
  surface.MouseDown(10, 10);
  surface.MouseUp(10, 10);
  w->Answers["MouseDown"] = false;
  log->clear();
  EXPECT_FALSE(surface.MouseDown(10, 10));
  surface.MouseDrag(12, 12);
  surface.MouseUp(12, 12);
  EXPECT_EQ((EventLog{"W.MouseDown 10,10"}), *log);
}

TEST_F(Host, KeysGoToTheFocusPassThenTheBroadcast) {
  auto w = Add("W", 0, 0, 10, 10);
  w->SetHasFocus(true);
  w->Answers["KeyDown"] = true;
  log->clear();
  EXPECT_TRUE(surface.KeyDown("a"));
  // One entry shows that the broadcast did not run as well, since it would have offered W the same
  // key a second time.
  EXPECT_EQ((EventLog{"W.KeyDown a"}), *log);
}

TEST_F(Host, ADropIsDeliveredAtThePointerPosition) {
  auto w = Add("W", 100, 100, 50, 50);
  w->AcceptTextDrop();
  w->Answers["DropObject"] = true;
  plat::DragItem item;
  item.SetText("DraggedImages");
  item.DropLeft = 0;  // the drop event's own position is not used
  // W covers 100 to 150 on both axes, so (120, 120) lies inside it, while a left position of 0
  // would miss it.
  surface.SetPointer(120, 120);
  log->clear();
  host->SurfaceDrop(item, plat::DragAction::Copy);
  EXPECT_EQ((EventLog{"W.DropObject"}), *log);
}

TEST_F(Host, RefreshPaintsAtOnceAndWholeInvalidationsAreKeptDuringPaint) {
  auto w = Add("W", 0, 0, 10, 10);
  surface.PaintPending();
  // Adding W may have caused records of its own. Clearing them makes the count of 1 below stand
  // for the Refresh alone.
  surface.ClearRecords();
  w->Refresh();
  EXPECT_EQ(1, surface.PaintCount());
  // This asks for a whole repaint while a paint is still running. The request must outlast that
  // paint: it is counted once, and PaintPending is still true afterwards.
  w->OnPaint.Bind(
      [&](plat::Graphics&, const std::vector<plat::Rect>&) { host->Invalidate(false); });
  surface.ClearRecords();
  surface.RefreshNow();
  EXPECT_EQ(1, surface.WholeInvalidations());
  EXPECT_TRUE(surface.PaintPending());
}

TEST_F(Host, EventsAfterTheHostClosedAreIgnored) {
  auto w = Add("W", 0, 0, 100, 100);
  w->Answers["MouseDown"] = true;
  // W holds a taken press when the host closes, so the drag and release sent later would have had
  // a target.
  surface.MouseDown(10, 10);
  surface.Close();
  EXPECT_EQ(nullptr, host->FlatUI);
  EXPECT_NE(std::find(log->begin(), log->end(), "W.Closed"), log->end());
  log->clear();
  plat::DragItem item;
  // From here the calls go straight to the host, so the result does not depend on what a closed
  // surface would pass on.
  host->SurfaceMouseDrag(12, 12);
  host->SurfaceMouseUp(12, 12);
  EXPECT_FALSE(host->SurfaceMouseDown(10, 10, false));
  EXPECT_FALSE(host->SurfaceMouseDown(10, 10, true));
  host->SurfaceMouseMove(1, 1);
  host->SurfaceMouseExit();
  EXPECT_FALSE(host->SurfaceMouseWheel(1, 1, 0, 1));
  host->SurfaceDoubleClick(1, 1);
  EXPECT_FALSE(host->SurfaceKeyDown("a"));
  host->SurfaceKeyUp("a");
  EXPECT_FALSE(host->SurfaceDragOver(1, 1, item, 0));
  host->SurfaceDrop(item, 0);
  host->SurfaceResized();
  plat::Picture screen(10, 10);
  plat::Graphics g = plat::Graphics::ForPicture(std::make_shared<plat::Picture>(10, 10));
  host->SurfacePaint(g, {});
  // The test still holds W, so a widget reached by mistake could still write to the log.
  EXPECT_TRUE(log->empty());
}

TEST_F(Host, WithoutATextInputWidgetInputMethodsGetTheDefaults) {
  TextRange range{1, 2};
  EXPECT_EQ(0, host->TextCanvasBaselineAtIndex(3));
  EXPECT_EQ(0, host->TextCanvasCharacterAtPoint(1, 1));
  EXPECT_FALSE(host->TextCanvasDoCommand("insertNewline:"));
  EXPECT_EQ("", host->TextCanvasFontNameAtLocation(0));
  EXPECT_EQ(0, host->TextCanvasFontSizeAtLocation(0));
  EXPECT_FALSE(host->TextCanvasIncompleteTextRange().has_value());
  EXPECT_FALSE(host->TextCanvasIsEditable());
  EXPECT_FALSE(host->TextCanvasKeyFallsThrough("a"));
  EXPECT_FALSE(host->TextCanvasSelectedRange().has_value());
  EXPECT_FALSE(host->TextCanvasRectForRange(range).has_value());
  EXPECT_EQ("", host->TextCanvasTextForRange(range));
  EXPECT_EQ(0, host->TextCanvasTextLength());
  // Earlier steps may have asked for the focus already, so only the difference is checked: the
  // resize asks exactly once and leaves the text canvas hidden.
  const int before = surface.FocusRequests();
  surface.Resize(500, 300);
  EXPECT_FALSE(surface.TextCanvasVisible());
  EXPECT_EQ(before + 1, surface.FocusRequests());
}

TEST_F(Host, TheTextCanvasFollowsTheFocusedTextInputWidget) {
  auto first = std::make_shared<FlatUITextInputObject>();
  auto second = std::make_shared<FlatUITextInputObject>();
  first->Reposition(10, 20, 30, 40);
  second->Reposition(100, 20, 30, 40);
  host->AddChild(first);
  host->AddChild(second);
  int gained = 0;
  first->OnFocusGained.Bind([&] { ++gained; });
  first->SetHasFocus(true);
  EXPECT_EQ(1, gained);
  EXPECT_EQ(first, host->TextInputObject());
  EXPECT_TRUE(surface.TextCanvasVisible());
  EXPECT_EQ((plat::Rect{10, 20, 30, 40}), surface.TextCanvasBox());
  // The first field is not told to give up the focus. Focusing the second is enough to move the
  // bridge, and the canvas box goes from left 10 to left 100.
  second->SetHasFocus(true);
  EXPECT_EQ(second, host->TextInputObject());
  EXPECT_EQ((plat::Rect{100, 20, 30, 40}), surface.TextCanvasBox());
  second->SetHasFocus(false);
  EXPECT_EQ(nullptr, host->TextInputObject());
  EXPECT_FALSE(surface.TextCanvasVisible());
}

TEST_F(Host, ATextInputWidgetThatLeavesTheTreeGivesTheBridgeBack) {
  auto panel = Add("Panel", 0, 0, 200, 100);
  // This reference keeps the field alive after its panel closes, so the host must let go of it
  // because it left the tree, not because it was destroyed.
  auto field = std::make_shared<FlatUITextInputObject>();
  field->Reposition(10, 10, 50, 20);
  panel->AddChild(field);
  bool closeRaised = false;
  field->OnClose.Bind([&] { closeRaised = true; });
  field->SetHasFocus(true);
  ASSERT_TRUE(surface.TextCanvasVisible());
  const int focusBefore = surface.FocusRequests();
  panel->Close();  // the field goes with its panel, still referenced here
  EXPECT_TRUE(closeRaised);
  EXPECT_EQ(nullptr, host->TextInputObject());
  EXPECT_FALSE(surface.TextCanvasVisible());
  EXPECT_EQ(focusBefore + 1, surface.FocusRequests());
  EXPECT_EQ(0, host->TextCanvasTextLength());  // requests get the defaults again
}

TEST_F(Host, PointerEventsOnTheTextCanvasAreMovedIntoHostCoordinates) {
  auto field = std::make_shared<FlatUITextInputObject>();
  field->Reposition(50, 60, 100, 20);
  host->AddChild(field);
  // The probe has the same box as the field and is added after it. Canvas point (5, 5) becomes
  // host point (55, 65), which is (5, 5) again inside the probe; left unshifted, it would miss
  // both widgets.
  auto probe = ProbeWidget::Make("P", log, 50, 60, 100, 20);
  probe->Answers["MouseDown"] = true;
  host->AddChild(probe);
  field->SetHasFocus(true);
  log->clear();
  EXPECT_TRUE(host->TextCanvasMouseDown(5, 5, false));
  host->TextCanvasMouseUp(6, 6);
  EXPECT_EQ((EventLog{"P.MouseDown 5,5", "P.MouseUp 6,6"}), *log);
}

// A press held elsewhere keeps the mouse when a second button goes down over the text
// canvas: the chord reaches nothing and the next release ends the first press.
TEST_F(Host, AChordedPressOnTheTextCanvasKeepsTheFirstPress) {
  auto field = std::make_shared<FlatUITextInputObject>();
  field->Reposition(50, 60, 100, 20);
  host->AddChild(field);
  // This widget lies beneath the canvas and would take a press or offer a menu, so a chord that
  // leaked through would be seen in the log or the menu count.
  auto under = ProbeWidget::Make("U", log, 50, 60, 100, 20);
  under->Answers["MouseDown"] = true;
  under->Answers["ConstructContextualMenu"] = true;
  host->AddChild(under);
  auto button = Add("B", 300, 0, 50, 50);
  button->Answers["MouseDown"] = true;
  // The press elsewhere takes the focus from the field; it gets it back while the press
  // is held, so the text canvas shows under the second button.
  const auto pressElsewhere = [&] {
    surface.MouseDown(310, 10);
    field->SetHasFocus(true);
  };
  for (const bool contextual : {false, true}) {
    SCOPED_TRACE(contextual ? "right press" : "left press");
    log->clear();
    pressElsewhere();
    EXPECT_TRUE(host->TextCanvasMouseDown(5, 5, contextual));
    host->TextCanvasMouseUp(5, 5);
    // The release at canvas point (5, 5) is host point (55, 65). B starts at (300, 0), so it sees
    // 55 - 300 = -245 and 65 - 0 = 65, far outside its own box but still its release.
    EXPECT_EQ((EventLog{"B.MouseDown 10,10", "B.MouseUp -245,65"}), *log);
    EXPECT_EQ(0, surface.MenusShown());
  }
  // A move means no button is held: the next press over the canvas is its own.
  pressElsewhere();
  host->TextCanvasMouseMove(5, 5);
  // Drops B's press from the log, so that only the new press is compared.
  log->clear();
  EXPECT_TRUE(host->TextCanvasMouseDown(5, 5, false));
  EXPECT_EQ((EventLog{"U.MouseDown 5,5"}), *log);
}

TEST_F(Host, ATextInputWidgetWithoutAHostCannotTakeTheFocus) {
  auto loose = std::make_shared<FlatUITextInputObject>();
  // A plain widget may take the focus without a host, which then only sets flags, but a text input
  // widget throws.
  EXPECT_ANY_THROW(loose->SetHasFocus(true));
}

}  // namespace
