// Drawing an image frame: the window of its image that the zoom and pan select, tilted,
// recoloured, mirrored and faded, cached at the frame's pixel size; the placeholder of an
// empty frame; and the warning for an image with too few pixels for the printed album.

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/CanvasEnums.h"
#include "images/Image.h"
#include "images/ImageHelper.h"
#include "images/OriginalsPrefetch.h"
#include "pages/DropZone.h"
#include "pages/FrameCrop.h"
#include "pages/ImageFrame.h"
#include "pages/PixelMath.h"
#include "pages/ZoneDrawHost.h"
#include "platform/imaging/ImageEffects.h"

namespace {

using GlobalDefs::EnumRecolorType;

constexpr plat::Color kPlaceholderFill{0xC0808080u};
constexpr plat::Color kPlaceholderOutline{0x80808080u};
constexpr int kWarningMargin = 8;  // the icon needs this much room beside it in the frame
constexpr int kWarningInset = 4;   // distance of the icon from the frame's bottom-right edges

const std::string kOversizeImageWarning =
    "This image will be exported at $EXP_DIM. The original image is $IMG_DIM. Korvo Vovovoda "
    "will automatically increase the resolution. If you would like to increase the resolution "
    "using an external editor, please click on the \"edit in external editor\" icon.";

// The image's pixel size: the file's stored size, else the proxy's, else the thumbnail's.
double ImageWidth(Image& image) {
  if (image.OriginalWidth() > 0) return image.OriginalWidth();
  if (auto proxy = image.Proxy()) return proxy->Width();
  auto thumb = image.Thumb();
  return thumb ? thumb->Width() : 0;
}

double ImageHeight(Image& image) {
  if (image.OriginalHeight() > 0) return image.OriginalHeight();
  if (auto proxy = image.Proxy()) return proxy->Height();
  auto thumb = image.Thumb();
  return thumb ? thumb->Height() : 0;
}

plat::PicturePtr Recolored(const plat::PicturePtr& picture, EnumRecolorType kind) {
  using plat::ImageEffects::GreyKind;
  namespace fx = plat::ImageEffects;
  switch (kind) {
    case EnumRecolorType::Greyscale0: return fx::Greyscale(*picture, GreyKind::BT601);
    case EnumRecolorType::Greyscale1: return fx::Greyscale(*picture, GreyKind::BT709);
    case EnumRecolorType::Greyscale2: return fx::Greyscale(*picture, GreyKind::Average);
    case EnumRecolorType::Greyscale3: return fx::Greyscale(*picture, GreyKind::Weighted);
    case EnumRecolorType::Sepia15: return fx::Sepia(*picture, 15);
    case EnumRecolorType::Sepia10: return fx::Sepia(*picture, 10);
    case EnumRecolorType::Sepia20: return fx::Sepia(*picture, 20);
    default: return picture;
  }
}

// Replaces the first occurrence only, as the message holds each placeholder once.
void ReplaceFirst(std::string& text, const std::string& key, const std::string& value) {
  auto at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
}

}  // namespace

void ImageFrame::Draw(plat::Graphics& g, bool exportMode) {
  auto zone = ParentDZ();
  if (!zone) return;
  if (auto host = zone->CanvasDrawHost()) Draw(g, exportMode, *host);
}

void ImageFrame::Draw(plat::Graphics& g, bool exportMode, std::int32_t recolour,
                      const ZoneDrawHost& host) {
  if (Image())
    DrawAlgorithm(&g, false, exportMode, recolour, &host);
  else
    DrawEmpty(g, exportMode);
}

void ImageFrame::LearnOriginal(bool exportMode, std::int32_t recolour, const ZoneDrawHost& host) {
  // Listening, the algorithm stops once the picture is asked for: no context is needed.
  if (Image()) DrawAlgorithm(nullptr, false, exportMode, recolour, &host);
}

void ImageFrame::CommitCenterChanges() {
  DrawAlgorithm(nullptr, true, false, 0, nullptr);
  ShiftCenterX = 0;
  ShiftCenterY = 0;
}

plat::PicturePtr ImageFrame::SourcePicture(::Image& image, std::int32_t width, std::int32_t height,
                                           const ZoneDrawHost* host) {
  if (host && host->ThumbnailsOnly) return image.Thumb();
  return image.Picture(width, height);
}

