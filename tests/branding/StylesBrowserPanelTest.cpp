// The styles browser: the tab it opens on, the two listings with the bounded personal list,
// tab presses, pins and deletions that show the personal list afresh, scrolling, and the
// samples it hands its tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StylesBrowserTestSupport.h"
#include "branding/SaveStyleEvent.h"
#include "branding/StylePreview.h"
#include "branding/StylesBrowserPanel.h"
#include "foundation/Math.h"
#include "foundation/Theme.h"
#include "pages/DrawFixture.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUIScrollbar.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/WidgetEventBus.h"

namespace stylestest {
namespace {

using GlobalDefs::EnumSubProjects;

class StylesBrowserPanelTest : public StylesTest {
 protected:
  // Put the stored looks and the current batch in place before calling this: the panel has chosen
  // its tab, listing and samples by the time it returns. A test that opens several panels in turn
  // closes each one first.
  std::shared_ptr<StylesBrowserPanel> Open(EnumSubProjects kind = EnumSubProjects::Branding) {
    auto panel = std::make_shared<StylesBrowserPanel>(kind);
    mHost->FlatUI->AddChild(panel);
    return panel;
  }
  static std::vector<std::string> Names(const StylesBrowserPanel& panel) {
    std::vector<std::string> names;
    for (const auto& tile : panel.Tiles()) names.push_back(tile->Look()->Name);
    return names;
  }
  // Ids tell a look built anew from one that was kept, which names can't do for the defaults,
  // whose names repeat in each listing.
  static std::vector<std::string> Ids(const StylesBrowserPanel& panel) {
    std::vector<std::string> ids;
    for (const auto& tile : panel.Tiles()) ids.push_back(tile->Look()->Id->GuidString());
    return ids;
  }
  // Besides answering, this checks the panel's consistency: it fails the test if both tabs or
  // neither look active, or if a tile's flag disagrees with the tab. A false result therefore
  // means the default list, not merely that the personal one is missing.
  static bool ShowsPersonal(const StylesBrowserPanel& panel) {
    const bool personal = panel.PersonalTab()->BackgroundColor == panel.ActiveTabColor &&
                          panel.DefaultTab()->BackgroundColor == panel.InactiveTabColor;
    const bool fallback = panel.DefaultTab()->BackgroundColor == panel.ActiveTabColor &&
                          panel.PersonalTab()->BackgroundColor == panel.InactiveTabColor;
    EXPECT_NE(personal, fallback) << "exactly one tab looks active";
    for (const auto& tile : panel.Tiles()) EXPECT_EQ(personal, tile->Personal);
    return personal;
  }
  // y is measured from the panel's top, so it decides whether the wheel turns over the tabs or the
  // tray. deltaY counts lines, and positive values scroll down.
  void Wheel(const StylesBrowserPanel& panel, int y, int deltaY) {
    const plat::Point p = At(panel, 100, y);
    mSurface.MouseMove(p.X, p.Y);
    mSurface.MouseWheel(p.X, p.Y, 0, deltaY);
  }
};

// In the order the tiles are stacked. Adding or removing a default look also changes the count of
// 14 and the scroll range of 2212 that other tests expect.
const char* const kDefaultNames[] = {"Simple",
                                     "Framed",
                                     "Framed with Stroke & Shadow",
                                     "Color Bar",
                                     "Color Bar Framed",
                                     "Color Bar Framed with Stroke & Shadow",
                                     "Below",
                                     "Below with Stroke",
                                     "Below with Stroke & Shadow",
                                     "Left",
                                     "Left with Stroke",
                                     "Left with Stroke & Shadow",
                                     "Watermark Logo",
                                     "Mounted Look"};

TEST_F(StylesBrowserPanelTest, WithoutPersonalLooksItOpensOnTheDefaultsStackedInTheTray) {
  auto panel = Open();
  EXPECT_EQ(325, panel->Width());
  EXPECT_EQ(800, panel->Height());
  EXPECT_EQ(GlobalDefs::Theme::NavProjBg, panel->ActiveTabColor);
  EXPECT_EQ(Math::ColorLerp(GlobalDefs::Theme::NavProjBg, GlobalDefs::Theme::NavMainBg, 0.5),
            panel->InactiveTabColor);
  EXPECT_FALSE(ShowsPersonal(*panel));
  EXPECT_EQ(std::vector<std::string>(std::begin(kDefaultNames), std::end(kDefaultNames)),
            Names(*panel));
  const auto tiles = panel->Tiles();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Tiles touch without a gap: the last one, i = 13, starts at 2730 and ends at 2940, the height
    // the scroll range is worked out from.
    EXPECT_EQ(static_cast<int>(210 * i), tiles[i]->Top());
    EXPECT_EQ(312, tiles[i]->Width());
    EXPECT_EQ(EnumSubProjects::Branding, tiles[i]->ProjectType);
  }
  EXPECT_EQ((plat::Rect{0, 72, 312, 728}),
            (plat::Rect{panel->Tray()->Left(), panel->Tray()->Top(), panel->Tray()->Width(),
                        panel->Tray()->Height()}));
  // 14 x 210 - 728
  EXPECT_EQ(2212, panel->Scrollbar()->Maximum());
  EXPECT_EQ(728, panel->Scrollbar()->PageSize);
  // Listing the defaults must not write them to the database, or the next browser would find
  // personal looks and open on the other tab.
  EXPECT_EQ(0, Count("StampraLook"));
}

TEST_F(StylesBrowserPanelTest, WithAPersonalLookItOpensOnThePersonalList) {
  StoreLook("Mine", false);
  auto panel = Open();
  EXPECT_TRUE(ShowsPersonal(*panel));
  EXPECT_EQ(std::vector<std::string>{"Mine"}, Names(*panel));
  // One tile fits: nothing to scroll.
  EXPECT_EQ(0, panel->Scrollbar()->Maximum());
}

// The limit of 21 applies to unpinned looks alone. 25 unpinned and 3 pinned leave 21 + 3 = 24
// tiles, 30 pinned all stay, 21 unpinned sit exactly on the limit and lose nothing, and 22 with 1
// pinned lose just the oldest.
TEST_F(StylesBrowserPanelTest, ThePersonalListingKeepsThe21MostRecentUnpinnedLooks) {
  const struct Case {
    int unpinned, pinned;  // stored before, oldest first, unpinned ones first
    int tiles;             // the listing's tiles
  } cases[] = {{25, 3, 24}, {0, 30, 30}, {21, 0, 21}, {22, 1, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unpinned) + " unpinned, " + std::to_string(c.pinned) + " pinned");
    // Each case starts from empty tables, but StoreLook()'s minutes run on: the cases store 102
    // looks in all, the last at 11:41, so a later look is still the more recent one.
    Execute("DELETE FROM StampraText");
    Execute("DELETE FROM StampraLook");
    std::vector<std::string> unpinned, pinned;
    for (int i = 0; i < c.unpinned; ++i)
      unpinned.push_back(StoreLook("u" + std::to_string(i), false)->Id->GuidString());
    for (int i = 0; i < c.pinned; ++i)
      pinned.push_back(StoreLook("p" + std::to_string(i), true)->Id->GuidString());

    auto panel = Open();
    // Pinned first, then the kept unpinned, each most recent first.
    std::vector<std::string> expected(pinned.rbegin(), pinned.rend());
    // Bounds the step from rbegin() for cases with fewer than 21 unpinned looks, down to none at
    // all. With 25 stored, u24 to u4 are expected and u3 to u0 are gone.
    const int kept = std::min(c.unpinned, 21);
    expected.insert(expected.end(), unpinned.rbegin(), unpinned.rbegin() + kept);
    EXPECT_EQ(expected, Ids(*panel));
    EXPECT_EQ(c.tiles, static_cast<int>(panel->Tiles().size()));
    // The older unpinned looks are gone with their texts; the next listing is the same.
    EXPECT_EQ(c.tiles, Count("StampraLook"));
    EXPECT_EQ(c.tiles, Count("StampraText"));
    panel->Close();
    // A second browser must find nothing more to remove and give the same order, so trimming once
    // is enough.
    auto again = Open();
    EXPECT_EQ(expected, Ids(*again));
    again->Close();
  }
}

