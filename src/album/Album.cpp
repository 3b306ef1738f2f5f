#include "album/Album.h"

#include <QByteArray>

#include "album/AlbumCover.h"
#include "album/AlbumSinglePage.h"
#include "database/PrintSize.h"
#include "pages/DropZone.h"
#include "persistence/Factory.h"
#include "persistence/Registry.h"
#include "projects/ProjectClasses.h"
#include "projects/SubProjectFactory.h"

namespace {

constexpr const char* kCoverImageKey = "CoverImage";
constexpr const char* kCoverFileNameKey = "CoverFileName";
constexpr int kBase64LineLength = 76;

bool IsA(const AlbumPagePtr& page, const char* type) { return page && page->PageType == type; }

template <typename Each>
void ForEachFrame(const std::vector<AlbumPagePtr>& pages, Each each) {
  for (const AlbumPagePtr& page : pages) {
    if (!page) continue;
    for (const ICanvasItemPtr& child : page->Children) {
      if (!child || child->CanvasItemType() != ICanvasItem::kDropZone) continue;
      auto zone = std::dynamic_pointer_cast<DropZone>(child);
      if (!zone) continue;
      for (const ImageFramePtr& frame : zone->ImageFrames)
        if (frame) each(*frame);
    }
  }
}

std::string WrappedBase64(const QByteArray& bytes) {
  const QByteArray text = bytes.toBase64();
  std::string wrapped;
  wrapped.reserve(text.size() + text.size() / kBase64LineLength + 1);
  for (qsizetype i = 0; i < text.size(); i += kBase64LineLength) {
    if (i > 0) wrapped += '\n';
    wrapped.append(text.constData() + i, static_cast<std::size_t>(std::min<qsizetype>(
                                             kBase64LineLength, text.size() - i)));
  }
  return wrapped;
}

}  // namespace

std::vector<CanvasContentPtr> Album::GetPages() {
  return std::vector<CanvasContentPtr>(Pages.begin(), Pages.end());
}

// ---------------------------------------------------------------- page list

void Album::PrintSizeLoaded() {
  // The cover size is asked only when there is no cover picture.
  const bool hasCover = CoverImage() != nullptr || GetCoverSize() != nullptr;
  KeepCover(hasCover);
  KeepSinglePages(hasCover ? 1 : 0, GetPrintSize()->SingleFirstLast);
  SetPageIndexProperties();
}

void Album::KeepCover(bool wanted) {
  const bool present = !Pages.empty() && IsA(Pages.front(), AlbumPage::kCover);
  if (wanted && !present) Pages.insert(Pages.begin(), AlbumCover::Create(Id));
  if (!wanted && present) Pages.erase(Pages.begin());
}

void Album::KeepSinglePages(std::size_t offset, bool wanted) {
  const bool present = Pages.size() >= offset + 2 && IsA(Pages[offset], AlbumPage::kSingle);
  if (wanted && !present) {
    Pages.insert(Pages.begin() + static_cast<std::ptrdiff_t>(offset), AlbumSinglePage::Create(Id));
    Pages.push_back(AlbumSinglePage::Create(Id));
  }
  if (!wanted && present) {
    Pages.erase(Pages.begin() + static_cast<std::ptrdiff_t>(offset));
    // A list whose last page is a spread has lost its single last page already; the spread
    // stays.
    if (IsA(Pages.back(), AlbumPage::kSingle)) Pages.pop_back();
  }
}

void Album::SetPageIndexProperties() {
  for (std::size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i]) Pages[i]->PageIndex = static_cast<std::int32_t>(i);
}

// ---------------------------------------------------------------- images in use

std::int32_t Album::GetImageRefCount(const PersistentObjectPtr& image) const {
  std::int32_t count = 0;
  ForEachFrame(Pages, [&](ImageFrame& frame) {
    if (image && frame.Image() == image) ++count;
  });
  return count;
}

std::vector<GuidPtr> Album::GetImageReferences() const {
  std::vector<GuidPtr> ids;
  ForEachFrame(Pages, [&](ImageFrame& frame) {
    if (frame.ImageId && !frame.ImageId->IsEmpty()) ids.push_back(frame.ImageId);
  });
  return ids;
}

// ---------------------------------------------------------------- cover template

plat::PicturePtr Album::CoverImage() const {
  if (mCoverImage) return mCoverImage;
  const Variant stored = GetItemData(kCoverImageKey, Variant());
  if (stored.GetKind() != Variant::Kind::Text) return nullptr;
  const std::string text = stored.ToText();
  // Line breaks of either kind are skipped by the lenient decoder.
  const QByteArray bytes =
      QByteArray::fromBase64(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  mCoverImage = plat::Picture::FromData(bytes);
  return mCoverImage;
}

void Album::SetCoverImage(const plat::PicturePtr& picture) {
  if (!picture) {
    SetItemData(kCoverImageKey, Variant(false));
    mCoverImage = nullptr;
    return;
  }
  SetItemData(kCoverImageKey, WrappedBase64(picture->ToPng()));
  mCoverImage = picture;
}

std::string Album::CoverFileName() const {
  return GetItemData(kCoverFileNameKey, Variant()).ToText();
}

void Album::SetCoverFileName(const std::string& name) { SetItemData(kCoverFileNameKey, name); }

// ---------------------------------------------------------------- registration

void Album::RegisterClass(Registry& registry) {
  AlbumPage::RegisterClass(registry);
  AlbumSinglePage::RegisterClass(registry);
  AlbumCover::RegisterClass(registry);
  Factory::RegisterChooser("AlbumPage", Factory::ByColumn("PageType",
                                                          {{AlbumPage::kDouble, "AlbumPage"},
                                                           {AlbumPage::kSingle, "AlbumSinglePage"},
                                                           {AlbumPage::kCover, "AlbumCover"}},
                                                          "AlbumPage", "Album PageType"));
  registry.cls<Album, ProjectItem>("Album")
      .attr("table", "ProjectItem")
      .children<&Album::Pages>("Pages",
                               {Map::ChildTable("Page"), Map::ParentIdColumn("ProjectItem"),
                                Map::SortColumn("PageIndex")});
}

void Album::Register() {
  ProjectClasses::Register();
  Registry::Instance().RegisterOnce("Album", RegisterClass);
  SubProjectFactory::Instance().Register<Album>(GlobalDefs::EnumSubProjects::Album);
}
