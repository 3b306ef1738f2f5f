/*
 * Draws a picture scaled to the panel and opens a link on a press. Opening and resizing both go
 * through CalculateSize, which sets the width and invalidates the panel. Painting scales from the
 * kept original each time, so repeated resizing does not add up scaling losses.
 */
#include "home/TeaserPanel.h"

#include "foundation/FException.h"
#include "images/ImageHelper.h"
#include "platform/Cursor.h"
#include "platform/Desktop.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUIRoot.h"

TeaserPanel::TeaserPanel(plat::PicturePtr picture, std::string linkUrl)
    : NavPanelBase(true), mImagePreview(std::move(picture)), mLinkURL(std::move(linkUrl)) {
  MouseCursor = plat::Cursor::PointingHand();
}

std::string TeaserPanel::MoreInfoText() {
  return AppTexts::Localized("TeaserPanel.MoreInfoText", "More Info", {});
}

plat::PicturePtr TeaserPanel::DrawPreview(int, int) {
  if (!mImagePreview) throw FException("TeaserPanel has no picture");
  const double W = Width(), H = Height();
  // In a 400 x 200 panel, an 800 x 600 picture fitted by width would need 400 * 600 / 800 = 300
  // rows, more than 200, so the height decides.
  const double pw = mImagePreview->Width(), ph = mImagePreview->Height();
  // Scaled to the panel's width the picture would be taller than the panel: fit the height.
  if (H < W * ph / pw) return ImageHelper::ScalePictureToHeight(mImagePreview, Height());
  return ImageHelper::ScalePictureToWidth(mImagePreview, Width());
}

void TeaserPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  if (auto fitted = DrawPreview(20, 20))
    g.DrawPicture(fitted, (Width() - fitted->Width()) / 2, (Height() - fitted->Height()) / 2);
  // Comes after the picture, so whatever the base draws lies over it.
  NavPanelBase::HandlePaint(g, areas);
}

bool TeaserPanel::HandleMouseDown(int, int) {
  plat::Desktop::Instance().OpenUrl(mLinkURL);
  return true;
}

void TeaserPanel::HandlePanelOpen() {
  BackColor = kBackground;
  LockLeft = LockRight = true;
  CalculateSize();
  NavPanelBase::HandlePanelOpen();
}

void TeaserPanel::HandleResized() {
  if (Parent()) CalculateSize();
  NavPanelBase::HandleResized();
}

void TeaserPanel::CalculateSize() {
  auto host = ParentHostCanvas();
  if (!host) return;
  // With a host 1200 wide and the panel starting at 300, the width becomes 900.
  SetWidth(host->Width() - AbsoluteLeft());
  if (auto bar = MainBar::Instance()) bar->SetHitArea(host->Width());
  Invalidate();
}
