#pragma once
// A hosted canvas with two zones and a text for tests of presses, drags, drops, deletes,
// alignment and snapping, driven through the fake host's surface as a window would.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "CanvasTestSupport.h"
#include "canvas/CanvasInputHooks.h"
#include "canvas/PrivateDrag.h"
#include "pages/PageClasses.h"
#include "platform/Keys.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"

namespace inputtest {

// Opens the flags the canvas keeps for its subclasses, and answers the guides it is given.
class TestCanvas : public KorvoCanvas {
 public:
  using KorvoCanvas::CanSelectDirectChildren;
  using KorvoCanvas::CanSelectImages;
  using KorvoCanvas::CanSelectStampraObjects;
  using KorvoCanvas::DragEnabled;
  using KorvoCanvas::DragHoverPoint;
  using KorvoCanvas::DragHoverTimer;
  using KorvoCanvas::SwapImages;

  std::vector<CanvasGuideLine> Guides;
  std::vector<CanvasGuideLine> GetGuides() override { return Guides; }
};

// A 1000 x 1000 page on a canvas at the host's origin:
//   zone A (100, 100, 400, 400) with frames A1 (110, 110, 100, 100) showing a landscape
//     image, A2 (310, 110, 100, 100) empty, A3 (110, 310, 100, 100) showing a portrait image;
//   zone B (600, 100, 300, 300) with frame B1 (610, 110, 100, 100) showing an image;
//   a text at (700, 600, 200, 100), topmost.
struct InputTest : canvastest::ManualClock {
  plat::FakeHostSurface mSurface{1200, 1100};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  std::shared_ptr<canvastest::SizedPage> mPage = canvastest::MakePage(1000, 1000);
  std::shared_ptr<TestCanvas> mCanvas = KorvoCanvas::Create<TestCanvas>();
  ImagePtr mLandscape = canvastest::SolidImage(300, 200, plat::Color(0x00FF0000u));
  ImagePtr mPortrait = canvastest::SolidImage(200, 300, plat::Color(0x0000FF00u));
  DropZonePtr A, B;
  ImageFramePtr A1, A2, A3, B1;
  std::shared_ptr<canvastest::ProbeItem> Text;

  InputTest() {
    mHost->FlatUI->AddChild(mCanvas);
    mCanvas->SetPage(mPage);
    mCanvas->ScaleToOriginal();
    PrivateDrag::AcceptOn(*mCanvas);
    A = canvastest::AddZone(*mPage, 0.1, 0.1, 0.4, 0.4);
    B = canvastest::AddZone(*mPage, 0.6, 0.1, 0.3, 0.3);
    Text = std::make_shared<canvastest::ProbeItem>(plat::Rect{700, 600, 200, 100},
                                                   plat::Color(0x00000000u));
    mPage->Children.push_back(Text);
    canvastest::BindItems(*mCanvas);
    A1 = canvastest::AddFrame(A, 10, 10, 100, 100, mLandscape);
    A2 = canvastest::AddFrame(A, 210, 10, 100, 100);
    A3 = canvastest::AddFrame(A, 10, 210, 100, 100, mPortrait);
    B1 = canvastest::AddFrame(B, 10, 10, 100, 100, mLandscape);
  }
  ~InputTest() override {
    mCanvas->Close();
    CanvasInputHooks::Instance() = {};
    plat::Keys::OverrideAsyncModifiers(nullptr);
    History::Instance().Reset(nullptr, false);
    ProjectManager::ResetInstance();
  }

  // An undo subject for counting undo points; waits out the history's coalescing window so
  // the next snapshot is never merged with one of an earlier test.
  void WatchHistory() {
    PageClasses::Register();
    auto subject = std::make_shared<CanvasContent>();
    subject->Id = std::make_shared<Guid>();
    History::Instance().Reset(subject, false);
    while (History::Instance().MillisecondsSinceLastSnapshot() < History::kCoalesceMs)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::size_t UndoPoints() const { return History::Instance().Snapshots().size(); }

  // A drag item of one of this process's own kinds.
  static plat::DragItem OwnDrag(PrivateDrag::Kind kind) {
    plat::DragItem item;
    PrivateDrag::Mark(item, kind);
    return item;
  }
  void DragImages(std::vector<ImagePtr> images) {
    ProjectManager::Instance()->DraggedImages = std::move(images);
  }
};

}  // namespace inputtest
