// What a page makes of rows that no version of the program wrote: empty columns, numbers far
// out of range, negative sizes and line-size texts of another form, read from a real project
// file. Values the layout and the drawing rely on come out in their range; the rest load as
// they are.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PageDbFixture.h"
#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/imaging/PictureLimits.h"

namespace {

const char* kPage = "11111111-2222-3333-4444-555555555555";
const char* kZone = "aaaaaaaa-2222-3333-4444-555555555555";

// Rows are written with plain SQL instead of through the page classes, so a test can put any value
// in any column. Every test starts with one page of 100 by 100 and adds its own zones, frames and
// texts under it.
class PageDamagedRowsTest : public PageDbTest {
 protected:
  void SetUp() override {
    // The base goes first because it creates the project file that Exec opens.
    PageDbTest::SetUp();
    Exec("INSERT INTO Page (Id, Width, Height) VALUES (?, 100, 100)", {kPage});
  }

  // A zone row with only its keys, then the test's columns set by an update.
  void Zone(const std::string& set, const std::vector<SqlValue>& params = {}) {
    Exec("INSERT INTO Dropzones (Id, PageId, ItemIndex) VALUES (?, ?, 0)", {kZone, kPage});
    if (!set.empty()) {
      auto all = params;
      // The id is added last because its placeholder, in the WHERE clause, comes after those in
      // the test's own column list.
      all.emplace_back(kZone);
      Exec("UPDATE Dropzones SET " + set + " WHERE Id = ?", all);
    }
  }
  void Frame(int index, const std::string& set = "", const std::vector<SqlValue>& params = {}) {
    // The index fills the last place of the id, so it has to be a single digit; 10 would make the
    // final group one character too long.
    const std::string id = "ffffffff-2222-3333-4444-00000000000" + std::to_string(index);
    Exec("INSERT INTO ImageFrame (Id, DropzoneId, FrameIndex) VALUES (?, ?, ?)",
         {id, kZone, index});
    if (!set.empty()) {
      auto all = params;
      all.emplace_back(id);
      Exec("UPDATE ImageFrame SET " + set + " WHERE Id = ?", all);
    }
  }

  // Each case of a table starts from a page without items.
  void Restart() {
    // The zone and text ids are fixed, so the rows of one case must go before the next inserts the
    // same ids. The page row stays, as SetUp writes it only once per test.
    Exec("DELETE FROM ImageFrame");
    Exec("DELETE FROM Dropzones");
    Exec("DELETE FROM CanvasText");
  }

  // Gives null when the page came back without items or its first item is not a zone, so callers
  // check the result before using it. The count is checked with EXPECT because ASSERT cannot be
  // used in a function that returns a value. The page is kept in mPage, so the tree the zone
  // belongs to lives on after the call.
  DropZonePtr LoadZone() {
    mPage = LoadPage(std::make_shared<Guid>(kPage));
    EXPECT_EQ(mPage->Children.size(), 1u);
    return mPage->Children.empty() ? nullptr
                                   : std::dynamic_pointer_cast<DropZone>(mPage->Children[0]);
  }

