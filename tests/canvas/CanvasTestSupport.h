#pragma once
// Pages, zones, frames and images for canvas tests, and a manual clock so the canvas's
// timers never fire on their own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/KorvoCanvas.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DrawFixture.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"

namespace canvastest {

// A page of a given pixel size.
class SizedPage : public CanvasContent {
 public:
  SizedPage(int width = 3000, int height = 2000) : mPageWidth(width), mPageHeight(height) {}
  std::int32_t GetWidth() const override { return mPageWidth; }
  std::int32_t GetHeight() const override { return mPageHeight; }
  int mPageWidth;
  int mPageHeight;
};

inline std::shared_ptr<SizedPage> MakePage(int width = 3000, int height = 2000) {
  auto page = std::make_shared<SizedPage>(width, height);
  page->Id = std::make_shared<Guid>();
  return page;
}

// An image whose proxy is w x h of one colour, as the drawing tests make them.
using drawtest::SolidImage;

// A zone at page fractions, appended on top of the page's children.
inline DropZonePtr AddZone(CanvasContent& page, double left, double top, double width,
                           double height) {
  auto zone = DropZone::Create(left, top, width, height, page.Id);
  page.Children.push_back(zone);
  return zone;
}

// A frame at zone-local pixels, placed by hand: the zone's layout is marked done.
inline ImageFramePtr AddFrame(const DropZonePtr& zone, double x, double y, double w, double h,
                              const ImagePtr& image = nullptr) {
  auto frame = PersistentObject::New<ImageFrame>();
  frame->SetLeft(x);
  frame->SetTop(y);
  frame->SetWidth(w);
  frame->SetHeight(h);
  if (image) frame->SetImage(image);
  zone->ImageFrames.push_back(frame);
  frame->SetParentDZ(zone);
  zone->LayoutInvalid = false;
  return frame;
}

// A page item that records how it is drawn and fills its box in one colour.
class ProbeItem : public ICanvasItem {
 public:
  ProbeItem(plat::Rect box, plat::Color color) : mBox(box), mColor(color) {}
  std::int32_t CanvasItemType() const override { return kText; }
  bool Contains(int x, int y) const override { return mBox.Contains(x, y); }
  void Draw(plat::Graphics& g, bool exportMode) override {
    mDraws.push_back(exportMode);
    g.SetForeColor(mColor);
    g.FillRect(mBox.Left, mBox.Top, mBox.Width, mBox.Height);
  }
  IPageCanvasPtr GetParentCanvas() const override { return mCanvas.lock(); }
  void SetParentCanvas(const IPageCanvasPtr& canvas) override {
    mCanvas = canvas;
    if (canvas) mWorkAreas.push_back(canvas->WorkArea());
  }
  plat::Point GetPosition() const override { return {mBox.Left, mBox.Top}; }
  plat::Point GetSize() const override { return {mBox.Width, mBox.Height}; }
  void SetPosition(std::int32_t x, std::int32_t y) override { mBox.Left = x, mBox.Top = y; }
  void SetSize(std::int32_t w, std::int32_t h) override { mBox.Width = w, mBox.Height = h; }
  void SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override {
    mBox = plat::Rect{x, y, w, h};
  }
  CanvasSelectionControlPtr GetUiControls() override { return nullptr; }
  void Invalidate() override {}

  plat::Rect mBox;
  plat::Color mColor;
  std::weak_ptr<IPageCanvas> mCanvas;
  std::vector<bool> mDraws;            // the export flag of every draw
  std::vector<plat::Rect> mWorkAreas;  // the work area at every binding
};

// Every test runs on a clock that moves only by hand.
struct ManualClock : ::testing::Test {
  ManualClock() : mTimers(std::make_shared<plat::ManualTimerService>()) {
    plat::TimerService::SetInstance(mTimers);
  }
  ~ManualClock() override { plat::TimerService::SetInstance(nullptr); }
  std::shared_ptr<plat::ManualTimerService> mTimers;
};

// An off-screen canvas showing a 3000 x 2000 page.
struct CanvasTest : ManualClock {
  std::shared_ptr<SizedPage> mPage = MakePage();
  KorvoCanvasPtr mCanvas = KorvoCanvas::Create();
  CanvasTest() {
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToOriginal();
  }
};

// Binds every item of the canvas's page, as a paint does, so zones have pixel boxes.
inline void BindItems(KorvoCanvas& canvas) {
  for (const auto& child : canvas.Page()->Children) child->SetParentCanvas(canvas.PageLink());
}

// A canvas on a fake host at (0, 0), sized to its 1000 x 1000 page, so repaint requests
// and paints can be seen.
struct HostedCanvasTest : ManualClock {
  plat::FakeHostSurface mSurface{1200, 1100};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  std::shared_ptr<SizedPage> mPage = MakePage(1000, 1000);
  KorvoCanvasPtr mCanvas = KorvoCanvas::Create();
  HostedCanvasTest() {
    mHost->FlatUI->AddChild(mCanvas);
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToOriginal();
  }
  ~HostedCanvasTest() override { mCanvas->Close(); }
  // Repaint requests since the last call.
  std::size_t Repaints() {
    const std::size_t n = mSurface.Invalidations().size() + mSurface.WholeInvalidations();
    mSurface.ClearRecords();
    return n;
  }
};

}  // namespace canvastest
