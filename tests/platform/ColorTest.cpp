/*
 * Checks that a colour survives its trips through stored text and through Qt's colour type. The
 * 32-bit value holds transparency in its top byte, then red, green and blue; Qt counts opacity
 * instead, so that byte is inverted on the way.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "platform/Color.h"

namespace {

using plat::Color;

TEST(Color, StoredTextFormsReadBack) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t value;
  } cases[] = {
      {"&h80FF0000", true, 0x80FF0000u},
      {"&Hff0000", true, 0x00FF0000u},
      {"#00FF00", true, 0x0000FF00u},
      {"16777215", true, 0x00FFFFFFu},
      {"4294967295", true, 0xFFFFFFFFu},
      {"", false, 0},
      {"&h", false, 0},
      {"&hGG0000", false, 0},
      {"&h123456789", false, 0},
      {"#", false, 0},
      {"-1", false, 0},
      {"4294967296", false, 0},
      {"12a", false, 0},
      {" &h00FF00", false, 0},
  };
  for (const auto& c : cases) {
    // The starting value differs from every expected one, so a refused text that still wrote to
    // the output would show.
    Color out(0x12345678u);
    EXPECT_EQ(Color::FromText(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out.Value(), c.ok ? c.value : 0x12345678u)
        << c.text;  // a refused text changes nothing
  }
  for (uint32_t v : {0x00000000u, 0x000000FFu, 0x80FF0000u, 0xFF000000u}) {
    Color back;
    ASSERT_TRUE(Color::FromText(Color(v).ToText(), back)) << Color(v).ToText();
    EXPECT_EQ(back.Value(), v);
  }
  EXPECT_EQ(Color(0xABu).ToText(), "&h000000AB");
}

TEST(Color, TransparencyIsTheInverseOfQtAlpha) {
  const Color half(0x80FF0000u);
  EXPECT_EQ(half.Transparency(), 0x80);
  // Transparency 128 becomes alpha 127.
  EXPECT_EQ(half.ToQColor().alpha(), 255 - 0x80);
  EXPECT_EQ(half.ToQColor().red(), 255);
  EXPECT_EQ(Color::FromQColor(half.ToQColor()), half);
  EXPECT_EQ(Color::FromQColor(QColor(0, 0, 255)), Color(0x0000FFu));
  EXPECT_EQ(Color::NotPainted().ToQColor().alpha(), 0);
  EXPECT_TRUE(Color::FromQColor(QColor(0, 0, 0, 0)).IsNotPainted());
  // Transparency is the last argument but the highest byte: 0x78 leads the value.
  EXPECT_EQ(Color::RGB(0x12, 0x34, 0x56, 0x78), Color(0x78123456u));
}

}  // namespace
