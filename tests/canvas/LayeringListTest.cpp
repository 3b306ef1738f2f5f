// The layering list: its rows, opening and closing, moves through the one stacking order of
// zones and texts, and a zone's move as an undo step that redraws the page.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/CanvasSelectionControl.h"
#include "canvas/ColorFilterList.h"
#include "canvas/LayeringList.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"

namespace {

using Move = LayeringList::Move;

// The stacking order, bottom to top, as the items' names.
std::string Order(const std::vector<ICanvasItemPtr>& children,
                  const std::map<const ICanvasItem*, char>& names) {
  // The lookup throws for an item without a name, so a stray item on the page fails the test
  // instead of being left out of the string.
  std::string order;
  for (const auto& child : children) order += names.at(child.get());
  return order;
}

// Zones and texts share one order, so a single step passes the direct neighbour whatever its kind:
// A forward in ATB gives TAB, stopping below B. Moving to an end keeps the order of the others, as
// in TBA. A move that changes nothing returns false and must not run the callback.
TEST(LayeringReorder, MovesWithinOneOrderOfZonesAndTexts) {
  const struct {
    std::string before;
    char item;
    Move move;
    bool moves;
    std::string after;
  } cases[] = {
      {"ATB", 'A', Move::Forward, true, "TAB"},
      {"ATB", 'A', Move::ToFront, true, "TBA"},
      {"ATB", 'B', Move::ToBack, true, "BAT"},
      {"ATB", 'T', Move::Backward, true, "TAB"},
      {"ATB", 'T', Move::Forward, true, "ABT"},
      {"ATB", 'B', Move::Backward, true, "ABT"},
      {"ATB", 'B', Move::Forward, false, "ATB"},  // already on top
      {"ATB", 'B', Move::ToFront, false, "ATB"},
      {"ATB", 'A', Move::Backward, false, "ATB"},  // already at the bottom
      {"ATB", 'A', Move::ToBack, false, "ATB"},
      {"A", 'A', Move::Forward, false, "A"},  // one item: nothing moves
      {"A", 'A', Move::Backward, false, "A"},
      {"A", 'A', Move::ToFront, false, "A"},
      {"A", 'A', Move::ToBack, false, "A"},
      {"AT", 'B', Move::Forward, false, "AT"},  // not on the page
  };
  for (const auto& c : cases) {
    std::map<char, ICanvasItemPtr> items;
    std::map<const ICanvasItem*, char> names;
    // All three items exist in every case, even when the page holds fewer. The row that moves B on
    // a page of only A and T needs a real item that is not among the children.
    for (char name : std::string("ATB")) {
      items[name] = std::make_shared<canvastest::ProbeItem>(plat::Rect{}, plat::Color{});
      names[items[name].get()] = name;
    }
    std::vector<ICanvasItemPtr> children;
    for (char name : c.before) children.push_back(items[name]);
    int calls = 0;
    // The callback is counted, since it must run exactly once for a real move.
    EXPECT_EQ(c.moves, LayeringList::Reorder(children, *items[c.item], c.move, [&] { ++calls; }))
        << c.before << " " << c.item;
    EXPECT_EQ(c.after, Order(children, names)) << c.before << " " << c.item;
    EXPECT_EQ(c.moves ? 1 : 0, calls) << c.before << " " << c.item;
  }
}

// Zone A, text T and zone B, bottom to top, on a hosted canvas, and a control whose bar
// is 400 x 40.
struct Layering : canvastest::HostedCanvasTest {
  std::shared_ptr<CanvasSelectionControl> mControl = std::make_shared<CanvasSelectionControl>();
  MiniMenuButton mButton{40, 40};
  DropZonePtr mA, mB;
  CanvasTextPtr mT;
  // Created at the end of the constructor, so that building the page leaves no undo points and the
  // counts start from zero.
  std::unique_ptr<canvastest::ManualHistory> mHistory;
  std::vector<Move> mChosen;

  Layering() {
    mControl->Menu = std::make_shared<MiniMenu>(0, 0);
    mHost->FlatUI->AddChild(mControl->Menu);
    mControl->Menu->SetWidth(400);
    mControl->Menu->SetHeight(40);
    // With a width of 40 the button's middle is at 220, from which the list's expected position
    // follows.
    mButton.SetLeft(200);
    mA = canvastest::AddZone(*mPage, 0.1, 0.1, 0.3, 0.3);
    mT = CanvasText::ForPage(mPage->Id);
    mT->Text = "Hello";
    mT->WidthPercent = 0.2;
    mT->X = 0.5;
    mT->Y = 0.5;
    mPage->Children.push_back(mT);
    mB = canvastest::AddZone(*mPage, 0.5, 0.5, 0.3, 0.3);
    mSurface.PaintPending();
    mHistory = std::make_unique<canvastest::ManualHistory>();
  }
  ~Layering() override { mHistory.reset(); }

