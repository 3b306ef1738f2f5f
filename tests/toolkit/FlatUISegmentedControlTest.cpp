// The segmented control: segments sharing its width, and what a click does to the
// pressed states under each selection type.

#include <gtest/gtest.h>

#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUISegmentedControl.h"

namespace {

// Sends presses through a fake host surface and checks the segments' geometry and pressed states.
// SetUp binds a handler that stores the caption with the states of all segments at the moment of
// the call, so a late state update would show up as a wrong string. Build sizes the control before
// adding segments, and Click looks up a segment's current position, so Build has to come first.
struct SegmentedControlTest : ::testing::Test {
  plat::FakeHostSurface surface{300, 100};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<FlatUISegmentedControl> control = std::make_shared<FlatUISegmentedControl>();
  std::vector<std::string> actions;

  void SetUp() override {
    host->AddChild(control);
    // The handler reads the control member when it runs, not when it is bound, so after a test
    // swaps in a new control it reports that one's segments.
    control->OnAction.Bind([this](const std::string& caption) {
      std::string states;
      for (const auto& s : control->Items) states += s->Depressed ? "1" : "0";
      actions.push_back(caption + ":" + states);  // what the owner sees when it is told
    });
  }
  void Build(int width, int height, const std::vector<std::string>& captions) {
    control->Reposition(0, 0, width, height);
    for (const auto& c : captions) control->AddItem(c);
  }
  // Presses one pixel inside the segment's corner. The segment's own coordinates serve as surface
  // coordinates because Build places the control at 0, 0.
  void Click(int segment) {
    const auto& s = control->Items[size_t(segment)];
    surface.MouseDown(s->Left() + 1, s->Top() + 1);
    surface.MouseUp(s->Left() + 1, s->Top() + 1);
  }
  std::string States() const {
    std::string out;
    for (const auto& s : control->Items) out += s->Depressed ? "1" : "0";
    return out;
  }
};

TEST_F(SegmentedControlTest, SegmentsShareTheWidthTheFirstOnesTakingTheRest) {
  // 72 / 5 is 14 with 2 left over, so the first two segments get 15; 10 / 4 is 2 with 2 left over,
  // giving 3, 3, 2, 2.
  struct Case {
    int width, count;
    std::vector<int> widths;
  } cases[] = {{72, 2, {36, 36}}, {72, 5, {15, 15, 14, 14, 14}}, {10, 4, {3, 3, 2, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "/" << c.count);
    control = std::make_shared<FlatUISegmentedControl>();
    host->AddChild(control);
    Build(c.width, 20, std::vector<std::string>(size_t(c.count), "S"));
    int left = 0;
    for (int i = 0; i < c.count; ++i) {
      const auto& s = control->Items[size_t(i)];
      EXPECT_EQ(left, s->Left());
      EXPECT_EQ(c.widths[size_t(i)], s->Width());
      EXPECT_EQ(20, s->Height());
      EXPECT_EQ(0, s->Top());
      EXPECT_EQ(s, control->Children[size_t(i)]);
      left += s->Width();
    }
  }
}

TEST_F(SegmentedControlTest, ResizingLaysTheSegmentsOutAgain) {
  Build(72, 20, {"Yes", "No"});
  // 101 / 2 leaves one pixel, which goes to the first segment: 51 and 50.
  control->SetWidth(101);
  control->SetHeight(30);
  EXPECT_EQ(51, control->Items[0]->Width());
  EXPECT_EQ(51, control->Items[1]->Left());
  EXPECT_EQ(50, control->Items[1]->Width());
  EXPECT_EQ(30, control->Items[1]->Height());
}

TEST_F(SegmentedControlTest, AControlWithoutSegmentsIgnoresResizing) {
  control->Reposition(0, 0, 50, 20);
  control->SetWidth(80);
  EXPECT_TRUE(control->Children.empty());
}

TEST_F(SegmentedControlTest, EachSelectionTypeUpdatesThePressedStatesBeforeTellingTheOwner) {
  struct Case {
    int type;
    std::vector<int> clicks;
    std::vector<std::string> told;
  } cases[] = {
      {0, {0, 2, 2}, {"A:100", "C:001", "C:001"}},  // one choice; a pressed one stays pressed
      {1, {0, 2, 0}, {"A:100", "C:101", "A:101"}},  // the others keep their state
      {7, {1}, {"B:010"}},                          // any other value acts as 1
      {2, {0, 1}, {"A:000", "B:000"}},              // no pressed state is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    control->Close();
    control = std::make_shared<FlatUISegmentedControl>();
    host->AddChild(control);
    // The new control has no handler yet; running SetUp again binds one, and clearing the actions
    // drops what the previous case recorded.
    SetUp();
    actions.clear();
    Build(90, 20, {"A", "B", "C"});
    control->SelectionType = c.type;
    for (int i : c.clicks) Click(i);
    EXPECT_EQ(c.told, actions);
  }
}

TEST_F(SegmentedControlTest, AReleaseOutsideTheControlStillSelects) {
  Build(72, 20, {"Yes", "No"});
  control->Items[0]->Depressed = true;
  // x 40 falls in the second segment, which covers 36 to 71. The release lies far outside the 72
  // by 20 control, yet the choice moves from the first segment to the second and is reported once.
  surface.MouseDown(40, 5);
  surface.MouseUp(250, 90);
  EXPECT_EQ("01", States());
  EXPECT_EQ((std::vector<std::string>{"No:01"}), actions);
}

TEST_F(SegmentedControlTest, WithoutKeptStateASegmentIsPressedOnlyWhileHeld) {
  Build(72, 20, {"Yes", "No"});
  control->SelectionType = 2;
  surface.MouseDown(40, 5);
  EXPECT_EQ("01", States());
  surface.MouseUp(40, 5);
  EXPECT_EQ("00", States());
}

}  // namespace
