/*
 * Answers a page's measurements and colours by asking the loaded album at each call, with the base
 * class or the page's own stored colour as fallback. The getters build on one another: spacing and
 * page buffer start from the width and height, the left and right cuts from the trim line, and the
 * centre line from both cuts, the resolution and the width. They reach each other through virtual
 * calls, so an override in a subclass also shifts the values derived from it. The page's own
 * contribution is its type, its stored background and its position among the album's pages.
 */
#include "album/AlbumPage.h"

#include <algorithm>

#include "album/Album.h"
#include "album/PageGeometry.h"
#include "database/PrintSize.h"
#include "persistence/Registry.h"
#include "projects/ProjectManager.h"

AlbumPagePtr AlbumPage::Create(const GuidPtr& albumId) { return CreateOwned<AlbumPage>(albumId); }

// The base runs first, so the type and background set here are the ones that stay. A subclass that
// sets its own page type must likewise do so after calling this.
void AlbumPage::Constructor(GuidPtr id) {
  CanvasContent::Constructor(std::move(id));
  Bucket = std::make_shared<ImageBucket>();
  PageType = kDouble;
  mBackgroundColor = plat::Color(kAlbumBackground);
}

// The cast also yields null when the current album is of another class, so callers need just the
// one null check.
std::shared_ptr<Album> AlbumPage::LoadedAlbum() {
  return std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum());
}

// ---------------------------------------------------------------- size and resolution

std::int32_t AlbumPage::GetWidth() const {
  auto album = LoadedAlbum();
  return album ? album->GetPrintSize()->GetPixelWidth() : CanvasContent::GetWidth();
}

std::int32_t AlbumPage::GetHeight() const {
  auto album = LoadedAlbum();
  return album ? album->GetPrintSize()->GetPixelHeight() : CanvasContent::GetHeight();
}

std::int32_t AlbumPage::DPI() const {
  auto album = LoadedAlbum();
  if (!album) return CanvasContent::DPI();
  // Asked by page type, so that any page marked as the cover takes the cover's resolution.
  if (PageType == kCover) {
    // A missing cover size, or one whose resolution is zero or negative, falls through to the
    // album's print size.
    PrintSizePtr cover = album->GetCoverSize();
    if (cover && cover->Dpi > 0) return cover->Dpi;
  }
  return album->GetPrintSize()->Dpi;
}

// ---------------------------------------------------------------- colours and lines

plat::Color AlbumPage::GetBackgroundColor() const {
  auto album = LoadedAlbum();
  // The stored marker is compared at each call and never overwritten, so the page keeps following
  // the album's colour. Without an album the marker itself is returned as the colour.
  if (mBackgroundColor == plat::Color(kAlbumBackground) && album) return album->BackgroundColor();
  return mBackgroundColor;
}

plat::Color AlbumPage::GetKeyLineColor() const {
  auto album = LoadedAlbum();
  return album ? album->KeyLineColor() : CanvasContent::GetKeyLineColor();
}

double AlbumPage::GetKeyLineWidth() const {
  auto album = LoadedAlbum();
  return album ? album->KeyLineWidth() : CanvasContent::GetKeyLineWidth();
}

double AlbumPage::GetMarginLine() const {
  auto album = LoadedAlbum();
  return album ? album->MarginLine() : CanvasContent::GetMarginLine();
}

double AlbumPage::GetTrimLine() const {
  auto album = LoadedAlbum();
  return album ? album->TrimLine() : CanvasContent::GetTrimLine();
}

double AlbumPage::GetImageSpacing() const {
  auto album = LoadedAlbum();
  if (!album) return CanvasContent::GetImageSpacing();
  // The album's setting is turned into a fraction of the shorter side, hence the page's pixel size
  // goes along.
  return PageGeometry::OfShorterSide(album->ImageSpacing(), GetWidth(), GetHeight(),
                                     CanvasContent::GetImageSpacing());
}

double AlbumPage::GetWhitespaceBuffer() const {
  auto album = LoadedAlbum();
  if (!album) return CanvasContent::GetWhitespaceBuffer();
  return PageGeometry::OfShorterSide(album->PageBuffer(), GetWidth(), GetHeight(),
                                     CanvasContent::GetWhitespaceBuffer());
}

// ---------------------------------------------------------------- cuts and fold

namespace {

// The cuts of a page: both edges, except a single page of the loaded album, which is cut on
// its outer edge only.
EdgeTrims TrimsOf(const AlbumPage& page, double trim) {
  if (page.PageType != AlbumPage::kSingle) return {trim, trim};
  auto album = std::dynamic_pointer_cast<Album>(ProjectManager::Instance()->CurrentAlbum());
  if (!album) return {trim, trim};
  const auto& pages = album->Pages;
  // Pages are matched by object, not by id: a working copy shares its source's id but isn't in
  // this list, so its position is -1.
  auto it = std::find_if(pages.begin(), pages.end(),
                         [&](const AlbumPagePtr& p) { return p.get() == &page; });
  const std::ptrdiff_t pos = it == pages.end() ? -1 : it - pages.begin();
  // The size is made signed before the subtraction, so an empty album gives -1 instead of wrapping
  // round; with five pages the positions run from 0 to 4.
  const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(pages.size()) - 1;
  return PageGeometry::SingleTrims(pos, last, trim);
}

}  // namespace

double AlbumPage::GetLeftTrim() const { return TrimsOf(*this, GetTrimLine()).Left; }

double AlbumPage::GetRightTrim() const { return TrimsOf(*this, GetTrimLine()).Right; }

double AlbumPage::GetCenterLine() const {
  return PageGeometry::CenterLine({GetLeftTrim(), GetRightTrim()}, DPI(), GetWidth());
}

void AlbumPage::RegisterClass(Registry& registry) {
  registry.cls<AlbumPage, CanvasContent>("AlbumPage").attr("table", "Page");
}
