// The alignment list: its rows, the undo key of each side, and a zone aligned by its canvas
// with one undo step per side.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/AlignmentList.h"
#include "canvas/CanvasSelectionControl.h"
#include "canvas/LayeringList.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"

namespace {

using Side = AlignmentList::Side;

// One zone of 200 x 100 at (300, 300) on a hosted 1000 x 1000 page, and a control whose bar
// is 400 x 40.
struct Alignment : canvastest::HostedCanvasTest {
  std::shared_ptr<CanvasSelectionControl> mControl = std::make_shared<CanvasSelectionControl>();
  MiniMenuButton mButton{40, 40};
  DropZonePtr mZone;
  std::unique_ptr<canvastest::ManualHistory> mHistory;

  // The bar needs a size and a place in the host before a list can open from it. The history is
  // made last, so adding the zone leaves no undo point and the first alignment counts as point 1.
  Alignment() {
    mControl->Menu = std::make_shared<MiniMenu>(0, 0);
    mHost->FlatUI->AddChild(mControl->Menu);
    mControl->Menu->SetWidth(400);
    mControl->Menu->SetHeight(40);
    mZone = canvastest::AddZone(*mPage, 0.3, 0.3, 0.2, 0.1);
    mSurface.PaintPending();
    mHistory = std::make_unique<canvastest::ManualHistory>();
  }
  // The history is released while the zone and the canvas it recorded still exist.
  ~Alignment() override { mHistory.reset(); }
};

TEST_F(Alignment, OpensThreeRowsAndClosesOnASecondPress) {
  std::vector<Side> chosen;
  // Another list is open first, so the next call has to replace it. The press closes without
  // opening anew just when the open list is the alignment list itself.
  ASSERT_TRUE(LayeringList::Toggle(*mControl, mButton, {}));
  ASSERT_TRUE(AlignmentList::Toggle(*mControl, mButton, [&](Side s) { chosen.push_back(s); }));
  auto list = mControl->DropDown();
  EXPECT_EQ("Alignment", list->IdString);
  EXPECT_EQ(0, list->Left());
  EXPECT_EQ(100, list->Height());
  const std::vector<std::string> captions = {"Center", "Align Left", "Align Right"};
  ASSERT_EQ(captions.size(), list->Buttons.size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(captions[i], list->Buttons[i]->Text);
    list->Buttons[i]->OnAction.Raise();
    // The captions and Rows() must keep the same order, as a button reports the side of the row at
    // its index. A button that reports nothing makes at() throw.
    EXPECT_EQ(AlignmentList::Rows()[i].side, chosen.at(i));
  }
  EXPECT_FALSE(AlignmentList::Toggle(*mControl, mButton, {}));
  EXPECT_EQ(nullptr, mControl->DropDown());
}

TEST_F(Alignment, EachSidePlacesTheZoneInTheWorkAreaAsItsOwnUndoStep) {
  const plat::Rect work = mCanvas->WorkArea;
  // Steps run in order on one history. The same key merges even after 200 ms, a different key
  // starts a new point after 200 ms but joins the last one after 50 ms. So "left quickly" stays at
  // 2 points and "centre" makes the third.
  const struct {
    const char* what;
    Side side;
    int msBefore;
    const char* key;
    std::size_t points;  // undo points after it
  } sequence[] = {
      {"left", Side::Left, 200, " Left Aligned", 1},
      {"left again", Side::Left, 200, " Left Aligned", 1},  // the same key merges
      {"right", Side::Right, 200, " Right Aligned", 2},
      {"left quickly", Side::Left, 50, " Left Aligned", 2},  // inside the merge window
      {"centre", Side::Center, 200, " Centered", 3},
      {"centre again", Side::Center, 200, " Centered", 3},
  };
  for (const auto& s : sequence) {
    mHistory->Advance(s.msBefore);
    ASSERT_TRUE(AlignmentList::Toggle(*mControl, mButton, {}));
    AlignmentList::ApplyToZone(*mControl, mZone, s.side);
    // Applying a side also closes the list, which is why it is opened again in each round.
    EXPECT_EQ(nullptr, mControl->DropDown()) << s.what;
    EXPECT_EQ(s.points, mHistory->Points()) << s.what;
    EXPECT_EQ(mZone->Id->GuidString() + s.key, AlignmentList::UndoKey(*mZone, s.side));
    const int left = int(mZone->Left()), width = int(mZone->Width());
    const int top = int(mZone->Top()), height = int(mZone->Height());
    // All three sides centre the zone vertically. The tolerance of 1 covers the halves lost when
    // positions are cut to whole pixels.
    EXPECT_NEAR(work.Top + (work.Height - height) / 2, top, 1) << s.what;
    if (s.side == Side::Left) {
      EXPECT_EQ(work.Left, left) << s.what;
    } else if (s.side == Side::Right) {
      EXPECT_EQ(work.Left + work.Width, left + width) << s.what;
    }
  }
}

}  // namespace
