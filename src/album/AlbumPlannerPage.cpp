#include "album/AlbumPlannerPage.h"

#include "album/AlbumCanvas.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuDragHandle.h"
#include "canvas/PrivateDrag.h"
#include "foundation/KorvoFileTypes.h"
#include "library/ThumbnailView.h"
#include "shell/Pictures.h"

AlbumPlannerPage::AlbumPlannerPage(const AlbumPagePtr& page) { Content = page; }

AlbumPagePtr AlbumPlannerPage::Page() const {
  return std::dynamic_pointer_cast<AlbumPage>(Canvas ? Canvas->Page() : Content);
}

// ---------------------------------------------------------------- opening and the canvas

void AlbumPlannerPage::HandleOpen() {
  GenericPlannerPage::HandleOpen();
  // The blank tile also takes files from a file manager (any tile registers them: a tile
  // stays blank only until its first drop, and the window's registrations add up).
  AcceptFileDrop(KorvoFileTypes::All());
  // The planner writes the page numbers as it lays the tiles out.
  Label = std::make_shared<FlatUILabel>("Page Number", kLabelFontSize, "");
  Label->SetTop(kLabelTop);
  AddChild(Label);
}

KorvoCanvasPtr AlbumPlannerPage::ConstructCanvas() { return KorvoCanvas::Create<AlbumCanvas>(); }

void AlbumPlannerPage::SetRightAlignSingles(bool value) {
  const bool changed = value != mRightAlignSingles;
  mRightAlignSingles = value;
  if (changed && Canvas) PositionCanvas();
}

void AlbumPlannerPage::PositionCanvas() {
  if (!Canvas) return;
  const int free = Width() - Canvas->Width();
  if (Content && Content->PageType == AlbumPage::kSingle) {
    Canvas->SetLeft(mRightAlignSingles ? free : 0);
  } else {
    Canvas->SetLeft(free / 2);
  }
  Canvas->SetTop((Height() - Canvas->Height()) / 2);
}

// ---------------------------------------------------------------- the menu

MiniMenu::ActionDelegate AlbumPlannerPage::Action(
    void (AlbumPlannerPage::*operation)(MiniMenuButton*)) {
  std::weak_ptr<AlbumPlannerPage> weak =
      std::static_pointer_cast<AlbumPlannerPage>(shared_from_this());
  return [weak, operation](MiniMenuButton& button) {
    if (auto self = weak.lock()) ((*self).*operation)(&button);
  };
}

void AlbumPlannerPage::MakeMenuItems() {
  // Only spreads move and can be deleted; the cover and the single pages keep their places.
  const bool spread = Content && Content->PageType == AlbumPage::kDouble;
  if (spread) {
    auto handle = std::make_shared<MiniMenuDragHandle>(kMenuItemSide, kMenuItemSide);
    handle->SetImage(Pictures::plannernavigation());
    handle->ToolTip = kDragHandleToolTip;
    Menu->AddChild(handle);
    BindDragHandle(*handle);
  }
  Menu->AddImageButton(Pictures::Dropzoneshuffle(), Action(&AlbumPlannerPage::ShufflePage),
                       kShuffleToolTip);
  Menu->AddImageButton(Pictures::PlannerAutoDesign(), Action(&AlbumPlannerPage::AutoDesign),
                       kAutoDesignToolTip);
  Menu->AddImageButton(Pictures::Canvaslayout(), Action(&AlbumPlannerPage::LayoutsButtonPressed),
                       kLayoutToolTip);
  if (spread) {
    Menu->AddImageButton(Pictures::Textclose(), Action(&AlbumPlannerPage::DeletePage),
                         kDeleteToolTip);
  }
}

// ---------------------------------------------------------------- menu actions

void AlbumPlannerPage::AutoDesign(MiniMenuButton*) {
  auto page = Page();
  if (!page) return;
  TakeSnapshot("");
  // The new layout clears the page's thumbnail.
  page->AutoSelectLayout(nullptr);
  Canvas->Invalidate();
}

void AlbumPlannerPage::ShufflePage(MiniMenuButton*) {
  auto page = std::dynamic_pointer_cast<AlbumPage>(Content);
  if (!page) return;
  TakeSnapshot("");
  page->ShuffleImages();
  // The planner selects the tile, as a click on its canvas would.
  if (Canvas) CanvasClicked(*Canvas, 0, 0);
  Invalidate();
}