QSize ImageFrame::NeededSize(double W, double H, double iw, double ih) const {
  // The picture is zoomed to cover the frame, then by Scale; a tilt crops the turned
  // picture to its inner box, which takes more of it.
  FrameCrop::Input in;
  in.FrameWidth = W;
  in.FrameHeight = H;
  in.ImageWidth = iw;
  in.ImageHeight = ih;
  in.PictureWidth = iw;
  in.PictureHeight = ih;
  in.Scale = Scale;
  const FrameCrop zoom = FrameCrop::Compute(in);
  double tilt = 1;
  if (Tilt != 0 && iw > 0 && ih > 0) {
    const double turn = std::abs(Tilt) * 3.14159265358979323846 / 180;
    tilt = std::cos(turn) + std::sin(turn) * std::max(iw / ih, ih / iw);
  }
  const int width = std::max(pixel::Whole(W), static_cast<int>(std::ceil(zoom.ZoomedWidth * tilt)));
  const int height =
      std::max(pixel::Whole(H), static_cast<int>(std::ceil(zoom.ZoomedHeight * tilt)));
  return {width, height};
}

void ImageFrame::DrawAlgorithm(plat::Graphics* g, bool commit, bool exportMode,
                               std::int32_t recolour, const ZoneDrawHost* host) {
  auto image = std::dynamic_pointer_cast<::Image>(Image());
  if (!image) {
    if (g) DrawEmpty(*g, exportMode);
    return;
  }
  if (commit || !ImageCache) {
    const double W = Width(), H = Height();
    const double iw = ImageWidth(*image), ih = ImageHeight(*image);
    LastAspectRatio = pixel::Divide(W, H);

    const QSize needed = NeededSize(W, H, iw, ih);
    plat::PicturePtr picture = SourcePicture(*image, needed.width(), needed.height(), host);
    if (!picture || !picture->HasPixels()) {
      // Nothing to crop from (the file can no longer be read, or the stored picture standing
      // in for it turned out damaged): show the empty look.
      if (g) DrawEmpty(*g, exportMode);
      return;
    }
    // A drawing that only tells the export which originals it needs: what it would compose
    // from the stand-in is thrown away, and the real drawing composes the frame afresh.
    if (!commit && OriginalsPrefetch::IsListening()) return;
    // While the pointer resizes the zone, a quick draft; the gesture's end redraws it.
    const bool quick = !commit && !exportMode && host && host->QuickFrames;
    double tw = 1, th = 1;
    if (Tilt != 0) {
      auto tilted = quick ? mQuick.Tilted(picture, Tilt) : ImageHelper::TiltCorrect(picture, Tilt);
      if (tilted && !tilted->IsNull()) {
        tw = pixel::Divide(picture->Width(), tilted->Width());
        th = pixel::Divide(picture->Height(), tilted->Height());
        picture = tilted;
      }
    }
    FrameCrop::Input in;
    in.FrameWidth = W;
    in.FrameHeight = H;
    in.ImageWidth = iw;
    in.ImageHeight = ih;
    in.PictureWidth = picture->Width();
    in.PictureHeight = picture->Height();
    in.Scale = Scale;
    in.CenterX = CenterX;
    in.CenterY = CenterY;
    in.ShiftX = ShiftCenterX;
    in.ShiftY = ShiftCenterY;
    const FrameCrop crop = FrameCrop::Compute(in);
    if (commit) {
      CenterX = crop.CenterX;
      CenterY = crop.CenterY;
      return;
    }
    ImageCache =
        quick ? Finish(mQuick.Build(picture, crop, pixel::Whole(W), pixel::Whole(H)), recolour)
              : BuildPicture(picture, crop, recolour);
    mQuickPicture = quick;
    if (host) CheckOversize(*image, tw, th, exportMode, *host);
  }
  if (!g) return;
  g->DrawPicture(ImageCache, 0, 0);
  if (exportMode) ImageCache.reset();
  if (OversizeWarningRect && host && host->WarningIcon) {
    const auto& icon = host->WarningIcon;
    const auto& r = *OversizeWarningRect;
    g->DrawPicture(icon, r.Left, r.Top, r.Width, r.Height, 0, 0, icon->Width(), icon->Height());
  }
}

plat::PicturePtr ImageFrame::BuildPicture(const plat::PicturePtr& picture, const FrameCrop& crop,
                                          std::int32_t recolour) const {
  const int w = pixel::Whole(Width()), h = pixel::Whole(Height());
  auto result = plat::Picture::Create(w, h);
  if (result->IsNull()) return result;
  {
    auto pg = plat::Graphics::ForPicture(result);
    pg.DrawPicture(picture, 0, 0, w, h, crop.SourceLeft, crop.SourceTop, crop.SourceWidth,
                   crop.SourceHeight);
  }
  return Finish(result, recolour);
}

