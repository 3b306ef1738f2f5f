#pragma once
// What the page's items see of the design canvas that shows them (IPageCanvas). The canvas
// owns its link and the items hold it weakly; once the canvas is gone the link answers an
// empty canvas.

#include <memory>
#include <optional>

#include "pages/IPageCanvas.h"

class KorvoCanvas;

class CanvasPageLink : public IPageCanvas {
 public:
  explicit CanvasPageLink(KorvoCanvas* canvas) : mCanvas(canvas) {}
  // The canvas is being destroyed: answer an empty canvas from now on.
  void Detach() { mCanvas = nullptr; }
  KorvoCanvas* Canvas() const { return mCanvas; }

  plat::Rect WorkArea() const override;
  std::int32_t CanvasWidth() const override;
  std::int32_t CanvasHeight() const override;
  bool DynamicHeightMode() const override;
  std::shared_ptr<CanvasContent> ShownPage() const override;
  void InvalidatePage() override;
  void InvalidatePageArea(const plat::Rect& area) override;
  // Besides the sizes: the canvas's drop-target highlights, whether an album is open, the
  // file-name preference and the warning icon.
  ZoneDrawHost DrawHost() const override;
  // A paint of the page begins: the file-name preference is taken again, once, when the
  // first frame that could show its name is drawn (not for every frame of every zone); it
  // comes from the value every canvas shares until a preference is written.
  void BeginPaint() { *mFileNamesShown = std::nullopt; }
  // Whether frames carry their file names, as the canvases last read the preference.
  static bool FileNamesShown();

 private:
  KorvoCanvas* mCanvas;  // the owner; null once it is gone
  // The preference as read during this paint; shared with the hosts handed out.
  std::shared_ptr<std::optional<bool>> mFileNamesShown = std::make_shared<std::optional<bool>>();
};
