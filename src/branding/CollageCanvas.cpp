/*
 * Guards the image limit of a collage on two paths and fits the canvas into its view. A drop on
 * the canvas passes HandleDropObject, which asks through MayAdd and then lets the base class carry
 * the drop out; a direct call of AddImagesToDZ asks for itself. mDropApproved links the two, so
 * that one drop is not asked about twice. CenterInView takes its box from FitBox and does the
 * placing.
 */
#include "branding/CollageCanvas.h"

#include <algorithm>
#include <utility>

#include "canvas/PrivateDrag.h"
#include "images/Image.h"
#include "pages/DropZone.h"
#include "platform/MessageBox.h"
#include "projects/History.h"
#include "projects/ProjectManager.h"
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

// With 12 frames and 5 new images, 17 passes the limit, so the user is asked about the first 3.
// True does not mean that all fit: the loop in AddImagesToDZ does the cutting off.
bool CollageCanvas::MayAdd(const DropZone& zone, std::size_t count) {
  // Frames waiting for an image count too: each will take one.
  const auto frames = static_cast<std::int64_t>(zone.ImageFrames.size());
  if (frames + static_cast<std::int64_t>(count) <= kMaxImages) return true;
  const std::int64_t free = kMaxImages - frames;
  if (free <= 0) {
    plat::MessageBox::Alert(kCollageFullText());
    return false;
  }
  return plat::MessageBox::Instance().ShowAction(kAddFirstImagesText(static_cast<int>(free)),
                                                 kAddImagesCaption()) ==
         plat::MessageBox::Answer::Ok;
}

bool CollageCanvas::AddImagesToDZ(const DropZonePtr& zone, const std::vector<ImagePtr>& images) {
  if (!zone) return false;
  // A full zone takes nothing, so no undo step is spent on it either.
  if (!std::exchange(mDropApproved, false) && !MayAdd(*zone, images.size())) return false;
  // Taken after the question and before the first image, so a cancel leaves no undo step and one
  // undo covers the whole batch.
  History::Instance().TakeSnapshot("");
  for (const auto& image : images) {
    if (static_cast<std::int32_t>(zone->ImageFrames.size()) >= kMaxImages) break;
    if (image) zone->AddImage(image);
  }
  return true;
}

bool CollageCanvas::HandleDropObject(plat::DragItem& item, int action) {
  auto page = Page();
  DropZonePtr zone;
  if (page && DragEnabled && SingleDZMode && PrivateDrag::Of(item) == PrivateDrag::Kind::Images)
    for (const auto& child : page->Children)
      if ((zone = std::dynamic_pointer_cast<DropZone>(child))) break;
  // A page without its zone yet has room for the question after the drop's undo point.
  if (zone) {
    // The drop position less the canvas's own absolute position gives the canvas coordinates for
    // the frame lookup.
    const int x = item.DropLeft - AbsoluteLeft();
    const int y = item.DropTop - AbsoluteTop();
    const auto& images = ProjectManager::Instance()->DraggedImages;
    // A swap onto an existing frame is not counted as adding images, so it skips the limit
    // question.
    const bool swap = SwapImages && !images.empty() && GetImageFrameAt(x, y);
    if (!swap) {
      if (!MayAdd(*zone, images.size())) {
        EndRefusedDrop(x, y, item, action);
        // Reports the refused drop as handled; the base class never sees it and records nothing.
        return true;
      }
      mDropApproved = true;
    }
  }
  const bool handled = KorvoCanvas::HandleDropObject(item, action);
  // The base class may finish without calling AddImagesToDZ, which would otherwise use the
  // approval up. Left set, it would let a later batch in without the question.
  mDropApproved = false;
  return handled;
}

void CollageCanvas::EndRefusedDrop(int x, int y, plat::DragItem& item, int action) {
  // What leaving the canvas clears: the highlights and the hover that may switch to swapping.
  KorvoCanvas::HandleDragExit(x, y, item, action);
  MakeDragItem = false;
  ClickedDZ.reset();
  ClickedFrame.reset();
}

// A 1000 x 800 view with inset 60 gives 740 x 740; a 600 x 800 view gives 500 x 740, the tool
// bar's room then being the tighter limit. The inset comes off the height once.
CollageCanvas::Box CollageCanvas::FitBox(std::int32_t viewWidth, std::int32_t viewHeight,
                                         std::int32_t inset) {
  const std::int32_t height = viewHeight - inset;
  return Box{std::min(viewWidth - kToolBarRoom, height), height};
}

void CollageCanvas::CenterInView(std::int32_t viewWidth, std::int32_t viewHeight,
                                 std::int32_t inset) {
  if (!Page()) return;
  const Box box = FitBox(viewWidth, viewHeight, inset);
  // Scaling comes first because the centring below reads the canvas's resulting width and height.
  ScaleToFit(box.Width, box.Height);
  SetTop((viewHeight - Height()) / 2);
  SetLeft((viewWidth - Width()) / 2);
}
