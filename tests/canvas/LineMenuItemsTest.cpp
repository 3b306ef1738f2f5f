// The line type and line count rows: their widgets, the popup's picks, the count's knob and
// field with the range 1..MaxLineCount (never below 1), and the lock: its icon, its hit
// square and the states a click, a drag and a typed count leave it in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorRowHost.h"
#include "canvas/LineCountMenuItem.h"
#include "canvas/LineTypeMenuItem.h"
#include "canvas/LockGlyph.h"
#include "platform/Desktop.h"
#include "shell/Pictures.h"

namespace {

// The lock pictures come from the source tree; set before the rows open and draw their icon.
bool UseSourceResources() {
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  return true;
}

struct LineRowsTest : EditorRowHost {
  bool resources = UseSourceResources();
  std::shared_ptr<LineTypeMenuItem> type = AddRow<LineTypeMenuItem>();
  std::shared_ptr<LineCountMenuItem> count = AddRow<LineCountMenuItem>();
  std::shared_ptr<FlatUIPopupMenu> popup = Child<FlatUIPopupMenu>(*type);
  std::shared_ptr<FlatUILabel> countLabel = Child<FlatUILabel>(*count);
  std::shared_ptr<FlatUITextField> field = Child<FlatUITextField>(*count);
  std::shared_ptr<FlatUISlider> slider = Child<FlatUISlider>(*count);
  std::vector<std::string> types;
  std::vector<int> counts;
  std::vector<bool> locks;

