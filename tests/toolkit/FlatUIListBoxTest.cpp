// The list box and its rows: the vertical layout with margins, paddings and alignments,
// the scroll bars appearing and going again, toggling rows and SelectionChanged, content
// that keeps its own selected state, and what survives a rebuild.

#include <gtest/gtest.h>

#include <vector>

#include "TextTestSupport.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "platform/MessageBoxFake.h"
#include "toolkit/FlatUIListBox.h"
#include "toolkit/FlatUIScrollbar.h"
#include "toolkit/ISelectable.h"

using namespace texttest;

namespace {

// A content control of a fixed size with one child widget of its own, as a row template
// with a name label would have.
class Content : public FlatUIControl {
 public:
  // The size goes straight into the fields, so a control has its width and height before it
  // belongs to any parent.
  Content(int width, int height) {
    mWidth = width;
    mHeight = height;
  }
  static std::shared_ptr<Content> Make(int width, int height) {
    auto c = std::make_shared<Content>(width, height);
    // The child gives the rebuild test something to look for: a row that takes the content in must
    // leave the content's own Children as they were.
    c->AddChild(std::make_shared<FlatUIObject>());
    return c;
  }
};

// Content that keeps its own selected state.
class SelectableContent : public Content, public ISelectable {
 public:
  using Content::Content;
  void DeselectItem() override {
    Log.push_back("deselect");
    Selected = false;
  }
  bool IsItemSelected() override { return Selected; }
  void SelectItem() override {
    // The calls are logged as well as the state, so a test can tell a row that merely reads
    // IsItemSelected() from one that selects the content a second time.
    Log.push_back("select");
    Selected = true;
  }
  bool Selected = false;
  std::vector<std::string> Log;
};

// Members are initialised in the order they are declared: MakeList reads style, so style has to
// stay above list.
struct ListBoxTest : HostTest {
  ItemContainerPropertiesPtr style = std::make_shared<ItemContainerProperties>();
  std::shared_ptr<FlatUIListBox> list = MakeList();