plat::PicturePtr ImageFrame::Finish(plat::PicturePtr result, std::int32_t recolour) const {
  if (result->IsNull()) return result;
  const int w = result->Width(), h = result->Height();
  // The frame's own filter wins over the one its zone hands down.
  const auto kind = GlobalDefs::EffectiveRecolor(static_cast<EnumRecolorType>(recolour),
                                                 static_cast<EnumRecolorType>(RecolorType));
  if (GlobalDefs::RecolorsPixels(kind)) {
    auto recolored = Recolored(result, kind);
    if (recolored && !recolored->IsNull()) result = recolored;
  }
  // Mirrored after the crop, so a flipped frame shows the mirror image of the same window.
  if (FlipHorizontally) {
    auto flipped = plat::ImageEffects::FlipHorizontal(*result);
    if (flipped && !flipped->IsNull()) result = flipped;
  }
  if (Opacity < 1) {
    plat::Picture mask(w, h);
    const int v = std::clamp(pixel::Whole((1 - Opacity) * 255), 0, 255);
    mask.Fill(plat::Color::RGB(v, v, v));
    result->ApplyMask(mask);
  }
  return result;
}

void ImageFrame::CheckOversize(::Image& image, double tiltWidth, double tiltHeight, bool exportMode,
                               const ZoneDrawHost& host) {
  OversizeWarningRect.reset();
  const double cw = host.CanvasWidth, ch = host.CanvasHeight;
  int s = pixel::Whole(std::max(cw / 20, ch / 10));
  if (s > 30) s = pixel::Whole((s - 30) / 2.0 + 30);
  const double W = Width(), H = Height();
  if (exportMode || !host.AlbumOpen || !(s + kWarningMargin < W) || !(s + kWarningMargin < H) ||
      image.OriginalWidth() <= 0 || image.OriginalHeight() <= 0)
    return;
  mFullFrameWidth = pixel::Whole(pixel::Divide(host.PageWidth, cw) * W * Scale * tiltWidth);
  mFullFrameHeight = pixel::Whole(pixel::Divide(host.PageHeight, ch) * H * Scale * tiltHeight);
  if (image.OriginalWidth() < mFullFrameWidth || image.OriginalHeight() < mFullFrameHeight)
    OversizeWarningRect =
        plat::Rect{pixel::Whole(W - s - kWarningInset), pixel::Whole(H - s - kWarningInset), s, s};
}

bool ImageFrame::DropQuickPicture() {
  const bool had = mQuickPicture;
  if (had) ImageCache.reset();
  mQuickPicture = false;
  mQuick.Clear();
  return had;
}

std::string ImageFrame::WarningToolTip() {
  auto image = std::dynamic_pointer_cast<::Image>(Image());
  if (!image) return {};
  // Products in 64 bits: a large page times a large image must not wrap around.
  const std::int64_t ow = image->OriginalWidth(), oh = image->OriginalHeight();
  const std::int64_t fw = mFullFrameWidth, fh = mFullFrameHeight;
  const auto ew = pixel::Whole(std::max<double>(fw, pixel::Divide(double(ow * fh), double(oh))));
  const auto eh = pixel::Whole(std::max<double>(fh, pixel::Divide(double(oh * fw), double(ow))));
  std::string text = kOversizeImageWarning;
  ReplaceFirst(text, "$IMG_DIM",
               std::to_string(pixel::Whole(ImageWidth(*image))) + "x" +
                   std::to_string(pixel::Whole(ImageHeight(*image))));
  ReplaceFirst(text, "$EXP_DIM", std::to_string(ew) + "x" + std::to_string(eh));
  return text;
}

void ImageFrame::DrawEmpty(plat::Graphics& g, bool exportMode) {
  // Empty slots are an editing aid: they never appear in output.
  if (exportMode) return;
  if (!ImageCache) {
    const int w = pixel::Whole(Width()), h = pixel::Whole(Height());
    ImageCache = plat::Picture::Create(w, h);
    auto pg = plat::Graphics::ForPicture(ImageCache);
    pg.SetForeColor(kPlaceholderFill);
    pg.FillRect(0, 0, w, h);
    pg.SetForeColor(kPlaceholderOutline);
    pg.SetPenWidth(2);
    pg.SetPenHeight(2);
    pg.DrawRect(0, 0, w, h);
  }
  g.DrawPicture(ImageCache, 0, 0);
}
