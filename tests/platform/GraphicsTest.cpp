// The drawing context's pixel rules, sub-contexts, picture drawing and font metrics.

#include <gtest/gtest.h>

#include "platform/Graphics.h"

namespace {

using plat::Color;
using plat::Graphics;
using plat::Picture;

// The top byte is transparency: 0x00 is opaque and 0xFF fully clear.
constexpr Color kRed(0x00FF0000u);
constexpr Color kClear(0xFF000000u);

// A 20 by 20 picture with a context drawing into it. The picture must be declared before the
// context, since members are initialised in that order and the context is made from the picture.
struct Canvas {
  plat::PicturePtr pic = Picture::Create(20, 20);
  Graphics g = Graphics::ForPicture(pic);
  Canvas() { g.SetForeColor(kRed); }
  // Rows of '#' (painted) and '.' (clear) for the box (x, y, w, h).
  std::vector<std::string> Rows(int x, int y, int w, int h) const {
    std::vector<std::string> rows;
    for (int j = y; j < y + h; ++j) {
      std::string row;
      // Only full transparency counts as clear, so a faintly blended pixel also shows as '#'.
      for (int i = x; i < x + w; ++i) row += pic->Pixel(i, j).Transparency() == 255 ? '.' : '#';
      rows.push_back(row);
    }
    return rows;
  }
};

// The pen grows inward from the box: at width 2 the 5 by 5 outline leaves one clear pixel, 5 - 2 -
// 2 = 1. The rows read 22 columns of a 20-wide picture; pixels outside it read as clear.
TEST(Graphics, FillAndOutlineCoverExactlyTheBox) {
  Canvas c;
  c.g.FillRect(1, 1, 3, 2);
  c.g.DrawRect(6, 1, 4, 4);
  c.g.SetPenWidth(2);
  c.g.SetPenHeight(2);
  c.g.DrawRect(12, 1, 5, 5);
  EXPECT_EQ((std::vector<std::string>{"......................", ".###..####..#####.....",
                                      ".###..#..#..#####.....", "......#..#..##.##.....",
                                      "......####..#####.....", "............#####.....",
                                      "......................"}),
            c.Rows(0, 0, 22, 7));
}

// Were the four sides blended separately, a corner would be painted twice and come out less
// transparent than the middle of a side.
TEST(Graphics, ATranslucentOutlineIsBlendedOncePerPixel) {
  Canvas c;
  c.g.SetForeColor(Color(0x80000000u));
  c.g.DrawRect(0, 0, 5, 5);
  const int corner = c.pic->Pixel(0, 0).Transparency();
  for (auto [x, y] : {std::pair{4, 0}, {0, 4}, {4, 4}, {2, 0}, {0, 2}, {4, 2}, {2, 4}})
    EXPECT_EQ(corner, c.pic->Pixel(x, y).Transparency()) << x << "," << y;
}

TEST(Graphics, LinesIncludeBothEndPoints) {
  Canvas c;
  c.g.DrawLine(1, 1, 4, 1);
  c.g.DrawLine(6, 3, 6, 1);
  // Without smoothing the diagonal covers exactly (8,1), (9,2) and (10,3).
  c.g.SetAntiAlias(false);
  c.g.DrawLine(8, 1, 10, 3);
  EXPECT_EQ((std::vector<std::string>{"............", ".####.#.#...", "......#..#..",
                                      "......#...#.", "............"}),
            c.Rows(0, 0, 12, 5));
}

TEST(Graphics, SubContextsMoveTheOriginAndOnlyNarrowTheClip) {
  Canvas c;
  Graphics sub = c.g.Clipped(5, 5, 10, 10);
  EXPECT_EQ((plat::Point{5, 5}), sub.Origin());
  EXPECT_EQ(10, sub.Width());
  // The inner origin is (5 + 8, 5 - 2) = (13, 3). Its box, 13 to 23 by 3 to 7, is cut by the
  // parent's 5 to 15, which leaves 2 by 2 pixels at (13, 5).
  Graphics inner = sub.Clipped(8, -2, 10, 4);  // reaches beyond the parent's box
  inner.SetForeColor(kRed);
  inner.FillRect(-100, -100, 300, 300);
  EXPECT_EQ((plat::Rect{13, 5, 2, 2}), inner.DeviceClip());
  EXPECT_EQ((std::vector<std::string>{"....", "..##", "..##", "...."}), c.Rows(11, 4, 4, 4));
  // Each context keeps its own state.
  sub.SetForeColor(Color(0x0000FF00u));
  EXPECT_EQ(kRed, c.g.ForeColor());
  EXPECT_EQ(kRed, inner.ForeColor());
}

TEST(Graphics, NullContextsPicturesAndEmptyBoxesDrawNothing) {
  Graphics none;
  EXPECT_TRUE(none.IsNull());
  none.FillRect(0, 0, 10, 10);
  none.DrawPicture(Picture::Create(4, 4), 0, 0);
  Canvas c;
  c.g.DrawPicture(nullptr, 0, 0);
  c.g.DrawPicture(std::make_shared<Picture>(0, 0), 0, 0, 10, 10, 0, 0, 1, 1);
  c.g.FillRect(3, 3, 0, 5);
  // This box starts beyond the 20 by 20 picture, so its clip is empty.
  c.g.Clipped(30, 30, 5, 5).FillRect(0, 0, 5, 5);
  EXPECT_TRUE(Graphics::ForPicture(nullptr).IsNull());
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(kClear, c.pic->Pixel(x, y));
}

TEST(Graphics, PicturesAreDrawnAtTheirSizeOrScaled) {
  auto src = Picture::Create(2, 2);
  src->Fill(kRed);
  Canvas c;
  c.g.DrawPicture(src, 1, 1);
  c.g.SetAntiAlias(false);
  // The destination box comes first, then the source box: 2 by 2 pixels are stretched to 4 by 2.
  // Smoothing is off so that the edges stay sharp enough to compare.
  c.g.DrawPicture(src, 5, 1, 4, 2, 0, 0, 2, 2);
  EXPECT_EQ((std::vector<std::string>{"..........", ".##..####.", ".##..####.", ".........."}),
            c.Rows(0, 0, 10, 4));
}

TEST(Graphics, ClearRectMakesPixelsTransparent) {
  Canvas c;
  c.g.FillRect(0, 0, 4, 1);
  c.g.ClearRect(1, 0, 2, 1);
  EXPECT_EQ((std::vector<std::string>{"#..#"}), c.Rows(0, 0, 4, 1));
}

TEST(Graphics, TextMetricsFollowTheFontAndSize) {
  // A context without a picture can still measure text.
  Graphics g;
  g.SetTextSize(12);
  const double w12 = g.StringWidth("Hello");
  const double h12 = g.TextHeight();
  EXPECT_GT(w12, 0);
  EXPECT_GT(g.StringWidth("Hello, world"), w12);
  EXPECT_GT(h12, g.TextAscent());
  g.SetTextSize(24);
  // Doubling the size roughly doubles the metrics; the 20 percent leaves room for fonts that do
  // not scale exactly.
  EXPECT_NEAR(2 * w12, g.StringWidth("Hello"), w12 * 0.2);
  EXPECT_NEAR(2 * h12, g.TextHeight(), h12 * 0.2);
  // Size 0 is the default size; an empty name is the system font.
  g.SetTextSize(0);
  g.SetTextFont("");
  EXPECT_EQ("System", g.TextFont());
  EXPECT_DOUBLE_EQ(plat::Font("System", plat::Font::kDefaultSize).TextHeight(), g.TextHeight());
  // Wrapping at a narrow width gives more lines.
  EXPECT_GT(g.StringHeight("one two three four", 30), g.StringHeight("one two three four", 0));
}

TEST(Graphics, DrawnTextSitsOnItsBaselineWithinTheAscent) {
  auto pic = Picture::Create(60, 40);
  Graphics g = Graphics::ForPicture(pic);
  g.SetTextFont("Open Sans");
  g.SetTextSize(20);
  g.DrawString("H", 5, 30);
  // If nothing is painted, bottom stays -1 and the baseline check fails.
  int top = 40, bottom = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (pic->Pixel(x, y).Transparency() < 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // An H has no descender, so its lowest row is the one just above baseline 30.
  EXPECT_EQ(29, bottom);
  // The ascent is cut to a whole number, so one more row is allowed above it.
  EXPECT_GE(top, 30 - int(g.TextAscent()) - 1);
}

}  // namespace