  std::shared_ptr<FlatUIListBox> MakeList() {
    auto l = FlatUIListBox::Create();
    // The list shares this style object with the test. Tests change its margin and padding first
    // and then call Fill, whose rebuild lays the rows out with the new values.
    l->ItemContainerStyle = style;
    root->AddChild(l);
    l->BackColor = plat::Color(0xE9EAEDu);
    // The list sits at the origin, so host points and list points are the same numbers. The
    // expected positions below follow from its 300 by 400 size.
    l->Reposition(0, 0, 300, 400);
    return l;
  }
  // Replaces the items under one deferral, so the rows are rebuilt by ResumeRefresh at the end. A
  // test that wants rebuilds held back must therefore call DeferRefresh after Fill, not before.
  void Fill(const std::vector<FlatUIControlPtr>& contents) {
    list->DeferRefresh();
    list->Clear();
    for (const auto& c : contents) list->Add(c);
    list->ResumeRefresh();
  }
  // Reads the rows from the panel at the moment of the call. A rebuild can put other rows there,
  // so fetch them again after a paint unless rebuilds are deferred.
  std::vector<ListItemPtr> Rows() const {
    std::vector<ListItemPtr> rows;
    for (const auto& child : list->ItemsPanel->Children)
      rows.push_back(std::dynamic_pointer_cast<ListItem>(child));
    return rows;
  }
  void Click(int x, int y) {
    surface.MouseDown(x, y);
    surface.MouseUp(x, y);
  }
};

TEST_F(ListBoxTest, RowsStackWithTheirMarginsAndGrowByTheirPadding) {
  struct Case {
    int padding;
    int rowHeight;
  };
  // The step from row to row is the content's 60 plus the margin of 3 above and below, 66,
  // whatever the padding: 3, 69, 135 in both cases. Padding grows the row itself, so at padding 3
  // a row is 60 + 2 * 3 = 66 high and touches the next, while at padding 0 a gap of 6 is left.
  for (const Case& c : std::vector<Case>{{3, 66}, {0, 60}}) {
    style->Margin = 3;
    style->Padding = c.padding;
    Fill({Content::Make(100, 60), Content::Make(100, 60), Content::Make(100, 60)});
    const auto rows = Rows();
    ASSERT_EQ(3u, rows.size());
    std::vector<int> tops;
    for (const auto& row : rows) {
      tops.push_back(row->Top());
      EXPECT_EQ(c.rowHeight, row->Height());
      EXPECT_EQ(c.padding, row->Item->Top());
    }
    EXPECT_EQ((std::vector<int>{3, 69, 135}), tops) << "padding " << c.padding;
  }
}

TEST_F(ListBoxTest, AlignmentPlacesEachRowAcrossTheList) {
  struct Case {
    UIConstants::HorizontalAlignment alignment;
    int margin;
    int padding;
    int contentWidth;
    int expectLeft;
    int expectRowWidth;
  };
  // In a width of 300, Stretch takes 300 - 2 * 3 = 294 whatever the content's width. Right leaves
  // the margin twice, 300 - 100 - 2 * 5 = 190. Center rounds down, (300 - 101) / 2 = 99. The value
  // 7 is outside the enumeration and is placed as Left.
  const std::vector<Case> cases = {
      {UIConstants::HorizontalAlignment::Stretch, 3, 3, 50, 3, 294},
      {UIConstants::HorizontalAlignment::Left, 3, 0, 50, 3, 50},
      {UIConstants::HorizontalAlignment(7), 3, 0, 50, 3, 50},
      {UIConstants::HorizontalAlignment::Right, 5, 0, 100, 190, 100},
      {UIConstants::HorizontalAlignment::Center, 0, 0, 101, 99, 101},
  };
  for (const Case& c : cases) {
    style->Margin = c.margin;
    style->Padding = c.padding;
    auto content = Content::Make(c.contentWidth, 40);
    content->HorizontalAlignment = c.alignment;
    Fill({content});
    const auto row = Rows().front();
    EXPECT_EQ(c.expectLeft, row->Left()) << int(c.alignment);
    EXPECT_EQ(c.expectRowWidth, row->Width()) << int(c.alignment);
  }
}

TEST_F(ListBoxTest, TheVerticalBarAppearsOnlyWhenTheRowsOverflow) {
  style->Margin = 0;
  // Four rows of 100: y = 400, exactly the list's height.
  std::vector<FlatUIControlPtr> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(Content::Make(100, 100));
  Fill(rows);
  EXPECT_FALSE(list->VerticalScrollbar->Visible());
  // One pixel less than the rows need is enough to bring the bar out. The paint lets the list lay
  // itself out at the new height before the sizes are read.
  list->SetHeight(399);
  surface.PaintAreas({});
  ASSERT_TRUE(list->VerticalScrollbar->Visible());
  // The bar costs the panel 14 px: the panel ends at 286, the bar starts at 288 and is 10 wide,
  // which leaves 2 px free on either side of it.
  EXPECT_EQ(300 - 14, list->ItemsPanel->Width());
  // The range is the rows' 400 plus 10 extra, less the height of the panel, so the last row can be
  // scrolled a little clear of the bottom edge.
  EXPECT_EQ(400 + 10 - list->ItemsPanel->Height(), list->VerticalScrollbar->Maximum());
  EXPECT_EQ((plat::Rect{300 - 12, 2, 10, 399 - 2}),
            (plat::Rect{list->VerticalScrollbar->Left(), list->VerticalScrollbar->Top(),
                        list->VerticalScrollbar->Width(), list->VerticalScrollbar->Height()}));
}

TEST_F(ListBoxTest, BarsHideAndReturnToZeroWhenTheListShrinks) {
  std::vector<FlatUIControlPtr> many;
  for (int i = 0; i < 10; ++i) many.push_back(Content::Make(100, 100));
  Fill(many);
  list->VerticalScrollbar->SetValue(300);
  surface.PaintAreas({});
  // Scrolling moves the rows themselves: a bar value of 300 puts the first row, otherwise at 0, at
  // -300.
  EXPECT_EQ(-300, Rows().front()->Top());
  Fill({Content::Make(100, 100)});
  // The bar is already hidden and back at 0 when Fill returns, before a paint. If the old 300
  // stayed, the single row would lie above the visible area with no bar to bring it back.
  EXPECT_FALSE(list->VerticalScrollbar->Visible());
  EXPECT_EQ(0, list->VerticalScrollbar->Value());
  surface.PaintAreas({});
  EXPECT_EQ(0, Rows().front()->Top());
  Fill({});
  EXPECT_FALSE(list->VerticalScrollbar->Visible());
}

// The host reports the wheel in lines (three a notch on a usual desktop): a line moves the
// list 6 px, as the thumbnail grid, and the wheel is passed on.
TEST_F(ListBoxTest, TheWheelMovesAVisibleBarSixPixelsALine) {
  std::vector<FlatUIControlPtr> many;
  for (int i = 0; i < 10; ++i) many.push_back(Content::Make(100, 100));
  Fill(many);
  surface.PaintAreas({});
  ASSERT_TRUE(list->VerticalScrollbar->Visible());
  struct Step {
    int lines, value;
  };
  const int end = list->VerticalScrollbar->Maximum();
  // The steps add up on one bar: 3 lines give 18, one more 24, two back 12. The two large steps
  // check that the value stops at the Maximum and at 0 instead of running past them.
  for (const Step& s : {Step{3, 18}, Step{1, 24}, Step{-2, 12}, Step{1000, end}, Step{-1000, 0}}) {
    EXPECT_FALSE(surface.MouseWheel(150, 200, 0, s.lines));
    EXPECT_EQ(s.value, list->VerticalScrollbar->Value()) << s.lines;
  }
}

TEST_F(ListBoxTest, ContentKeepsItsOwnChildWidgetsAcrossRebuilds) {
  auto content = Content::Make(100, 40);
  const FlatUIObjectPtr label = content->Children.front();
  Fill({content});
  for (int i = 0; i < 3; ++i) surface.PaintAreas({});
  ASSERT_EQ(1u, content->Children.size());
  EXPECT_EQ(label, content->Children.front());
  // The chain of parents runs from label to content to row. The row is fetched after the paints,
  // so the content must belong to the row that is in the panel now.
  EXPECT_EQ(content, label->Parent());
  EXPECT_EQ(Rows().front(), content->Parent());
}

TEST_F(ListBoxTest, WithRebuildsDeferredEachClickTogglesItsRow) {
  auto a = Content::Make(100, 60);
  auto b = Content::Make(100, 60);
  Fill({a, b});
  // From here on no rebuild replaces the rows, so the pointers taken next can be compared with the
  // selection after each click.
  list->DeferRefresh();
  const auto rows = Rows();
  using Rows = std::vector<ListItemPtr>;
  // Both lists are stored as copies: after refers to the list box's live SelectedItems, which the
  // next click changes.
  std::vector<std::pair<Rows, Rows>> reports;  // the selection before and after each change
  list->OnSelectionChanged.Bind([&](const Rows& before, const Rows& after) {
    EXPECT_EQ(&list->SelectedItems, &after) << "after is the list box's own selection";
    reports.emplace_back(before, after);
  });

  Click(50, 30);  // A
  Click(50, 90);  // B
  // SelectedItems keeps the order of the clicks, and the single-value members follow its last
  // entry. When B is taken out again they fall back to A, and with nothing selected to -1 and
  // null.
  EXPECT_EQ((std::vector<ListItemPtr>{rows[0], rows[1]}), list->SelectedItems);
  EXPECT_EQ(1, list->SelectedIndex);
  EXPECT_EQ(rows[1], list->SelectedItem);
  EXPECT_EQ(FlatUIControlPtr(b), list->SelectedValue);

  Click(50, 90);  // B again
  EXPECT_EQ(0, list->SelectedIndex);
  EXPECT_EQ(rows[0], list->SelectedItem);
  EXPECT_EQ(FlatUIControlPtr(a), list->SelectedValue);

  Click(50, 30);  // A again
  EXPECT_EQ(-1, list->SelectedIndex);
  EXPECT_FALSE(list->SelectedItem);
  EXPECT_FALSE(list->SelectedValue);
  EXPECT_TRUE(list->SelectedValues.empty());

  const Rows a1{rows[0]};
  const Rows ab{rows[0], rows[1]};
  // Four clicks give four reports, and the selection before a change is the one after the change
  // before it.
  EXPECT_EQ((std::vector<std::pair<Rows, Rows>>{{{}, a1}, {a1, ab}, {ab, a1}, {a1, {}}}), reports);
  EXPECT_TRUE(rows[0]->IsSelected() == false && rows[1]->IsSelected() == false);
}

TEST_F(ListBoxTest, SelectableContentKeepsItsStateThroughRebuilds) {
  auto a = std::make_shared<SelectableContent>(100, 60);
  auto b = std::make_shared<SelectableContent>(100, 60);
  Fill({a, b});
  std::vector<std::string> order;
  list->OnSelectionChanged.Bind(
      [&](const std::vector<ListItemPtr>&, const std::vector<ListItemPtr>&) {
        // This shows whether SelectItem had run on the content before the event was raised. Since
        // a stays selected, later reports would read the same in either order, so the check below
        // looks at the first one.
        order.push_back(a->Selected ? "changed after select" : "changed");
      });
  Click(50, 30);
  surface.PaintAreas({});
  Click(50, 90);
  surface.PaintAreas({});
  Click(50, 90);
  surface.PaintAreas({});
  EXPECT_TRUE(a->Selected);
  EXPECT_FALSE(b->Selected);
  // One "select" despite the paints in between: a rebuilt row takes its state from
  // IsItemSelected() and does not select the content again.
  EXPECT_EQ((std::vector<std::string>{"select"}), a->Log);
  EXPECT_EQ((std::vector<std::string>{"select", "deselect"}), b->Log);
  EXPECT_EQ((std::vector<FlatUIControlPtr>{a}), list->SelectedValues);
  EXPECT_EQ("changed after select", order.front());

  // The next paint shows the rows in the state their content keeps.
  surface.PaintAreas({});
  EXPECT_EQ(plat::Color(0xB5D5FFu), Pixel(150, 30));
  // White is the unselected row's own colour. The list's background is 0xE9EAED, so a missing row
  // would not pass for an unselected one.
  EXPECT_EQ(plat::Color(0xFFFFFFu), Pixel(150, 90));
}

TEST_F(ListBoxTest, PlainContentStartsUnselectedAfterEachRebuild) {
  auto a = Content::Make(100, 60);
  Fill({a});
  Click(50, 30);
  // This paint rebuilds the row. Plain content has nowhere to keep a selected state, so the new
  // row starts without one.
  surface.PaintAreas({});
  EXPECT_FALSE(Rows().front()->IsSelected());
  Click(50, 30);
  // SelectedItems holds the row from before the rebuild as well as the new one, while
  // SelectedValues holds their common content once.
  EXPECT_EQ(2u, list->SelectedItems.size());
  EXPECT_EQ(1u, list->SelectedValues.size());
}

TEST_F(ListBoxTest, RowsWithoutSelectableContentShowTheStyleColour) {
  style->SelectionColor = plat::Color(0x00123456u);
  Fill({Content::Make(100, 60)});
  surface.PaintAreas({});
  // Nothing was clicked: a row with plain content is painted in SelectionColor without being
  // selected.
  EXPECT_EQ(plat::Color(0x00123456u), Pixel(150, 30));
}

TEST_F(ListBoxTest, ClearLeavesTheRowsAndTheSelectionUntilTheNextRebuild) {
  Fill({Content::Make(100, 60)});
  list->DeferRefresh();
  Click(50, 30);
  list->Clear();
  EXPECT_EQ(1u, Rows().size());
  EXPECT_EQ(1u, list->SelectedItems.size());
  list->ResumeRefresh();
  EXPECT_TRUE(Rows().empty());
  // The rebuild takes the row out of the panel but not out of the selection, so SelectedItems can
  // hold a row that is no longer shown.
  EXPECT_EQ(1u, list->SelectedItems.size());
}

TEST_F(ListBoxTest, RemoveTakesOutThatVeryControl) {
  auto a = Content::Make(100, 60);
  auto b = Content::Make(100, 60);
  Fill({a, b});
  // A control of the same size that was never added removes nothing: items are matched by
  // identity, and an unknown one is ignored.
  list->Remove(Content::Make(100, 60));
  EXPECT_EQ(2u, list->Items().size());
  list->Remove(a);
  EXPECT_EQ((std::vector<FlatUIControlPtr>{b}), list->Items());
}

TEST_F(ListBoxTest, AWheelOverAListWithoutBarsIsPassedOn) {
  Fill({Content::Make(100, 60)});
  EXPECT_FALSE(surface.MouseWheel(50, 30, 0, 5));
  EXPECT_EQ(0, list->VerticalScrollbar->Value());
}

// Lines of the application log that name the missing horizontal layout; the log is shared
// by every test that runs in the same process.
int HorizontalLogLines() {
  int count = 0;
  for (const std::string& line : testsupport::ReadLines(Debug::AppLog())) {
    if (line.find(FlatUIListBox::kHorizontalNotImplemented) != std::string::npos) ++count;
  }
  return count;
}

TEST_F(ListBoxTest, AHorizontalListLogsOnceAndNeverShowsAMessageWhilePainting) {
  // Taken first because the log may already hold such lines. The check is on the difference: one
  // more line after a rebuild and three paints.
  const int before = HorizontalLogLines();
  auto boxes = std::make_shared<plat::MessageBoxFake>();
  plat::MessageBox::SetInstance(boxes);
  list->Orientation = UIConstants::Orientation::Horizontal;
  Fill({Content::Make(100, 60)});
  for (int i = 0; i < 3; ++i) surface.PaintAreas({});
  // The fake is uninstalled before the checks so that later tests do not inherit it. The local
  // pointer keeps it alive for reading.
  plat::MessageBox::SetInstance(nullptr);
  EXPECT_TRUE(boxes->ShownBoxes().empty());
  EXPECT_EQ(before + 1, HorizontalLogLines());
}

}  // namespace
