// The tool bar's arrangement: items end to end along the axis with spacing, items sized
// across the bar, the bar re-anchored (left or top kept, right or bottom kept, centred),
// children that are not items left alone, and when the bar arranges itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuTestHost.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuSlider.h"

namespace {

constexpr int kNotAnItem = -999;  // an expected start for a child the bar must not place

struct LayoutCase {
  const char* name;
  bool horizontal;
  bool centered;
  bool lockStart;  // LockLeft (row) or LockTop (column)
  bool lockEnd;    // LockRight (row) or LockBottom (column)
  int position;    // Left (row) or Top (column) the bar is made at
  int centreLine;  // OriginalLeft (row) or OriginalTop (column)
  int cross;       // Height of a row, Width of a column
  int spacing;
  std::string items;             // i icon button, h hidden icon button, s slider, p plain widget
  int start;                     // the bar's Left (row) or Top (column) after arranging
  int length;                    // its Width (row) or Height (column)
  std::vector<int> childStarts;  // each child's Left (row) or Top (column)
};

const LayoutCase kLayoutCases[] = {
    {"empty row", true, false, true, false, 100, 100, 28, 1, "", 100, 0, {}},
    {"centred empty row", true, true, true, false, 100, 100, 28, 1, "", 100, 0, {}},
    {"two icons", true, false, true, false, 100, 100, 28, 1, "ii", 100, 57, {0, 29}},
    {"centred, 57 on 100", true, true, true, false, 100, 100, 28, 1, "ii", 71, 57, {0, 29}},
    {"centred, 41 on 10", true, true, true, false, 10, 10, 20, 1, "ii", -10, 41, {0, 21}},
    {"locked both sides", true, false, true, true, 100, 100, 28, 1, "ii", 71, 57, {0, 29}},
    {"locked right", true, false, false, true, 200, 200, 28, 1, "ii", 175, 57, {0, 29}},
    {"wider spacing", true, false, true, false, 0, 0, 29, 4, "iii", 0, 95, {0, 33, 66}},
    {"hidden item keeps its place", true, false, true, false, 0, 0, 28, 1, "ih", 0, 57, {0, 29}},
    {"plain child last", true, false, true, false, 0, 0, 28, 1, "iip", 0, 58, {0, 29, kNotAnItem}},
    {"plain child between",
     true,
     false,
     true,
     false,
     0,
     0,
     28,
     1,
     "ipi",
     0,
     57,
     {0, kNotAnItem, 29}},
    {"slider keeps its width", true, false, true, false, 0, 0, 28, 1, "si", 0, 157, {0, 129}},
    {"column", false, false, true, false, 10, 10, 30, 5, "ii", 10, 65, {0, 35}},
    {"centred column", false, true, true, false, 100, 100, 30, 5, "ii", 67, 65, {0, 35}},
    {"column locked bottom", false, false, false, true, 200, 200, 30, 5, "ii", 167, 65, {0, 35}},
    {"slider in a column keeps its height",
     false,
     false,
     true,
     false,
     0,
     0,
     30,
     2,
     "si",
     0,
     64,
     {0, 34}},
};

}  // namespace

struct MiniMenuLayoutTest : MenuTestHost {
  std::shared_ptr<MiniMenu> Build(const LayoutCase& c) {
    auto menu = c.horizontal ? std::make_shared<MiniMenu>(c.position, 0)
                             : std::make_shared<MiniMenu>(0, c.position);
    menu->Horizontal = c.horizontal;
    menu->Centered = c.centered;
    menu->Spacing = c.spacing;
    if (c.horizontal) {
      menu->LockLeft = c.lockStart;
      menu->LockRight = c.lockEnd;
      menu->OriginalLeft = c.centreLine;
      menu->SetHeight(c.cross);
    } else {
      menu->LockTop = c.lockStart;
      menu->LockBottom = c.lockEnd;
      menu->OriginalTop = c.centreLine;
      menu->SetWidth(c.cross);
    }
    host->AddChild(menu);
    for (char kind : c.items) AddItem(*menu, kind);
    return menu;
  }

  void AddItem(MiniMenu& menu, char kind) {
    switch (kind) {
      case 'i':
      case 'h':
        menu.AddImageButton(
            Icon(), [](MiniMenuButton&) {}, "");
        menu.Children.back()->SetVisible(kind == 'i');
        break;
      case 's':
        menu.AddSlider(
            Icon(), 0, 100, [](MiniMenuSlider&, int) {}, nullptr, "");
        break;
      case 'p': {
        auto plain = std::make_shared<FlatUIObject>();
        plain->Reposition(5, 50, 10, 10);
        menu.AddChild(plain);
        break;
      }
    }
  }
};

