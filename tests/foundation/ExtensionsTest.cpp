/*
 * Checks the static helpers for paths, lists, pictures, text sizes and dates, then the font
 * lookup. The path tests run against a small folder tree that the fixture builds on disk before
 * each of them, while the picture tests work in memory on plain fills, so a wrong size or coverage
 * shows in single pixels. Text is measured and drawn with a real font, Open Sans, which has to be
 * installed; the size search alone gets made-up measures instead. The font source is static state
 * that outlives a test, so the last test resets it before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "common/TestSupport.h"
#include "foundation/Extensions.h"
#include "foundation/FException.h"
#include "foundation/FontManager.h"

namespace {

using plat::Color;
using plat::FolderItem;
using plat::Picture;

TEST(PathParts, DriveLettersStayAndOtherColonsBecomeSlashes) {
  using Parts = std::vector<std::string>;
  // The split at slashes comes before colons are replaced, so "a:b" ends as the single part "a/b"
  // and is not divided again.
  EXPECT_EQ(Extensions::PathParts("Photos:2015/a:b"), (Parts{"Photos:2015", "a/b"}));
  EXPECT_EQ(Extensions::PathParts("2015:x/y"), (Parts{"2015/x", "y"}));
  // Empty names are kept: a leading, doubled or trailing slash each leaves an empty part, and an
  // empty path is one empty part, not an empty list.
  EXPECT_EQ(Extensions::PathParts("/a//b/"), (Parts{"", "a", "", "b", ""}));
  EXPECT_EQ(Extensions::PathParts(""), (Parts{""}));
}

class PathTest : public testing::Test {
 protected:
  // The tree is a/b/file.txt plus a plain file c directly below the root. Each stream is a
  // temporary, so its file is written and closed before the next statement runs.
  void SetUp() override {
    mRoot = testsupport::FreshFolder("paths");
    std::filesystem::create_directories(mRoot / "a" / "b");
    std::ofstream(mRoot / "a" / "b" / "file.txt") << "x";
    std::ofstream(mRoot / "c") << "x";
    mFolder = std::make_shared<FolderItem>(mRoot);
  }
  std::filesystem::path mRoot;
  plat::FolderItemPtr mFolder;
};

// Walks the path one name at a time from the given folder. "a/../c" fails although c exists,
// because a parent step is refused rather than resolved.
TEST_F(PathTest, CheckPathBelowAFolder) {
  struct Case {
    const char* path;
    bool exists;
  } cases[] = {
      {"a/b/file.txt", true}, {"a/b", true},
      {"a//b", true},                                // an empty name is the folder itself
      {"a/missing", false},   {"missing/b", false},  // a missing middle folder fails the walk
      {"a/../c", false},      {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Extensions::CheckPath(mFolder, c.path), c.exists) << c.path;
  // With this folder in place, a walk that carried on from the root after failing at "missing"
  // would find "b" and wrongly answer true.
  std::filesystem::create_directories(mRoot / "b");  // "b" now exists below the root
  EXPECT_FALSE(Extensions::CheckPath(mFolder, "missing/b"));
  EXPECT_FALSE(Extensions::CheckPath(nullptr, "a"));
  // An empty path stands for the folder itself, so the answer depends on whether that folder
  // exists: true for the root above, false here.
  EXPECT_FALSE(Extensions::CheckPath(std::make_shared<FolderItem>(mRoot / "gone"), ""));
}

TEST_F(PathTest, CheckNativePath) {
  EXPECT_TRUE(Extensions::CheckPath(mRoot.string() + "/a/b/file.txt"));
  EXPECT_TRUE(Extensions::CheckPath(mRoot.string() + "//a///b/"));  // doubled slashes skipped
  EXPECT_FALSE(Extensions::CheckPath(mRoot.string() + "/x/b"));
  // The path names a folder that exists, yet the parent step makes it fail, as in the relative
  // form.
  EXPECT_FALSE(Extensions::CheckPath(mRoot.string() + "/a/b/../b"));
  // Unlike the relative form, an empty native path has no folder to stand for, so it is false.
  EXPECT_FALSE(Extensions::CheckPath(""));
}

TEST_F(PathTest, CreatePathMakesEveryMissingFolder) {
  auto made = Extensions::CreatePath(mFolder, "a/new/deeper");
  EXPECT_EQ(made->Path(), mRoot / "a" / "new" / "deeper");
  EXPECT_TRUE(std::filesystem::is_directory(made->Path()));
  EXPECT_EQ(Extensions::CreatePath(mFolder, "a/b")->Path(),
            mRoot / "a" / "b");  // existing ones are kept
  EXPECT_TRUE(std::filesystem::exists(mRoot / "a" / "b" / "file.txt"));
  // CheckPath answers false for a null folder; here the caller expects a folder back, so the
  // failure is an exception.
  EXPECT_THROW(Extensions::CreatePath(nullptr, "a"), FException);
  // Resolved, this path would end beside the root: "a/.." is the root and the next ".." its
  // parent. The line after it checks that nothing was created there before the throw.
  EXPECT_THROW(Extensions::CreatePath(mFolder, "a/../../escape"), FException);
  EXPECT_FALSE(std::filesystem::exists(mRoot.parent_path() / "escape"));
}

TEST(Contains, IdsAndTextsWithoutCase) {
  // The two ids are separate objects whose texts differ only in case, so a match proves that texts
  // are compared and not pointers.
  auto id = std::make_shared<Guid>(std::string("AbCdEfGh-1234-abcd-ABCD-abcdefghijkl"));
  auto same = std::make_shared<Guid>(std::string("abcdefgh-1234-ABCD-abcd-ABCDEFGHIJKL"));
  const std::vector<GuidPtr> ids = {std::make_shared<Guid>(), id};
  EXPECT_TRUE(Extensions::Contains(ids, same));
  EXPECT_FALSE(Extensions::Contains(ids, std::make_shared<Guid>()));
  // Null is looked up like a value: absent from a list of real ids, found in a list that holds a
  // null entry.
  EXPECT_FALSE(Extensions::Contains(ids, nullptr));
  EXPECT_TRUE(Extensions::Contains(std::vector<GuidPtr>{nullptr}, nullptr));
  EXPECT_FALSE(Extensions::Contains(std::vector<GuidPtr>{}, id));
  EXPECT_TRUE(Extensions::Contains(std::vector<std::string>{"Name", "FileName"}, "filename"));
  EXPECT_FALSE(Extensions::Contains(std::vector<std::string>{"Name"}, "Nam"));
}

plat::PicturePtr Solid(int w, int h, Color c) {
  auto p = Picture::Create(w, h);
  p->Fill(c);
  return p;
}

TEST(PictureExtensions, ScaleAndConstrainSizes) {
  // Sides are cut to whole pixels, not rounded: 101 * 1.5 = 151.5 gives 151. If either side drops
  // to 0 the result is null, as with 10 x 3 at 0.3, where the height of 0.9 becomes 0.
  struct Case {
    int w, h;
    double factor;
    int ew, eh;  // 0: null
  } cases[] = {
      {10, 10, 0.05, 0, 0}, {10, 10, 0.1, 1, 1}, {101, 101, 1.5, 151, 151}, {10, 3, 0.3, 0, 0}};
  for (const auto& c : cases) {
    auto scaled = Extensions::Scale(Solid(c.w, c.h, Color(0x336699)), c.factor);
    if (c.ew == 0) {
      EXPECT_FALSE(scaled) << c.factor;
      continue;
    }
    ASSERT_TRUE(scaled) << c.factor;
    EXPECT_EQ(scaled->Width(), c.ew);
    EXPECT_EQ(scaled->Height(), c.eh);
    EXPECT_EQ(scaled->Pixel(0, 0), Color(0x336699));
  }
  auto big = Solid(4000, 3000, Color(0));
  // The tighter side decides: 1000 / 4000 = 0.25 is less than 1000 / 3000, so the height becomes
  // 3000 * 0.25 = 750.
  auto fitted = Extensions::ConstrainImageInPixels(big, 1000, 1000);
  EXPECT_EQ(fitted->Width(), 1000);
  EXPECT_EQ(fitted->Height(), 750);
  auto small = Solid(800, 600, Color(0));
  EXPECT_EQ(Extensions::ConstrainImageInPixels(small, 1000, 1000), small);  // the same object
  EXPECT_FALSE(Extensions::ConstrainImageInPixels(small, 0, 1000));
  EXPECT_FALSE(Extensions::Scale(Picture::Create(0, 0), 2));
  EXPECT_FALSE(Extensions::Scale(nullptr, 2));
}

TEST(PictureExtensions, ScaleRefusesAResultBeyondThePictureLimits) {
  // The limits apply to the result, not the source: 2 x 1 at 15000 would be 30000 x 15000, where
  // each side passes but the 450 million pixels do not.
  struct Case {
    int w, h;
    double factor;
    bool made;
    const char* what;
  } cases[] = {
      {100, 1, 320, true, "32000 a side, the longest allowed"},
      {100, 1, 321, false, "a side past the longest"},
      {2, 1, 15000, false, "each side within bounds, together past the pixel cap"},
      {2, 2, 1e6, false, "a factor of a million: two million a side"},
      {2, 2, 1e300, false, "a factor no integer side can hold"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bool(Extensions::Scale(Solid(c.w, c.h, Color(0)), c.factor)), c.made) << c.what;
}

TEST(PictureExtensions, SetOpacityMultipliesCoverage) {
  auto p = Solid(4, 4, Color(0xFFFFFF));
  // The top byte of a colour is transparency, the reverse of alpha: 0x80 is 128, which leaves an
  // alpha of 255 - 128 = 127.
  p->SetPixel(1, 1, Color(0x80FFFFFF));  // about half covered
  Extensions::SetOpacity(p, 1);
  EXPECT_EQ(p->Pixel(0, 0).Alpha(), 255);
  Extensions::SetOpacity(p, 0.5);
  EXPECT_NEAR(p->Pixel(0, 0).Alpha(), 127, 1);
  // The factor scales the coverage a pixel already has, so 127 drops to about 63 instead of being
  // set to 127 again.
  EXPECT_NEAR(p->Pixel(1, 1).Alpha(), 127 * 127 / 255, 1);
  Extensions::SetOpacity(p, 0.5);  // accumulates
  EXPECT_NEAR(p->Pixel(0, 0).Alpha(), 63, 1);
  Extensions::SetOpacity(p, 0);
  EXPECT_EQ(p->Pixel(0, 0).Alpha(), 0);
  Extensions::SetOpacity(nullptr, 0.5);
}

TEST(PictureExtensions, RotateOnlyByWholeTurnsOtherThanFullOnes) {
  auto p = Solid(40, 20, Color(0xFF0000));
  // The angle is cut to whole degrees and full turns are dropped, so 720.4 becomes 720 and then 0.
  // With nothing to turn, the same object comes back, not a copy.
  for (double d : {0.0, 0.5, -0.99, 360.0, -720.0, 720.4})
    EXPECT_EQ(Extensions::Rotate(p, d), p) << d;
  auto turned = Extensions::Rotate(p, 90);
  ASSERT_TRUE(turned);
  EXPECT_NE(turned, p);
  // Lower bounds only, so a turned picture may have a margin around the swapped sides.
  EXPECT_GE(turned->Width(), 20);
  EXPECT_GE(turned->Height(), 40);
  auto tilted = Extensions::Rotate(p, 30);
  ASSERT_TRUE(tilted);
  EXPECT_EQ(tilted->Pixel(0, 0).Alpha(), 0);  // uncovered corners stay invisible
  EXPECT_FALSE(Extensions::Rotate(nullptr, 30));
}

TEST(PictureExtensions, ConversionsCopyPixelsAndTransparency) {
  auto p = Solid(3, 3, Color(0x102030));
  p->SetPixel(2, 2, Color(0xFF000000));
  for (auto converted : {Extensions::ConvertTo32Bit(p), Extensions::ConvertToAlpha(p)}) {
    ASSERT_TRUE(converted);
    EXPECT_NE(converted, p);
    EXPECT_EQ(converted->Pixel(0, 0), Color(0x102030));
    EXPECT_EQ(converted->Pixel(2, 2).Alpha(), 0);
  }
}

// The search keeps the largest size tried whose measure is below the target. From 32 it halves its
// step: 16 fits, 24 and 20 do not, then 18, 19, 19.5 and 19.75 fit, since 19.75 measures 19, below
// 19.7.
TEST(TextSizeSearch, StepsOfTheSearch) {
  std::vector<float> tried;
  auto heightIsSize = [&](float size) {
    tried.push_back(size);
    return std::trunc(double(size));
  };
  EXPECT_EQ(Extensions::SearchTextSize(heightIsSize, 20 - 0.3), 19.75);
  EXPECT_EQ(tried, (std::vector<float>{32, 16, 24, 20, 18, 19, 19.5f, 19.75f}));
  // A measure of 0 fits at every size, so without a special case the search would climb to its
  // upper end; it answers the smallest size instead.
  EXPECT_EQ(Extensions::SearchTextSize([](float) { return 0.0; }, 100), 1);  // an empty text
  tried.clear();
  EXPECT_EQ(Extensions::SearchTextSize(heightIsSize, 0.5), 1);  // nothing is small enough
  EXPECT_EQ(Extensions::SearchTextSize([](float) { return 1.0; }, 1e9),
            2064);  // never reaches the target
}

TEST(TextExtensions, SizeFromPixelHeightAndWidthStayBelowTheTarget) {
  ASSERT_TRUE(FontManager::FontAvailable("Open Sans"));
  auto board = Picture::Create(10, 10);
  plat::Graphics g = plat::Graphics::ForPicture(board);
  g.SetTextFont("Open Sans");
  Extensions::SetTextSizeFromPixelHeight(g, 40);
  // The measure is cut to a whole number, so staying below 39.7 means at most 39. One size larger
  // must already fail, which shows the result is not needlessly small.
  EXPECT_LT(std::trunc(g.TextHeight()), 40 - 0.3);
  const double found = g.TextSize();
  g.SetTextSize(found + 1);
  EXPECT_GE(std::trunc(g.TextHeight()), 40 - 0.3);
  Extensions::SetTextSizeFromPixelWidth(g, 300, "Wedding 2015");
  EXPECT_LT(int(g.StringWidth("Wedding 2015")), 300 - 5);
  EXPECT_GT(int(g.StringWidth("Wedding 2015")), 250);
  Extensions::SetTextSizeFromPixelWidth(g, 300, "");
  EXPECT_EQ(g.TextSize(), 1);
}

TEST(TextExtensions, DrawStringIntoPictureIsTrimmedInkInTheForeColour) {
  auto surface = Picture::Create(10, 10);
  plat::Graphics g = plat::Graphics::ForPicture(surface);
  g.SetTextFont("Open Sans");
  g.SetTextSize(40);
  g.SetForeColor(Color(0xCC0000));
  // One line height of spare room keeps the board from cutting the text, so a narrower result
  // comes from trimming.
  const int width = int(g.StringWidth("Hi")) + int(g.TextHeight());
  auto text = Extensions::DrawStringIntoPicture(g, "Hi", width);
  ASSERT_TRUE(text);
  EXPECT_GT(text->Width(), 10);
  EXPECT_LT(text->Width(), width);
  EXPECT_LT(text->Height(), int(g.TextHeight()));
  int opaque = 0, clear = 0;
  for (int y = 0; y < text->Height(); ++y)
    for (int x = 0; x < text->Width(); ++x) {
      const Color c = text->Pixel(x, y);
      if (c.Alpha() == 255) {
        ++opaque;
        // Letter edges are blended and have partial alpha; only fully covered pixels must carry
        // the exact text colour.
        EXPECT_EQ(c.WithTransparency(0), Color(0xCC0000));
      }
      if (c.Alpha() == 0) ++clear;
    }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0);  // the space between the letters
  // With no ink to trim to, the result is a 1 x 1 picture and not null, so callers can read its
  // size without a check.
  for (const char* blank : {"", " "}) {
    auto none = Extensions::DrawStringIntoPicture(g, blank, width);
    EXPECT_EQ(none->Width(), 1) << '"' << blank << '"';
    EXPECT_EQ(none->Height(), 1);
  }
  EXPECT_EQ(Extensions::DrawStringIntoPicture(g, "Hi", 0)->Width(), 1);
}

TEST(TextExtensions, DrawStringIntoPictureCutsALongTextAtTheBoardAndKeepsItsLines) {
  auto surface = Picture::Create(10, 10);
  plat::Graphics g = plat::Graphics::ForPicture(surface);
  g.SetTextFont("Open Sans");
  g.SetTextSize(40);
  std::string paragraph;
  while (paragraph.size() < 3000) paragraph += "WM \xC3\x89t\xC3\xA9 ";  // two-byte letters too
  // The height of one trimmed line serves as the measure for the cases below.
  const auto line = Extensions::DrawStringIntoPicture(g, "WM", 200);
  struct Case {
    std::string text;
    int lines;
  } const cases[] = {{paragraph, 1}, {paragraph + "\n" + paragraph, 2}, {"WM\r\nWM", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const auto cut = Extensions::DrawStringIntoPicture(g, c.text, 200);
    // As far as the board, never wrapped into more lines than the text has.
    EXPECT_LE(cut->Width(), 200);
    EXPECT_GT(cut->Width(), c.text.size() > 100 ? 150 : 0);
    EXPECT_LT(cut->Height(), c.lines * int(g.TextHeight()) + 1);
    // A second line must add at least half a text height, so losing a line break fails here, while
    // wrapping into extra lines fails the upper bound above.
    EXPECT_GE(cut->Height(), line->Height() + (c.lines - 1) * int(g.TextHeight() / 2));
  }
}

TEST(Dates, UnixTimestampIsUtcWithItsFraction) {
  using namespace std::chrono;
  EXPECT_EQ(Extensions::FromUnixTimestamp(0), sys_days{1970y / January / 1});
  // The argument counts milliseconds: 1500 is one second and a half.
  EXPECT_EQ(Extensions::FromUnixTimestamp(1500), sys_days{1970y / January / 1} + 1s + 500ms);
}

TEST(FontManager, AnswersAreCachedWithoutCase) {
  int scans = 0;
  FontManager::SetFontSource([&] {
    ++scans;
    return std::vector<std::string>{"Open Sans", "Open Sans Light"};
  });
  EXPECT_TRUE(FontManager::FontAvailable("Open Sans"));
  EXPECT_TRUE(FontManager::FontAvailable("open sans"));
  EXPECT_EQ(scans, 1);
  EXPECT_FALSE(FontManager::FontAvailable("Comic Nothing"));
  EXPECT_FALSE(FontManager::FontAvailable("Comic Nothing"));
  // The first miss scans the fonts again, as one may have been added since; the second miss is
  // answered from the cache.
  EXPECT_EQ(scans, 2);
  EXPECT_FALSE(FontManager::ValidateFont(""));
  EXPECT_EQ(FontManager::FontWithFallback("Comic Nothing", ""), "System");
  EXPECT_EQ(FontManager::FontWithFallback("Comic Nothing", "Open Sans Light"), "Open Sans Light");
  // A font that is found comes back as the caller spelled it, not as the source lists it.
  EXPECT_EQ(FontManager::FontWithFallback("OPEN SANS", "Open Sans Light"), "OPEN SANS");
  // The lambda holds a reference to the local scan counter, so it must not stay installed after
  // this test returns.
  FontManager::SetFontSource(nullptr);
  EXPECT_TRUE(FontManager::FontAvailable("Open Sans"));  // fonts-open-sans is installed
  EXPECT_FALSE(FontManager::FontAvailable("Comic Nothing"));
}

}  // namespace