TEST_F(StylesBrowserPanelTest, RenamingOrPinningAKeptTileNeverStoresADeletedLookAgain) {
  // Two more than the limit: opening the browser deletes u0 and u1 and keeps u22 down to u2.
  for (int i = 0; i < 23; ++i) StoreLook("u" + std::to_string(i), false);
  auto panel = Open();
  ASSERT_EQ(21u, panel->Tiles().size());
  EXPECT_EQ(21, Count("StampraLook"));
  // Every tile stores its look when renamed and pinned; no deleted row comes back.
  const auto tiles = panel->Tiles();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Scrolled into the tray's view, where presses reach it.
    panel->Scrollbar()->SetValue(static_cast<int>(210 * i));
    // Press() works out its point from where the widget is now, so the scrolling has to come
    // first. The pin and the key each save the look, which would add a row if a tile held a look
    // whose row was deleted.
    Press(*tiles[i]->PinButton(), 5, 5);
    Press(*tiles[i]->NameField(), 20, 10);
    mSurface.KeyDown("x");
  }
  // 21 rows, all pinned: the saves changed the existing rows and added none.
  EXPECT_EQ(21, Count("StampraLook"));
  EXPECT_EQ(21, Count("StampraLook WHERE Pinned = 1"));
}

TEST_F(StylesBrowserPanelTest, EachTabPressRebuildsItsListAndScrollsToTheTop) {
  StoreLook("Mine", false);
  auto panel = Open();
  ASSERT_TRUE(ShowsPersonal(*panel));

  Press(*panel->DefaultTab(), 10, 10);
  EXPECT_FALSE(ShowsPersonal(*panel));
  const std::vector<std::string> first = Ids(*panel);
  ASSERT_EQ(14u, first.size());
  // Scrolled away from the top, so that the zeros checked after the next press show a real reset.
  panel->Scrollbar()->SetValue(500);
  EXPECT_EQ(500, panel->Tray()->ScrollY());

  // Pressing the tab that is already active still rebuilds its list. The default looks are created
  // again with new ids, so no id of the first listing may turn up in the second.
  Press(*panel->DefaultTab(), 10, 10);
  EXPECT_FALSE(ShowsPersonal(*panel));
  const std::vector<std::string> second = Ids(*panel);
  ASSERT_EQ(14u, second.size());
  for (const std::string& id : second)
    EXPECT_EQ(first.end(), std::find(first.begin(), first.end(), id)) << "a look built anew";
  // The position is held by both the bar and the tray, and the tiles' tops follow it; all three
  // are checked, since a bar at 0 over a scrolled tray would show the wrong tiles.
  EXPECT_EQ(0, panel->Scrollbar()->Value());
  EXPECT_EQ(0, panel->Tray()->ScrollY());
  EXPECT_EQ(0, panel->Tiles().front()->Top());
  // The defaults are never stored.
  EXPECT_EQ(1, Count("StampraLook"));

  Press(*panel->PersonalTab(), 10, 10);
  EXPECT_TRUE(ShowsPersonal(*panel));
  EXPECT_EQ(std::vector<std::string>{"Mine"}, Names(*panel));
}

