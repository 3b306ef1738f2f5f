/*
 * Runs a zone's layout on small sets of frames and checks the boxes, line sizes and line counts
 * that come out. Most tests build a ZoneFixture, add frames, set the zone's style fields, call
 * GenerateLayout with the fixture's canvas and read the boxes back. The others call the row
 * layout, the column layout or AutoLineCount directly, to look at one stage alone. Fields have to
 * be set before the layout call, since the run turns them into frame positions and may rewrite
 * LineCount and RowSizes. Line style 0 lays the frames in rows, 1 in columns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ZoneFixture.h"

namespace {

// Width over height is 1.5 here, two thirds for the portrait and 1 for the square, so expected
// frame sizes can be checked by hand.
constexpr ImagePixelSize kLandscape{6000, 4000};
constexpr ImagePixelSize kPortrait{4000, 6000};
constexpr ImagePixelSize kSquare{3000, 3000};

struct WorkedExample {
  const char* name;
  double zoneW, zoneH;
  std::int32_t maxWH, minWH;
  std::int32_t lineStyle;
  // Both are fractions, not pixels. Spacing 0.01 gives a gap of 6 in the zone 600 high and of 8 in
  // the one 800 high; an outer buffer of 0.02 leaves 10 pixels at either side of a width of 1000.
  double outerBuffer, spacing;
  bool fill;
  std::int32_t lineCount;
  std::vector<ImagePixelSize> images;
  std::vector<FrameBox> want;
};

// In the first case two frames share 1000 - 6 pixels, so each is 497 wide and 497 / 1.5 = 331
// high, and the row is centred at (600 - 331) / 2 = 134. In "rows, shrink" the rows would be 264
// and 324.67 high at full width, more than the 574 left between buffers and gap. Both are scaled
// by about 0.975 to 257 and 317, and the narrower rows are centred, which moves the left edge from
// 10 to 21.
TEST(ZoneLayoutTest, WorkedExamples) {
  // clang-format off
  const WorkedExample cases[] = {
      {"rows, one line", 1000, 600, 1000, 600, 0, 0, 0.01, false, 1,
       {kLandscape, kLandscape},
       {{0, 134, 497, 331}, {503, 134, 497, 331}}},
      {"rows, shrink", 1000, 600, 1000, 600, 0, 0.02, 0.01, false, 2,
       {kLandscape, kPortrait, kLandscape, kLandscape, kSquare},
       {{21, 10, 387, 257}, {414, 10, 172, 257}, {592, 10, 387, 257},
        {21, 273, 476, 317}, {503, 273, 476, 317}}},
      {"rows, fill", 1000, 600, 1000, 600, 0, 0, 0.01, true, 2,
       {kLandscape, kLandscape, kLandscape},
       {{0, 0, 497, 197}, {503, 0, 497, 197}, {0, 203, 1000, 397}}},
      {"columns, shrink", 1000, 800, 1000, 800, 1, 0.02, 0.01, false, 2,
       {{900, 600}, {900, 600}, {900, 600}},
       {{10, 183, 321, 213}, {10, 404, 321, 213}, {339, 183, 651, 434}}},
      {"columns, fill", 1000, 800, 1000, 800, 1, 0.02, 0.01, true, 2,
       {{900, 600}, {900, 600}, {900, 600}},
       {{10, 10, 321, 386}, {10, 404, 321, 386}, {339, 10, 651, 780}}},
      {"columns narrower than the zone", 2000, 600, 2000, 600, 1, 0, 0, false, 2,
       {{600, 900}, {600, 900}},
       {{600, 0, 400, 600}, {1000, 0, 400, 600}}},
      {"columns narrower than the zone, fill", 2000, 600, 2000, 600, 1, 0, 0, true, 2,
       {{600, 900}, {600, 900}},
       {{0, 0, 1000, 600}, {1000, 0, 1000, 600}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    ZoneFixture fx(c.zoneW, c.zoneH, c.maxWH, c.minWH);
    for (auto size : c.images) fx.AddFrame(size);
    DropZone& zone = fx.Zone();
    zone.LineStyle = c.lineStyle;
    zone.OuterBufferHorizontal = zone.OuterBufferVertical = c.outerBuffer;
    zone.ImageSpacing = c.spacing;
    // Rule 0 need not keep a picture's own shape: the square picture in "rows, shrink" gets a
    // frame of 476 by 317, 3 to 2 like the landscape beside it.
    zone.AspectRatio = 0;
    // Filling stretches frames to the zone's edges instead of centring them. Two portrait columns
    // in a zone 2000 by 600 are 400 wide when fitted, starting at 600, and 1000 wide when filled.
    zone.Fill = c.fill;
    // With a dynamic count the run would work out its own number of lines and replace the one set
    // below.
    zone.DynamicLineCount = false;
    zone.LineCount = c.lineCount;
    zone.GenerateLayout(fx.Canvas());
    EXPECT_EQ(fx.Boxes(), c.want) << c.name;
    // A finished run has to clear the mark, or the zone would still count as waiting for a layout.
    EXPECT_FALSE(zone.LayoutInvalid) << c.name;
  }
}

// Uses the settings of "rows, shrink" but looks at the deal. Five frames over two rows do not
// divide evenly, and the extra frame goes to the first row.
TEST(ZoneLayoutTest, ShrinkDealsThreeAndTwo) {
  ZoneFixture fx(1000, 600, 1000, 600);
  fx.AddFrames({kLandscape, kPortrait, kLandscape, kLandscape, kSquare});
  DropZone& zone = fx.Zone();
  zone.LineStyle = 0;
  zone.OuterBufferHorizontal = zone.OuterBufferVertical = 0.02;
  zone.ImageSpacing = 0.01;
  zone.AspectRatio = 0;
  zone.DynamicLineCount = false;
  zone.LineCount = 2;
  zone.GenerateLayout(fx.Canvas());
  EXPECT_EQ(zone.RowSizes, (std::vector<std::int32_t>{3, 2}));
}

// The second argument asks for a measuring run. Such a run has to give the same boxes whether or
// not the zone fills, so the two zones differ in Fill alone and their boxes are compared with each
// other, not with fixed numbers.
TEST(ZoneLayoutTest, MeasuringRunNeverFills) {
  struct Case {
    std::int32_t lineStyle;
    double zoneW, zoneH;
    std::int32_t maxWH, minWH;
    double outerBuffer;
    std::vector<ImagePixelSize> images;
  };
  const Case cases[] = {
      {1, 1000, 800, 1000, 800, 0.02, {{900, 600}, {900, 600}, {900, 600}}},
      {0, 1000, 600, 1000, 600, 0, {kLandscape, kLandscape, kLandscape}},
  };
  for (const auto& c : cases) {
    ZoneFixture plain(c.zoneW, c.zoneH, c.maxWH, c.minWH);
    ZoneFixture filled(c.zoneW, c.zoneH, c.maxWH, c.minWH);
    for (ZoneFixture* fx : {&plain, &filled}) {
      for (auto size : c.images) fx->AddFrame(size);
      DropZone& zone = fx->Zone();
      zone.LineStyle = c.lineStyle;
      zone.OuterBufferHorizontal = zone.OuterBufferVertical = c.outerBuffer;
      zone.ImageSpacing = 0.01;
      zone.AspectRatio = 0;
    }
    filled.Zone().Fill = true;
    // Calls the layout for one style directly with two lines, so neither the driver nor its line
    // count takes part.
    auto run = [](ZoneFixture& fx, std::int32_t style) {
      if (style == 1)
        fx.Zone().GenerateColumnLayout(2, true, fx.Canvas());
      else
        fx.Zone().GenerateRowLayout(2, true, fx.Canvas());
    };
    run(plain, c.lineStyle);
    run(filled, c.lineStyle);
    EXPECT_EQ(filled.Boxes(), plain.Boxes()) << "line style " << c.lineStyle;
  }
}

// The height of 123 is a starting value that the run must replace. At a width of 800 the buffers
// and gaps are 8 pixels. Two frames share 784 - 8, which makes them 388 by 259, and the third is
// 784 by 523. The new height is 8 + 259 + 8 + 523 + 8 = 806.
TEST(ZoneLayoutTest, ZoneHeightFollowsRowsInDynamicHeightMode) {
  ZoneFixture fx(800, 123, 0, 0);
  fx.Canvas().WidgetWidth = 800;
  fx.AddFrames({kLandscape, kLandscape, kLandscape});
  DropZone& zone = fx.Zone();
  zone.LineStyle = 0;
  // This is the zone's own flag, which lets its height follow the rows. The canvas has a flag of
  // the same name, which the line count tests below use to choose the counting rule.
  zone.DynamicHeightMode = true;
  zone.OuterBufferHorizontal = zone.OuterBufferVertical = 0.01;
  zone.ImageSpacing = 0.01;
  zone.AspectRatio = 0;
  zone.DynamicLineCount = false;
  zone.LineCount = 2;
  zone.GenerateLayout(fx.Canvas());
  EXPECT_DOUBLE_EQ(zone.Height(), 806);
  EXPECT_EQ(fx.Boxes(),
            (std::vector<FrameBox>{{8, 8, 388, 259}, {404, 8, 388, 259}, {8, 275, 784, 523}}));
}

// A fixed count is kept between 1 and the number of frames: with five frames, -3 becomes 1 and 7
// becomes 5. The corrected value is written back to the zone, and RowSizes gets one entry per
// line.
TEST(ZoneLayoutTest, FixedLineCountIsBroughtWithinTheFrames) {
  struct Case {
    std::int32_t stored, want;
  };
  for (auto c : {Case{0, 1}, Case{-3, 1}, Case{7, 5}, Case{3, 3}}) {
    ZoneFixture fx(1000, 600, 1000, 600);
    fx.AddFrames({kLandscape, kLandscape, kLandscape, kLandscape, kLandscape});
    fx.Zone().DynamicLineCount = false;
    fx.Zone().LineCount = c.stored;
    fx.Zone().GenerateLayout(fx.Canvas());
    EXPECT_EQ(fx.Zone().LineCount, c.want) << c.stored;
    EXPECT_EQ(fx.Zone().RowSizes.size(), static_cast<std::size_t>(c.want)) << c.stored;
  }
}

// With no frames the run stops before it touches anything: the zone stays marked for layout, the
// count of 0 is not raised to 1, and the callback stays silent even when the count is dynamic.
TEST(ZoneLayoutTest, ZoneWithoutFramesIsLeftAlone) {
  ZoneFixture fx(1000, 600, 1000, 600);
  fx.Zone().LineCount = 0;
  fx.Zone().DynamicLineCount = false;
  bool raised = false;
  fx.Zone().LineCountChanged = [&](std::int32_t) { raised = true; };
  fx.Zone().GenerateLayout(fx.Canvas());
  EXPECT_TRUE(fx.Zone().LayoutInvalid);
  EXPECT_EQ(fx.Zone().LineCount, 0);
  fx.Zone().DynamicLineCount = true;
  fx.Zone().GenerateLayout(fx.Canvas());
  EXPECT_FALSE(raised);
}

// Zones that give the layouts nothing to divide by still come out with finite whole pixels
// inside the zone.
TEST(ZoneLayoutTest, DegenerateZonesStayFinite) {
  struct Case {
    const char* name;
    double zoneW, zoneH;
    std::int32_t lineStyle, aspectRule, lineCount;
    // An empty optional adds a frame without an image, which is a different case from an image of
    // size 0 by 0.
    std::vector<std::optional<ImagePixelSize>> images;
    // Sizes {5, 1} with the first one locked let the first line claim all three frames, so the
    // second line is laid out empty. Empty lists leave the deal to the zone.
    std::vector<std::int32_t> sizes;
    std::vector<bool> locked;
  };
  // clang-format off
  const Case cases[] = {
      {"zero-size images, rows", 1000, 600, 0, 2, 2,
       {ImagePixelSize{0, 0}, ImagePixelSize{0, 0}, ImagePixelSize{0, 10}}, {}, {}},
      {"zero-size images, columns", 1000, 600, 1, 2, 2,
       {ImagePixelSize{0, 0}, ImagePixelSize{10, 0}, ImagePixelSize{0, 0}}, {}, {}},
      {"no images at all", 1000, 600, 1, 0, 2,
       {std::nullopt, std::nullopt}, {}, {}},
      {"zone of zero size", 0, 0, 0, 2, 1,
       {ImagePixelSize{600, 400}}, {}, {}},
      {"empty last row", 1000, 600, 0, 2, 2,
       {ImagePixelSize{600, 400}, ImagePixelSize{600, 400}, ImagePixelSize{600, 400}},
       {5, 1}, {true, false}},
      {"empty last column", 1000, 600, 1, 2, 2,
       {ImagePixelSize{600, 400}, ImagePixelSize{600, 400}, ImagePixelSize{600, 400}},
       {5, 1}, {true, false}},
  };
  // clang-format on
  for (const auto& c : cases) {
    ZoneFixture fx(c.zoneW, c.zoneH, 1000, 600);
    for (const auto& size : c.images) fx.AddFrame(size);
    DropZone& zone = fx.Zone();
    zone.LineStyle = c.lineStyle;
    zone.AspectRatio = c.aspectRule;
    zone.ImageSpacing = 0;
    zone.DynamicLineCount = false;
    zone.LineCount = c.lineCount;
    zone.RowSizes = c.sizes;
    zone.RowSizeLocked = c.locked;
    zone.GenerateLayout(fx.Canvas());
    for (const auto& box : fx.Boxes()) {
      for (double v : {box.left, box.top, box.width, box.height}) {
        EXPECT_TRUE(std::isfinite(v)) << c.name;
        // A value that rounding leaves unchanged is a whole pixel.
        EXPECT_EQ(v, std::round(v)) << c.name;
      }
      // One pixel is allowed for rounding, and a zone of size 0 is measured as if it were 1 wide.
      EXPECT_LE(box.left + box.width, std::max(c.zoneW, 1.0) + 1) << c.name;
      EXPECT_LE(box.top + box.height, std::max(c.zoneH, 1.0) + 1) << c.name;
    }
  }
}

// Settings a damaged project or a drag can produce: the layouts still give every frame
// finite whole pixels and never hang.
TEST(ZoneLayoutTest, BadSettingsStayFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double zoneW, zoneH;
    double outerBuffer, spacing;
    // The number also picks the counting method when the count is dynamic: 5 frames go through
    // trial layouts, while 60, 80 and 1000 go to the weight rule.
    int frames;
    bool dynamicLineCount;
    std::int32_t lineCount;
  };
  const Case cases[] = {
      {"zone width not a number", nan, 600, 0.02, 0.01, 5, true, 0},
      {"zone height infinite", 1000, inf, 0.02, 0.01, 5, false, 2},
      {"zone infinite both ways", inf, inf, 0, 0.01, 60, true, 0},
      {"zone of width 1", 1, 600, 0, 0.01, 5, true, 0},
      {"zone of width 1, many frames", 1, 600, 0, 0.01, 80, true, 0},
      {"negative buffers", 1000, 600, -0.5, 0.01, 5, true, 0},
      {"negative spacing", 1000, 600, 0, -0.3, 5, false, 2},
      {"spacing not a number", 1000, 600, 0, nan, 5, false, 2},
      {"huge spacing", 1000, 600, 0, 1e12, 5, false, 3},
      {"buffers not a number", 1000, 600, nan, 0.01, 5, false, 2},
      {"single frame", 1000, 600, 0.02, 0.01, 1, true, 0},
      {"a thousand frames", 1000, 600, 0.02, 0.01, 1000, true, 0},
      {"huge fixed line count", 1000, 600, 0.02, 0.01, 7, false,
       std::numeric_limits<std::int32_t>::max()},
  };
  for (std::int32_t style : {0, 1})
    for (const auto& c : cases) {
      ZoneFixture fx(c.zoneW, c.zoneH, 1000, 600);
      // Landscape and portrait frames alternate, so lines hold mixed shapes.
      for (int i = 0; i < c.frames; ++i) fx.AddFrame(i % 2 ? kPortrait : kLandscape);
      DropZone& zone = fx.Zone();
      zone.LineStyle = style;
      zone.OuterBufferHorizontal = zone.OuterBufferVertical = c.outerBuffer;
      zone.ImageSpacing = c.spacing;
      zone.DynamicLineCount = c.dynamicLineCount;
      zone.LineCount = c.lineCount;
      zone.GenerateLayout(fx.Canvas());
      // Holds for dynamic and fixed counts alike. The largest 32-bit count with 7 frames must come
      // down to 7 or less before lines are made from it.
      EXPECT_GE(zone.LineCount, 1) << c.name << ", style " << style;
      EXPECT_LE(zone.LineCount, c.frames) << c.name << ", style " << style;
      for (const auto& box : fx.Boxes())
        for (double v : {box.left, box.top, box.width, box.height}) {
          // An assertion ends the test at the first value that is not finite; a NaN would also
          // fail the rounding check below, since it never equals itself.
          ASSERT_TRUE(std::isfinite(v)) << c.name << ", style " << style;
          EXPECT_EQ(v, std::round(v)) << c.name << ", style " << style;
        }
    }
}

// Spacing or buffers that leave the frames no room, and zones of no size: every frame keeps a
// size of 0 or more and stays inside the zone, in rows and columns, fitted or filled.
TEST(ZoneLayoutTest, FramesStayInsideTheZone) {
  // In the first case a spacing of 1.0 makes gaps of 600 pixels, so the two gaps between three
  // lines would alone need 1200 pixels, more than either side of the zone.
  struct Case {
    const char* name;
    double zoneW, zoneH;
    double outerBuffer, spacing;
    int frames;
    std::int32_t lineCount;  // 0: counted by the zone
  };
  const Case cases[] = {
      {"gaps wider than the zone", 1000, 600, 0, 1.0, 7, 3},
      {"huge spacing", 1000, 600, 0, 1e12, 7, 2},
      {"gaps wider than a small zone", 50, 40, 0, 0.05, 6, 2},
      {"buffers wider than the zone", 1000, 600, 3.0, 0.01, 5, 2},
      {"huge buffers", 1000, 600, 1e12, 0.01, 5, 0},
      {"zone of no size", 0, 0, 0, 0.01, 5, 2},
      {"zone of no size, one frame", 0, 0, 0, 0.01, 1, 0},
      {"zone of one pixel", 1, 1, 0, 0.01, 4, 0},
      {"one frame", 1000, 600, 0.02, 0.01, 1, 0},
      {"a thousand frames", 1000, 600, 0.02, 0.01, 1000, 0},
  };
  for (std::int32_t style : {0, 1})
    for (bool fill : {false, true})
      for (const auto& c : cases) {
        ZoneFixture fx(c.zoneW, c.zoneH, 1000, 600);
        for (int i = 0; i < c.frames; ++i) fx.AddFrame(i % 3 ? kPortrait : kLandscape);
        DropZone& zone = fx.Zone();
        zone.LineStyle = style;
        zone.Fill = fill;
        zone.OuterBufferHorizontal = zone.OuterBufferVertical = c.outerBuffer;
        zone.ImageSpacing = c.spacing;
        // A 0 in the table switches the zone to its own count; any other value is used as a fixed
        // one.
        zone.DynamicLineCount = c.lineCount == 0;
        zone.LineCount = c.lineCount;
        zone.GenerateLayout(fx.Canvas());
        const std::string where =
            std::string(c.name) + (style == 1 ? ", columns" : ", rows") + (fill ? ", fill" : "");
        for (const auto& b : fx.Boxes()) {
          EXPECT_GE(b.width, 0) << where;
          EXPECT_GE(b.height, 0) << where;
          EXPECT_GE(b.left, 0) << where;
          EXPECT_GE(b.top, 0) << where;
          // No rounding allowance here, unlike in the degenerate zones above: the right edge may
          // touch the zone's edge but not pass it. In a zone of no size this forces left and width
          // to 0.
          EXPECT_LE(b.left + b.width, c.zoneW) << where;
          EXPECT_LE(b.top + b.height, c.zoneH) << where;
        }
      }
}

// Frames left without a line by locked sizes share one row: the empty row claims no height.
TEST(ZoneLayoutTest, EmptyLineTakesNoSpace) {
  ZoneFixture fx(1000, 600, 1000, 600);
  fx.AddFrames({{600, 400}, {600, 400}, {600, 400}});
  DropZone& zone = fx.Zone();
  zone.LineStyle = 0;
  zone.ImageSpacing = 0;
  zone.DynamicLineCount = false;
  zone.LineCount = 2;
  // The locked 5 is more than the three frames there are, so the first row takes them all and
  // nothing is left for the second.
  zone.RowSizes = {5, 1};
  zone.RowSizeLocked = {true, false};
  zone.GenerateLayout(fx.Canvas());
  auto boxes = fx.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& b : boxes) EXPECT_EQ(b.top, boxes[0].top);
  // With no gaps, three frames in one row reach from edge to edge. Had the empty row made the
  // layout shrink, the span would be less than 1000.
  EXPECT_DOUBLE_EQ(boxes[2].left + boxes[2].width - boxes[0].left, 1000);
}

// These cases avoid trial layouts, either through a canvas of dynamic height or through 60 frames.
// With dynamic height a portrait frame in columns weighs half a line: 3 frames give 1.5, rounded
// up to 2, and 20 give 10, cut to 5. At a fixed height the zone's shape counts too, so swapping
// 1000 by 500 to 500 by 1000 takes 14 columns down to 7.
TEST(AutoLineCountTest, WeightRule) {
  struct Case {
    const char* name;
    bool canvasDynamicHeight;
    std::int32_t lineStyle;
    double zoneW, zoneH;
    int frames;
    ImagePixelSize image;
    std::int32_t want;
  };
  const Case cases[] = {
      {"dynamic height, landscape rows", true, 0, 800, 600, 4, kLandscape, 2},
      {"dynamic height, 1.5 rounds up", true, 1, 800, 600, 3, kPortrait, 2},
      {"dynamic height, cut to 5", true, 1, 800, 600, 20, kPortrait, 5},
      {"dynamic height, one frame", true, 1, 800, 600, 1, kLandscape, 1},
      {"wide zone, columns", false, 1, 1000, 500, 60, kLandscape, 14},
      {"tall zone, columns", false, 1, 500, 1000, 60, kLandscape, 7},
      {"very wide zone, at least one line", false, 0, 100000, 10, 60, kLandscape, 1},
  };
  for (const auto& c : cases) {
    ZoneFixture fx(c.zoneW, c.zoneH, 1000, 600);
    fx.Canvas().DynamicHeightMode = c.canvasDynamicHeight;
    for (int i = 0; i < c.frames; ++i) fx.AddFrame(c.image);
    fx.Zone().LineStyle = c.lineStyle;
    EXPECT_EQ(fx.Zone().AutoLineCount(fx.Canvas()), c.want) << c.name;
  }
}

// A frame without an image weighs by the shape its picture last had: wider than high is
// landscape, anything else (the 1 of a never-drawn frame included) is not.
TEST(AutoLineCountTest, FramesWithoutImagesWeighByTheirLastShape) {
  struct Case {
    double lastAspect;
    std::int32_t want;
  };
  for (auto c : {Case{1.5, 2}, Case{1, 1}, Case{0.5, 1}}) {
    ZoneFixture fx(800, 600, 1000, 600);
    fx.Canvas().DynamicHeightMode = true;
    // AddFrame hands back the new frame, so its last shape can be set in place. Four landscape
    // shapes make 2 rows, while four of the others make 1.
    for (int i = 0; i < 4; ++i) fx.AddFrame(std::nullopt).LastAspectRatio = c.lastAspect;
    fx.Zone().LineStyle = 0;
    EXPECT_EQ(fx.Zone().AutoLineCount(fx.Canvas()), c.want) << c.lastAspect;
  }
}

// The callback is raised on every dynamic run, not just when the number changes: two runs over the
// same frames announce 14 twice. A listener has to cope with repeats.
TEST(AutoLineCountTest, DriverStoresAndAnnouncesTheCount) {
  ZoneFixture fx(1000, 500, 1000, 500);
  for (int i = 0; i < 60; ++i) fx.AddFrame(kLandscape);
  DropZone& zone = fx.Zone();
  std::vector<std::int32_t> announced;
  zone.LineCountChanged = [&](std::int32_t n) { announced.push_back(n); };
  zone.GenerateLayout(fx.Canvas());
  zone.GenerateLayout(fx.Canvas());
  EXPECT_EQ(zone.LineCount, 14);
  EXPECT_EQ(announced, (std::vector<std::int32_t>{14, 14}));
}

// Trial layouts: one frame needs one line; a single row of square frames in a square zone
// loses area as lines are added, so the search stops before it.
TEST(AutoLineCountTest, TrialLayouts) {
  ZoneFixture one(1000, 1000, 1000, 1000);
  one.AddFrame(kSquare);
  EXPECT_EQ(one.Zone().AutoLineCount(one.Canvas()), 1);

  // One row of four squares gives sides of 250 and covers a quarter of the zone. Two rows of two
  // give sides of 500 and cover all of it, which no other count can beat.
  ZoneFixture four(1000, 1000, 1000, 1000);
  four.AddFrames({kSquare, kSquare, kSquare, kSquare});
  four.Zone().LineStyle = 0;
  four.Zone().AspectRatio = 1;
  four.Zone().ImageSpacing = 0;
  std::int32_t n = four.Zone().AutoLineCount(four.Canvas());
  EXPECT_EQ(n, 2);
}

// Trial layouts deal frames and so leave line sizes behind; the weight rule touches none.
// That tells which method chose the count: trials up to 50 frames, unless the canvas's
// height follows its content.
TEST(AutoLineCountTest, TrialsUpToFiftyFrames) {
  struct Case {
    int frames;
    bool canvasDynamicHeight;
    bool trials;
  };
  for (auto c : {Case{50, false, true}, Case{51, false, false}, Case{50, true, false}}) {
    ZoneFixture fx(1000, 600, 1000, 600);
    fx.Canvas().DynamicHeightMode = c.canvasDynamicHeight;
    for (int i = 0; i < c.frames; ++i) fx.AddFrame(kLandscape);
    fx.Zone().LineStyle = 0;
    // The returned count is ignored; what matters is whether the call left RowSizes filled. A new
    // zone starts with none, so each case needs its own fixture.
    fx.Zone().AutoLineCount(fx.Canvas());
    EXPECT_EQ(!fx.Zone().RowSizes.empty(), c.trials) << c.frames;
  }
}

}  // namespace

// After a shrink the shortest column, gaps included, sets the common height, so a lone frame
// ahead of a taller two-frame column keeps its shape instead of being stretched.
TEST(ZoneLayoutTest, ShrunkColumnsMeetAtTheShortestColumn) {
  ZoneFixture fx(1000, 800, 1000, 800);
  fx.AddFrames({{900, 600}, {900, 600}, {900, 600}});
  DropZone& zone = fx.Zone();
  zone.LineStyle = 1;
  zone.OuterBufferHorizontal = zone.OuterBufferVertical = 0.02;
  zone.ImageSpacing = 0.01;
  zone.AspectRatio = 0;
  zone.DynamicLineCount = false;
  zone.LineCount = 2;
  // Locking the first column at one frame leaves two for the second. Without the lock the first
  // column would get two, as in "columns, shrink".
  zone.RowSizes = {1, 2};
  zone.RowSizeLocked = {true, false};
  zone.GenerateLayout(fx.Canvas());
  // The pair sets the height: 213 + 8 + 213 = 434. The lone frame is 650 by 434, still about 3 to
  // 2, and both columns start at (800 - 434) / 2 = 183.
  EXPECT_EQ(fx.Boxes(), (std::vector<FrameBox>{
                            {10, 183, 650, 434}, {668, 183, 322, 213}, {668, 404, 322, 213}}));
}
