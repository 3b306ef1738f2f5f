// The kinds of drop-down: the tabbed panel (tab row, pages, selection), the font list
// (sorted rows in their own fonts, the 300-pixel cut with its scroll bar and wheel, the
// pick, where it opens beside its tool bar) and the text entry (its field and what it
// reports).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestHost.h"
#include "canvas/FontSubMenu.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuItem.h"
#include "canvas/SubMenuTab.h"
#include "canvas/SubMenuTabbedPanel.h"
#include "canvas/TextEntryPanel.h"
#include "foundation/Theme.h"

namespace {

// Drives three kinds of drop-down through a fake window: a fixture hangs the panel on the host, a
// test sends presses, wheel turns or keys in host coordinates, and the outcome is read from
// geometry, visibility and the bound callbacks. Callbacks append to vectors, so a test can compare
// how often something was reported as well as what. Panels are configured before they are
// attached, because their content is checked right after AddChild. Expected positions are written
// out as pixel sums instead of being read from the widgets' own constants.
constexpr plat::Color kSelected = GlobalDefs::Theme::SubMenuLight;
constexpr plat::Color kUnselected = GlobalDefs::Theme::NavMainBg;

// Sets the size fields directly, so a page's growth can be worked out from known row heights.
struct FixedRow : SubMenuItem {
  FixedRow(int width, int height) {
    mWidth = width;
    mHeight = height;
  }
};

// Counts down so the names arrive in descending order. The offset of 1000 keeps the numbers at
// four digits, so text order equals number order; plain "Font 2" would sort after "Font 10". A
// count of 0 gives an empty list.
std::vector<std::string> FontNames(int count) {
  std::vector<std::string> names;
  // Listed out of order, as a platform may list them.
  for (int i = count - 1; i >= 0; --i) names.push_back("Font " + std::to_string(1000 + i));
  return names;
}

}  // namespace

// ---- tabbed drop-down

struct TabbedPanelTest : MenuTestHost {
  std::shared_ptr<SubMenuTabbedPanel> panel = std::make_shared<SubMenuTabbedPanel>();
  void SetUp() override {
    panel->SetWidth(220);
    host->AddChild(panel);
    // The second argument is the caption's text size: 0 and -3 both end as 16, while 11 is taken
    // as it is.
    panel->AddTab("Style", 0);
    panel->AddTab("Layout", -3);
    panel->AddTab("Adv. Layout", 11);
  }
  // Returns the state of all pages in tab order, so a comparison also catches a second page left
  // showing.
  std::vector<bool> Visible() const {
    std::vector<bool> out;
    for (const auto& page : panel->Tabs) out.push_back(page->Visible());
    return out;
  }
  std::vector<plat::Color> Colours() const {
    std::vector<plat::Color> out;
    for (const auto& b : panel->Buttons) out.push_back(b->BGColor);
    return out;
  }
};

TEST_F(TabbedPanelTest, TabsShareTheWidthAndPagesLieUnderTheTabRow) {
  ASSERT_EQ(3u, panel->Buttons.size());
  ASSERT_EQ(3u, panel->Tabs.size());
  // 220 / 3 is 73 in whole pixels, so the buttons start at 0, 73 and 146 and end at 219. Column
  // 219 stays uncovered.
  const int lefts[] = {0, 73, 146};
  const int sizes[] = {16, 16, 11};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SubMenuButton& b = *panel->Buttons[i];
    EXPECT_EQ((plat::Rect{lefts[i], 0, 73, 28}),
              (plat::Rect{b.Left(), b.Top(), b.Width(), b.Height()}));
    EXPECT_TRUE(b.CenterText);
    EXPECT_EQ(sizes[i], b.TextSize);
    EXPECT_EQ(panel->Tabs[i]->Name, b.Text);
    EXPECT_EQ(28, panel->Tabs[i]->Top());
    EXPECT_EQ(0, panel->Tabs[i]->Left());
    EXPECT_EQ(220, panel->Tabs[i]->Width());
  }
  EXPECT_EQ((std::vector<bool>{true, false, false}), Visible());
  EXPECT_EQ((std::vector<plat::Color>{kSelected, kUnselected, kUnselected}), Colours());
  EXPECT_EQ(0, panel->Height());  // the panel keeps the height it was given
}

TEST_F(TabbedPanelTest, PressingATabShowsItsPageAndRecoloursTheTabs) {
  // x 80 falls in the second button, which spans 73 to 145.
  EXPECT_TRUE(surface.MouseDown(80, 10));
  surface.MouseUp(80, 10);
  EXPECT_EQ((std::vector<bool>{false, true, false}), Visible());
  EXPECT_EQ((std::vector<plat::Color>{kUnselected, kSelected, kUnselected}), Colours());
  EXPECT_EQ(0, panel->Height());
}