  CanvasContentPtr mPage;
};

const double kInf = std::numeric_limits<double>::infinity();

TEST_F(PageDamagedRowsTest, EmptyColumnsLeaveTheDefaults) {
  Zone("");
  Frame(0);
  // Place 1 puts the text after the zone, which Zone() stores at place 0; the casts of Children[0]
  // and Children[1] below rely on that order.
  Exec("INSERT INTO CanvasText (Id, PageId, ItemIndex) VALUES (?, ?, 1)",
       {"cccccccc-2222-3333-4444-555555555555", kPage});
  mPage = LoadPage(std::make_shared<Guid>(kPage));
  ASSERT_EQ(mPage->Children.size(), 2u);
  auto zone = std::dynamic_pointer_cast<DropZone>(mPage->Children[0]);
  auto text = std::dynamic_pointer_cast<CanvasText>(mPage->Children[1]);
  ASSERT_TRUE(zone && text);
  // An untouched zone supplies the expected values, so the test follows the class when a default
  // changes. The frame's and text's defaults are written out as numbers and have to be changed by
  // hand.
  const DropZone fresh;
  EXPECT_EQ(zone->AspectRatio, fresh.AspectRatio);
  EXPECT_EQ(zone->LineStyle, fresh.LineStyle);
  EXPECT_EQ(zone->DynamicLineCount, fresh.DynamicLineCount);
  EXPECT_EQ(zone->ImageSpacing, fresh.ImageSpacing);
  EXPECT_EQ(zone->KeylineColor, fresh.KeylineColor);
  EXPECT_EQ(zone->BackgroundColor, fresh.BackgroundColor);
  EXPECT_EQ(zone->DropShadowBlur, fresh.DropShadowBlur);
  EXPECT_EQ(zone->Opacity, fresh.Opacity);
  EXPECT_TRUE(zone->RowSizes.empty());
  ASSERT_EQ(zone->ImageFrames.size(), 1u);
  ImageFrame& frame = *zone->ImageFrames[0];
  EXPECT_EQ(frame.Scale, 1.0);
  EXPECT_EQ(frame.Opacity, 1.0);
  EXPECT_EQ(frame.CenterX, 0.5);
  EXPECT_EQ(frame.LastAspectRatio, 1.0);
  EXPECT_EQ(frame.Image(), nullptr);
  EXPECT_EQ(text->Text, "Test String");
  EXPECT_EQ(text->WidthPercent, 0);
}

TEST_F(PageDamagedRowsTest, ZoomAndOpacityOfAFrameComeOutInRange) {
  struct Case {
    SqlValue scale, opacity;
    double wantScale, wantOpacity;
  };
  // Scale has a floor of 1, so -3, 0 and minus infinity all become 1 while 1.5 is kept. Opacity is
  // held between 0 and 1, so 7 becomes 1 and -0.25 becomes 0. An empty column gives the default
  // scale of 1, and -9000000000 is a whole number too large for 32 bits. Text is read as a number
  // first: "0.5" is then raised to 1, and "-1e400", beyond the range of a double, ends at 0.
  const Case cases[] = {
      {0.0, 0.5, 1, 0.5},        {-3.0, -0.25, 1, 0},
      {1.5, 7.0, 1.5, 1},        {-kInf, -kInf, 1, 0},
      {SqlValue(), 1e300, 1, 1}, {std::int64_t{-9000000000}, std::int64_t{2}, 1, 1},
      {"0.5", "-1e400", 1, 0},
  };
  for (const auto& c : cases) {
    Restart();
    Zone("");
    Frame(0, "Scale = ?, Opacity = ?", {c.scale, c.opacity});
    auto zone = LoadZone();
    ASSERT_TRUE(zone && zone->ImageFrames.size() == 1);
    EXPECT_EQ(zone->ImageFrames[0]->Scale, c.wantScale) << c.scale.AsText();
    EXPECT_EQ(zone->ImageFrames[0]->Opacity, c.wantOpacity) << c.opacity.AsText();
  }
}

TEST_F(PageDamagedRowsTest, ZoneOpacityComesOutInRange) {
  struct Case {
    SqlValue stored;
    double want;
  };
  // Infinities end at the nearer bound, and a number stored as text counts like any other: "0.5"
  // gives 0.5.
  const Case cases[] = {{0.25, 0.25}, {-2.0, 0}, {12.0, 1}, {kInf, 1}, {-kInf, 0}, {"0.5", 0.5}};
  for (const auto& c : cases) {
    Restart();
    Zone("Opacity = ?", {c.stored});
    auto zone = LoadZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Opacity, c.want) << c.stored.AsText();
  }
}

TEST_F(PageDamagedRowsTest, HugeSizesOfAZoneOrTextAreHeldToWhatTheEditorsGive) {
  struct Case {
    const char* column;
    SqlValue stored;
    double want;
  };
  // Widths and heights are held to 2 page lengths and positions to 2 either way, so -1e9 becomes
  // -2. Buffers, spacing, keyline and shadow distance stop at 0.1, the blur at 0.05 and the shadow
  // amount at 1.
  const Case zoneCases[] = {
      {"WidthPercent", 50.0, 2},
      {"HeightPercent", 1e300, 2},
      {"LeftPercent", -1e9, -2},
      {"TopPercent", 40.0, 2},
      {"OuterBufferHorizontal", 9.0, 0.1},
      {"ImageSpacing", 3.0, 0.1},
      {"KeylineThickness", 5.0, 0.1},
      {"DropShadowBlur", 2.0, 0.05},
      {"DropShadowDistance", 7.0, 0.1},
      {"DropShadowAmount", 30.0, 1},
      // in range, or negative for the page's own: kept to the last bit
      {"WidthPercent", 0.3333333333, 0.3333333333},
      {"ImageSpacing", -1.0, -1},
      {"LeftPercent", -0.25, -0.25},
      {"DropShadowBlur", 0.0125, 0.0125},
  };
  for (const auto& c : zoneCases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored.AsText());
    Restart();
    // The column name is joined into the SQL because a placeholder can stand only for a value; the
    // value itself is bound.
    Zone(std::string(c.column) + " = ?", {c.stored});
    auto zone = LoadZone();
    ASSERT_NE(zone, nullptr);
    // All the tested fields are gathered under their column names so that one check serves every
    // case. A case for another column needs an entry here as well, or at() throws.
    const std::map<std::string, double> read = {
        {"WidthPercent", zone->WidthPercent},
        {"HeightPercent", zone->HeightPercent},
        {"LeftPercent", zone->LeftPercent},
        {"TopPercent", zone->TopPercent},
        {"OuterBufferHorizontal", zone->OuterBufferHorizontal},
        {"ImageSpacing", zone->ImageSpacing},
        {"KeylineThickness", zone->KeylineThickness},
        {"DropShadowBlur", zone->DropShadowBlur},
        {"DropShadowDistance", zone->DropShadowDistance},
        {"DropShadowAmount", zone->DropShadowAmount}};
    EXPECT_EQ(read.at(c.column), c.want);
  }
  // The text's width and position share one upper limit, taken from the constant so that the test
  // moves with it. Values inside the range, such as -0.1 for Y, must come back unchanged.
  const Case textCases[] = {
      {"WidthPercent", 50.0, plat::PictureLimits::kMaxPageProportion},
      {"WidthPercent", 0.8, 0.8},
      {"X", 1e12, plat::PictureLimits::kMaxPageProportion},
      {"Y", -0.1, -0.1},
  };
  for (const auto& c : textCases) {
    SCOPED_TRACE(std::string("text ") + c.column + " = " + c.stored.AsText());
    Restart();
    Exec("INSERT INTO CanvasText (Id, PageId, ItemIndex) VALUES (?, ?, 0)",
         {"cccccccc-2222-3333-4444-555555555555", kPage});
    Exec(std::string("UPDATE CanvasText SET ") + c.column + " = ?", {c.stored});
    mPage = LoadPage(std::make_shared<Guid>(kPage));
    ASSERT_EQ(mPage->Children.size(), 1u);
    auto text = std::dynamic_pointer_cast<CanvasText>(mPage->Children[0]);
    ASSERT_TRUE(text);
    const std::map<std::string, double> read = {
        {"WidthPercent", text->WidthPercent}, {"X", text->X}, {"Y", text->Y}};
    EXPECT_EQ(read.at(c.column), c.want);
  }
}

