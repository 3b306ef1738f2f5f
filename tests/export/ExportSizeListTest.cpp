// The export size list as its owners use it: 230 by 130 pixels, sizes added after it
// opened, clicks, the wheel and the pointer through the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/BatchExportSize.h"
#include "export/ExportSizeList.h"
#include "foundation/Theme.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr int kLeft = 10, kTop = 20, kWidth = 230, kHeight = 130;

BatchExportSizePtr Size(const std::string& format, int maxSize, int quality, int dpi = 72) {
  auto size = BatchExportSize::Create();
  size->Format = format;
  size->MaxSize = maxSize;
  size->Quality = quality;
  size->DPI = dpi;
  return size;
}

BatchExportSizePtr Jpeg(int maxSize, int quality = 85) {
  return Size("public.jpeg", maxSize, quality);
}

struct ExportSizeListTest : ::testing::Test {
  plat::FakeHostSurface surface{300, 200};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  ExportSizeListPtr list = std::make_shared<ExportSizeList>();
  std::vector<BatchExportSizePtr> clicked;

  void SetUp() override {
    host->FlatUI->BackColor = plat::Color(0x336699u);
    list->Reposition(kLeft, kTop, kWidth, kHeight);
    list->OnSizeClicked.Bind([this](const BatchExportSizePtr& size) { clicked.push_back(size); });
    host->AddChild(list);
  }

  std::vector<BatchExportSizePtr> Listed() const {
    std::vector<BatchExportSizePtr> sizes;
    for (const auto& row : list->ListEntries) sizes.push_back(row->Size);
    return sizes;
  }
  std::string TextOf(size_t row) const {
    for (const auto& child : list->ListEntries.at(row)->Children)
      if (auto label = std::dynamic_pointer_cast<FlatUILabel>(child)) return label->Text();
    return "(no label)";
  }
  // The size a click at this height inside the list reaches, or null.
  BatchExportSizePtr ClickAt(int y) {
    clicked.clear();
    surface.MouseDown(kLeft + 50, kTop + y);
    surface.MouseUp(kLeft + 50, kTop + y);
    return clicked.empty() ? nullptr : clicked.back();
  }
  void Wheel(int deltaY) { surface.MouseWheel(kLeft + 50, kTop + 50, 0, deltaY); }
  // Adds n JPEG sizes 100, 200, ... px; the last added is at the top.
  void AddSizes(int n) {
    for (int i = 1; i <= n; ++i) list->AddSize(Jpeg(100 * i));
  }
  plat::Color ScreenAt(int x, int y) {
    surface.PaintPending();
    return surface.Screen()->Pixel(kLeft + x, kTop + y);
  }
};

TEST_F(ExportSizeListTest, ARowNamesTheLongEdgeTheFormatAndTheQuality) {
  struct Case {
    BatchExportSizePtr size;
    const char* text;
  } cases[] = {
      {Jpeg(2048, 85), "2048px JPEG @ 85% Quality"},
      {Jpeg(1200, 100), "1200px JPEG @ Max Quality"},
      {Jpeg(1200, 101), "1200px JPEG @ Max Quality"},
      {Jpeg(640, 99), "640px JPEG @ 99% Quality"},
      {Size("public.png", 800, 0), "800px PNG (Lossless)"},
      {Size("public.tiff", 500, 90), "500px "},
  };
  for (const Case& c : cases) {
    list->AddSize(c.size);
    EXPECT_EQ(TextOf(0), c.text);
  }
}

TEST_F(ExportSizeListTest, TheNewestSizeIsOnTopAndAnEqualOneIsNotAddedAgain) {
  const auto a = Jpeg(2048, 85), b = Size("public.png", 2048, 0), c = Jpeg(1024, 85);
  list->AddSize(a);
  list->AddSize(Jpeg(2048, 85));                      // an equal, different object
  list->AddSize(Size("public.jpeg", 2048, 85, 300));  // only the resolution differs
  list->AddSize(b);
  list->AddSize(c);
  EXPECT_EQ(Listed(), (std::vector<BatchExportSizePtr>{c, b, a}));
  // PNG sizes that differ only in quality are two rows, though they read the same.
  const auto png = Size("public.png", 2048, 50);
  list->AddSize(png);
  EXPECT_EQ(Listed(), (std::vector<BatchExportSizePtr>{png, c, b, a}));
  EXPECT_EQ(TextOf(0), TextOf(2));
  // Rows follow each other from the top of the list without gaps.
  for (size_t i = 0; i < list->ListEntries.size(); ++i)
    EXPECT_EQ(list->ListEntries[i]->AbsoluteTop(), kTop + 20 * int(i));
}

TEST_F(ExportSizeListTest, AnEqualSizeRemovesTheListedRow) {
  const auto a = Jpeg(2048), b = Jpeg(1024), c = Jpeg(512);
  for (const auto& size : {a, b, c}) list->AddSize(size);
  list->RemoveSize(Size("public.jpeg", 1024, 85, 300));
  EXPECT_EQ(Listed(), (std::vector<BatchExportSizePtr>{c, a}));
  list->RemoveSize(Jpeg(1024));  // not listed any more
  list->RemoveSize(Jpeg(512, 90));
  EXPECT_EQ(Listed(), (std::vector<BatchExportSizePtr>{c, a}));
  EXPECT_EQ(ClickAt(25), a) << "the row below moved up";
}

