#include "collage/CollagePage.h"

#include <algorithm>
#include <cmath>

#include "images/Image.h"
#include "pages/ImageFrame.h"
#include "pages/StampraLook.h"
#include "persistence/Registry.h"
#include "shell/App.h"

namespace {

constexpr int kTries = 25;  // assignments and shuffles before the last result stands

// A whole number from low to high, both included.
std::int32_t InRange(std::mt19937& random, std::int32_t low, std::int32_t high) {
  return std::uniform_int_distribution<std::int32_t>(low, high)(random);
}

}  // namespace

CollagePagePtr CollagePage::Create(const GuidPtr& collageId) {
  auto page = PersistentObject::New<CollagePage>();
  page->ProjectItemId = collageId;
  return page;
}

void CollagePage::Constructor(GuidPtr id) {
  CanvasContent::Constructor(std::move(id));
  // No owning item yet, so the look is not registered with one: the collage lists it when
  // it is saved.
  SetLook(PersistentObject::New<StampraLook>());
  Bucket = std::make_shared<ImageBucket>();
  mBackgroundColor = plat::Color(0x00000000u);
}

DropZonePtr CollagePage::DZ() const {
  return Children.empty() ? nullptr : std::dynamic_pointer_cast<DropZone>(Children.front());
}

void CollagePage::SetDZ(const DropZonePtr& zone) {
  if (Children.empty())
    Children.push_back(zone);
  else
    Children.front() = zone;
}

CollagePagePtr CollagePage::CopyPage() const {
  // Clone keeps the stored fields, ids included, and leaves the children out.
  auto copy = std::dynamic_pointer_cast<CollagePage>(Clone(false));
  const DropZonePtr zone = DZ();
  if (!zone) return copy;
  auto zoneCopy = std::dynamic_pointer_cast<DropZone>(zone->Clone(false));
  copy->Children.push_back(zoneCopy);
  for (const ImageFramePtr& frame : zone->ImageFrames) {
    if (!frame) continue;
    // A new frame of the same image: the source frame's crop, zoom, tilt and recolouring
    // are left behind, and the image itself is shared.
    auto image = std::dynamic_pointer_cast<Image>(frame->Image());
    ImageFramePtr fresh;
    if (image) {
      fresh = ImageFrame::Create(image, zoneCopy);
    } else {
      fresh = PersistentObject::New<ImageFrame>();
      fresh->SetImage(nullptr);
      fresh->SetParentDZ(zoneCopy);
    }
    zoneCopy->ImageFrames.push_back(fresh);
  }
  return copy;
}

std::mt19937& CollagePage::SharedRandomizer() {
  if (App* app = App::Instance()) return app->Randomizer;
  static std::mt19937 standIn{std::random_device{}()};
  return standIn;
}

void CollagePage::GenerateLayout() { GenerateLayout(SharedRandomizer()); }

void CollagePage::GenerateLayout(std::mt19937& random) {
  const DropZonePtr zone = DZ();
  // Without frames the range of row counts is empty: nothing to lay out.
  if (!zone || zone->ImageFrames.empty()) return;
  SetThumbnail(nullptr);
  zone->SetAspectRatio(InRange(random, 1, 6) == 1 ? 1 : 0);

  const auto n = static_cast<std::int32_t>(zone->ImageFrames.size());
  const std::int32_t lower = std::min(5, 1 + (n - 1) / 3);
  const std::int32_t upper = std::min({lower + 1, n, 5});
  zone->LineCount = InRange(random, lower, upper);
  zone->DynamicLineCount = false;
  ShuffleImages(*zone, random);

  zone->RowSizes.clear();
  zone->RowSizeLocked.clear();
  for (int tries = 0; !ValidRowSizes(*zone) && tries < kTries; ++tries)
    AssignRowSizes(*zone, random);
  for (int tries = 0; !ValidOrder(*zone) && tries < kTries; ++tries) ShuffleImages(*zone, random);
  zone->Invalidate();
}

void CollagePage::AssignRowSizes(DropZone& zone, std::mt19937& random) {
  const std::int32_t rows = zone.LineCount;
  zone.RowSizes.assign(static_cast<std::size_t>(rows), 1);
  zone.RowSizeLocked.assign(static_cast<std::size_t>(rows), true);
  const auto n = static_cast<std::int32_t>(zone.ImageFrames.size());
  const std::int32_t last = rows - 1;
  // Rows beyond three images are allowed only when there are few rows for the images.
  const bool many = rows < n / 3.0;
  std::vector<std::int32_t>& sizes = zone.RowSizes;
  auto acceptable = [&](std::int32_t r) {
    if (r > 0 && sizes[r] > sizes[r - 1]) return false;
    return r == last || (sizes[r] <= sizes[r + 1] && (sizes[r] < 3 || many));
  };
  for (std::int32_t extra = 0; extra < n - rows; ++extra) {
    // The top row is tried first; a row of the smallest size is always acceptable, so the
    // drawing ends.
    std::int32_t r = 0;
    while (!acceptable(r)) {
      if (InRange(random, 0, 1) == 0)
        r = InRange(random, 0, std::max(0, last - 1));
      else
        r = InRange(random, std::min(1, last), last);
    }
    ++sizes[r];
  }
}

bool CollagePage::ValidRowSizes(const DropZone& zone) {
  const std::vector<std::int32_t>& sizes = zone.RowSizes;
  if (sizes.empty()) return false;
  const double n = static_cast<double>(zone.ImageFrames.size());
  const auto rows = static_cast<double>(sizes.size());
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    if (sizes[i] == 1 && sizes[i - 1] == 1) return false;
    if (std::abs(sizes[i] - sizes[i - 1]) > 1) return false;
    if (sizes[i] > (n - 1) / (rows - 1) + 1) return false;
  }
  return true;
}

void CollagePage::ShuffleImages(DropZone& zone, std::mt19937& random) {
  std::shuffle(zone.ImageFrames.begin(), zone.ImageFrames.end(), random);
}

bool CollagePage::ValidOrder(const DropZone& zone) {
  if (zone.AspectRatio == 1) return true;
  std::size_t frame = 0;
  for (const std::int32_t size : zone.RowSizes) {
    for (std::int32_t k = 0; k < size && frame < zone.ImageFrames.size(); ++k, ++frame) {
      const ImageFramePtr& f = zone.ImageFrames[frame];
      // A portrait frame alone in its row would stand as a narrow strip.
      if (size == 1 && f && f->Width() < f->Height()) return false;
    }
  }
  return true;
}

void CollagePage::RegisterClass(Registry& registry) {
  registry.cls<CollagePage, CanvasContent>("CollagePage").attr("table", "Page");
}
