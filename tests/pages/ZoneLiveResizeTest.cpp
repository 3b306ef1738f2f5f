// A zone under a resize gesture: its frames are drawn as quick drafts while it lasts and
// exactly as at rest once it ends; and where a zone asks its canvas to repaint (its own
// area, old and new, shadow included; once for a whole layout).

#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "FakePageCanvas.h"
#include "pages/DropZone.h"

namespace {

// A picture with detail in every pixel, so a quick draft and a smooth picture differ.
ImagePtr PatternImage(int w, int h) {
  auto image = drawtest::SolidImage(w, h, plat::Color::RGB(0, 0, 0));
  auto proxy = image->Proxy();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      proxy->SetPixel(x, y, plat::Color::RGB((x * 7) & 255, (y * 13) & 255, ((x ^ y) * 5) & 255));
  return image;
}

// A zone of 300 x 100 at (100, 200) on a canvas of 1000 x 1000, with two frames.
class ZoneLiveResizeTest : public testing::Test {
 protected:
  ZoneLiveResizeTest()
      : mCanvas(std::make_shared<FakePageCanvas>(plat::Rect{0, 0, 1000, 1000}, 1000, 1000)),
        mHost(drawtest::Host(1000)) {
    mZone = DropZone::Create(0.1, 0.2, 0.3, 0.1, nullptr);
    mZone->SetParentCanvas(mCanvas);
    AddFrame(0, 0, 150, 100);
    AddFrame(150, 0, 150, 100);
    mZone->LayoutInvalid = false;  // the frames are placed here, not by a layout run
  }

  void AddFrame(double x, double y, double w, double h) {
    auto frame = std::make_shared<ImageFrame>();
    frame->SetLeft(x);
    frame->SetTop(y);
    frame->SetWidth(w);
    frame->SetHeight(h);
    frame->SetImage(PatternImage(600, 400));
    frame->SetParentDZ(mZone);
    mZone->ImageFrames.push_back(frame);
  }

  void Draw() {
    auto target = plat::Picture::Create(1000, 1000);
    auto g = plat::Graphics::ForPicture(target);
    mZone->Draw(g, false, mHost);
  }

  std::vector<QImage> FramePictures() const {
    std::vector<QImage> pictures;
    for (const auto& frame : mZone->ImageFrames)
      pictures.push_back(frame->ImageCache ? frame->ImageCache->Image().copy() : QImage());
    return pictures;
  }

  void InvalidateFrames() {
    for (const auto& frame : mZone->ImageFrames) frame->Invalidate();
  }