// ---------------------------------------------------------------- painting

void AlbumPlannerPage::Invalidate() {
  if (Canvas) {
    if (auto page = Canvas->Page()) page->SetThumbnail(nullptr);
  }
  FlatUIObject::Invalidate();
}

void AlbumPlannerPage::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  auto page = Canvas ? Canvas->Page() : nullptr;
  if (!page) {
    ToolTip = kEmptyPageToolTip;
    DrawEmptyPage(g);
    return;
  }
  ToolTip.clear();
  if (page->PageType != AlbumPage::kDouble) {
    g.SetForeColor(kBesidePageFill);
    g.FillRect(0, 0, Width(), Height());
  }
  // A fitted canvas matches the tile on one side; only a canvas off on both is refitted.
  if (Canvas->Width() != Width() && Canvas->Height() != Height()) FitCanvas();
  // While a drag hovers over the canvas its drop target is highlighted: that look is drawn
  // for this paint only and never kept as the page's thumbnail, which must stay clean.
  if (Canvas->HighlightedDZ() || Canvas->HighlightedImage()) {
    if (auto hovered = RenderAtTileSize()) g.DrawPicture(hovered, Canvas->Left(), Canvas->Top());
    return;
  }
  plat::PicturePtr thumbnail = page->Thumbnail();
  if (!thumbnail || thumbnail->Width() != Canvas->Width()) {
    thumbnail = RenderAtTileSize();
    page->SetThumbnail(thumbnail);
  }
  if (thumbnail) g.DrawPicture(thumbnail, Canvas->Left(), Canvas->Top());
}

void AlbumPlannerPage::FitCanvas() {
  Canvas->ScaleToFit(Width(), Height());
  PositionCanvas();
}

// ---------------------------------------------------------------- drops

bool AlbumPlannerPage::TakesDrop(const plat::DragItem& item) {
  if (PrivateDrag::Of(item) == PrivateDrag::Kind::None) return TakesFiles(item);
  return !Canvas || Canvas->ImageCount() == 0;
}

bool AlbumPlannerPage::TakesFiles(const plat::DragItem& item) const {
  return !Canvas && item.HasFiles();
}

bool AlbumPlannerPage::HandleDragEnter(int, int, plat::DragItem& item, int) {
  return TakesDrop(item);
}

bool AlbumPlannerPage::HandleDragOver(int, int, plat::DragItem& item, int) {
  return TakesDrop(item);
}

void AlbumPlannerPage::HandleDragExit(int, int, plat::DragItem&, int) { Invalidate(); }

bool AlbumPlannerPage::HandleDropObject(plat::DragItem& item, int action) {
  // Files from a file manager on the blank tile are imported into the project, as on
  // the image grid. Otherwise only images and frames dragged within this application: a
  // drag from elsewhere cannot name the objects waiting in the project manager.
  if (PrivateDrag::Of(item) == PrivateDrag::Kind::None) {
    if (!TakesFiles(item)) return false;
    ThumbnailView::ImportDrop(item);
    return true;
  }
  if (!Canvas) {
    TakeSnapshot("");
    Content = AlbumPage::Create(nullptr);
    // The planner puts the page into the album and a new blank tile after this one.
    PageCreated();
    MakeCanvas();
    // The tile keeps its size, so nothing else places a page narrower than the tile.
    PositionCanvas();
    FillPage(item, action);
    // The new spread stays in the album whatever the canvas made of the drop.
    return true;
  }
  // A page that already holds frames keeps them; the drop is refused without an undo step.
  if (Canvas->ImageCount() != 0) return false;
  TakeSnapshot("");
  return FillPage(item, action);
}

bool AlbumPlannerPage::FillPage(plat::DragItem& item, int action) {
  // With editing allowed the canvas makes a zone under the drop point when there is none.
  Canvas->AllowUI = true;
  const bool taken = Canvas->DropObject(item, action);
  Canvas->AllowUI = false;
  if (auto page = Page()) {
    if (AutoDesignWhenPopulated) {
      page->AutoSelectLayout(nullptr);
    } else {
      page->AutoLayout(0, nullptr);
    }
  }
  Invalidate();
  return taken;
}