  void SetUp() override {
    type->OnLineTypeChanged.Bind([this](const std::string& t) { types.push_back(t); });
    count->OnValueChanged.Bind([this](int c) { counts.push_back(c); });
    count->OnLockChanged.Bind([this](bool l) { locks.push_back(l); });
  }
  std::string FieldText() const { return field->Text; }
  bool ClickLock(int dx, int dy) {
    return ClickAt(*count, count->LockPicLeft() + dx, count->LockPicTop() + dy);
  }
};

TEST_F(LineRowsTest, WidgetsArePlacedFromTheRowWidth) {
  EXPECT_EQ(38, type->Height());
  EXPECT_EQ(LineTypeMenuItem::kToolTip, type->ToolTip);
  EXPECT_EQ(112, popup->Left());
  EXPECT_EQ(9, popup->Top());
  EXPECT_EQ((std::vector<std::string>{"Rows", "Columns"}), popup->List);
  EXPECT_EQ(-1, popup->ListIndex());

  EXPECT_EQ(66, count->Height());
  EXPECT_EQ(LineCountMenuItem::kToolTip, count->ToolTip);
  EXPECT_EQ("Rows", countLabel->Text());
  EXPECT_EQ(164, field->Left());
  EXPECT_EQ(36, field->Top());
  EXPECT_EQ(2, field->LimitText);
  EXPECT_EQ(9, slider->Left());
  EXPECT_EQ(153, slider->Width());
  EXPECT_EQ(1, slider->Minimum);
  EXPECT_EQ(20, slider->Maximum);
  EXPECT_EQ(173, count->LockPicLeft());
  EXPECT_EQ(12, count->LockPicTop());
  EXPECT_FALSE(count->Locked());
}

TEST_F(LineRowsTest, SettersShowTheTypeAndCountWithoutReporting) {
  type->SetColumns();
  EXPECT_EQ("Columns", popup->Text());
  type->SetRows();
  EXPECT_EQ("Rows", popup->Text());

  count->SetColumns();
  EXPECT_EQ("Columns", countLabel->Text());
  count->SetMaxLineCount(7);
  count->SetValue(5);
  EXPECT_EQ(5, slider->Value());
  EXPECT_EQ("5", FieldText());
  count->SetValue(9);  // the knob stops at the maximum; the field shows the count
  EXPECT_EQ(7, slider->Value());
  EXPECT_EQ("9", FieldText());
  count->SetLocked();
  EXPECT_TRUE(count->Locked());
  count->SetUnlocked();
  EXPECT_FALSE(count->Locked());
  EXPECT_TRUE(types.empty());
  EXPECT_TRUE(counts.empty());
  EXPECT_TRUE(locks.empty());
}

TEST_F(LineRowsTest, EveryPickIsReportedEvenOfTheShownType) {
  type->SetRows();
  Pick(*popup, "Rows");
  Pick(*popup, "Columns");
  EXPECT_EQ((std::vector<std::string>{"Rows", "Columns"}), types);
}

TEST_F(LineRowsTest, AClickOnTheIconTogglesTheLockInsideItsSquareOnly) {
  struct Case {
    int dx, dy;
    bool taken;
  } cases[] = {{0, 0, true}, {19, 19, true}, {20, 0, false}, {0, 20, false}, {-1, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    const bool before = count->Locked();
    locks.clear();
    EXPECT_EQ(c.taken, ClickLock(c.dx, c.dy));
    EXPECT_EQ(c.taken ? !before : before, count->Locked());
    EXPECT_EQ(c.taken ? std::vector<bool>{!before} : std::vector<bool>{}, locks);
  }
  EXPECT_TRUE(counts.empty());
}

TEST_F(LineRowsTest, ACountFromTheUserClosesTheLockSilently) {
  count->SetMaxLineCount(7);
  count->SetValue(2);
  DragTo(*slider, 4);
  EXPECT_TRUE(count->Locked());
  EXPECT_EQ("4", FieldText());
  count->SetUnlocked();
  Type(*field, "3");
  EXPECT_TRUE(count->Locked());
  EXPECT_EQ((std::vector<int>{4, 3}), counts);
  EXPECT_TRUE(locks.empty());
}

TEST_F(LineRowsTest, ATypedCountIsHeldToOneAndTheMaximum) {
  count->SetMaxLineCount(7);
  count->SetValue(2);
  struct Case {
    const char* typed;
    int count;
  } cases[] = {{"99", 7}, {"0", 1}, {"a", 1}, {"3.9", 3}, {"-4", 1}, {"", 1}, {"6", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    counts.clear();
    Type(*field, c.typed);
    EXPECT_EQ(std::vector<int>{c.count}, counts);
    EXPECT_EQ(std::to_string(c.count), FieldText());
    EXPECT_EQ(c.count, slider->Value());
  }
}

TEST_F(LineRowsTest, AZoneWithoutImagesStillOffersOneLine) {
  count->SetMaxLineCount(0);
  EXPECT_EQ(1, count->MaxLineCount());
  EXPECT_EQ(1, slider->Maximum);
  count->SetValue(3);
  Type(*field, "5");
  EXPECT_EQ(std::vector<int>{1}, counts);
}

TEST_F(LineRowsTest, WideningTheRowLeavesTheIconWhereItWasDrawn) {
  count->SetWidth(300);
  EXPECT_EQ(244, field->Left());
  EXPECT_EQ(233, slider->Width());
  EXPECT_EQ(173, count->LockPicLeft());
}

TEST_F(LineRowsTest, TheIconIsDrawnOverTheRowFill) {
  const auto icon = LockGlyph::Make(count->Locked());
  int ix = -1, iy = -1;
  for (int y = 0; y < 20 && ix < 0; ++y)
    for (int x = 0; x < 20 && ix < 0; ++x)
      if (icon->Pixel(x, y).Transparency() == 0) ix = x, iy = y;
  ASSERT_LE(0, ix);
  surface.PaintAreas({});
  const auto& screen = *surface.Screen();
  const int left = count->AbsoluteLeft() + count->LockPicLeft();
  const int top = count->AbsoluteTop() + count->LockPicTop();
  EXPECT_EQ(plat::Color(0xFFFFFFu), screen.Pixel(left + ix, top + iy));
  EXPECT_EQ(count->BGColor, screen.Pixel(left - 1, top));
}

TEST(LockGlyphTest, BothLocksAreWhiteSilhouettesOfTwentyPixelsThatDiffer) {
  UseSourceResources();
  const auto closed = LockGlyph::Make(true);
  const auto open = LockGlyph::Make(false);
  ASSERT_NE(nullptr, Pictures::LockClosed());
  int differing = 0;
  int inked = 0;
  for (const auto& icon : {closed, open}) {
    ASSERT_EQ(20, icon->Width());
    ASSERT_EQ(20, icon->Height());
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const plat::Color c = closed->Pixel(x, y);
      if (c.Transparency() < 255) {
        ++inked;
        EXPECT_EQ(0xFFFFFF, int(c.Value() & 0xFFFFFF)) << x << "," << y;
      }
      if (c.Transparency() != open->Pixel(x, y).Transparency()) ++differing;
    }
  EXPECT_LT(0, inked);
  EXPECT_LT(0, differing);
}

}  // namespace
