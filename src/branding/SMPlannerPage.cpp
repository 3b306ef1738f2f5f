#include "branding/SMPlannerPage.h"

#include "branding/StampraCanvas.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "platform/NoCase.h"
#include "shell/Pictures.h"

SMPlannerPage::SMPlannerPage(const StampraPagePtr& page) { Content = page; }

KorvoCanvasPtr SMPlannerPage::ConstructCanvas() { return KorvoCanvas::Create<StampraCanvas>(); }

void SMPlannerPage::EnsureCanvas() {
  if (Canvas || !Content) return;
  // Showing the page on a canvas lays it out, which drops its thumbnail.
  const plat::PicturePtr thumbnail = Content->Thumbnail();
  GenericPlannerPage::MakeCanvas();
  Canvas->ScaleToFit(Width(), Height());
  Content->SetThumbnail(thumbnail);
}

void SMPlannerPage::MakeMenuItems() {
  std::weak_ptr<SMPlannerPage> weak = std::static_pointer_cast<SMPlannerPage>(shared_from_this());
  Menu->AddImageButton(
      Pictures::Textclose(),
      [weak](MiniMenuButton& button) {
        if (auto self = weak.lock()) self->DeletePage(&button);
      },
      kDeleteToolTip);
}

// ---------------------------------------------------------------- contextual menu

bool SMPlannerPage::HandleConstructContextualMenu(plat::ContextMenuItem& base, int, int) {
  // The blank tile holds no page: there is nothing it could remove.
  if (!Content) return false;
  if (OnAreMultipleSelected.Raise()) base.Append(kRemoveMultipleImages);
  base.Append(kRemoveImage);
  return true;
}

bool SMPlannerPage::HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  if (!Content) return false;
  if (plat::SameTextNoCase(hitItem.Text, kRemoveImage)) {
    DeletePage(nullptr);
    return true;
  }
  if (plat::SameTextNoCase(hitItem.Text, kRemoveMultipleImages)) {
    OnDeleteAllSelected.Raise();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- painting

void SMPlannerPage::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  EnsureCanvas();
  if (!Canvas) {
    ToolTip = kEmptyPageToolTip;
    DrawEmptyPage(g);
    return;
  }
  ToolTip.clear();
  g.SetForeColor(kPageBackground);
  g.FillRect(0, 0, Width(), Height());

  auto page = Canvas->Page();
  if (!page) return;
  // A fitted canvas matches the tile on one side; refitting it otherwise would lay the page
  // out again and drop its thumbnail at every paint.
  if (Canvas->Width() != Width() && Canvas->Height() != Height()) {
    Canvas->ScaleToFit(Width(), Height());
  }
  Canvas->SetLeft(static_cast<int>(Width() / 2.0 - Canvas->Width() / 2.0));
  Canvas->SetTop(static_cast<int>(Height() / 2.0 - Canvas->Height() / 2.0));

  plat::PicturePtr thumbnail = page->Thumbnail();
  if (!thumbnail || thumbnail->Width() != Canvas->Width()) {
    thumbnail = RenderAtTileSize();
    page->SetThumbnail(thumbnail);
  }
  if (thumbnail) g.DrawPicture(thumbnail, Canvas->Left(), Canvas->Top());
}
