#include "shell/ModuleViewPlaceholder.h"

#include <algorithm>

#include "shell/BusListener.h"
#include "shell/CanvasModuleView.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"

namespace {

using GlobalDefs::EnumModuleView;

constexpr plat::Color kCaptionColor{0x6B7380u};
constexpr double kSplashShare = 0.85;  // the splash fits 85 % of the view

void drawCaption(plat::Graphics& g, const std::string& caption, int width, int height) {
  g.SetForeColor(kCaptionColor);
  g.SetTextFont("Open Sans");
  g.SetTextSize(24);
  const double x = (width - g.StringWidth(caption)) / 2;
  const double y = height / 2.0;
  g.DrawString(caption, x, y);
}

class HomePlaceholder final : public ModuleView {
 public:
  HomePlaceholder() : ModuleView(EnumModuleView::ProjectHome, "", true) {}

 protected:
  void HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>&) override {
    auto splash = Pictures::DefaultSplash();
    if (!splash || Width() <= 0 || Height() <= 0) return;
    const double scale = std::min(Width() * kSplashShare / splash->Width(),
                                  Height() * kSplashShare / splash->Height());
    const int w = static_cast<int>(splash->Width() * scale);
    const int h = static_cast<int>(splash->Height() * scale);
    if (w <= 0 || h <= 0) return;
    // Scaled once per size: repaints (every hover over the bar) only copy it.
    if (!mScaled || mScaled->Width() != w || mScaled->Height() != h) {
      mScaled = plat::Picture::Create(w, h);
      auto painter = plat::Graphics::ForPicture(mScaled);
      painter.DrawPicture(splash, 0, 0, w, h, 0, 0, splash->Width(), splash->Height());
    }
    g.DrawPicture(mScaled, (Width() - w) / 2, (Height() - h) / 2);
  }

 private:
  plat::PicturePtr mScaled;  // the splash at the size last drawn
};

// Listens on the bus as the module's own view will, so the menus enable the same items:
// the album designer serves Toggle Guides from its opening on, and each canvas module
// takes over Undo and Redo when it becomes the active view. With no undo history of its
// own, the stand-in only redraws on them.
class CanvasPlaceholder final : public CanvasModuleView {
 public:
  CanvasPlaceholder(EnumModuleView type, const char* id, std::string caption, int inset)
      : CanvasModuleView(type, id, true), mCaption(std::move(caption)) {
    CanvasInset = inset;
  }

 protected:
  void HandleCanvasOpenSecondary() override {
    if (ModuleType == EnumModuleView::AlbumDesigner)
      ListenOnBus<&CanvasPlaceholder::OnToggleGuides>(self(), MenuCommands::kToggleGuidesEvent);
  }
  void HandleViewActivated() override {
    ListenOnBus<&CanvasPlaceholder::OnUndoOrRedo>(self(), MenuCommands::kUndoEvent, true);
    ListenOnBus<&CanvasPlaceholder::OnUndoOrRedo>(self(), MenuCommands::kRedoEvent, true);
  }
  void HandleCanvasPaint(plat::Graphics& g, const std::vector<plat::Rect>&) override {
    drawCaption(g, mCaption, Width(), Height());
  }

 private:
  std::shared_ptr<CanvasPlaceholder> self() {
    return std::static_pointer_cast<CanvasPlaceholder>(shared_from_this());
  }
  void OnToggleGuides(const EventObjectPtr&) {
    Canvas->ShowGuides = !Canvas->ShowGuides;
    Canvas->Invalidate();
  }
  void OnUndoOrRedo(const EventObjectPtr&) { Invalidate(); }

  std::string mCaption;  // the module's name
};

class GalleryPlaceholder final : public ModuleView {
 public:
  GalleryPlaceholder()
      : ModuleView(EnumModuleView::Gallery, ModuleViewPlaceholder::kGalleryModuleId, false) {}

 protected:
  void HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>&) override {
    drawCaption(g, "GALLERY", Width(), Height());
  }
};

}  // namespace

std::shared_ptr<ModuleView> ModuleViewPlaceholder::Create(EnumModuleView type) {
  switch (type) {
    case EnumModuleView::ProjectHome: return std::make_shared<HomePlaceholder>();
    case EnumModuleView::AlbumDesigner:
      return std::make_shared<CanvasPlaceholder>(type, kAlbumModuleId, "ALBUM", 100);
    case EnumModuleView::Collage:
      return std::make_shared<CanvasPlaceholder>(type, kCollageModuleId, "COLLAGE", 100);
    case EnumModuleView::Branding:
      return std::make_shared<CanvasPlaceholder>(type, kBrandingModuleId, "STAMPRA", 180);
    case EnumModuleView::Gallery: return std::make_shared<GalleryPlaceholder>();
  }
  return nullptr;
}