  bool Toggle() {
    // The choice is only recorded, so pressing a row here leaves the page's order alone.
    return LayeringList::Toggle(*mControl, mButton, [this](Move m) { mChosen.push_back(m); });
  }
  std::string Order() const {
    // The leading colons are needed because this member hides the free function of the same name.
    return ::Order(mPage->Children, {{mA.get(), 'A'}, {mT.get(), 'T'}, {mB.get(), 'B'}});
  }
};

TEST_F(Layering, OpensFourRowsUnderTheButtonAndClosesOnASecondPress) {
  // Another list is opened first because the control holds one drop-down at a time. Toggle must
  // replace a foreign list and return true, and close only its own.
  ASSERT_TRUE(ColorFilterList::Toggle(*mControl, mButton, {}, false));
  ASSERT_TRUE(Toggle());  // replaces the other list
  auto list = mControl->DropDown();
  EXPECT_EQ("Layering", list->IdString);
  // The bar's height of 40 plus a gap of 3.
  EXPECT_EQ(43, list->Top());
  // Centred under the button: its middle at 220 less half of the list's width, 80.
  EXPECT_EQ(140, list->Left());
  EXPECT_EQ(160, list->Width());
  EXPECT_EQ(132, list->Height());
  const std::vector<std::string> captions = {"Move Forward", "Move Backward", "Move to Front",
                                             "Move to Back"};
  ASSERT_EQ(captions.size(), list->Buttons.size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(captions[i], list->Buttons[i]->Text);
    // Raising the action does not close the list, so all four rows can be tried on the same one,
    // and the Toggle after the loop still finds it open and closes it.
    list->Buttons[i]->OnAction.Raise();
    ASSERT_EQ(i + 1, mChosen.size());
    EXPECT_EQ(LayeringList::Rows()[i].move, mChosen.back());
  }
  EXPECT_FALSE(Toggle());
  EXPECT_EQ(nullptr, mControl->DropDown());
}

TEST_F(Layering, OnABarNarrowerThanTheListItStartsAtTheBarsLeftEnd) {
  mControl->Menu->SetWidth(150);
  mButton.SetLeft(100);
  ASSERT_TRUE(Toggle());
  // Centring under the button would start the list at 120 - 80 = 40 and run past the bar's end at
  // 150. Aligning it with that end would give 150 - 160 = -10, before the bar begins, so the left
  // end wins.
  EXPECT_EQ(0, mControl->DropDown()->Left());
  EXPECT_EQ(160, mControl->DropDown()->Width());  // reaching past the bar's right end
}

// The rows run on one page, each starting from the order the previous one left. Moves that are
// impossible, such as A forward when it is already on top, must leave the history, the thumbnail
// and the layout untouched.
TEST_F(Layering, AZonesMoveIsAnUndoStepThatRedrawsThePage) {
  const struct {
    const char* what;
    DropZonePtr Layering::*zone;
    Move move;
    std::string order;
    std::size_t points;  // undo points after it
  } sequence[] = {
      {"A forward", &Layering::mA, Move::Forward, "TAB", 1},
      {"A to front", &Layering::mA, Move::ToFront, "TBA", 2},
      {"A forward on top", &Layering::mA, Move::Forward, "TBA", 2},
      {"B to back", &Layering::mB, Move::ToBack, "BTA", 3},
      {"B backward at the bottom", &Layering::mB, Move::Backward, "BTA", 3},
  };
  for (const auto& s : sequence) {
    // Enough time between the moves for each to get its own undo point instead of joining the one
    // before.
    mHistory->Advance(200);
    mSurface.PaintPending();
    // A thumbnail is planted and the layout flags are cleared after the pending paint, so what
    // differs after the move was caused by the move.
    mPage->SetThumbnail(plat::Picture::Create(1, 1));
    mA->LayoutInvalid = mB->LayoutInvalid = false;
    // The list is opened in every round, because applying a move must close it even when nothing
    // moves.
    ASSERT_TRUE(Toggle());
    const std::size_t before = mHistory->Points();
    LayeringList::ApplyToZone(*mControl, *(this->*s.zone), s.move);
    EXPECT_EQ(nullptr, mControl->DropDown()) << s.what;
    EXPECT_EQ(s.order, Order()) << s.what;
    EXPECT_EQ(s.points, mHistory->Points()) << s.what;
    // A row counts as a real move when its expected undo points exceed those present before it, so
    // the table needs no separate column for that.
    const bool moved = s.points > before;
    EXPECT_EQ(moved, mPage->Thumbnail() == nullptr) << s.what;
    EXPECT_EQ(moved, (this->*s.zone)->LayoutInvalid) << s.what;  // laid out and drawn again
  }
}

}  // namespace
