#include "branding/CollageCanvas.h"

#include <algorithm>

#include "canvas/PrivateDrag.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "platform/MessageBox.h"
#include "projects/History.h"
#include "shell/AppTexts.h"

namespace {

std::string caption(const char* name, const char* english) {
  return AppTexts::Localized(std::string("CollageCanvas.") + name, english, {});
}

// Room kept beside the canvas for the view's tool bar.
constexpr std::int32_t kToolBarRoom = 100;

}  // namespace

std::string CollageCanvas::kCollageFullText() {
  return caption("kCollageFullText",
                 "You can include a maximum of 15 images in a collage.  The current collage is "
                 "unable to accept additional images.");
}

std::string CollageCanvas::kAddFirstImagesText(std::int32_t free) {
  return caption("kAddFirstImagesText",
                 "You can include a maximum of 15 images in a collage.  Would you like to add "
                 "the first ") +
         std::to_string(free) + caption("kAddFirstImagesTextEnd", " images from the selection?");
}

std::string CollageCanvas::kAddImagesCaption() {
  return caption("kAddImagesCaption", "Add Images");
}

void CollageCanvas::HandleOpen() {
  CanSelectDirectChildren = false;
  CanSelectImages = true;
  CanSelectStampraObjects = true;
  DragEnabled = true;
  SingleDZMode = true;
  DynamicHeightMode = true;
  // Thumbnails and dragged frames both arrive under the application's private marking.
  PrivateDrag::AcceptOn(*this);
  KorvoCanvas::HandleOpen();
}

bool CollageCanvas::AddImagesToDZ(const DropZonePtr& zone, const std::vector<ImagePtr>& images) {
  if (!zone) return false;
  // Frames waiting for an image count too: each will take one.
  const auto frames = static_cast<std::int32_t>(zone->ImageFrames.size());
  const auto count = static_cast<std::int32_t>(images.size());
  if (frames + count > kMaxImages) {
    const std::int32_t free = kMaxImages - frames;
    if (free <= 0) {
      // Nothing can be added, so nothing is done: no undo step that would undo nothing.
      plat::MessageBox::Alert(kCollageFullText());
      return false;
    }
    const auto answer =
        plat::MessageBox::Instance().ShowAction(kAddFirstImagesText(free), kAddImagesCaption());
    if (answer != plat::MessageBox::Answer::Ok) return false;
  }
  History::Instance().TakeSnapshot("");
  for (const auto& image : images) {
    if (static_cast<std::int32_t>(zone->ImageFrames.size()) >= kMaxImages) break;
    if (image) zone->AddImage(image);
  }
  return true;
}

CollageCanvas::Box CollageCanvas::FitBox(std::int32_t viewWidth, std::int32_t viewHeight,
                                         std::int32_t inset) {
  const std::int32_t height = viewHeight - inset;
  return Box{std::min(viewWidth - kToolBarRoom, height), height};
}

void CollageCanvas::CenterInView(std::int32_t viewWidth, std::int32_t viewHeight,
                                 std::int32_t inset) {
  if (!Page()) return;
  const Box box = FitBox(viewWidth, viewHeight, inset);
  ScaleToFit(box.Width, box.Height);
  SetTop((viewHeight - Height()) / 2);
  SetLeft((viewWidth - Width()) / 2);
}