// Whatever the file holds as line count and line sizes, a layout of the loaded zone deals
// each frame to one line, uses at least one and at most as many lines as there are frames,
// and leaves the two line lists of one length.
TEST_F(PageDamagedRowsTest, LineCountsAndSizesFromTheFileAreBoundedByTheFrames) {
  struct Case {
    const char* name;
    SqlValue lineCount;
    bool dynamic;
    SqlValue rowSize;
  };
  // 4294967296 is 2 to the power 32, so cutting it to 32 bits would leave 0 lines. In a size text
  // each piece is a number with T for locked or F for not locked; the later cases leave out flags,
  // numbers or both, or use signs and magnitudes that no line can have.
  const Case cases[] = {
      {"huge count", std::int64_t{99999999999}, false, SqlValue()},
      {"count past 32 bits", std::int64_t{4294967296}, false, SqlValue()},
      {"negative count", -7, false, SqlValue()},
      {"count as real", 2.75, false, SqlValue()},
      {"count as text", "2", false, SqlValue()},
      {"automatic with a stale count", 500, true, "9-T,9-T,9-T"},
      {"sizes without flags", 2, false, "3,3"},
      {"empty pieces", 3, false, ",,,"},
      {"separators only", 2, false, "-,-T,--"},
      {"huge locked size", 2, false, "99999999999-T,1-F"},
      {"negative sizes", 2, false, "-5-T,-5-T"},
      {"more sizes than lines", 1, false, "1-T,1-T,1-T,1-T,1-T,1-T"},
      {"every line locked at 0", 3, false, "0-T,0-T,0-T"},
      {"text of another kind", 2, false, "rows: 2 and 1"},
      {"blob", 2, false, SqlValue(SqlBlob{'1', '-', 'T'})},
  };
  for (const auto& c : cases) {
    Restart();
    Zone("LineCount = ?, DynamicLineCount = ?, RowSize = ?, LineStyle = 0",
         {c.lineCount, c.dynamic, c.rowSize});
    // Three frames in every case, which is where the upper limit of 3 lines below comes from.
    for (int i = 0; i < 3; ++i) Frame(i, "LastAspectRatio = 1.5");
    auto zone = LoadZone();
    ASSERT_NE(zone, nullptr) << c.name;
    // Checked before the layout as well, since loading itself must give one flag per size;
    // afterwards the layout could have evened the lists out.
    ASSERT_EQ(zone->RowSizes.size(), zone->RowSizeLocked.size()) << c.name;
    ZoneCanvas canvas;
    canvas.MaxWH = 400;
    canvas.MinWH = 300;
    // The zone gets its pixel size before the layout runs. The limits of 400 and 300 checked for
    // each frame are this width and height.
    zone->SetWidth(400);
    zone->SetHeight(300);
    zone->GenerateLayout(canvas);
    EXPECT_GE(zone->LineCount, 1) << c.name;
    EXPECT_LE(zone->LineCount, 3) << c.name;
    // The list may be shorter than the number of lines but never longer: six stored sizes with a
    // line count of 1 have to be cut down.
    EXPECT_LE(zone->RowSizes.size(), static_cast<std::size_t>(zone->LineCount)) << c.name;
    EXPECT_EQ(zone->RowSizes.size(), zone->RowSizeLocked.size()) << c.name;
    EXPECT_FALSE(zone->LayoutInvalid) << c.name;
    for (const auto& f : zone->ImageFrames) {
      // Even with every line locked at 0, each frame must get a real area that ends inside the
      // zone, so no frame vanishes because of a bad size text.
      EXPECT_GT(f->Width(), 0) << c.name;
      EXPECT_GT(f->Height(), 0) << c.name;
      EXPECT_LE(f->Right(), 400) << c.name;
      EXPECT_LE(f->Bottom(), 300) << c.name;
    }
  }
}

}  // namespace
