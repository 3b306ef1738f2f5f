// Drop registration and routing, contextual menus built along the path under the pointer,
// and the cursor and tooltip-target searches.

#include <gtest/gtest.h>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

namespace {

using plat::DropKind;

struct Drops : HostedTree {
  plat::DragItem item;
};

// Declaring a kind reaches the surface only once the host is open. Until then it is remembered,
// whether it was declared before the widget was added, in HandleOpen or in an OnOpen handler. The
// expected order follows the children: the opener's two kinds, then those of Early.
TEST_F(Drops, KindsDeclaredBeforeTheHostOpensAreRegisteredWhenItOpens) {
  auto early = ProbeWidget::Make("Early", log, 0, 0, 10, 10);
  early->OnOpen.Bind([&] { early->AcceptTextDrop(); });
  struct Opener : FlatUIObject {
    void HandleOpen() override {
      AcceptFileDrop("image/jpeg");
      AcceptRawDataDrop("application/x-korvo");
    }
  };
  root->AddChild(std::make_shared<Opener>());
  early->AcceptPictureDrop();
  root->AddChild(early);
  EXPECT_TRUE(surface.AcceptedDrops().empty());
  surface.Open();
  const std::vector<std::pair<DropKind, std::string>> expected{
      {DropKind::File, "image/jpeg"},
      {DropKind::RawData, "application/x-korvo"},
      {DropKind::Picture, ""},
      {DropKind::Text, ""}};
  EXPECT_EQ(expected, surface.AcceptedDrops());
  auto late = ProbeWidget::Make("Late", log, 0, 0, 10, 10);
  late->AcceptFileDrop("image/png");
  EXPECT_EQ(4u, surface.AcceptedDrops().size());  // detached: remembered
  // Adding the widget to a host that is already open registers its remembered kind at once, as the
  // fifth entry.
  root->AddChild(late);
  EXPECT_EQ((std::pair<DropKind, std::string>{DropKind::File, "image/png"}),
            surface.AcceptedDrops().back());
}

// The raw data types are declared first here, yet the files are registered first: a widget's kinds
// are grouped, and the order of the calls holds only within a kind.
TEST_F(Drops, EveryRawDataAndFileTypeDeclaredBeforeTheHostOpensIsRegistered) {
  struct Opener : FlatUIObject {
    void HandleOpen() override {
      AcceptRawDataDrop("application/x-korvo-one");
      AcceptRawDataDrop("application/x-korvo-two");
      AcceptFileDrop("image/jpeg");
      AcceptFileDrop("image/png");
    }
  };
  root->AddChild(std::make_shared<Opener>());
  surface.Open();
  const std::vector<std::pair<DropKind, std::string>> expected{
      {DropKind::File, "image/jpeg"},
      {DropKind::File, "image/png"},
      {DropKind::RawData, "application/x-korvo-one"},
      {DropKind::RawData, "application/x-korvo-two"}};
  EXPECT_EQ(expected, surface.AcceptedDrops());
}

// High was added last and so is asked first. Neither widget answers true, so the search goes on
// from High to Low, and each hears the position in its own terms: 60,10 is 10,10 in High, which
// starts at x 50.
TEST_F(Drops, DragsEnterHoverAndExitEveryAcceptingWidgetThatDeclines) {
  auto low = Add(root, "Low", 0, 0, 100, 100);
  auto high = Add(root, "High", 50, 0, 100, 100);
  low->AcceptTextDrop();
  high->AcceptTextDrop();
  log->clear();
  EXPECT_FALSE(surface.DragOver(60, 10, item));
  EXPECT_FALSE(surface.DragOver(61, 10, item));
  EXPECT_EQ((EventLog{"High.DragEnter 10,10", "Low.DragEnter 60,10", "High.DragOver 11,10",
                      "Low.DragOver 61,10"}),
            *log);
  log->clear();
  // Low ends at x 100, so 120 is outside it while High is still hovered. The exit also carries a
  // position in Low's own terms, here beyond its width.
  surface.DragOver(120, 10, item);
  EXPECT_EQ((EventLog{"High.DragOver 70,10", "Low.DragExit 120,10"}), *log);
}

TEST_F(Drops, ADragLeavingTheSurfaceExitsEveryWidgetItWasOver) {
  auto low = Add(root, "Low", 0, 0, 100, 100);
  auto high = Add(root, "High", 50, 0, 100, 100);
  low->AcceptTextDrop();
  high->AcceptTextDrop();
  surface.DragOver(60, 10, item);
  log->clear();
  surface.DragLeave();
  ASSERT_EQ(2u, log->size());
  // Only the start of each line is compared, so the position sent with these exits is left open.
  EXPECT_EQ(0u, (*log)[0].rfind("High.DragExit", 0));
  EXPECT_EQ(0u, (*log)[1].rfind("Low.DragExit", 0));
  log->clear();
  surface.DragLeave();  // nothing is over anything any more
  EXPECT_TRUE(log->empty());
}

TEST_F(Drops, AnAcceptingHandlerStopsTheSearch) {
  auto low = Add(root, "Low", 0, 0, 100, 100);
  auto high = Add(root, "High", 0, 0, 100, 100);
  low->AcceptTextDrop();
  high->AcceptTextDrop();
  // High now takes the drag, so Low, which lies under the same point, is not asked at all.
  high->Answers["DragEnter"] = true;
  log->clear();
  EXPECT_TRUE(surface.DragOver(10, 10, item));
  EXPECT_EQ((EventLog{"High.DragEnter 10,10"}), *log);
}

// A widget that was hovered must hear that the drag left it also when a widget above it, or
// its own child, takes the drag from there on: otherwise it keeps its hover highlight.
TEST_F(Drops, AWidgetLeftForOneThatTakesTheDragGetsItsExit) {
  auto low = Add(root, "Low", 0, 0, 100, 100);
  auto high = Add(root, "High", 100, 0, 100, 100);
  auto outer = Add(root, "Outer", 0, 200, 200, 100);
  auto inner = Add(outer, "Inner", 100, 0, 100, 100);
  for (const auto& widget : {low, high, outer, inner}) widget->AcceptTextDrop();
  // Only High and Inner take the drag. Low and Outer decline it but still count as hovered, which
  // is why they are owed an exit.
  for (const auto& taker : {high, inner}) {
    taker->Answers["DragEnter"] = true;
    taker->Answers["DragOver"] = true;
  }
  surface.DragOver(50, 10, item);
  log->clear();
  EXPECT_TRUE(surface.DragOver(150, 10, item));
  // The new widget's enter comes before the old one's exit.
  EXPECT_EQ((EventLog{"High.DragEnter 50,10", "Low.DragExit 150,10"}), *log);
  surface.DragOver(50, 210, item);
  log->clear();
  // The pointer is still within Outer, which is 200 wide, but Inner takes the drag. Outer gets its
  // exit for that reason and not because the pointer left its bounds.
  EXPECT_TRUE(surface.DragOver(150, 210, item));
  EXPECT_EQ((EventLog{"Inner.DragEnter 50,10", "Outer.DragExit 150,10"}), *log);
}

// Inner is not hidden itself; being inside a hidden parent is enough to keep drags from it.
TEST_F(Drops, HiddenWidgetsGetNoDragsButDisabledOnesDo) {
  auto hidden = Add(root, "Hidden", 0, 0, 100, 100);
  auto inner = Add(hidden, "Inner", 0, 0, 10, 10);
  auto disabled = Add(root, "Disabled", 200, 0, 100, 100);
  for (auto w : {hidden, inner, disabled}) w->AcceptTextDrop();
  hidden->SetVisible(false);
  disabled->SetEnabled(false);
  log->clear();
  surface.DragOver(5, 5, item);
  surface.DragOver(205, 5, item);
  EXPECT_EQ((EventLog{"Disabled.DragEnter 5,5"}), *log);
}

TEST_F(Drops, DropsUseTheItemsPositionWhenGivenMinusOneAndStayHovering) {
  auto target = Add(root, "Target", 100, 100, 50, 50);
  target->AcceptTextDrop();
  target->Answers["DropObject"] = true;
  item.DropLeft = 120;
  item.DropTop = 120;
  // Without coordinates the drop goes to the item's own position, 120,120, which is inside the
  // target. Once DropLeft is 10 the same call misses it.
  EXPECT_TRUE(root->DropObject(item, plat::DragAction::Copy));
  item.DropLeft = 10;
  EXPECT_FALSE(root->DropObject(item, plat::DragAction::Copy));
  // Coordinates that are given win over the item's position, and 149,149 is the last point inside
  // a target that spans 100 to 150.
  EXPECT_TRUE(root->DropObject(item, plat::DragAction::Copy, 149, 149));
  // A drop leaves the hover state: the next drag over the widget is an over, not an enter.
  surface.DragOver(110, 110, item);
  log->clear();
  surface.Drop(110, 110, item);
  surface.DragOver(111, 111, item);
  EXPECT_EQ((EventLog{"Target.DropObject", "Target.DragOver 11,11"}), *log);
}

// Unlike a drop, a press and release of the mouse clears the hover state, so the next drag over
// the same widget is an enter again.
TEST_F(Drops, AReleaseEndsTheHoverState) {
  auto target = Add(root, "Target", 0, 0, 50, 50);
  target->AcceptTextDrop();
  target->Answers["MouseDown"] = true;
  surface.DragOver(10, 10, item);
  surface.MouseDown(10, 10);
  surface.MouseUp(10, 10);
  log->clear();
  surface.DragOver(10, 10, item);
  EXPECT_EQ((EventLog{"Target.DragEnter 10,10"}), *log);
}

// Building starts at the deepest widget and stops at the first that answers true, so Panel is not
// asked. The action afterwards starts at Field too but goes on to Panel when Field declines, and
// the result is false because neither handles it.
TEST_F(Drops, TheContextualMenuIsBuiltAndAnsweredAlongOnePath) {
  auto panel = Add(root, "Panel", 0, 0, 200, 200);
  auto field = Add(panel, "Field", 10, 10, 50, 20);
  panel->Answers["ConstructContextualMenu"] = true;
  field->Answers["ConstructContextualMenu"] = true;
  plat::ContextMenuItem base;
  log->clear();
  EXPECT_TRUE(root->ConstructContextualMenu(base, 15, 15));
  EXPECT_EQ((EventLog{"Field.ConstructContextualMenu 5,5"}), *log);
  log->clear();
  EXPECT_FALSE(root->ContextualMenuAction(plat::ContextMenuItem("Cut")));
  EXPECT_EQ((EventLog{"Field.ContextualMenuAction Cut", "Panel.ContextualMenuAction Cut"}), *log);
}

// Field gives no answer, so building goes on to Panel, and both add to the same base menu. The
// deepest widget's item comes first.
TEST_F(Drops, ItemsOfADecliningWidgetStayInTheMenuAndDisabledWidgetsBuildToo) {
  auto panel = Add(root, "Panel", 0, 0, 200, 200);
  auto field = Add(panel, "Field", 10, 10, 50, 20);
  panel->Answers["ConstructContextualMenu"] = true;
  panel->SetEnabled(false);
  plat::ContextMenuItem base;
  EXPECT_TRUE(root->ConstructContextualMenu(base, 15, 15));
  ASSERT_EQ(2, base.Count());
  EXPECT_EQ("Field item", base.Item(0)->Text);
  EXPECT_EQ("Panel item", base.Item(1)->Text);
  (void)field;
}

TEST_F(Drops, TheCursorComesFromTheTopmostWidgetThatHasOne) {
  auto low = Add(root, "Low", 0, 0, 100, 100);
  auto high = Add(root, "High", 0, 0, 50, 50);
  low->MouseCursor = plat::Cursor::PointingHand();
  // High lies on top but has no cursor yet, so the search falls through to Low.
  EXPECT_EQ(plat::Cursor::PointingHand(), root->GetMouseCursor(10, 10));
  high->MouseCursor = plat::Cursor::IBeam();
  EXPECT_EQ(plat::Cursor::IBeam(), root->GetMouseCursor(10, 10));
  EXPECT_EQ(nullptr, root->GetMouseCursor(200, 200));
  surface.MouseMove(10, 10);
  EXPECT_EQ(plat::Cursor::IBeam(), surface.CurrentCursor());
  // Moving off both widgets must clear the surface's cursor, or the last one would stay in place
  // over empty space.
  surface.MouseMove(300, 10);
  EXPECT_EQ(nullptr, surface.CurrentCursor());
}

// A widget without text is passed over in favour of its parent, so Panel answers for Plain until
// Plain has a tooltip of its own, and again once Plain is hidden. Outside Panel there is no
// target.
TEST_F(Drops, TheTooltipTargetIsTheDeepestTopmostWidgetWithText) {
  auto panel = Add(root, "Panel", 0, 0, 100, 100);
  auto plain = Add(panel, "Plain", 0, 0, 50, 50);
  panel->ToolTip = "panel";
  EXPECT_EQ(panel, root->GetToolTipTarget(10, 10));
  plain->ToolTip = "plain";
  EXPECT_EQ(plain, root->GetToolTipTarget(10, 10));
  plain->SetVisible(false);
  EXPECT_EQ(panel, root->GetToolTipTarget(10, 10));
  EXPECT_EQ(nullptr, root->GetToolTipTarget(150, 10));
}

}  // namespace