TEST_F(TabbedPanelTest, RowsGoToTheirPageWhichGrowsWithThem) {
  panel->AddToTab(std::make_shared<FixedRow>(220, 40), "layout");  // names ignore case
  panel->AddToTab(std::make_shared<FixedRow>(220, 25), "Layout");
  // No tab has this name, so the row is dropped: the page below still counts two children.
  panel->AddToTab(std::make_shared<FixedRow>(220, 25), "Nowhere");
  EXPECT_EQ(panel->Tabs[1], panel->GetTab("LAYOUT"));
  EXPECT_EQ(nullptr, panel->GetTab("Nowhere"));
  // 4 pixels of band, then 40 and 25 for the rows: 69. A page without rows stays at 0, without the
  // band.
  EXPECT_EQ(69, panel->Tabs[1]->Height());
  EXPECT_EQ(2u, panel->Tabs[1]->Children.size());
  EXPECT_EQ(4, panel->Tabs[1]->Children[0]->Top());
  EXPECT_EQ(44, panel->Tabs[1]->Children[1]->Top());
  EXPECT_EQ(0, panel->Tabs[0]->Height());
}

TEST_F(TabbedPanelTest, APressOnAPageIsTakenButNotOneOnTheUncoveredStrip) {
  panel->AddToTab(std::make_shared<FixedRow>(220, 40), "Style");
  std::vector<std::string> presses;
  // The handler returns false, yet the press is expected to count as taken, so that answer doesn't
  // come from the handler.
  panel->Tabs[0]->OnMouseDown.Bind([&](int x, int y) {
    presses.push_back(std::to_string(x) + "," + std::to_string(y));
    return false;
  });
  EXPECT_TRUE(surface.MouseDown(10, 30));  // the page's 4-pixel band
  surface.MouseUp(10, 30);
  // The handler gets page coordinates: host y 30 less the 28-pixel tab row is 2.
  EXPECT_EQ(std::vector<std::string>{"10,2"}, presses);
  EXPECT_FALSE(surface.MouseDown(219, 10));  // the strip no tab button covers
  surface.MouseUp(219, 10);
}

// ---- font list

struct FontListTest : MenuTestHost {
  std::shared_ptr<FontSubMenu> list = std::make_shared<FontSubMenu>();
  std::vector<std::string> picked;

  // The rows exist as soon as AddChild returns, so the font source has to be set before it. The
  // count is captured by value because the source outlives this call.
  void Open(int fontCount) {
    list->FontSource = [fontCount] { return FontNames(fontCount); };
    list->SetWidth(160);
    list->OnFontPicked.Bind([this](const std::string& name) { picked.push_back(name); });
    host->AddChild(list);
  }
  // Finds the bar by type among the children; null means the list was short enough to go without
  // one.
  std::shared_ptr<FlatUIScrollbar> ScrollBar() const {
    for (const auto& child : list->Children)
      if (auto bar = std::dynamic_pointer_cast<FlatUIScrollbar>(child)) return bar;
    return nullptr;
  }
};

TEST_F(FontListTest, ListsUpTo300PixelsAndScrollsBeyond) {
  // Content is 4 + 16 per font. 18 fonts need 292 and fit; 19 need 308, so the list stops at 300
  // and the bar's maximum is the remaining 8. With 100 fonts it is 1604 - 300 = 1304. Rows give up
  // 10 pixels of width to the bar.
  struct Case {
    int fonts;
    int height;
    bool scrollBar;
    int maximum;
    int rowWidth;
  } cases[] = {
      {0, 4, false, 0, 0},     {10, 164, false, 0, 160},    {18, 292, false, 0, 160},
      {19, 300, true, 8, 150}, {100, 300, true, 1304, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fonts);
    list = std::make_shared<FontSubMenu>();
    Open(c.fonts);
    EXPECT_EQ(c.height, list->Height());
    EXPECT_EQ(static_cast<size_t>(c.fonts), list->Buttons.size());
    EXPECT_EQ(c.scrollBar, list->ConstrainChildren);
    auto bar = ScrollBar();
    ASSERT_EQ(c.scrollBar, bar != nullptr);
    if (bar) {
      EXPECT_EQ((plat::Rect{150, 0, 10, 300}),
                (plat::Rect{bar->Left(), bar->Top(), bar->Width(), bar->Height()}));
      EXPECT_EQ(c.maximum, bar->Maximum());
      EXPECT_EQ(300, bar->PageSize);
    }
    for (size_t i = 0; i < list->Buttons.size(); ++i) {
      const SubMenuButton& row = *list->Buttons[i];
      ASSERT_EQ(4 + 16 * static_cast<int>(i), row.Top()) << i;
      ASSERT_EQ(c.rowWidth, row.Width()) << i;
      ASSERT_EQ(16, row.Height()) << i;
    }
    // The cases share one host, so this list is closed before the next one opens.
    list->Close();
  }
}

TEST_F(FontListTest, RowsAreSortedAndWrittenInTheirOwnFont) {
  Open(10);
  for (size_t i = 0; i < list->Buttons.size(); ++i) {
    const SubMenuButton& row = *list->Buttons[i];
    EXPECT_EQ("Font " + std::to_string(1000 + i), row.Text);
    EXPECT_EQ(row.Text, row.TextFont);
    EXPECT_EQ(12, row.TextSize);
    EXPECT_FALSE(row.CenterText);
  }
}