  std::shared_ptr<FakePageCanvas> mCanvas;
  ZoneDrawHost mHost;
  DropZonePtr mZone;
};

TEST_F(ZoneLiveResizeTest, DraftsOfAGestureAreDrawnAsAtRestOnceItEnds) {
  Draw();
  const std::vector<QImage> atRest = FramePictures();

  mZone->BeginLiveResize();
  InvalidateFrames();
  Draw();
  const std::vector<QImage> drafts = FramePictures();
  ASSERT_FALSE(drafts[0].isNull());
  EXPECT_EQ(atRest[0].size(), drafts[0].size());
  EXPECT_NE(atRest[0], drafts[0]);  // the draft was not scaled smoothly

  const int repaints = mCanvas->mRepaints;
  mZone->EndLiveResize();
  for (const auto& frame : mZone->ImageFrames) EXPECT_EQ(nullptr, frame->ImageCache);
  EXPECT_EQ(nullptr, mZone->ImagesCache);
  EXPECT_EQ(repaints + 1, mCanvas->mRepaints);

  Draw();
  EXPECT_EQ(atRest, FramePictures());
}

TEST_F(ZoneLiveResizeTest, AGestureThatDrewNothingLeavesThePicturesAlone) {
  Draw();
  const plat::PicturePtr composed = mZone->ImagesCache;
  mZone->BeginLiveResize();
  const int repaints = mCanvas->mRepaints;
  mZone->EndLiveResize();
  mZone->EndLiveResize();  // a second end is nothing
  EXPECT_EQ(composed, mZone->ImagesCache);
  EXPECT_EQ(repaints, mCanvas->mRepaints);
}

TEST_F(ZoneLiveResizeTest, AFrameRepaintsItsZonesAreaOnly) {
  Draw();
  mZone->ImageFrames[0]->Invalidate();
  // One pixel more at the right and bottom, where the composed picture may lie rounded.
  ASSERT_EQ(1u, mCanvas->mAreas.size());
  EXPECT_EQ((plat::Rect{100, 200, 301, 101}), mCanvas->mAreas[0]);
}

TEST_F(ZoneLiveResizeTest, ALayoutAsksForOneRepaint) {
  Draw();
  mZone->GenerateLayout();
  EXPECT_EQ(1u, mCanvas->mAreas.size());
  EXPECT_EQ(1, mCanvas->mRepaints);
}

TEST_F(ZoneLiveResizeTest, TheRepaintCoversWhereTheZoneWasAndWhereItIs) {
  Draw();
  mZone->SetLeft(50);
  mZone->SetWidth(100);
  mZone->ImageFrames[0]->Invalidate();
  ASSERT_EQ(1u, mCanvas->mAreas.size());
  EXPECT_EQ((plat::Rect{50, 200, 351, 101}), mCanvas->mAreas[0]);
}

TEST_F(ZoneLiveResizeTest, TheRepaintCoversTheShadow) {
  // A blur of 10 pixels, no offset: the shadow reaches 10 pixels past every side.
  mZone->DropShadowAmount = 1;
  mZone->DropShadowBlur = 0.01;
  mZone->DropShadowDistance = 0;
  Draw();
  mZone->ImageFrames[0]->Invalidate();
  ASSERT_EQ(1u, mCanvas->mAreas.size());
  EXPECT_EQ((plat::Rect{90, 190, 320, 120}), mCanvas->mAreas[0]);
}

// A soft shadow 10 pixels past every side: blur 0.01 of the canvas's 1000 pixels.
void CastShadow(DropZone& zone) {
  zone.DropShadowAmount = 1;
  zone.DropShadowBlur = 0.01;
  zone.DropShadowDistance = 0;
}

QImage ShadowPicture(const DropZone& zone) {
  return zone.DropShadowCache() ? zone.DropShadowCache()->Image().copy() : QImage();
}

TEST_F(ZoneLiveResizeTest, ALayoutCastsTheShadowOfTheFramesItPlaced) {
  CastShadow(*mZone);
  Draw();
  const QImage handPlaced = ShadowPicture(*mZone);
  mZone->SetWidth(200);  // the layout places the frames in less room
  mZone->GenerateLayout();
  Draw();
  const QImage afterLayout = ShadowPicture(*mZone);
  mZone->DropPictureCaches();
  Draw();
  EXPECT_NE(handPlaced, afterLayout);
  EXPECT_EQ(ShadowPicture(*mZone), afterLayout);
}

TEST_F(ZoneLiveResizeTest, AResizeStepCastsADraftShadowThatTheEndOfTheGestureMakesSmooth) {
  CastShadow(*mZone);
  mZone->GenerateLayout();
  Draw();
  const QImage atRest = ShadowPicture(*mZone);
  const plat::Rect restArea = mZone->RepaintArea();

  mZone->BeginLiveResize();
  mZone->GenerateLayout();
  Draw();
  const QImage draft = ShadowPicture(*mZone);
  ASSERT_FALSE(draft.isNull());
  EXPECT_LT(draft.width(), atRest.width());  // made small, drawn stretched
  EXPECT_EQ(restArea, mZone->RepaintArea());

  const int repaints = mCanvas->mRepaints;
  mZone->EndLiveResize();
  EXPECT_EQ(nullptr, mZone->DropShadowCache());
  EXPECT_EQ(repaints + 1, mCanvas->mRepaints);
  Draw();
  EXPECT_EQ(atRest, ShadowPicture(*mZone));
}

}  // namespace
