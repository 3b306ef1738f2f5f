#include "album/AlbumLayoutArray.h"

#include "album/LayoutPickerGeometry.h"
#include "canvas/OverlayToolBar.h"
#include "pages/DropZone.h"
#include "platform/Keys.h"
#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

constexpr plat::Color kBackdrop{0x20000000u};  // black, transparency 32
constexpr int kMinimumWidth = 250;

AlbumPagePtr AlbumPageOf(const KorvoCanvasPtr& canvas) {
  return canvas ? std::dynamic_pointer_cast<AlbumPage>(canvas->Page()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- opening and closing

void AlbumLayoutArray::HandleOpen() {
  BuildTopMenu();
  for (std::size_t i = 0; i < kPresetOrder.size(); ++i) {
    auto thumbnail = std::make_shared<AlbumPageThumbnail>();
    std::weak_ptr<AlbumLayoutArray> weakSelf =
        std::static_pointer_cast<AlbumLayoutArray>(shared_from_this());
    AlbumPageThumbnail* sender = thumbnail.get();
    thumbnail->OnAction.Bind([weakSelf, sender] {
      if (auto self = weakSelf.lock()) self->PreviewClicked(*sender);
    });
    Thumbnails.push_back(thumbnail);
    AddChild(thumbnail);
  }
  FlatUIObject::HandleOpen();
}

void AlbumLayoutArray::BuildTopMenu() {
  TopMenu = OverlayToolBar::Make(Width());

  auto captioned = [](const std::string& caption) {
    auto button = OverlayToolBar::MakeButton();
    button->SetText(caption);
    return button;
  };
  auto pictured = [](const plat::PicturePtr& picture) {
    auto button = OverlayToolBar::MakeButton();
    button->SetImage(picture);
    return button;
  };
  AddMenuButton(captioned("1:1"), &AlbumLayoutArray::RatioOneOneClicked);
  AddMenuButton(captioned("3:2"), &AlbumLayoutArray::RatioThreeTwoClicked);
  AddMenuButton(captioned("Original"), &AlbumLayoutArray::RatioOriginalClicked);
  AddMenuButton(captioned("Fit"), &AlbumLayoutArray::FitClicked);
  AddMenuButton(captioned("Fill"), &AlbumLayoutArray::FillClicked);
  AddMenuButton(pictured(Pictures::Dropzoneshuffle()), &AlbumLayoutArray::ShuffleImages);
  AddMenuButton(pictured(Pictures::SwitchIcon()), &AlbumLayoutArray::FlipPages);
  if (IncludeCloseButton) {
    auto close = pictured(Pictures::Textclose());
    OverlayToolBar::StyleAsClose(*close);
    AddMenuButton(close, &AlbumLayoutArray::KeepOldLayout);
  }
  AddChild(TopMenu);
}

void AlbumLayoutArray::AddMenuButton(const std::shared_ptr<MiniMenuButton>& button,
                                     void (AlbumLayoutArray::*handler)()) {
  std::weak_ptr<AlbumLayoutArray> weakSelf =
      std::static_pointer_cast<AlbumLayoutArray>(shared_from_this());
  OverlayToolBar::AddButton(*TopMenu, button, [weakSelf, handler] {
    if (auto self = weakSelf.lock()) (self.get()->*handler)();
  });
}

void AlbumLayoutArray::HandleClose() {
  Canvas.reset();
  Thumbnails.clear();
  FlatUIObject::HandleClose();
}

// ---------------------------------------------------------------- previews

void AlbumLayoutArray::RemakePages(bool shuffle) {
  auto realPage = AlbumPageOf(Canvas);
  if (!realPage) return;
  AlbumPagePtr source = realPage;
  if (shuffle) {
    source = realPage->CopyPage();
    source->ShuffleImages();
  }
  for (std::size_t i = 0; i < Thumbnails.size() && i < kPresetOrder.size(); ++i) {
    auto preview = source->CopyPage();
    preview->AutoLayout(kPresetOrder[i], nullptr);
    if (Flipped) preview->FlipSmart();
    Thumbnails[i]->Page = preview;
  }
  // Showing each preview switched the canvas's page; this also clears its selection.
  Canvas->SetPage(realPage);
  RedrawPages();
}

void AlbumLayoutArray::RedrawPages() {
  auto page = AlbumPageOf(Canvas);
  if (!page || Width() < kMinimumWidth) return;
  const std::int32_t previewWidth =
      LayoutPickerGeometry::PreviewWidth(Width(), Height(), page->GetWidth(), page->GetHeight());
  // Asked for a width below 1 the canvas would render the page at full print size: a picker
  // that small shows nothing instead.
  if (previewWidth < 1) return;
  const int canvasWidth = Canvas->Width();
  const int canvasHeight = Canvas->Height();
  Canvas->ExportMode = true;
  for (const auto& thumbnail : Thumbnails) {
    if (!thumbnail->Page) continue;
    Canvas->SetPage(thumbnail->Page);
    thumbnail->Page->SetThumbnail(Canvas->RenderToImage(previewWidth, -1));
  }
  Canvas->ExportMode = false;
  Canvas->SetPage(page);
  Canvas->ScaleToExact(canvasWidth, canvasHeight);
  PagesInvalid = false;
  RepositionPages();
}

void AlbumLayoutArray::RepositionPages() {
  for (std::size_t i = 0; i < Thumbnails.size(); ++i) {
    const auto& thumbnail = Thumbnails[i];
    const auto picture = thumbnail->Page ? thumbnail->Page->Thumbnail() : nullptr;
    const int w = picture ? picture->Width() : 0;
    const int h = picture ? picture->Height() : 0;
    const plat::Rect box =
        LayoutPickerGeometry::PreviewBox(static_cast<int>(i), Width(), Height(), w, h);
    thumbnail->SetWidth(box.Width);
    thumbnail->SetHeight(box.Height);
    thumbnail->SetLeft(box.Left);
    thumbnail->SetTop(box.Top);
  }
}

// ---------------------------------------------------------------- tool bar

void AlbumLayoutArray::ChangeRatio(std::int32_t ratio) {
  // Only the frame shape changes: the zones keep their height mode, which belongs to the
  // collage canvas and not to album pages.
  for (const auto& thumbnail : Thumbnails) {
    if (!thumbnail->Page) continue;
    for (const auto& child : thumbnail->Page->Children)
      if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) zone->SetAspectRatio(ratio);
  }
  RedrawPages();
  Invalidate();
}

void AlbumLayoutArray::ChangeFill(bool fill) {
  for (const auto& thumbnail : Thumbnails)
    if (thumbnail->Page) thumbnail->Page->SetDropZoneFills(fill);
  RedrawPages();
  Invalidate();
}

void AlbumLayoutArray::ShuffleImages() {
  RemakePages(true);
  Invalidate();
}

void AlbumLayoutArray::FlipPages() {
  Flipped = !Flipped;
  for (const auto& thumbnail : Thumbnails)
    if (thumbnail->Page) thumbnail->Page->FlipSmart();
  // Rendering waits for the next paint.
  PagesInvalid = true;
  Invalidate();
}

void AlbumLayoutArray::KeepOldLayout() { HideAndReport(); }

void AlbumLayoutArray::PreviewClicked(AlbumPageThumbnail& thumbnail) {
  auto page = Canvas ? Canvas->Page() : nullptr;
  if (!page || !thumbnail.Page) return;
  History::Instance().TakeSnapshot("");
  // The preview's own items move over; the real page keeps its size, kind, place and look.
  page->Children.clear();
  for (const auto& child : thumbnail.Page->Children) {
    page->Children.push_back(child);
    child->Invalidate();
  }
  page->SetThumbnail(nullptr);
  Canvas->Invalidate();
  HideAndReport();
}

void AlbumLayoutArray::HideAndReport() {
  SetVisible(false);
  OnLayoutSelected.Raise();
}

// ---------------------------------------------------------------- painting and input

bool AlbumLayoutArray::HandleMouseDown(int, int) { return true; }

bool AlbumLayoutArray::HandleKeyDown(const std::string& key) {
  // A hidden picker gets no keys: the routing passes over it.
  if (key != std::string(1, plat::KeyCode::Escape)) return false;
  KeepOldLayout();
  return true;
}

void AlbumLayoutArray::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(kBackdrop);
  g.FillRect(0, 0, Width(), Height());
  if (PagesInvalid) RedrawPages();
}

void AlbumLayoutArray::HandleResized() {
  if (Visible()) RedrawPages();
  FlatUIObject::HandleResized();
}
