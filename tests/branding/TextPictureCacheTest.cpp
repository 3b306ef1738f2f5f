// Text pictures kept by wording and settings: pages that share a look find their own
// file name again, a changed setting never gets an older picture, and the least recently
// used pictures go first.

#include <gtest/gtest.h>

#include <limits>

#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "branding/TextPictureCache.h"
#include "pages/DrawFixture.h"
#include "pages/StampraLook.h"
#include "pages/StampraText.h"
#include "platform/Timer.h"

namespace {

using plat::Color;

struct TextPictureCacheTest : ::testing::Test {
  TextPictureCacheTest() {
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    TextPictureCache::Instance().Clear();
    mText->SetRawText("(FILENAME)");
    mText->SetFont("Open Sans");
    mText->SetLineHeightPercent(0.1);
    mLook->Text = {mText};
  }
  ~TextPictureCacheTest() override {
    TextPictureCache::Instance().Clear();
    plat::TimerService::SetInstance(nullptr);
  }
  // The page of an image of that name drawn at 300 x 200; the text's picture after it.
  plat::PicturePtr Paint(const std::string& name) {
    mPage = StampraPage::Create(std::make_shared<Guid>(),
                                drawtest::SolidImage(300, 200, Color(0x808080u), name));
    mCanvas->SetPage(mPage);
    mCanvas->SetLook(mLook);
    mCanvas->ScaleToFit(300, 200);
    auto target = plat::Picture::Create(mCanvas->Width(), mCanvas->Height());
    auto g = plat::Graphics::ForPicture(target);
    mCanvas->Draw(g);
    return mText->Cache;
  }
  static TextPictureCache::Key KeyOf(const std::string& wording) {
    TextPictureCache::Key key;
    key.Wording = wording;
    return key;
  }

  StampraTextPtr mText = PersistentObject::New<StampraText>();
  StampraLookPtr mLook = PersistentObject::New<StampraLook>();
  StampraPagePtr mPage;  // the canvas holds its page weakly
  StampraCanvasPtr mCanvas = KorvoCanvas::Create<StampraCanvas>();
};

// The colour of the darkest pixel, where the ink is most opaque.
Color Ink(const plat::PicturePtr& picture) {
  Color ink(0xFFFFFFFFu);
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x)
      if (picture->Pixel(x, y).Transparency() < ink.Transparency()) ink = picture->Pixel(x, y);
  return ink.WithTransparency(0);
}

TEST_F(TextPictureCacheTest, PagesSharingALookFindTheirFileNameAgain) {
  const auto a = Paint("a.jpg");
  const auto b = Paint("b.jpg");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, Paint("a.jpg"));
  EXPECT_EQ("a", mText->LastProcessedText);
  EXPECT_EQ(b, Paint("b.jpg"));
}

TEST_F(TextPictureCacheTest, AChangedSettingRendersAnew) {
  const auto black = Paint("a.jpg");
  EXPECT_EQ(Color(0x000000u), Ink(black));
  mText->SetTextColor(Color(0xCC0000u));
  const auto red = Paint("a.jpg");
  EXPECT_NE(black, red);
  EXPECT_EQ(Color(0xCC0000u), Ink(red));
  mText->SetBold(true);
  EXPECT_NE(red, Paint("a.jpg"));
  mText->Opacity = std::numeric_limits<double>::quiet_NaN();  // never kept, still drawn
  mText->Cache.reset();
  const auto odd = Paint("a.jpg");
  ASSERT_TRUE(odd);
  mText->Cache.reset();
  EXPECT_NE(odd, Paint("a.jpg"));
}

TEST_F(TextPictureCacheTest, TheLeastRecentlyUsedGoFirst) {
  auto& cache = TextPictureCache::Instance();
  for (std::size_t i = 0; i < TextPictureCache::kMaxPictures; ++i)
    cache.Keep(KeyOf(std::to_string(i)), plat::Picture::Create(1, 1));
  ASSERT_TRUE(cache.Find(KeyOf("0")));  // now the most recently used
  cache.Keep(KeyOf("new"), plat::Picture::Create(1, 1));
  EXPECT_TRUE(cache.Find(KeyOf("0")));
  EXPECT_FALSE(cache.Find(KeyOf("1")));
  EXPECT_TRUE(cache.Find(KeyOf("2")));
  // A picture over the pixel limit by itself stays, alone.
  cache.Keep(KeyOf("huge"), plat::Picture::Create(5000, 4000));
  EXPECT_TRUE(cache.Find(KeyOf("huge")));
  EXPECT_FALSE(cache.Find(KeyOf("new")));
}

}  // namespace
