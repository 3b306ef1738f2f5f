#pragma once
// A 600 x 400 branding canvas at (50, 60) of a headless host, showing a 300 x 200 grey page
// with a look of its own, on manual timers and the application's pictures; the history runs
// on a clock moved by hand. A fixture built on it installs the look controls it presses,
// shapes the look and then calls RecordLook, so the look is the undo subject as it starts.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "../canvas/ManualHistory.h"
#include "branding/LookControls.h"
#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "pages/DrawFixture.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"

class LookCanvasFixture : public ::testing::Test {
 protected:
  static constexpr int kScale = 400;  // the scale factor of a 600 x 400 branding canvas
  static constexpr int kCanvasW = 600;
  static constexpr int kCanvasH = 400;

  LookCanvasFixture() {
    plat::TimerService::SetInstance(std::make_shared<plat::ManualTimerService>());
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    mHost->FlatUI->AddChild(mCanvas);
    mCanvas->SetLeft(50);
    mCanvas->SetTop(60);
    mCanvas->SetPage(mPage);
    mCanvas->SetLook(mLook);
    mCanvas->ScaleToFit(kCanvasW, kCanvasH);
  }
  ~LookCanvasFixture() override {
    mCanvas->Close();
    LookControls::Instance() = LookControls{};
    plat::TimerService::SetInstance(nullptr);
  }

  // Makes the look the history's subject, past the merge window of that reset.
  void RecordLook() {
    History::Instance().Reset(mLook, false);
    mHistory.Advance(500);
  }
  void Paint() { mSurface.PaintAreas({}); }
  // Clicks at a canvas point as the window delivers it.
  void Click(int x, int y) {
    mSurface.MouseDown(mCanvas->AbsoluteLeft() + x, mCanvas->AbsoluteTop() + y);
    mSurface.MouseUp(mCanvas->AbsoluteLeft() + x, mCanvas->AbsoluteTop() + y);
  }
  // The key of the last undo point after the id of what it edited; the whole key in
  // brackets when it names something else.
  static std::string LastKeyAfter(const Guid& id) {
    const std::string& key = History::Instance().LastChangeType();
    const std::string prefix = id.GuidString();
    return key.compare(0, prefix.size(), prefix) == 0 ? key.substr(prefix.size()) : "(" + key + ")";
  }
  std::string LastKey() const { return LastKeyAfter(*mLook->Id); }
  // Drops the merge of equal keys and the 100 ms window, so each edit is a step of its own.
  void NextGesture() {
    History::Instance().EndChangeGroup();
    mHistory.Advance(500);
  }

  canvastest::ManualHistory mHistory;
  plat::FakeHostSurface mSurface{800, 600};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  StampraPagePtr mPage = StampraPage::Create(
      std::make_shared<Guid>(), drawtest::SolidImage(300, 200, plat::Color(0x808080u)));
  StampraLookPtr mLook = PersistentObject::New<StampraLook>();
  StampraCanvasPtr mCanvas = KorvoCanvas::Create<StampraCanvas>();
};
