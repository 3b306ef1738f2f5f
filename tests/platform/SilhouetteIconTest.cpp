// The kept icon square paints what the silhouette stretched straight onto the context
// paints, and follows every change of picture, colour, side and smoothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Graphics.h"
#include "platform/Silhouette.h"
#include "platform/SilhouetteIcon.h"

namespace {

using plat::Color;
using plat::PicturePtr;

constexpr Color kBackground{0x262B31u};

// A picture with a different opacity in almost every pixel, not square, so stretching and
// smoothing both show.
PicturePtr Pattern(int w, int h, int seed) {
  auto picture = plat::Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture->SetPixel(x, y, Color(0x0000FFu).WithTransparency((x * 37 + y * 11 + seed) % 256));
  return picture;
}

// One paint into a fresh area of the background colour, by draw.
QImage Painted(bool smooth, const std::function<void(plat::Graphics&)>& draw) {
  auto target = plat::Picture::Create(40, 40);
  target->Fill(kBackground);
  {
    auto g = plat::Graphics::ForPicture(target);
    g.SetAntiAlias(smooth);
    draw(g);
  }
  return target->Image().copy();
}

struct Look {
  PicturePtr picture;
  Color color;
  int side;
  bool smooth;
};

QImage Straight(const Look& look) {
  return Painted(look.smooth, [&](plat::Graphics& g) {
    g.DrawPicture(plat::Silhouette(look.picture, look.color), 0, 0, look.side, look.side, 0, 0,
                  look.picture->Width(), look.picture->Height());
  });
}

QImage Kept(plat::SilhouetteIcon& icon, const Look& look) {
  return Painted(look.smooth,
                 [&](plat::Graphics& g) { icon.Draw(g, look.picture, look.color, look.side); });
}

TEST(SilhouetteIcon, PaintsWhatTheStretchedSilhouettePaintsAndFollowsEveryChange) {
  const Look first{Pattern(17, 11, 0), Color(0xF0FFFFFFu), 28, true};
  struct Case {
    const char* change;
    std::function<void(Look&)> apply;
  } cases[] = {
      {"none", [](Look&) {}},
      {"colour", [](Look& l) { l.color = Color(0x00FF8000u); }},
      {"side", [](Look& l) { l.side = 13; }},
      {"picture", [](Look& l) { l.picture = Pattern(9, 21, 5); }},
      {"smoothing", [](Look& l) { l.smooth = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    plat::SilhouetteIcon icon;
    ASSERT_EQ(Straight(first), Kept(icon, first));
    Look next = first;
    c.apply(next);
    // Every change shows, so a square kept too long would be seen.
    if (std::string(c.change) != "none") {
      ASSERT_NE(Straight(first), Straight(next));
    }
    EXPECT_EQ(Straight(next), Kept(icon, next));
  }
}

TEST(SilhouetteIcon, APictureChangedInPlaceIsSeenAfterForget) {
  Look look{Pattern(17, 11, 0), Color(0xFFFFFFu), 28, true};
  plat::SilhouetteIcon icon;
  const QImage before = Kept(icon, look);
  look.picture->Fill(Color(0x000000u));
  EXPECT_EQ(before, Kept(icon, look));  // told apart by identity only
  icon.Forget();
  EXPECT_EQ(Straight(look), Kept(icon, look));
}

TEST(SilhouetteIcon, NothingIsDrawnWithoutAPictureOrASide) {
  const QImage blank = Painted(true, [](plat::Graphics&) {});
  plat::SilhouetteIcon icon;
  const Look cases[] = {{nullptr, Color(0xFFFFFFu), 28, true},
                        {plat::Picture::Create(0, 0), Color(0xFFFFFFu), 28, true},
                        {Pattern(4, 4, 0), Color(0xFFFFFFu), 0, true}};
  for (const Look& look : cases)
    EXPECT_EQ(blank, Painted(true, [&](plat::Graphics& g) {
                icon.Draw(g, look.picture, look.color, look.side);
              }));
}

}  // namespace
