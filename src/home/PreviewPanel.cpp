#include "home/PreviewPanel.h"

#include "foundation/FException.h"
#include "foundation/ShownName.h"
#include "home/PreviewPageCanvas.h"
#include "home/ProjectsPanel.h"
#include "images/Image.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "shell/AppTexts.h"
#include "shell/MainBar.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIRoot.h"

namespace {

constexpr std::int32_t kClassicFrames = 0;  // frames of 3:2 or 2:3

ImagePtr imageOf(const PersistentObjectPtr& object) {
  return std::dynamic_pointer_cast<Image>(object);
}

}  // namespace

// ---- construction

PreviewPanel::PreviewPanel(ProjectPreviewPtr preview, bool includeHitArea)
    : NavPanelBase(includeHitArea), mProjectPreview(std::move(preview)) {}

PreviewPanel::PreviewPanel(ProjectPreviewPtr preview, const std::shared_ptr<ProjectsPanel>& owner)
    : NavPanelBase(true),
      mParentPanel(owner),
      mHasParentPanel(owner != nullptr),
      mProjectPreview(std::move(preview)) {}

std::string PreviewPanel::HeaderTxt() {
  return AppTexts::Localized("PreviewPanel.HeaderTxt", "Preview Panel", {});
}

plat::PicturePtr PreviewPanel::Backdrop(const ProjectPreviewPtr& preview, int width, int height) {
  auto panel = std::make_shared<PreviewPanel>(preview, false);
  panel->Reposition(0, 0, width, height);
  auto picture = panel->DrawPreview(0, 0);
  panel->Close();
  return picture;
}

// ---- drawing

plat::PicturePtr PreviewPanel::DrawPreview(int dw, int dh) {
  if (!mProjectPreview) throw FException("PreviewPanel has no project preview");
  // Read from the previewed project's own file: on the home no project may be open, and an
  // open one is another file.
  mProjectPreview->ShowPictures();
  auto page = PersistentObject::New<CanvasContent>();
  page->SetBackgroundColor(kPageColor);
  auto zone = DropZone::Create(0, 0, 1, 1, page->Id);
  zone->Fill = true;
  zone->SetAspectRatio(kClassicFrames);
  page->Children.push_back(zone);
  for (const auto& object : mProjectPreview->Images)
    if (auto image = imageOf(object)) zone->AddImage(image);

  auto picture = PreviewPageCanvas::Render(page, Width() - dw, Height() - dh);
  // The page is temporary: its frames must not keep the images' links.
  zone->ImageFrames.clear();
  page->Children.clear();
  return picture;
}

void PreviewPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  const int W = Width(), H = Height();
  if (auto picture = DrawPreview(2 * kMargin, 2 * kMargin))
    g.DrawPicture(picture, kMargin, kMargin);
  g.SetForeColor(kBandColor);
  g.FillRect(kMargin, H - kMargin - kBandHeight, W - 2 * kMargin, kBandHeight);
  DrawName(g);
  NavPanelBase::HandlePaint(g, areas);
}

void PreviewPanel::ApplyNameFont(plat::Graphics& g) {
  g.SetTextFont("Open Sans");
  g.SetTextSize(kNameSize);
}

std::string PreviewPanel::ShownName(const plat::Graphics& g) const {
  // A name longer than the band ends in an ellipsis, as a label's would, and keeps the
  // band's inset on the right as on the left.
  return FlatUILabel::ElidedLine(g, ShownName::Of(mProjectPreview->Name), Width() - 2 * kNameLeft);
}

void PreviewPanel::DrawName(plat::Graphics& g) const {
  g.SetForeColor(plat::Color{0xFFFFFFu});
  ApplyNameFont(g);
  const double bandTop = Height() - kMargin - kBandHeight;
  // The baseline that centres the text's height in the band.
  const double baseline =
      bandTop + kBandHeight / 2.0 + g.TextHeight() / 2 - (g.TextHeight() - g.TextAscent());
  g.DrawString(ShownName(g), kNameLeft, baseline);
}

void PreviewPanel::HandleMouseEnter(int x, int y) {
  NavPanelBase::HandleMouseEnter(x, y);
  UpdateToolTip(y);
}

void PreviewPanel::HandleMouseMove(int x, int y) {
  NavPanelBase::HandleMouseMove(x, y);
  UpdateToolTip(y);
}

void PreviewPanel::UpdateToolTip(int y) {
  ToolTip.clear();
  const int bandTop = Height() - kMargin - kBandHeight;
  if (!mProjectPreview || y < bandTop || y >= bandTop + kBandHeight) return;
  // A context without a surface measures as the paint does.
  plat::Graphics probe;
  ApplyNameFont(probe);
  if (ShownName(probe) != mProjectPreview->Name) ToolTip = ShownName::Of(mProjectPreview->Name);
}

// ---- opening, sizing, closing

void PreviewPanel::HandlePanelOpen() {
  BackColor = kPageColor;
  CalculateSize();
  NavPanelBase::HandlePanelOpen();
}

void PreviewPanel::HandleResized() {
  if (mHasParentPanel && Parent()) CalculateSize();
  NavPanelBase::HandleResized();
}

void PreviewPanel::CalculateSize() {
  auto host = ParentHostCanvas();
  if (!host) return;
  if (mHasParentPanel) {
    SetWidth(host->Width() - AbsoluteLeft());
    if (auto bar = MainBar::Instance()) bar->SetHitArea(host->Width());
  } else {
    SetWidth(host->Width());
    SetHeight(host->Height());
  }
  Invalidate();
}

void PreviewPanel::HandleClose() {
  // Drawing may have loaded the images' proxies; nothing else of this panel needs them.
  // Closing runs on the way out of every tree, so it never throws.
  if (mProjectPreview)
    for (const auto& object : mProjectPreview->Images)
      if (auto image = imageOf(object)) image->SetProxy(nullptr);
  NavPanelBase::HandleClose();
}