TEST_F(StylesBrowserPanelTest, APinnedStyleShowsThePersonalListWithItAndARecentOneChangesNothing) {
  auto panel = Open();
  ASSERT_FALSE(ShowsPersonal(*panel));
  const std::vector<std::string> defaults = Ids(*panel);

  // A module view stores the look before it fires the event.
  StampraLookPtr recent = StoreLook("Recent", false);
  // An ordinary save must leave the view alone. Equal ids prove more than equal names would: a
  // rebuilt default list would have the same names but new ids.
  FireComplexEvent(std::make_shared<SaveStyleEvent>(recent, SaveStyleEvent::kSaveKey));
  EXPECT_FALSE(ShowsPersonal(*panel));
  EXPECT_EQ(defaults, Ids(*panel));

  StampraLookPtr pinned = StoreLook("Pinned", true);
  // The pin key is what switches to the personal list. The list is read afresh, so "Recent",
  // stored earlier without any visible change, now appears too, below the pinned look.
  FireComplexEvent(std::make_shared<SaveStyleEvent>(pinned, SaveStyleEvent::kPinKey));
  EXPECT_TRUE(ShowsPersonal(*panel));
  EXPECT_EQ((std::vector<std::string>{"Pinned", "Recent"}), Names(*panel));
}

TEST_F(StylesBrowserPanelTest, DeletingFromAnyTileShowsTheFreshPersonalList) {
  OpenProject();
  StampraLookPtr kept = StoreLook("Kept", false);
  // Stored after "Kept" and so more recent, which makes it the first tile, the one deleted below.
  StoreLook("Gone", false);
  auto panel = Open();
  ASSERT_EQ((std::vector<std::string>{"Gone", "Kept"}), Names(*panel));
  // The hook stays in place for both right clicks of this test, so each of them picks the delete
  // item.
  mSurface.ChooseMenuItem = [](const plat::ContextMenuItem& menu) {
    return menu.Find(StylePreview::kDeleteItem());
  };
  const auto rightClick = [&](const FlatUIObject& tile) {
    const plat::Point p = At(tile, 250, 150);
    mSurface.MouseDown(p.X, p.Y, true);
    mSurface.MouseUp(p.X, p.Y);
  };

  rightClick(*panel->Tiles().front());
  EXPECT_EQ(std::vector<std::string>{kept->Id->GuidString()}, StoredIds());
  EXPECT_EQ(std::vector<std::string>{"Kept"}, Names(*panel));
  EXPECT_EQ(1, Count("StampraText"));

  // A default look has no row: nothing stored goes, and the personal list shows.
  Press(*panel->DefaultTab(), 10, 10);
  // Deleting from a default tile has no row to remove, but it still leads to the personal list,
  // where "Kept" must have survived.
  rightClick(*panel->Tiles().at(1));
  EXPECT_TRUE(ShowsPersonal(*panel));
  EXPECT_EQ(std::vector<std::string>{"Kept"}, Names(*panel));
  EXPECT_EQ(1, Count("StampraLook"));
}

