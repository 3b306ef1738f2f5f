// The layout operations of an album page: the fixed presets, the shuffle, the automatic
// choice of a preset and the working copy.

#include <algorithm>
#include <typeinfo>

#include "album/AlbumPage.h"
#include "album/LayoutRandom.h"
#include "album/PageLayoutPresets.h"
#include "album/PresetPool.h"
#include "images/Image.h"
#include "pages/DropZone.h"

namespace {

DropZonePtr AsZone(const ICanvasItemPtr& child) {
  if (!child || child->CanvasItemType() != ICanvasItem::kDropZone) return nullptr;
  return std::dynamic_pointer_cast<DropZone>(child);
}

std::shared_ptr<Image> ImageOf(ImageFrame& frame) {
  return std::dynamic_pointer_cast<Image>(frame.Image());
}

// Takes the zones off the page, last first; the texts keep their order.
std::vector<DropZonePtr> TakeZones(std::vector<ICanvasItemPtr>& children) {
  std::vector<DropZonePtr> zones;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (DropZonePtr zone = AsZone(*it)) zones.push_back(zone);
  std::erase_if(children, [](const ICanvasItemPtr& child) { return AsZone(child) != nullptr; });
  return zones;
}

PresetPage MeasuresOf(const AlbumPage& page) {
  return {page.GetWidth(), page.GetHeight(), page.DPI(), page.GetTrimLine(),
          page.GetWhitespaceBuffer()};
}

// The frames of one zone during a shuffle: which places held an image, and the frames
// without one, which stay where they were.
struct ZoneSlots {
  DropZonePtr Zone;
  std::vector<ImageFramePtr> Frames;  // as they were; the empty ones are kept
  std::vector<bool> Dealt;            // per place: it held an image and is dealt again
  std::size_t DealtCount = 0;
};

void Permute(std::vector<std::shared_ptr<Image>>& pool, LayoutRandom& random) {
  for (std::size_t i = pool.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.Between(0, static_cast<std::int32_t>(i - 1)));
    std::swap(pool[i - 1], pool[j]);
  }
}

// Whether a redeal makes new frames (with the frame defaults) or reuses frames that were
// themselves made a moment ago with those defaults, and so cannot be told apart from new ones.
enum class FrameUse { Fresh, JustMade };

// Shows the pool's last images in the dealt places of frames made a moment ago.
void RefillJustMade(ZoneSlots& held, std::vector<std::shared_ptr<Image>>& pool) {
  for (std::size_t i = 0; i < held.Frames.size(); ++i) {
    if (!held.Dealt[i]) continue;
    ImageFrame& frame = *held.Frames[i];
    const std::shared_ptr<Image>& image = pool.back();
    frame.SetImage(image);
    frame.SetWidth(image->OriginalWidth());
    frame.SetHeight(image->OriginalHeight());
    pool.pop_back();
  }
  held.Zone->LayoutInvalid = true;
}

// Gives the dealt places new frames of the pool's last images; the empty frames stay where
// they were.
void RefillFresh(ZoneSlots& held, std::vector<std::shared_ptr<Image>>& pool) {
  DropZone& zone = *held.Zone;
  zone.ImageFrames.clear();
  for (std::size_t n = 0; n < held.DealtCount; ++n) {
    zone.AddImage(pool.back());
    pool.pop_back();
  }
  std::vector<ImageFramePtr> dealt = std::move(zone.ImageFrames);
  zone.ImageFrames.clear();
  std::size_t next = 0;
  for (std::size_t i = 0; i < held.Frames.size(); ++i)
    zone.ImageFrames.push_back(held.Dealt[i] ? dealt[next++] : held.Frames[i]);
}

// Redeals every image of the page's zones at random among them, each zone keeping its count.
void Redeal(const std::vector<ICanvasItemPtr>& children, LayoutRandom& random, FrameUse use) {
  std::vector<ZoneSlots> zones;
  std::vector<std::shared_ptr<Image>> pool;
  for (const ICanvasItemPtr& child : children) {
    DropZonePtr zone = AsZone(child);
    if (!zone) continue;
    ZoneSlots held{zone, zone->ImageFrames, {}, 0};
    for (const ImageFramePtr& frame : held.Frames) {
      std::shared_ptr<Image> image = frame ? ImageOf(*frame) : nullptr;
      held.Dealt.push_back(image != nullptr);
      if (image) ++held.DealtCount;
    }
    // Last frame first, as the frames come off the zone.
    for (auto it = held.Frames.rbegin(); it != held.Frames.rend(); ++it)
      if (*it && ImageOf(**it)) pool.push_back(ImageOf(**it));
    if (held.DealtCount > 0) zones.push_back(std::move(held));
  }
  if (pool.empty()) return;
  Permute(pool, random);
  for (ZoneSlots& held : zones) {
    if (use == FrameUse::JustMade)
      RefillJustMade(held, pool);
    else
      RefillFresh(held, pool);
  }
}

}  // namespace

// ---------------------------------------------------------------- presets