TEST_F(MiniMenuLayoutTest, ArrangesItemsEndToEndAndReanchorsTheBar) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    auto menu = Build(c);
    menu->ArrangeChildren();
    EXPECT_EQ(c.start, c.horizontal ? menu->Left() : menu->Top());
    EXPECT_EQ(c.length, c.horizontal ? menu->Width() : menu->Height());
    // The other coordinate never moves.
    EXPECT_EQ(0, c.horizontal ? menu->Top() : menu->Left());
    ASSERT_EQ(c.childStarts.size(), menu->Children.size());
    for (size_t i = 0; i < c.childStarts.size(); ++i) {
      const FlatUIObject& child = *menu->Children[i];
      SCOPED_TRACE(i);
      if (c.childStarts[i] == kNotAnItem) {
        EXPECT_EQ((plat::Rect{5, 50, 10, 10}),
                  (plat::Rect{child.Left(), child.Top(), child.Width(), child.Height()}));
        continue;
      }
      EXPECT_EQ(c.childStarts[i], c.horizontal ? child.Left() : child.Top());
      EXPECT_EQ(0, c.horizontal ? child.Top() : child.Left());
      EXPECT_EQ(c.cross, c.horizontal ? child.Height() : child.Width());
    }
    menu->Close();
  }
}

TEST_F(MiniMenuLayoutTest, ItemsAreSizedAcrossTheBarAndAlongItByTheirKind) {
  struct Case {
    bool horizontal;
    int cross;
    int buttonW, buttonH, sliderW, sliderH;
  } cases[] = {
      {true, 28, 28, 28, 128, 28},  // a row: the slider keeps its width
      {false, 30, 30, 30, 30, 32},  // a column: the slider keeps its height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizontal ? "row" : "column");
    LayoutCase lc{"", c.horizontal, false, true, false, 0, 0, c.cross, 1, "is", 0, 0, {}};
    auto menu = Build(lc);
    menu->ArrangeChildren();
    EXPECT_EQ(c.buttonW, menu->Children[0]->Width());
    EXPECT_EQ(c.buttonH, menu->Children[0]->Height());
    EXPECT_EQ(c.sliderW, menu->Children[1]->Width());
    EXPECT_EQ(c.sliderH, menu->Children[1]->Height());
    menu->Close();
  }
}

TEST_F(MiniMenuLayoutTest, AMoveArrangesButTheSamePositionDoesNot) {
  auto menu = std::make_shared<MiniMenu>(100, 10);
  menu->SetHeight(28);
  menu->LockLeft = false;
  menu->LockRight = true;
  host->AddChild(menu);
  menu->AddImageButton(
      Icon(), [](MiniMenuButton&) {}, "");
  menu->AddImageButton(
      Icon(), [](MiniMenuButton&) {}, "");
  // Builders do not arrange: the items overlap at the bar's origin.
  EXPECT_EQ(0, menu->Children[1]->Left());
  EXPECT_EQ(32, menu->Width());

  menu->SetLeft(100);  // the same value: nothing happens
  EXPECT_EQ(32, menu->Width());

  menu->SetLeft(150);  // right edge 182 before the arrangement; 57 wide after it
  EXPECT_EQ(57, menu->Width());
  EXPECT_EQ(125, menu->Left());
  EXPECT_EQ(29, menu->Children[1]->Left());
}

TEST_F(MiniMenuLayoutTest, AnEmptyBarMovedArrangesToNothingSoItsRightEdgeIsWhereItWent) {
  auto menu = std::make_shared<MiniMenu>(0, 0);
  host->AddChild(menu);
  menu->SetLeft(120);
  EXPECT_EQ(0, menu->Width());
  menu->LockLeft = false;
  menu->LockRight = true;
  menu->SetHeight(28);
  menu->AddImageButton(
      Icon(), [](MiniMenuButton&) {}, "");
  menu->ArrangeChildren();
  EXPECT_EQ(92, menu->Left());
  EXPECT_EQ(28, menu->Width());
}

TEST_F(MiniMenuLayoutTest, ACaptionChangeArrangesTheBarAtOnce) {
  auto menu = std::make_shared<MiniMenu>(0, 0);
  menu->SetHeight(28);
  host->AddChild(menu);
  menu->AddImageButton(
      Icon(), [](MiniMenuButton&) {}, "");
  menu->AddImageButton(
      Icon(), [](MiniMenuButton&) {}, "");
  menu->ArrangeChildren();
  auto first = std::dynamic_pointer_cast<MiniMenuButton>(menu->Children[0]);
  first->SetText("Default Font");
  EXPECT_GT(first->Width(), 28);
  EXPECT_EQ(first->Width() + 1, menu->Children[1]->Left());
  EXPECT_EQ(first->Width() + 1 + 28, menu->Width());
}

TEST_F(MiniMenuLayoutTest, ArrangingRepaintsEveryChildInItsNewPlace) {
  auto menu = std::make_shared<MiniMenu>(100, 50);
  menu->SetHeight(28);
  menu->Centered = true;
  host->AddChild(menu);
  menu->AddImageButton(
      Icon(), [](MiniMenuButton&) {}, "");
  auto dropDown = std::make_shared<FlatUIObject>();
  dropDown->Reposition(0, 31, 160, 40);  // not an item: repainted, never placed
  menu->AddChild(dropDown);
  surface.PaintPending();
  surface.ClearRecords();
  menu->ArrangeChildren();
  EXPECT_EQ(85, menu->Left());  // 29 wide: the last child is not an item, one spacing follows
  const auto& marks = surface.Invalidations();
  EXPECT_NE(std::find(marks.begin(), marks.end(), plat::Rect{85, 50, 28, 28}), marks.end());
  EXPECT_NE(std::find(marks.begin(), marks.end(), plat::Rect{85, 81, 160, 40}), marks.end());
}
