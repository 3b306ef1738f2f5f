#pragma once
// The album sub-project (kind 0): its pages in order (an optional cover, an optional single
// first page, the spreads, an optional single last page) and its cover template picture.
// Whenever the print size or the cover size is set or first loaded, the album brings the
// page list in step: a cover exactly when the album has a cover picture or a cover size,
// single first and last pages exactly when the print size asks for them, and every page
// numbered by its place. Spreads are added and removed by the album screens only.
//
// Everything else (name, sizes, the page settings its pages read) is the base's item data.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "album/AlbumPage.h"
#include "platform/Picture.h"
#include "projects/ProjectItem.h"

class Album;
using AlbumPtr = std::shared_ptr<Album>;

class Album : public ProjectItem {
 public:
  Album() : ProjectItem(GlobalDefs::EnumSubProjects::Album) {}

  std::vector<AlbumPagePtr> Pages;  // child table "Page", in page order

  // The same page objects, seen as pages of the page model.
  std::vector<CanvasContentPtr> GetPages() override;
  using ProjectItem::GetImageStats;

  // ---- page list
  // Keeps the cover and the single pages in step with the sizes, then numbers the pages. A
  // second run on an unchanged album changes nothing.
  void PrintSizeLoaded() override;
  // Gives every page its place in the list as PageIndex.
  void SetPageIndexProperties();

  // ---- images in use (every frame of every zone of every page, in order)
  // Frames that show this very image object.
  std::int32_t GetImageRefCount(const PersistentObjectPtr& image) const;
  // The image id of every frame that has one, duplicates kept.
  std::vector<GuidPtr> GetImageReferences() const;

  // ---- cover template (item data "CoverImage": PNG in Base64 text, or False once removed)
  // Decoded once and kept; null when there is none or the text does not decode.
  plat::PicturePtr CoverImage() const;
  // Stores the picture (null: removes it). Leaves the page list for the next upkeep.
  void SetCoverImage(const plat::PicturePtr& picture);
  std::string CoverFileName() const;
  void SetCoverFileName(const std::string& name);

  // Registers the album and its page classes, and its kind with the sub-project factory.
  static void Register();
  static void RegisterClass(Registry& registry);

 private:
  void KeepCover(bool wanted);
  void KeepSinglePages(std::size_t offset, bool wanted);

  mutable plat::PicturePtr mCoverImage;  // the decoded template; not stored
};
