// The navigation row base: its three background colours through hover, press and the
// Active property, deletion by key while active, and its contextual menu.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TextTestSupport.h"
#include "toolkit/MenuItemBase.h"

using namespace texttest;

namespace {

// The three values differ, so comparing BackColor with them tells which state coloured the row
// last.
constexpr plat::Color kIdle{0x111111u};
constexpr plat::Color kHover{0x222222u};
constexpr plat::Color kActive{0x333333u};

// The item is built but stays out of the tree until Show, so a test can set it up before it opens.
// Its box runs from 10 to 209 across and 10 to 49 down: 50,20 is inside and 500,500 is outside.
struct MenuItemBaseTest : HostTest {
  std::shared_ptr<MenuItemBase> item =
      std::make_shared<MenuItemBase>("Album", kIdle, kHover, kActive);
  int clicks = 0;

  MenuItemBaseTest() {
    item->Reposition(10, 10, 200, 40);
    item->OnClick.Bind([this] { ++clicks; });
  }
  void Show() { root->AddChild(item); }
  void Enter() { surface.MouseMove(50, 20); }
  void Leave() { surface.MouseMove(500, 500); }
  void Click() {
    surface.MouseDown(50, 20);
    surface.MouseUp(50, 20);
  }
};

TEST_F(MenuItemBaseTest, TheBackgroundFollowsHoverPressAndActive) {
  struct Step {
    const char* name;
    std::function<void(MenuItemBaseTest&)> act;
    bool active;
    plat::Color back;
  };
  // The steps share one item, so each row starts from the state the row above left, and reordering
  // them changes the expected colours. A click that activates the row replaces the hover colour,
  // while a click on a row already active leaves the colour as it was.
  const std::vector<Step> steps = {
      {"open", [](MenuItemBaseTest& t) { t.Show(); }, false, kIdle},
      {"enter", [](MenuItemBaseTest& t) { t.Enter(); }, false, kHover},
      {"press inactive", [](MenuItemBaseTest& t) { t.Click(); }, true, kActive},
      {"press active", [](MenuItemBaseTest& t) { t.Click(); }, true, kActive},
      {"leave", [](MenuItemBaseTest& t) { t.Leave(); }, true, kActive},
      {"enter active", [](MenuItemBaseTest& t) { t.Enter(); }, true, kHover},
      {"press active while hovered", [](MenuItemBaseTest& t) { t.Click(); }, true, kHover},
      {"set inactive", [](MenuItemBaseTest& t) { t.item->SetActive(false); }, false, kIdle},
      {"leave inactive", [](MenuItemBaseTest& t) { t.Leave(); }, false, kIdle},
  };
  for (const Step& step : steps) {
    step.act(*this);
    EXPECT_EQ(step.active, item->Active()) << step.name;
    EXPECT_EQ(step.back, item->BackColor) << step.name;
  }
  // Three steps click, two of them on an active row, so OnClick is raised even when the click
  // changes nothing.
  EXPECT_EQ(3, clicks);
}

TEST_F(MenuItemBaseTest, OpeningShowsIdleEvenWhenAlreadyActive) {
  int opened = 0;
  // Bound before Show, because adding the item to the root is what opens it.
  item->OnOpenOverride.Bind([&opened] { ++opened; });
  item->SetActive(true);
  Show();
  EXPECT_TRUE(item->Active());
  // Opening resets the colour but not the property, so Active and BackColor disagree here until a
  // later change.
  EXPECT_EQ(kIdle, item->BackColor);
  EXPECT_EQ(1, opened);
}

TEST_F(MenuItemBaseTest, DeleteKeysAskTheOwnerOnlyWhileActive) {
  Show();
  int asked = 0;
  EXPECT_FALSE(item->KeyDown(kDelete)) << "inactive";
  item->SetActive(true);
  EXPECT_FALSE(item->KeyDown(kBackspace)) << "no handler";
  // The handler's answer becomes the result of KeyDown; with none bound the key above counted as
  // not handled.
  item->OnDelete.Bind([&asked] {
    ++asked;
    return true;
  });
  EXPECT_TRUE(item->KeyDown(kBackspace));
  EXPECT_TRUE(item->KeyDown(kDelete));
  EXPECT_FALSE(item->KeyDown("x"));
  // The letter was refused without asking the owner, so the count stays at the two delete keys.
  EXPECT_EQ(2, asked);
}

TEST_F(MenuItemBaseTest, TheMenuOffersWhatIsAllowed) {
  Show();
  // With neither AllowDelete nor AllowDuplicate set there is nothing to offer, and no menu is
  // opened at all.
  ChooseFromMenu(50, 20, "");
  EXPECT_EQ(0, surface.MenusShown());

  item->AllowDelete = true;
  item->AllowDuplicate = true;
  bool duplicated = false;
  item->OnDuplicate.Bind([&duplicated] {
    duplicated = true;
    return true;
  });
  ChooseFromMenu(50, 20, "Duplicate");
  // Delete is listed although OnDelete has no handler here: the flag is enough to bring up the
  // entry.
  EXPECT_EQ((std::vector<std::string>{"Delete", "Duplicate"}), surface.LastMenuTexts());
  EXPECT_TRUE(duplicated);
}

}  // namespace