// A line of the wheel is 6 px, so a notch of three lines moves 18 px.
TEST_F(StylesBrowserPanelTest, TheWheelScrollsSixPixelsALineBelowTheTabsWithinTheRange) {
  auto panel = Open();
  ASSERT_EQ(2212, panel->Scrollbar()->Maximum());
  // y = 40 lies on the tabs, above the tray's top at 72, so even ten lines there must not scroll.
  Wheel(*panel, 40, 10);
  EXPECT_EQ(0, panel->Scrollbar()->Value());
  // 10 lines x 6 px = 60, and the first tile's top moves from 0 to -60.
  Wheel(*panel, 300, 10);
  EXPECT_EQ(60, panel->Scrollbar()->Value());
  EXPECT_EQ(60, panel->Tray()->ScrollY());
  EXPECT_EQ(-60, panel->Tiles().front()->Top());
  Wheel(*panel, 300, 3);
  EXPECT_EQ(78, panel->Scrollbar()->Value());
  // 78 - 600 would be far below zero and stops at 0; the 30,000 px of the next turn stop at the
  // maximum of 2212.
  Wheel(*panel, 300, -100);
  EXPECT_EQ(0, panel->Scrollbar()->Value());
  Wheel(*panel, 300, 5000);
  EXPECT_EQ(2212, panel->Scrollbar()->Value());
}

// The window made shorter, then taller: the bar's page is the tray in view, as its thumb and a
// press on its track go by it. The tray follows the window only after the panel is told.
TEST_F(StylesBrowserPanelTest, AResizedWindowsScrollbarPagesByTheTrayInView) {
  auto panel = Open();
  // 14 tiles of 210 px, 2940 in all, taken from the panel so that the expected range follows the
  // tiles' real height.
  const int tiles = panel->Tiles().back()->Height() * static_cast<int>(panel->Tiles().size());
  for (const int height : {600, 900}) {
    SCOPED_TRACE(height);
    mSurface.Resize(800, height);
    Paint();
    // A window of 600 leaves 528 px in view and a range of 2940 - 528 = 2412; one of 900 leaves
    // 828 and 2112. A bar still using the opening page of 728 would fail at both heights.
    const int inView = height - StylesBrowserPanel::kTrayTop;
    ASSERT_EQ(panel->Tray()->Height(), inView);
    EXPECT_EQ(panel->Scrollbar()->PageSize, inView);
    EXPECT_EQ(panel->Scrollbar()->Maximum(), tiles - inView);
  }
}