TEST_F(FontListTest, APressPicksExactlyThatNameAndTheListStaysOpen) {
  Open(10);
  // y is 57, inside the row that spans 52 to 67, the fourth one.
  EXPECT_TRUE(surface.MouseDown(20, 4 + 16 * 3 + 5));
  surface.MouseUp(20, 4 + 16 * 3 + 5);
  EXPECT_EQ(std::vector<std::string>{"Font 1003"}, picked);
  EXPECT_EQ(host->FlatUI, list->Parent());
}

TEST_F(FontListTest, TheScrollValueMovesTheRowsAndOnlyVisibleRowsTakePresses) {
  Open(100);
  auto bar = ScrollBar();
  bar->SetValue(40);
  EXPECT_EQ(-36, list->Buttons[0]->Top());
  EXPECT_EQ(4 + 16 * 99 - 40, list->Buttons[99]->Top());
  // At host y 2 lies the third row (top -4); below the 300-pixel box nothing is pressed.
  surface.MouseDown(20, 2);
  surface.MouseUp(20, 2);
  // With the value at 40, row 21 has its top at 4 + 336 - 40 = 300. A row does lie under y 310,
  // but the cut at the box's edge keeps the press from it.
  EXPECT_FALSE(surface.MouseDown(20, 310));
  surface.MouseUp(20, 310);
  EXPECT_EQ(std::vector<std::string>{"Font 1002"}, picked);
}

TEST_F(FontListTest, TheWheelScrollsSixALineWithinTheRangeAndGoesOn) {
  Open(100);
  auto bar = ScrollBar();
  struct Case {
    int delta;
    int value;
  } cases[] = {{3, 18}, {0, 18}, {-1, 12}, {-10, 0}, {1000, 1304}, {1, 1304}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    // False even when the list has scrolled: the wheel is not reported as used up.
    EXPECT_FALSE(surface.MouseWheel(20, 100, 0, c.delta));
    EXPECT_EQ(c.value, bar->Value());
    EXPECT_EQ(4 - c.value, list->Buttons[0]->Top());
  }
}

TEST_F(FontListTest, OpensBelowTheToolBarUnlessA300PixelListWouldNotFit) {
  struct Case {
    // The result is relative to the bar's top: below is menuHeight + 3, above is -(listHeight +
    // 3). The choice uses 300 whatever the list's height, and the last case goes above although
    // there is no room there either.
    int menuTop, menuHeight, listHeight, rootHeight;
    int top;
  } cases[] = {
      {100, 28, 300, 500, 31},    // 100 + 31 + 300 = 431 fits in 500
      {169, 28, 300, 500, 31},    // exactly at the bottom edge
      {170, 28, 300, 500, -303},  // one pixel short: above the bar
      {170, 28, 164, 500, -167},  // a short list still goes above by the 300-pixel rule
      {0, 29, 300, 200, -303},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.menuTop << " in " << c.rootHeight);
    EXPECT_EQ(c.top,
              FontSubMenu::TopBesideMenu(c.menuTop, c.menuHeight, c.listHeight, c.rootHeight));
  }
}

// ---- text entry

TEST(TextEntryPanelTest, HasNoFieldUntilItIsAttached) {
  // Never attached to a host, so code that reaches for TextField before AddChild meets a null
  // pointer.
  TextEntryPanel panel;
  EXPECT_EQ(nullptr, panel.TextField);
}

struct TextEntryTest : MenuTestHost {
  std::shared_ptr<TextEntryPanel> panel = std::make_shared<TextEntryPanel>();
  std::vector<std::string> entered;
  void SetUp() override {
    panel->Reposition(10, 10, 500, 30);
    panel->OnTextChanged.Bind([this](const std::string& t) { entered.push_back(t); });
    host->AddChild(panel);
  }
};

TEST_F(TextEntryTest, TheFieldSitsFourPixelsInFromEachEdge) {
  ASSERT_TRUE(panel->TextField);
  const auto& f = *panel->TextField;
  EXPECT_EQ((plat::Rect{4, 4, 492, 22}), (plat::Rect{f.Left(), f.Top(), f.Width(), f.Height()}));
  EXPECT_FALSE(f.LiveUpdate);
  EXPECT_FALSE(f.HasFocus());
  // Host pixel (12, 12) is (2, 2) in the panel, within the 4-pixel margin, so it shows the panel's
  // own colour.
  EXPECT_EQ(GlobalDefs::Theme::SubMenuLight, PixelAt(12, 12));
}

TEST_F(TextEntryTest, ReportsTheWholeTextOnlyWhenTheUserCommitsAChange) {
  // The field starts without focus; this press gives it the keys that follow.
  surface.MouseDown(100, 25);
  surface.MouseUp(100, 25);
  for (const char* key : {"H", "i"}) surface.KeyDown(key);
  EXPECT_TRUE(entered.empty());
  surface.KeyDown("\r");
  EXPECT_EQ(std::vector<std::string>{"Hi"}, entered);
}
