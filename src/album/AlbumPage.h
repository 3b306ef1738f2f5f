#pragma once
// A double-page spread of an album (PageType "AlbumDouble"), and the base of the album's
// single first and last pages and its cover. None of its geometry is stored on the page:
// size, resolution, spacing, page buffer, key line, background, safe-zone margin, cut and
// centre line are worked out on every call from the album that is loaded in the project
// manager, so a change of the album's sizes or page settings shows at the next call.
// Without a loaded album the getters answer the page model's values (a spread then
// measures its stored size, which callers do not ask for).
//
// Units: sizes in print pixels; spacing and page buffer as fractions of the shorter side;
// margin and cuts in inches; the centre line as a fraction of the width.
//
// The layout operations change the page in memory only: they neither save, nor take an undo
// snapshot, nor repaint. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "pages/CanvasContent.h"
#include "pages/ImageBucket.h"

class Album;
class AlbumPage;
class Image;
class LayoutRandom;
using AlbumPagePtr = std::shared_ptr<AlbumPage>;

class AlbumPage : public CanvasContent {
 public:
  static constexpr const char* kDouble = "AlbumDouble";
  static constexpr const char* kSingle = "AlbumSingle";
  static constexpr const char* kCover = "AlbumCover";
  // The stored background colour that defers to the album's.
  static constexpr std::uint32_t kAlbumBackground = 0xFF000000u;

  // A new page (a new id, an empty image pool) owned by the album with that id.
  static AlbumPagePtr Create(const GuidPtr& albumId);
  // The same for each kind of album page.
  template <class Page>
  static AlbumPagePtr CreateOwned(const GuidPtr& albumId) {
    auto page = PersistentObject::New<Page>();
    page->ProjectItemId = albumId;
    return page;
  }

  // The images that the layout operations deal into new zones. One per page, never stored.
  std::shared_ptr<ImageBucket> Bucket;

  // ---- geometry
  std::int32_t GetWidth() const override;
  std::int32_t GetHeight() const override;
  std::int32_t DPI() const override;
  plat::Color GetBackgroundColor() const override;
  double GetImageSpacing() const override;
  double GetWhitespaceBuffer() const override;
  plat::Color GetKeyLineColor() const override;
  double GetKeyLineWidth() const override;
  double GetMarginLine() const override;
  double GetTrimLine() const override;
  // The cuts of the left and right edges; a single page is cut on its outer edge only.
  virtual double GetLeftTrim() const;
  virtual double GetRightTrim() const;
  // Where the fold lies, as a fraction of the width.
  virtual double GetCenterLine() const;

  // ---- layouts
  // Replaces the page's zones by those of the preset (0..11) and deals the page's images
  // into them, the main image (one shown on the page, or null) first into the main zone;
  // then shuffles. A preset outside 0..11 changes nothing.
  virtual void AutoLayout(std::int32_t preset, const std::shared_ptr<Image>& mainImage);
  void AutoLayout(std::int32_t preset, const std::shared_ptr<Image>& mainImage,
                  LayoutRandom& shuffle);
  // Redeals the page's images at random among its zones, each zone keeping its number of
  // images; frames without an image stay in their zone.
  virtual void ShuffleImages();
  void ShuffleImages(LayoutRandom& random);
  // Lays the page out with a preset drawn to suit its shape and images, then mirrors it at
  // random across and down; the draws come from the application's shared generator.
  virtual void AutoSelectLayout(const std::shared_ptr<Image>& mainImage);
  void AutoSelectLayout(const std::shared_ptr<Image>& mainImage, LayoutRandom& draws,
                        LayoutRandom& shuffle);
  // An unsaved copy of the same class with its zones, texts and frames. The page, zones and
  // texts keep their ids in memory, so that a chosen preview can hand them back to the page;
  // should the copy itself ever be saved, it first takes ids of its own (see Save).
  virtual AlbumPagePtr CopyPage() const;

  using CanvasContent::Save;

  // Whether this page is a copy that still carries the ids of the page it was made from.
  bool IsWorkingCopy() const { return mWorkingCopy; }

  static void RegisterClass(Registry& registry);

 protected:
  // Every made page (new, loaded or cloned): the id, a new image pool, the page type and the
  // album's background; the subclasses then set their own page type.
  void Constructor(GuidPtr id) override;
  // A working copy is given new ids for itself, its zones and texts before its first save,
  // so that it can never overwrite the rows of the page it was copied from.
  void Save(const SqlConnectionPtr& db, bool flag) override;

  // The album loaded in the project manager, or null.
  static std::shared_ptr<Album> LoadedAlbum();

 private:
  void TakeOwnIds();

  bool mWorkingCopy = false;  // not stored
};