// Scrolled by the wheel and left alone, the tray paints once and rests: an idle window must
// not repaint for ever.
TEST_F(StylesBrowserPanelTest, AScrolledTraySettlesOnceRepainted) {
  auto panel = Open();
  // Works off the paints caused by opening, so that the counts below belong to the wheel alone.
  // The empty body relies on PaintPending() doing the painting itself.
  while (mSurface.PaintPending()) {
  }
  // The turns add up from one pass to the next: 60, then 660, then 660 - 180 = 480, the position
  // checked at the end. None of them reaches an end of the range.
  for (const int lines : {10, 100, -30}) {
    SCOPED_TRACE(lines);
    Wheel(*panel, 300, lines);
    // The count is capped at 10 so that a tray which never rests fails the check below instead of
    // hanging the test.
    int paints = 0;
    while (mSurface.PaintPending() && paints < 10) ++paints;
    EXPECT_LE(paints, 2);
  }
  EXPECT_EQ(480, panel->Tray()->ScrollY());
}

TEST_F(StylesBrowserPanelTest, TheBatchsFirstLandscapeAndPortraitImagesBecomeTheSamples) {
  const auto wide1 = drawtest::SolidImage(300, 200, plat::Color(0x101010u));
  const auto wide2 = drawtest::SolidImage(300, 200, plat::Color(0x202020u));
  const auto square = drawtest::SolidImage(200, 200, plat::Color(0x303030u));
  const auto tall = drawtest::SolidImage(200, 300, plat::Color(0x404040u));
  // Page order decides, and a square image counts as portrait: in the mixed batch the 200 x 200
  // one comes before the tall one and becomes the vertical sample. A shape with no image leaves
  // its sample null; the other shape does not stand in for it.
  const struct Case {
    const char* what;
    std::vector<ImagePtr> pages;
    ImagePtr horizontal, vertical;
  } cases[] = {
      {"mixed", {wide1, wide2, square, tall}, wide1, square},
      {"only landscape", {wide1, wide2}, wide1, nullptr},
      {"only portrait", {tall}, nullptr, tall},
      {"no pages", {}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto batch = PersistentObject::New<Stampra>();
    for (const ImagePtr& image : c.pages) {
      auto page = StampraPage::Create(batch->Id, image);
      page->SetImg(image);
      batch->Pages.push_back(page);
    }
    // Must come before Open(), which takes the samples from the current batch.
    ProjectManager::Instance()->SetCurrentStampra(batch);
    auto panel = Open();
    EXPECT_EQ(c.horizontal, panel->SampleHorizontal);
    EXPECT_EQ(c.vertical, panel->SampleVertical);
    // No personal look is stored here, so these are the default tiles, and each must hold the same
    // image objects as the panel.
    for (const auto& tile : panel->Tiles()) {
      EXPECT_EQ(c.horizontal, tile->SampleHorizontal);
      EXPECT_EQ(c.vertical, tile->SampleVertical);
    }
    panel->Close();
  }
}

TEST_F(StylesBrowserPanelTest, ACollageBrowserTakesItsSampleFromTheCollageBranch) {
  auto grey = drawtest::SolidImage(200, 300, plat::Color(0x808080u));
  StylePreview::Collage().mSample = [&] { return grey; };
  auto panel = Open(EnumSubProjects::Collage);
  // The hooks are static and this fixture has no TearDown() of its own to clear them; the lambda
  // also refers to a local. Clearing them right after Open() shows as well that the sample was
  // fetched by then and is kept by the panel.
  StylePreview::Collage() = {};
  EXPECT_EQ(grey, panel->SampleVertical);
  // The collage branch supplies a single sample, which goes into the vertical place and leaves the
  // horizontal one empty.
  EXPECT_FALSE(panel->SampleHorizontal);
  ASSERT_FALSE(panel->Tiles().empty());
  EXPECT_EQ(EnumSubProjects::Collage, panel->Tiles().front()->ProjectType);
  EXPECT_EQ(grey, panel->Tiles().front()->SampleVertical);
}

}  // namespace
}  // namespace stylestest
