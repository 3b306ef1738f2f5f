#include "library/ThumbnailView.h"

#include <algorithm>

#include "database/ProjectPreview.h"
#include "database/SettingsManager.h"
#include "foundation/EventCode.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/Math.h"
#include "foundation/ModuleViews.h"
#include "foundation/Theme.h"
#include "images/ImageHelper.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "projects/ProjectManager.h"
#include "shell/ModuleManager.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr plat::Color kWhite{0xFFFFFFu};
constexpr plat::Color kBlack{0x000000u};
constexpr plat::Color kUsedVeil{0x80FFFFFFu};  // half-transparent white over used images
constexpr plat::Color kNameBand{0x80000000u};  // half-transparent black under file names
constexpr int kNameInset = 2;                  // room beside a file name
constexpr plat::Color kScrollThumb{0x80FFFFFFu};

// The ids of the images that the pages of the sub-project show, one per frame.
std::vector<Guid> ImageReferences(const ProjectItemPtr& item) {
  std::vector<Guid> ids;
  if (!item) return ids;
  for (const CanvasContentPtr& page : item->GetPages()) {
    if (!page) continue;
    for (const ICanvasItemPtr& child : page->Children) {
      auto zone = std::dynamic_pointer_cast<DropZone>(child);
      if (!zone) continue;
      for (const ImageFramePtr& frame : zone->ImageFrames)
        if (frame && frame->ImageId && !frame->ImageId->IsEmpty()) ids.push_back(*frame->ImageId);
    }
  }
  return ids;
}