TEST_F(ExportSizeListTest, AClickGivesTheRowsOwnSizeAndIsConsumed) {
  const auto a = Jpeg(2048), b = Jpeg(1024);
  list->AddSize(a);
  list->AddSize(b);
  EXPECT_EQ(ClickAt(5), b);
  EXPECT_EQ(ClickAt(25), a);
  EXPECT_EQ(ClickAt(45), nullptr);  // below the last row

  list->OnSizeClicked.Unbind();
  EXPECT_TRUE(surface.MouseDown(kLeft + 50, kTop + 5));
  surface.MouseUp(kLeft + 50, kTop + 5);
}

// The range is one row more than the rows need, less the list's height: scrolled to the
// end, the first row showing at the top is range / 20.
TEST_F(ExportSizeListTest, TheWheelScrollsWithinOneRowMoreThanTheRowsNeed) {
  struct Case {
    int rows;
    int range;
  } cases[] = {{0, 0}, {3, 0}, {6, 10}, {10, 90}, {13, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    while (!list->ListEntries.empty()) list->RemoveSize(list->ListEntries.front()->Size);
    AddSizes(c.rows);
    Wheel(10000);
    if (c.rows > 0) {
      EXPECT_EQ(ClickAt(5), list->ListEntries[size_t((c.range + 5) / 20)]->Size);
      // The last row stands a row's height above the bottom, with an empty row below it.
      const int lastTop = (c.rows - 1) * 20 - c.range;
      if (lastTop + 30 < kHeight) {
        EXPECT_EQ(ClickAt(lastTop + 10), list->ListEntries.back()->Size);
        EXPECT_EQ(ClickAt(lastTop + 30), nullptr);
      }
    }
    Wheel(-10000);
    if (c.rows > 0) {
      EXPECT_EQ(ClickAt(5), list->ListEntries.front()->Size);
    }
  }
}

// A scrolled list left alone stops painting: an idle window must not repaint for ever.
TEST_F(ExportSizeListTest, AScrolledListSettlesOnceRepainted) {
  AddSizes(10);
  for (const int notches : {0, 3, 10}) {
    SCOPED_TRACE(notches);
    Wheel(notches);
    int paints = 0;
    while (surface.PaintPending() && paints < 10) ++paints;
    EXPECT_LE(paints, 2);
  }
}

TEST_F(ExportSizeListTest, ChangingTheRowsScrollsBackToTheTop) {
  AddSizes(10);
  Wheel(10);  // 60 px: six a line of the wheel
  EXPECT_EQ(ClickAt(5), list->ListEntries[3]->Size);
  list->RemoveSize(list->ListEntries[5]->Size);
  EXPECT_EQ(ClickAt(5), list->ListEntries[0]->Size);
  Wheel(10);
  list->AddSize(Jpeg(5000));
  EXPECT_EQ(ClickAt(5), list->ListEntries[0]->Size);
  EXPECT_EQ(list->ListEntries[0]->Size->MaxSize, 5000);
}

TEST_F(ExportSizeListTest, TheRowUnderThePointerIsHighlighted) {
  AddSizes(3);
  const int x = 200;  // right of the text, left of the scroll bar
  EXPECT_EQ(ScreenAt(x, 30).Value(), 0xFFFFFFu);
  surface.MouseMove(kLeft + x, kTop + 30);
  EXPECT_EQ(ScreenAt(x, 30), GlobalDefs::Theme::PopupMenuHoverBg);
  EXPECT_EQ(ScreenAt(x, 10).Value(), 0xFFFFFFu);
  surface.MouseMove(kLeft + x, kTop + 50);
  EXPECT_EQ(ScreenAt(x, 30).Value(), 0xFFFFFFu);
  EXPECT_EQ(ScreenAt(x, 50), GlobalDefs::Theme::PopupMenuHoverBg);
  surface.MouseMove(kLeft + x, kTop + kHeight + 20);
  EXPECT_EQ(ScreenAt(x, 50).Value(), 0xFFFFFFu);
}

TEST_F(ExportSizeListTest, TheFrameIsDrawnOverTheRows) {
  AddSizes(1);
  surface.MouseMove(kLeft + 100, kTop + 10);
  // The half-transparent outline over the highlighted row, and over the white below it.
  const plat::Color overRow = ScreenAt(0, 10), overWhite = ScreenAt(0, 60);
  EXPECT_LT(overRow.Red(), GlobalDefs::Theme::PopupMenuHoverBg.Red());
  EXPECT_NEAR(overWhite.Red(), 0x7F, 2);
  EXPECT_NEAR(ScreenAt(kWidth - 1, 60).Red(), 0x7F, 2);
  EXPECT_NEAR(ScreenAt(60, kHeight - 1).Red(), 0x7F, 2);
}

}  // namespace
