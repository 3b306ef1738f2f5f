// What the application's start-up installation puts in place, checked through that
// installation itself: a hook it leaves empty makes a screen silently do nothing, and a
// test that fills the hook on its own would not notice.

#include <gtest/gtest.h>

#include <filesystem>

#include "AppModules.h"
#include "InputTestSupport.h"
#include "canvas/CanvasInputHooks.h"
#include "canvas/CanvasPageHooks.h"
#include "common/ProjectStoreSupport.h"
#include "library/ImagePreviewWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Desktop.h"
#include "platform/PictureWindowFake.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"

namespace {

TEST(AppModulesTest, EveryHookTheCanvasCallsIsFilled) {
  plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  InstallAppModules();
  const CanvasInputHooks& input = CanvasInputHooks::Instance();
  EXPECT_TRUE(input.mLookControlAt);
  EXPECT_TRUE(input.mShowImagePreview);
  const CanvasPageHooks& page = CanvasPageHooks::Instance();
  EXPECT_TRUE(page.mLookPreProcess);
  EXPECT_TRUE(page.mLookPostProcess);
  EXPECT_TRUE(page.mCoverPicture);
  EXPECT_TRUE(page.mPageLayout);
  ASSERT_TRUE(page.mWarningIcon);
  EXPECT_NE(page.mWarningIcon(), nullptr);
  // A written file whose folder could not be flushed is told to the log.
  EXPECT_TRUE(plat::AtomicFile::HasWarningLog());
  Pictures::ForgetLoaded();
  plat::Desktop::SetResourcesFolder({});
}

// The design canvas of the input tests, over the application's own installation, with
// preview windows that close as soon as they are shown.
struct InstalledCanvas : inputtest::InputTest {
  InstalledCanvas() {
    // A press on a frame opens its editing menu, which draws the built-in pictures.
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    // The frame's menu reads the preferences in the application database.
    testsupport::ResetProjectStore();
    testsupport::OpenProjectStore();
    InstallAppModules();
    plat::PictureWindowFake::Install([](plat::PictureWindowFake& window) { window.Hide(); });
  }
  ~InstalledCanvas() override {
    plat::PictureWindowFake::Uninstall();
    plat::PictureWindowFake::ClearShown();
    MainFrame::ResetInstance();
    testsupport::CloseProjectStore();
    Pictures::ForgetLoaded();
    plat::Desktop::SetResourcesFolder({});
  }
};

TEST_F(InstalledCanvas, ADoubleClickOnAFramePreviewsItsImageOverTheMainWindow) {
  // The double-click reaches the canvas that took the press before it.
  mSurface.MouseDown(150, 150);
  mSurface.MouseUp(150, 150);
  mSurface.DoubleClick(150, 150);
  ASSERT_EQ(plat::PictureWindowFake::Shown().size(), 1u);
  // The frame's landscape picture (300 x 200), placed by the application's main window.
  const plat::Rect main = MainFrame::Instance().Window().ScreenFrame();
  EXPECT_EQ(plat::PictureWindowFake::Shown()[0].frame,
            ImagePreviewWindow::Placement(300, 200, main));

  // Elsewhere the owner hears of the double-click and nothing is previewed.
  int raised = 0;
  mCanvas->OnDoubleClick.Bind([&](int, int) { ++raised; });
  mSurface.MouseDown(350, 150);
  mSurface.MouseUp(350, 150);
  mSurface.DoubleClick(350, 150);
  EXPECT_EQ(plat::PictureWindowFake::Shown().size(), 1u);
  EXPECT_EQ(raised, 1);
}

}  // namespace
