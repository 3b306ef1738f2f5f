#include "library/ImagePreviewWindow.h"

#include <algorithm>

#include "canvas/CanvasInputHooks.h"
#include "images/Image.h"
#include "platform/DesktopWindow.h"
#include "platform/Graphics.h"
#include "shell/MainFrame.h"

// The one control of the window: paints the picture stretched over the whole surface and
// hides the window on a press or a key, without claiming either.
class ImagePreviewWindow::Canvas final : public plat::HostSurfaceClient {
 public:
  Canvas(plat::PicturePtr picture, plat::PictureWindow& window)
      : mPicture(std::move(picture)), mWindow(window) {}

  // Keys reach the window only through the focused surface.
  void SurfaceOpened() override {
    mWindow.Surface().TakeFocus();
    mWindow.Surface().InvalidateAll();
  }
  void SurfaceClosed() override {}
  void SurfaceResized() override { mWindow.Surface().InvalidateAll(); }
  void SurfacePaint(plat::Graphics& g, const std::vector<plat::Rect>&) override {
    if (!mPicture || mPicture->IsNull()) return;
    g.DrawPicture(mPicture, 0, 0, g.Width(), g.Height(), 0, 0, mPicture->Width(),
                  mPicture->Height());
  }
  bool SurfaceMouseDown(int, int, bool) override {
    mWindow.Hide();
    return false;
  }
  void SurfaceMouseDrag(int, int) override {}
  void SurfaceMouseUp(int, int) override {}
  void SurfaceMouseMove(int, int) override {}
  void SurfaceMouseExit() override {}
  bool SurfaceMouseWheel(int, int, int, int) override { return false; }
  void SurfaceDoubleClick(int, int) override {}
  bool SurfaceKeyDown(const std::string&) override {
    mWindow.Hide();
    return false;
  }
  void SurfaceKeyUp(const std::string&) override {}
  bool SurfaceDragOver(int, int, plat::DragItem&, int) override { return false; }
  void SurfaceDrop(plat::DragItem&, int) override {}

 private:
  plat::PicturePtr mPicture;     // what is shown
  plat::PictureWindow& mWindow;  // the window it fills; outlives the canvas's use
};

ImagePreviewWindow::ImagePreviewWindow(plat::PicturePtr picture, plat::DesktopWindow* mainWindow,
                                       const std::string& title)
    : mImage(std::move(picture)), mWindow(plat::PictureWindow::Create()) {
  const plat::Rect main = mainWindow ? mainWindow->ScreenFrame() : plat::Rect{};
  mFrame = Placement(mImage->Width(), mImage->Height(), main);
  mWindow->SetTitle(title);
  mWindow->SetSizeLimits(kMinSide, kMinSide, kMaxSide, kMaxSide);
  mWindow->SetFrame(mFrame);
  mCanvas = std::make_shared<Canvas>(mImage, *mWindow);
  mWindow->Surface().SetClient(mCanvas);
  mWindow->Surface().SetAcceptFocus(true);
  mWindow->Surface().InvalidateAll();
}

ImagePreviewWindow::~ImagePreviewWindow() { mWindow->Surface().SetClient({}); }

plat::Rect ImagePreviewWindow::Placement(int pictureWidth, int pictureHeight,
                                         const plat::Rect& mainFrame) {
  // Every quotient is truncated, as whole pixels are stored.
  int width = pictureWidth, height = pictureHeight;
  const int mainWidth = mainFrame.Width, budget = mainFrame.Height - kTopBand;
  if (mainWidth < width) {
    height = static_cast<int>(double(mainWidth) / width * height);
    width = mainWidth;
  }
  if (budget < height) {
    width = static_cast<int>(double(budget) / height * width);
    height = budget;
  }
  // A very thin picture, or a main window smaller than the band, must still give a window.
  width = std::max(1, width);
  height = std::max(1, height);
  const int left = mainFrame.Left + static_cast<int>((mainWidth - width) / 2.0);
  const int top = mainFrame.Top + static_cast<int>((mainFrame.Height - height) / 2.0 + kTopBand);
  return plat::Rect{left, top, width, height};
}

void ImagePreviewWindow::ShowModalWithin(plat::DesktopWindow* parent) {
  mWindow->ShowModalWithin(parent);
}

void ImagePreviewWindow::ShowOverMainWindow(const plat::PicturePtr& picture,
                                            const std::string& title) {
  // A stored picture whose bytes turn out damaged has nothing to show, as none.
  if (!picture || !picture->HasPixels()) return;
  plat::DesktopWindow* main = &MainFrame::Instance().Window();
  ImagePreviewWindow preview(picture, main, title);
  preview.ShowModalWithin(main);
}

void ImagePreviewWindow::InstallHooks() {
  CanvasInputHooks::Instance().mShowImagePreview = [](const ImagePtr& image) {
    if (image) ShowOverMainWindow(image->ProxyPicture(), image->FileName());
  };
}
