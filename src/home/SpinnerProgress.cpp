#include "home/SpinnerProgress.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "foundation/FException.h"

namespace {

constexpr plat::Color kVeil{0x3CFFFFFFu};  // white at transparency 60
constexpr plat::Color kTextColor{0x000000u};
constexpr int kTextOffset = 150;  // the text starts this far left of the middle
constexpr int kSpokes = 12;

SpinnerProgress::BackdropRenderer gBackdrop;  // the preview panel's drawing

// What a backdrop shows: the project, the ids of its sample's images in their order, and
// the size. A preview made again for the same project (each load makes one) draws the same.
struct BackdropKey {
  std::string project;
  std::vector<std::string> images;
  int width = 0;
  int height = 0;
  bool operator==(const BackdropKey&) const = default;
};

struct KeptBackdrop {
  BackdropKey key;
  plat::PicturePtr picture;
};

// The last backdrop drawn; one window's worth of pixels for the run.
KeptBackdrop& keptBackdrop() {
  static KeptBackdrop kept;
  return kept;
}

// Empty for a preview of no stored project, which is never kept.
std::optional<BackdropKey> keyOf(const ProjectPreview& preview, int width, int height) {
  if (!preview.Id) return std::nullopt;
  BackdropKey key{preview.Id->GuidString(), {}, width, height};
  for (const PersistentObjectPtr& image : preview.Images)
    key.images.push_back(image && image->Id ? image->Id->GuidString() : std::string());
  return key;
}

plat::PicturePtr whitePage(int width, int height) {
  auto picture = plat::Picture::Create(width, height);
  auto g = plat::Graphics::ForPicture(picture);
  g.SetForeColor(plat::Color{0xFFFFFFu});
  g.FillRect(0, 0, width, height);
  return picture;
}

}  // namespace

SpinnerProgress::SpinnerProgress() {
  LockLeft = LockTop = LockRight = LockBottom = true;
  // Clicks and keys end here while the work runs.
  mModal = true;
}

void SpinnerProgress::SetBackdropRenderer(BackdropRenderer renderer) {
  gBackdrop = std::move(renderer);
  keptBackdrop() = {};
}

plat::PicturePtr SpinnerProgress::BackdropFor(const ProjectPreviewPtr& preview, int width,
                                              int height) {
  const std::optional<BackdropKey> key = keyOf(*preview, width, height);
  KeptBackdrop& kept = keptBackdrop();
  if (key && kept.picture && kept.key == *key) return kept.picture;
  plat::PicturePtr picture =
      gBackdrop ? gBackdrop(preview, width, height) : whitePage(width, height);
  if (key) kept = {*key, picture};
  return picture;
}

std::shared_ptr<SpinnerProgress> SpinnerProgress::Create(const FlatUIObjectPtr& window,
                                                         const std::string& text, int barWidth) {
  auto overlay = std::make_shared<SpinnerProgress>();
  overlay->LabelText = text;
  overlay->EmbedWithin(window, barWidth, 0, window->Width() - barWidth, window->Height());
  return overlay;
}

std::shared_ptr<SpinnerProgress> SpinnerProgress::Create(const FlatUIObjectPtr& window,
                                                         const std::string& text,
                                                         const ProjectPreviewPtr& preview) {
  if (!preview) throw FException("SpinnerProgress needs a project preview");
  auto overlay = std::make_shared<SpinnerProgress>();
  overlay->LabelText = text;
  const int width = window->Width(), height = window->Height();
  if (width > 0 && height > 0) overlay->bg = BackdropFor(preview, width, height);
  overlay->EmbedWithin(window, 0, 0, width, height);
  return overlay;
}

void SpinnerProgress::EmbedWithin(const FlatUIObjectPtr& window, int left, int top, int width,
                                  int height) {
  const bool shown = Visible();
  SetVisible(false);
  Reposition(left, top, width, height);
  window->AddChild(shared_from_this());
  SetVisible(shown);
  Refresh();
}

void SpinnerProgress::CloseNoFlicker() {
  SetVisible(false);
  Close();
}

void SpinnerProgress::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  if (bg) g.DrawPicture(bg, 0, 0);
  g.SetForeColor(kVeil);
  g.FillRect(0, 0, Width(), Height());

  g.SetForeColor(kTextColor);
  g.SetTextFont("Open Sans");
  g.SetTextSize(kTextSize);
  const double x = Width() / 2.0 - kTextOffset;
  // The baseline that centres the text's height on the middle of the overlay.
  const double y = Height() / 2.0 + g.TextHeight() / 2 - (g.TextHeight() - g.TextAscent());
  g.DrawString(LabelText, x, y);

  mWheel = plat::Rect{static_cast<int>(std::lround(x)) - 42, static_cast<int>(std::lround(y)) - 26,
                      kWheelSize, kWheelSize};
  DrawWheel(g);
  FlatUIObject::HandlePaint(g, areas);
}

// The wheel stands still: the main thread is busy with the owner's work between paints.
void SpinnerProgress::DrawWheel(plat::Graphics& g) const {
  const double cx = mWheel.Left + kWheelSize / 2.0, cy = mWheel.Top + kWheelSize / 2.0;
  g.SetAntiAlias(true);
  g.SetPenWidth(3);
  g.SetPenHeight(3);
  for (int i = 0; i < kSpokes; ++i) {
    const double angle = 2 * std::numbers::pi * i / kSpokes;
    const double c = std::cos(angle), s = std::sin(angle);
    const auto grey = static_cast<uint32_t>(60 + 150 * i / kSpokes);
    g.SetForeColor(plat::Color{(grey << 16) | (grey << 8) | grey});
    g.DrawLine(static_cast<int>(std::lround(cx + 7 * c)), static_cast<int>(std::lround(cy + 7 * s)),
               static_cast<int>(std::lround(cx + 14 * c)),
               static_cast<int>(std::lround(cy + 14 * s)));
  }
}