// The file-name display is one application setting; an absent or unreadable value is off.
bool FileNamesShown() {
  try {
    const Variant stored =
        SettingsManager::Instance()->GetPreference(SettingsManager::kViewFileNames);
    return !stored.IsNull() && stored.ToBoolean();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- construction

ThumbnailView::ThumbnailView() {
  SetWidth(200);
  SetHeight(154);
  ConstrainChildren = true;
  scrlVer = std::make_shared<FlatUIScrollbar>();
  scrlVer->Reposition(189, 0, kScrollBarWidth, 154);
  scrlVer->LockRight = true;
  scrlVer->LockBottom = true;
  scrlVer->LockLeft = false;
  scrlVer->ScrollBarColor = kScrollThumb;
  // The bar is the grid's own child and is unbound in the destructor, so it never calls a
  // grid that is gone.
  scrlVer->OnValueChanged.Bind([this](int value) { ScrlValueChanged(value); });
  AddChild(scrlVer);
  mRefreshTimer = plat::TimerService::Instance().CreateTimer();
  mRefreshTimer->Action = [this] { RefreshThumbs(); };
  mRefreshTimer->Start(kRefreshPeriodMs, true);
}

ThumbnailView::~ThumbnailView() {
  scrlVer->OnValueChanged.Unbind();
  mRefreshTimer->Stop();
}

void ThumbnailView::HandleOpen() {
  AdoptScrollBar();
  ToolTip = kPrimaryToolTip;
  SelectionColor = GlobalDefs::Theme::SelectionHighlight;
  ThumbnailSize = kOpenedThumbnailSize;
  RegisterListeners();
  AcceptFileDrop(KorvoFileTypes::All());
  OnOpen.Raise();
}

// The constructor adds the bar before any shared pointer owns the grid, so the bar cannot
// point back at it yet (its absolute position and host would be wrong). Once the grid is
// in a tree it is shared, and the bar is added again with a working back-link; it keeps the
// place that the grid's resizes gave it meanwhile.
void ThumbnailView::AdoptScrollBar() {
  if (scrlVer->Parent().get() == this) return;
  Children.erase(std::remove(Children.begin(), Children.end(), scrlVer), Children.end());
  AddChild(scrlVer);
}

void ThumbnailView::HandleClose() {
  RemoveListeners();
  FlatUIObject::HandleClose();
}

// ---------------------------------------------------------------- bus events

void ThumbnailView::RegisterListeners() {
  if (mListening) return;
  auto self = std::static_pointer_cast<ThumbnailView>(shared_from_this());
  AddEventListener(*this, EventCode::ImageImportComplete,
                   EventDelegate::Of<&ThumbnailView::OnImageImportComplete>(self), false);
  AddEventListener(*this, EventCode::FileNamesToggled,
                   EventDelegate::Of<&ThumbnailView::OnDisplayChange>(self), false);
  AddEventListener(*this, EventCode::ImageEditedComplete,
                   EventDelegate::Of<&ThumbnailView::OnDisplayChange>(self), false);
  AddEventListener(*this, EventCode::UsedImagesChanged,
                   EventDelegate::Of<&ThumbnailView::OnImageRefsInvalid>(self), false);
  mListening = true;
}

void ThumbnailView::RemoveListeners() {
  if (!mListening) return;
  auto self = std::static_pointer_cast<ThumbnailView>(shared_from_this());
  RemoveEventListener(*this, EventCode::ImageImportComplete,
                      EventDelegate::Of<&ThumbnailView::OnImageImportComplete>(self));
  RemoveEventListener(*this, EventCode::FileNamesToggled,
                      EventDelegate::Of<&ThumbnailView::OnDisplayChange>(self));
  RemoveEventListener(*this, EventCode::ImageEditedComplete,
                      EventDelegate::Of<&ThumbnailView::OnDisplayChange>(self));
  RemoveEventListener(*this, EventCode::UsedImagesChanged,
                      EventDelegate::Of<&ThumbnailView::OnImageRefsInvalid>(self));
  mListening = false;
}

void ThumbnailView::OnImageImportComplete(const EventObjectPtr&) {
  OnImagesAdded.Raise();
  ImageListInvalid = true;
  Invalidate();
}

void ThumbnailView::OnDisplayChange(const EventObjectPtr&) { ClearThumbPages(); }

void ThumbnailView::OnImageRefsInvalid(const EventObjectPtr&) {
  ImageListInvalid = true;
  Invalidate();
}

// ---------------------------------------------------------------- cells

void ThumbnailView::RefillImageRefs() {
  auto projects = ProjectManager::Instance();
  switch (ModuleManager::Instance().ActiveModule()) {
    case GlobalDefs::EnumModuleView::AlbumDesigner:
      imgRefs = ImageReferences(projects->CurrentAlbum());
      break;
    case GlobalDefs::EnumModuleView::Collage:
      imgRefs = ImageReferences(projects->CurrentCollage());
      break;
    case GlobalDefs::EnumModuleView::Branding:
      imgRefs = ImageReferences(projects->CurrentStampra());
      break;
    default: imgRefs.clear(); break;
  }
}

bool ThumbnailView::IsUsed(const Guid& id) const {
  return std::find(imgRefs.begin(), imgRefs.end(), id) != imgRefs.end();
}

void ThumbnailView::SyncImages() {
  RefillImageRefs();
  auto projects = ProjectManager::Instance();
  const std::vector<ImagePtr>& images =
      SortMode == 1 ? projects->SortedImagesByDate() : projects->SortedImagesByFilename();
  Thumbs.clear();
  for (const ImagePtr& image : images) {
    if (!image) continue;
    if (mFilterUnused && image->Id && IsUsed(*image->Id)) continue;
    Thumbs.push_back(std::make_shared<Thumb>(image));
  }
  setScrollMax();
  ImageListInvalid = false;
  Invalidate();
}

void ThumbnailView::SetFilterUnused(bool value) {
  if (value == mFilterUnused) return;
  mFilterUnused = value;
  ImageListInvalid = true;
  Invalidate();
}

int ThumbnailView::PictureCount() const { return static_cast<int>(Thumbs.size()); }

ThumbPtr ThumbnailView::ThumbnailPictureAtIndex(int index) const {
  return ValidIndex(index) ? Thumbs[static_cast<size_t>(index)] : nullptr;
}

// ---------------------------------------------------------------- geometry

int ThumbnailView::PicturesPerRow() const {
  const int pitch = std::max(1, ThumbnailSize + ThumbSpacingHorizontal);
  const int bar = scrlVer ? scrlVer->Width() : 0;
  // Floor, also for a grid narrower than the bar.
  const int room = Width() - bar;
  const int columns = room >= 0 ? room / pitch : -((-room + pitch - 1) / pitch);
  return std::max(1, columns);
}

int ThumbnailView::AllThumbsHeight() const {
  const int perRow = PicturesPerRow();
  const int rows = (PictureCount() + perRow - 1) / perRow;
  return rows * (ThumbnailSize + ThumbSpacingVertical) + ThumbSpacingVertical;
}

int ThumbnailView::GetIndexAtXY(int x, int y) const {
  const int perRow = PicturesPerRow();
  const int s = ThumbnailSize, h = ThumbSpacingHorizontal, v = ThumbSpacingVertical;
  const int contentY = y + VScroll();
  for (int i = 0; i < PictureCount(); ++i) {
    const int left = 1 + h + (i % perRow) * (s + h);
    const int top = 1 + v + (i / perRow) * (s + v);
    if (left <= x && x <= left + s && top <= contentY && contentY <= top + s) return i;
  }
  return -1;
}

int ThumbnailView::VScroll() const { return scrlVer ? scrlVer->Value() : 0; }

void ThumbnailView::SetVScroll(int value) {
  const int highest = AllThumbsHeight() - Height() + 2;
  scrlVer->SetValue(static_cast<int>(Math::BoundValue(0, value, highest)));
}

void ThumbnailView::setScrollMax() {
  if (!scrlVer) return;
  const int overflow = AllThumbsHeight() + 2 - Height();
  ClearThumbPages();
  if (overflow > 0) {
    scrlVer->SetMaximum(overflow);
    scrlVer->PageSize = Height() - 2;
  } else {
    scrlVer->SetMaximum(0);
    scrlVer->SetValue(0);
  }
  scrlVer->Invalidate();
}

void ThumbnailView::ScrlValueChanged(int) { Invalidate(); }

bool ThumbnailView::HandleMouseWheel(int, int, int, int deltaY) {
  SetVScroll(VScroll() + FlatUIScrollbar::WheelDistance(deltaY));
  Invalidate();
  return false;
}

void ThumbnailView::HandleResized() { setScrollMax(); }

// ---------------------------------------------------------------- page cache

void ThumbnailView::ClearThumbPages() {
  const int n = PictureCount();
  const int perPage = kRowsPerPage * PicturesPerRow();
  ThumbPage.assign(n == 0 ? 0 : static_cast<size_t>((n - 1) / perPage + 1), nullptr);
  Invalidate();
}

void ThumbnailView::RefreshThumbs() { ClearThumbPages(); }

bool ThumbnailView::ThumbPageDrawn(int page) const {
  return page >= 0 && page < ThumbPageCount() && ThumbPage[static_cast<size_t>(page)] != nullptr;
}

plat::PicturePtr ThumbnailView::GenerateThumbnail(const plat::PicturePtr& picture, int size,
                                                  bool square) const {
  return ImageHelper::MakeThumbnailAtSize(picture, size, size, square);
}

void ThumbnailView::CreateThumbPage(int page, bool showNames) {
  const int perRow = PicturesPerRow();
  const int perPage = kRowsPerPage * perRow;
  const int first = page * perPage;
  const int last = std::min(PictureCount() - 1, (page + 1) * perPage - 1);
  auto picture = plat::Picture::Create(std::max(1, Width() - 12),
                                       std::max(1, PageHeight() + ThumbSpacingVertical));
  plat::Graphics g = plat::Graphics::ForPicture(picture);
  const int s = ThumbnailSize, h = ThumbSpacingHorizontal, v = ThumbSpacingVertical;
  for (int i = first; i <= last; ++i) {
    Thumb& cell = *Thumbs[static_cast<size_t>(i)];
    cell.X = h + (i % perRow) * (s + h);
    cell.Y = v + ((i / perRow) % kRowsPerPage) * (s + v);
    if (cell.Selected) {
      g.SetForeColor(SelectionColor);
      g.FillRect(cell.X - h, cell.Y - v, s + 2 * h, s + 2 * v);
    }
    plat::Graphics cellGraphics = g.Clipped(cell.X, cell.Y, s, s);
    DrawCell(cellGraphics, cell, showNames);
  }
  ThumbPage[static_cast<size_t>(page)] = picture;
}

const plat::PicturePtr& ThumbnailView::ReducedThumbnail(Thumb& cell) const {
  const plat::PicturePtr stored = cell.Image->Thumb();
  const bool stale =
      !cell.Reduced || cell.ReducedSquare != SquareStyle || cell.ReducedFrom.lock() != stored;
  if (stale) {
    // A thumbnail that is missing or does not decode reduces to nothing: the cell shows the
    // placeholder (DrawCell), not a transparent square of the grid's white.
    cell.Reduced = stored && stored->HasPixels()
                       ? GenerateThumbnail(stored, kThumbnailSource, SquareStyle)
                       : nullptr;
    cell.ReducedFrom = stored;
    cell.ReducedSquare = SquareStyle;
  }
  return cell.Reduced;
}

// Source-over drawing is associative, so drawing the cell's layers straight onto the page
// through a clip of the cell's square looks the same as composing a cell picture first.
void ThumbnailView::DrawCell(plat::Graphics& g, Thumb& cell, bool showNames) {
  const int s = ThumbnailSize;
  Image& image = *cell.Image;
  const plat::PicturePtr& thumb = ReducedThumbnail(cell);
  if (thumb && !thumb->IsNull()) {
    g.DrawPicture(thumb, 0, 0, s, s, 0, 0, thumb->Width(), thumb->Height());
  } else {
    // As a project's preview shows an image whose thumbnail does not decode.
    g.SetForeColor(plat::Color(ProjectPreview::kPlaceholderColor));
    g.FillRect(0, 0, s, s);
  }
  if (!imgRefs.empty() && image.Id && IsUsed(*image.Id)) {
    g.SetForeColor(kUsedVeil);
    g.FillRect(0, 0, s, s);
  }
  // The file's state badge stands in the bottom-right corner, over the name's band.
  plat::PicturePtr badge;
  int badgeInset = 0, badgeSide = 0;
  if (!image.FileExists()) {
    badge = Pictures::BadLinkIcon();
    badgeInset = 36;
    badgeSide = 30;
  } else if (!image.FileCurrent()) {
    badge = Pictures::FileModified();
    badgeInset = 38;
    badgeSide = 36;
  }
  if (showNames) {
    // The name starts at the left and ends in an ellipsis before the badge or the edge;
    // the tooltip gives it whole.
    const double t = g.TextHeight();
    g.SetForeColor(kNameBand);
    g.FillRect(0, static_cast<int>(s - 4 - t), s, static_cast<int>(t + 4));
    g.SetForeColor(kWhite);
    const int right = badge ? s - badgeInset - kNameInset : s - kNameInset;
    g.DrawString(FlatUILabel::ElidedLine(g, image.FileName(), right - kNameInset), kNameInset,
                 s - 5);
  }
  if (badge)
    g.DrawPicture(badge, s - badgeInset, s - badgeInset, badgeSide, badgeSide, 0, 0, badge->Width(),
                  badge->Height());
}

// ---------------------------------------------------------------- painting

void ThumbnailView::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (ImageListInvalid) SyncImages();
  g.SetForeColor(kBlack);
  g.DrawRect(0, 0, Width() - 10, Height());
  g.SetForeColor(kWhite);
  g.DrawRect(1, 1, Width() - 12, Height() - 2);
  plat::Graphics content = g.Clipped(1, 1, Width() - 12, Height() - 2);
  canThumbPaint(content);
}

void ThumbnailView::canThumbPaint(plat::Graphics& g) {
  g.SetForeColor(kWhite);
  g.FillRect(0, 0, g.Width(), g.Height());
  DrawAtScroll(g);
}

void ThumbnailView::DrawAtScroll(plat::Graphics& g) {
  const int pageHeight = PageHeight();
  const int scroll = VScroll();
  int k = pageHeight == 0 ? 0 : scroll / pageHeight;
  int r = (pageHeight == 0 ? 0 : scroll % pageHeight) + Height();
  // The setting is read once per paint: every page drawn now shows names or none does.
  std::optional<bool> showNames;
  const int firstShown = k;
  while (r > 0 && k >= 0 && k < ThumbPageCount()) {
    if (!ThumbPage[static_cast<size_t>(k)]) {
      if (!showNames) showNames = FileNamesShown();
      CreateThumbPage(k, *showNames);
    }
    g.DrawPicture(ThumbPage[static_cast<size_t>(k)], 0, Height() - r);
    r -= pageHeight;
    ++k;
    if (pageHeight <= 0) break;
  }
  if (showNames) ForgetOutside(firstShown, k);
}

// Pages and reduced thumbnails are kept only for the pages on screen, so scrolling through
// a large project keeps neither a page picture nor a reduced thumbnail for every image.
void ThumbnailView::ForgetOutside(int firstPage, int endPage) {
  const int perPage = kRowsPerPage * PicturesPerRow();
  const int first = firstPage * perPage, end = endPage * perPage;
  for (int i = 0; i < PictureCount(); ++i)
    if (i < first || i >= end) Thumbs[static_cast<size_t>(i)]->Reduced.reset();
  for (int page = 0; page < ThumbPageCount(); ++page)
    if (page < firstPage || page >= endPage) ThumbPage[static_cast<size_t>(page)].reset();
}