void AlbumPage::AutoLayout(std::int32_t preset, const std::shared_ptr<Image>& mainImage) {
  AutoLayout(preset, mainImage, LayoutRandom::Shuffle());
}

void AlbumPage::AutoLayout(std::int32_t preset, const std::shared_ptr<Image>& mainImage,
                           LayoutRandom& shuffle) {
  // An unknown preset would leave the page without zones and its images in the pool.
  if (!PageLayoutPresets::IsPreset(preset)) return;
  SetThumbnail(nullptr);
  Bucket->LoadBucket(TakeZones(Children));

  std::vector<DropZonePtr> made;
  std::vector<DropZonePtr> unfilled;
  for (const PresetZone& planned : PageLayoutPresets::Zones(preset, MeasuresOf(*this))) {
    DropZonePtr zone =
        DropZone::Create(planned.Left, planned.Top, planned.Width, planned.Height, Id);
    zone->AspectRatio = planned.AspectRatio;
    zone->Fill = planned.Fill;
    if (planned.Main) Bucket->AddMainImage(*zone, mainImage);
    if (zone->ImageFrames.empty()) unfilled.push_back(zone);
    made.push_back(zone);
  }
  Bucket->FillDropZones(unfilled);
  Children.insert(Children.end(), made.begin(), made.end());
  // The shuffle that ends every layout: the frames were all made just now by the dealing.
  Redeal(Children, shuffle, FrameUse::JustMade);
}

void AlbumPage::ShuffleImages() { ShuffleImages(LayoutRandom::Shuffle()); }

void AlbumPage::ShuffleImages(LayoutRandom& random) { Redeal(Children, random, FrameUse::Fresh); }

// ---------------------------------------------------------------- automatic choice

void AlbumPage::AutoSelectLayout(const std::shared_ptr<Image>& mainImage) {
  AutoSelectLayout(mainImage, LayoutRandom::Shared(), LayoutRandom::Shuffle());
}

void AlbumPage::AutoSelectLayout(const std::shared_ptr<Image>& mainImage, LayoutRandom& draws,
                                 LayoutRandom& shuffle) {
  SetThumbnail(nullptr);
  std::vector<std::shared_ptr<Image>> images;
  for (const ICanvasItemPtr& child : Children)
    if (DropZonePtr zone = AsZone(child))
      for (const ImageFramePtr& frame : zone->ImageFrames)
        if (auto image = frame ? ImageOf(*frame) : nullptr) images.push_back(image);
  images.insert(images.end(), Bucket->Bucket.begin(), Bucket->Bucket.end());

  if (images.size() <= 1) {
    AutoLayout(0, nullptr, shuffle);
    return;
  }
  PoolCandidates candidates;
  for (const auto& image : images) {
    if (mainImage && image != mainImage) continue;
    candidates.Portrait = candidates.Portrait || image->Width() < image->Height();
    candidates.Landscape = candidates.Landscape || image->Height() < image->Width();
  }
  const std::vector<std::int32_t> pool = PresetPool::Build(GetWidth(), GetHeight(), candidates);
  const std::int32_t k = draws.Between(0, static_cast<std::int32_t>(pool.size()) - 1);
  AutoLayout(pool[static_cast<std::size_t>(k)], mainImage, shuffle);
  if (draws.Between(0, 1) == 0) FlipHorizontally();
  if (draws.Between(0, 1) == 0) FlipVertically();
}

// ---------------------------------------------------------------- copies

AlbumPagePtr AlbumPage::CopyPage() const {
  auto copy = std::dynamic_pointer_cast<AlbumPage>(Clone());
  copy->mWorkingCopy = true;
  copy->Children.reserve(Children.size());
  for (const ICanvasItemPtr& child : Children) {
    // Zones are the bulk of a page and are copied directly; anything else (a class derived
    // from the zone included) through its class's registered fields.
    DropZonePtr zone = AsZone(child);
    if (zone && typeid(*zone) == typeid(DropZone)) {
      copy->Children.push_back(zone->CopyWithFrames());
      continue;
    }
    auto source = std::dynamic_pointer_cast<PersistentObject>(child);
    if (!source) continue;
    copy->Children.push_back(std::dynamic_pointer_cast<ICanvasItem>(source->Clone()));
  }
  return copy;
}

void AlbumPage::Save(const SqlConnectionPtr& db, bool flag) {
  if (mWorkingCopy) TakeOwnIds();
  CanvasContent::Save(db, flag);
}

void AlbumPage::TakeOwnIds() {
  Id = std::make_shared<Guid>();
  CachedCopy = nullptr;
  for (const ICanvasItemPtr& child : Children) {
    auto item = std::dynamic_pointer_cast<PersistentObject>(child);
    if (!item) continue;
    item->Id = std::make_shared<Guid>();
    item->CachedCopy = nullptr;
    item->SetPropertyByAttribute("parentId", Variant(Id));
    if (DropZonePtr zone = AsZone(child))
      for (const ImageFramePtr& frame : zone->ImageFrames)
        if (frame) frame->SetParentDZ(zone);
  }
  mWorkingCopy = false;
}
