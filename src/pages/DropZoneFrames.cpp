// The frames of a drop zone: adding images and frames, removing, replacing and swapping.
// None of these lays out or paints; they mark the layout invalid for the next drawing.

#include <algorithm>

#include "foundation/FException.h"
#include "images/Image.h"
#include "pages/DropZone.h"

namespace {

// Where a frame of the given orientation goes: the first free frame of that orientation,
// else the first free frame; the end of the list when none is free.
std::size_t FreePlace(std::vector<ImageFramePtr>& frames, bool landscape) {
  std::size_t noted = frames.size();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i]->Image()) continue;
    // A frame never laid out has the ratio 1, which is not landscape.
    if ((frames[i]->LastAspectRatio > 1) == landscape) return i;
    if (noted == frames.size()) noted = i;
  }
  return noted;
}

std::ptrdiff_t IndexOf(const std::vector<ImageFramePtr>& frames, const ImageFramePtr& frame) {
  auto it = std::find(frames.begin(), frames.end(), frame);
  return it == frames.end() ? -1 : it - frames.begin();
}

}  // namespace

void DropZone::InvalidateFrame(ImageFrame& frame) { frame.Invalidate(); }

void DropZone::AddImage(const std::shared_ptr<Image>& image) {
  LayoutInvalid = true;
  if (!image) throw FException("AddImage: no image to add");
  const bool landscape = image->OriginalHeight() < image->OriginalWidth();
  const std::size_t place = FreePlace(ImageFrames, landscape);
  if (place < ImageFrames.size()) {
    ImageFrame& frame = *ImageFrames[place];
    frame.SetImage(image);
    InvalidateFrame(frame);
    return;
  }
  auto frame = PersistentObject::New<ImageFrame>();
  frame->SetImage(image);
  frame->SetParentDZ(Self());
  frame->DropzoneId = Id;
  frame->SetWidth(image->OriginalWidth());
  frame->SetHeight(image->OriginalHeight());
  ImageFrames.push_back(frame);
}

void DropZone::AddImageFrame(const ImageFramePtr& frame) {
  if (!frame) throw FException("AddImageFrame: no frame to add");
  const std::size_t place = FreePlace(ImageFrames, frame->Height() < frame->Width());
  if (place < ImageFrames.size())
    ImageFrames[place] = frame;
  else
    ImageFrames.push_back(frame);
  // A new identity, so the next save writes the frame as a row of its own.
  frame->Id = std::make_shared<Guid>();
  frame->CachedCopy = nullptr;
  frame->SetParentDZ(Self());
  frame->DropzoneId = Id;
  LayoutInvalid = true;
}

void DropZone::RemoveAllImages() {
  while (!ImageFrames.empty()) ImageFrames.pop_back();
}

void DropZone::RemoveImage(const PersistentObjectPtr& image) {
  if (!image) return;
  auto it = std::find_if(ImageFrames.begin(), ImageFrames.end(),
                         [&](const ImageFramePtr& frame) { return frame->Image() == image; });
  if (it == ImageFrames.end()) return;
  ImageFrames.erase(it);
  LayoutInvalid = true;
}

void DropZone::ReplaceImage(const ImageFramePtr& frame, const PersistentObjectPtr& image) {
  if (!frame) return;
  frame->SetImage(image);
  InvalidateFrame(*frame);
  LayoutInvalid = true;
}

void DropZone::SwapImages(const ImageFramePtr& frame1, const ImageFramePtr& frame2) {
  if (!frame1 || !frame2) return;
  DropZonePtr a = frame1->ParentDZ();
  DropZonePtr b = frame2->ParentDZ();
  if (!a || !b) return;
  const std::ptrdiff_t i = IndexOf(a->ImageFrames, frame1);
  const std::ptrdiff_t j = IndexOf(b->ImageFrames, frame2);
  if (i < 0 || j < 0) return;
  const bool sameZone = a == b;
  // An empty frame dropped between zones leaves its place instead of moving into it.
  if (frame2->Image() || sameZone) {
    a->ImageFrames[i] = frame2;
    frame2->SetParentDZ(a);
  } else {
    a->ImageFrames.erase(a->ImageFrames.begin() + i);
  }
  if (frame1->Image() || sameZone) {
    b->ImageFrames[j] = frame1;
    frame1->SetParentDZ(b);
  } else {
    b->ImageFrames.erase(b->ImageFrames.begin() + j);
  }
  a->LayoutInvalid = true;
  b->LayoutInvalid = true;
}
