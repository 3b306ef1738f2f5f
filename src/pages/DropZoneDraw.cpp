// Drawing a drop zone: background, drop shadow, the composed picture of its frames with
// keylines, rounded corners, opacity and captions, and the drag highlights. The composed
// picture and the shadow are cached between paints; an export draw builds them at export
// size and then drops every picture, so the next screen paint starts afresh.

#include <algorithm>
#include <utility>

#include "foundation/Theme.h"
#include "foundation/Vector2D.h"
#include "images/Image.h"
#include "images/OriginalsPrefetch.h"
#include "pages/DropZone.h"
#include "pages/PixelMath.h"
#include "pages/ZoneDrawHost.h"
#include "platform/imaging/ImageEffects.h"
#include "toolkit/FlatUILabel.h"

namespace {

constexpr plat::Color kEmptyZoneOutline{0xB0B0B0u};
constexpr plat::Color kEmptyCacheOutline = plat::Color::RGB(240, 240, 240);
constexpr plat::Color kCaptionBand{0x88000000u};
constexpr plat::Color kCaptionText{0xFFFFFFu};
constexpr plat::Color kOpaqueWhite{0xFFFFFFu};
constexpr plat::Color kOpaqueBlack{0x000000u};
constexpr int kZonePen = 4;        // pen of the zone's outlines and of the drag highlight
constexpr int kSwapPen = 2;        // pen of the highlight of a frame under a swap drag
constexpr int kCaptionMargin = 4;  // room below the caption's baseline
constexpr int kCaptionInset = 2;   // room beside the caption
// While the pointer resizes a zone, its shadow is made at this fraction of its size and
// drawn stretched: every step casts a new one, and the blur is most of its cost.
constexpr int kDraftShadowScale = 4;

int Nearest(double v) { return pixel::Whole(pixel::Rounded(v)); }

void SetPen(plat::Graphics& g, int size) {
  g.SetPenWidth(size);
  g.SetPenHeight(size);
}

// A square-cornered outline is drawn as exact bands; a rounded one through the painter.
void OutlineRounded(plat::Graphics& g, int w, int h, int corner) {
  if (corner > 0)
    g.DrawRoundRect(0, 0, w, h, corner, corner);
  else
    g.DrawRect(0, 0, w, h);
}

}  // namespace

std::optional<ZoneDrawHost> DropZone::CanvasDrawHost() const {
  auto canvas = ParentCanvas();
  if (!canvas) return std::nullopt;
  ZoneDrawHost host = canvas->DrawHost();
  host.Layout = LayoutCanvas();
  return host;
}

void DropZone::Draw(plat::Graphics& g, bool exportMode) {
  if (auto host = CanvasDrawHost()) Draw(g, exportMode, *host);
}

void DropZone::Draw(plat::Graphics& g, bool exportMode, const ZoneDrawHost& host) {
  const double W = Width(), H = Height();
  if (!(W > 0) || !(H > 0)) return;
  PrepareFrames(host);
  if (OriginalsPrefetch::IsListening()) {
    LearnFrames(exportMode, host);
    return;
  }
  SetPen(g, kZonePen);
  const int l = pixel::Whole(Left()), t = pixel::Whole(Top());
  const int w = pixel::Whole(W), h = pixel::Whole(H);
  const bool paintsBackground = BackgroundColor.Transparency() != 255;
  if (paintsBackground) {
    g.SetForeColor(BackgroundColor);
    g.FillRect(l, t, w, h);
  }
  const double m = host.Layout.MinWH;
  if (!ImageFrames.empty() || paintsBackground) {
    if (DropShadowAmount > 0) DrawDropShadow(g, m, mLiveResize && !exportMode);
    ComposeFrames(exportMode, host);
  } else if (!exportMode) {
    g.SetForeColor(kEmptyZoneOutline);
    g.DrawRect(l, t, w, h);
  }
  if (ImagesCache) g.DrawPicture(ImagesCache, Nearest(Left()), Nearest(Top()));
  if (!exportMode && host.HighlightedDZ == this) {
    g.SetForeColor(GlobalDefs::Theme::SelectionHighlight);
    g.DrawRect(l, t, w, h);
  }
  if (exportMode) {
    DropAllPictures();
    LayoutInvalid = true;
  } else {
    mPaintedArea = DrawnArea(m);
  }
}

plat::Rect DropZone::DrawnArea(double minWH) const {
  // One pixel more on the right and bottom: the composed picture lies at the rounded corner.
  plat::Rect area{pixel::Whole(Left()), pixel::Whole(Top()), pixel::Whole(Width()) + 1,
                  pixel::Whole(Height()) + 1};
  if (DropShadowAmount > 0) {
    const int r = pixel::Whole(DropShadowBlur * minWH);
    const plat::Point at = ShadowOrigin(minWH);
    const plat::Point size = mDropShadowCache ? mDropShadowSize
                                              : plat::Point{pixel::Whole(Width() + 2.0 * r),
                                                            pixel::Whole(Height() + 2.0 * r)};
    area = area.United(plat::Rect{at.X, at.Y, size.X, size.Y});
  }
  return area;
}

void DropZone::DropPictureCaches() {
  ImagesCache.reset();
  mDropShadowCache.reset();
}

void DropZone::EndLiveResize() {
  if (!std::exchange(mLiveResize, false)) return;
  bool drafts = false;
  for (const auto& frame : ImageFrames) drafts = frame->DropQuickPicture() || drafts;
  if (drafts) ImagesCache.reset();
  if (mDropShadowCache && mDraftShadow) {
    mDropShadowCache.reset();
    drafts = true;
  }
  if (drafts) RepaintZone();
}

void DropZone::DropAllPictures() {
  DropPictureCaches();
  for (const auto& frame : ImageFrames) frame->ImageCache.reset();
}

bool DropZone::LayoutNeedsRegenerating() const {
  if (LayoutInvalid) return true;
  return ImagesCache && (ImagesCache->Width() != Width() || ImagesCache->Height() != Height());
}

void DropZone::RegenerateLayout(const ZoneDrawHost& host) {
  GenerateLayout(host.Layout);
  // New frame sizes make every frame picture stale along with the zone's own.
  DropAllPictures();
}

void DropZone::DrawDropShadow(plat::Graphics& g, double minWH, bool draft) {
  // A smooth shadow serves a draft paint too; a draft one never serves a smooth paint.
  if (!mDropShadowCache || (mDraftShadow && !draft))
    BuildDropShadow(minWH, draft ? kDraftShadowScale : 1);
  if (!mDropShadowCache) return;
  const plat::Point at = ShadowOrigin(minWH);
  if (mDraftShadow)
    g.DrawPicture(mDropShadowCache, at.X, at.Y, mDropShadowSize.X, mDropShadowSize.Y, 0, 0,
                  mDropShadowCache->Width(), mDropShadowCache->Height());
  else
    g.DrawPicture(mDropShadowCache, at.X, at.Y);
}

plat::Point DropZone::ShadowOrigin(double minWH) const {
  Math::Vector2D offset(DropShadowDirection);
  offset.SetMagnitude(DropShadowDistance * minWH);
  // The silhouette was padded by the whole blur radius; the offset takes the exact one.
  const double blur = DropShadowBlur * minWH;
  return plat::Point{pixel::Whole(Left() + offset.X - blur), pixel::Whole(Top() + offset.Y - blur)};
}

void DropZone::BuildDropShadow(double minWH, int scale) {
  mDropShadowCache.reset();
  const int r = pixel::Whole(DropShadowBlur * minWH);
  const plat::Point size{pixel::Whole(Width() + 2.0 * r), pixel::Whole(Height() + 2.0 * r)};
  // Every length at 1 / scale of its size; at 1 the very pixels of the shadow at rest.
  auto scaled = [scale](double v) { return pixel::Whole(v / scale); };
  auto silhouette = plat::Picture::Create(std::max(1, scaled(size.X)), std::max(1, scaled(size.Y)));
  if (size.X < 1 || size.Y < 1 || silhouette->IsNull()) return;
  silhouette->Fill(kOpaqueWhite);
  {
    // Square corners whatever the frames' rounding: the blur softens them anyway.
    auto sg = plat::Graphics::ForPicture(silhouette);
    sg.SetForeColor(kOpaqueBlack);
    for (const auto& f : ImageFrames)
      sg.FillRect(scaled(r + f->Left()), scaled(r + f->Top()), scaled(f->Width()),
                  scaled(f->Height()));
  }
  if (scaled(r) > 0) silhouette = plat::ImageEffects::GaussianBlur(*silhouette, scaled(r));
  if (DropShadowAmount < 1) {
    // White at the shadow's strength as transparency over the silhouette lightens every
    // pixel's darkness by that fraction.
    const int strength = std::clamp(pixel::Whole(DropShadowAmount * 255), 0, 255);
    auto sg = plat::Graphics::ForPicture(silhouette);
    sg.SetForeColor(kOpaqueWhite.WithTransparency(strength));
    sg.FillRect(0, 0, silhouette->Width(), silhouette->Height());
  }
  auto shadow = plat::Picture::Create(silhouette->Width(), silhouette->Height());
  shadow->Fill(DropShadowColor.WithTransparency(0));
  shadow->ApplyMask(*silhouette);
  mDropShadowCache = shadow;
  mDraftShadow = scale > 1;
  mDropShadowSize = mDraftShadow ? size : plat::Point{shadow->Width(), shadow->Height()};
}

void DropZone::ComposeFrames(bool exportMode, const ZoneDrawHost& host) {
  if (ImagesCache) {
    if (ImageFrames.empty() && host.HighlightedDZ != this && !exportMode) {
      auto pg = plat::Graphics::ForPicture(ImagesCache);
      pg.SetForeColor(kEmptyCacheOutline);
      pg.DrawRect(0, 0, ImagesCache->Width(), ImagesCache->Height());
    }
    return;
  }
  auto composed = plat::Picture::Create(pixel::Whole(Width()), pixel::Whole(Height()));
  ImagesCache = composed;
  if (composed->IsNull()) return;
  auto pg = plat::Graphics::ForPicture(composed);
  ZoneDrawHost frameHost = host;
  frameHost.QuickFrames = mLiveResize && !exportMode;
  for (const auto& frame : ImageFrames) {
    if (!(frame->Width() > 0) || !(frame->Height() > 0)) continue;
    const int x = Nearest(frame->Left()), y = Nearest(frame->Top());
    if (frameHost.QuickFrames && DraftsStraight(*frame, frameHost)) {
      // Nothing to add to the draft: it goes straight into the composed picture, sparing
      // the frame-sized picture between them. At rest every frame takes the usual way.
      auto fg = pg.Clipped(x, y, Nearest(frame->Width()), Nearest(frame->Height()));
      DrawFramePicture(*frame, fg, exportMode, frameHost);
      continue;
    }
    pg.DrawPicture(ComposeFrame(*frame, exportMode, frameHost), x, y);
  }
}

void DropZone::PrepareFrames(const ZoneDrawHost& host) {
  if (LayoutNeedsRegenerating()) RegenerateLayout(host);
  // A frame that lost its picture must be composed again; the shadow does not change.
  if (ImagesCache) {
    for (const auto& frame : ImageFrames) {
      if (!frame->ImageCache) {
        ImagesCache.reset();
        break;
      }
    }
  }
}

void DropZone::LearnOriginals(bool exportMode) {
  const auto host = CanvasDrawHost();
  if (!host || !(Width() > 0) || !(Height() > 0)) return;
  PrepareFrames(*host);
  LearnFrames(exportMode, *host);
}

void DropZone::LearnFrames(bool exportMode, const ZoneDrawHost& host) {
  // A zone already composed asks for nothing, as when it is drawn.
  if (!ImagesCache) {
    ZoneDrawHost frameHost = host;
    frameHost.QuickFrames = false;
    for (const auto& frame : ImageFrames) {
      if (!(frame->Width() > 0 && frame->Height() > 0)) continue;
      BindFrame(*frame);
      frame->LearnOriginal(exportMode, RecolorType, frameHost);
    }
  }
  // The zone is left as a drawing for export leaves it.
  if (exportMode) {
    DropAllPictures();
    LayoutInvalid = true;
  }
}

bool DropZone::DraftsStraight(ImageFrame& frame, const ZoneDrawHost& host) const {
  const double m = host.Layout.MinWH;
  if (Opacity < 1 || pixel::Whole(CornerRounding * m) > 0) return false;
  if (EffectiveKeylineThickness() * m > 0 || host.HighlightedImage == &frame) return false;
  return !(frame.Image() && host.ViewFileNames && host.ViewFileNames());
}

void DropZone::DrawFramePicture(ImageFrame& frame, plat::Graphics& fg, bool exportMode,
                                const ZoneDrawHost& host) {
  BindFrame(frame);
  frame.Draw(fg, exportMode, RecolorType, host);
}

void DropZone::BindFrame(ImageFrame& frame) {
  // A zone not held by a shared pointer (a stack copy) leaves its frames' links alone.
  if (auto self = std::dynamic_pointer_cast<DropZone>(Introspectable::weak_from_this().lock()))
    frame.SetParentDZ(self);
}

plat::PicturePtr DropZone::ComposeFrame(ImageFrame& frame, bool exportMode,
                                        const ZoneDrawHost& host) {
  auto picture = plat::Picture::Create(Nearest(frame.Width()), Nearest(frame.Height()));
  if (picture->IsNull()) return picture;
  const int fw = picture->Width(), fh = picture->Height();
  const double m = host.Layout.MinWH;
  const int corner = std::max(0, std::min({fh, pixel::Whole(CornerRounding * m), fw}));
  auto image = exportMode ? nullptr : std::dynamic_pointer_cast<::Image>(frame.Image());
  const bool captioned = image && host.ViewFileNames && host.ViewFileNames();
  {
    auto fg = plat::Graphics::ForPicture(picture);
    if (captioned) {
      // The oversize warning is drawn over the caption, not under its band.
      ZoneDrawHost captionHost = host;
      captionHost.WarningIcon.reset();
      DrawFramePicture(frame, fg, exportMode, captionHost);
    } else {
      DrawFramePicture(frame, fg, exportMode, host);
    }

    const double t = EffectiveKeylineThickness() * m;
    if (t > 0) {
      const int pen = pixel::Whole(std::max(1.0, t));
      // A keyline thinner than a pixel is one pixel wide at its fraction of full strength.
      const int transparency = std::clamp(pixel::Whole((1 - t / pen) * 255), 0, 255);
      fg.SetForeColor(EffectiveKeylineColor().WithTransparency(transparency));
      SetPen(fg, pen);
      OutlineRounded(fg, fw, fh, corner);
    }
    if (!exportMode && host.HighlightedImage == &frame) {
      fg.SetForeColor(GlobalDefs::Theme::SelectionHighlight);
      SetPen(fg, kSwapPen);
      OutlineRounded(fg, fw, fh, corner);
    }
  }
  if (Opacity < 1 || corner > 0) {
    // Cuts the corners and fades the frame, keyline and highlight included; transparency
    // the frame drew itself is kept and multiplied.
    auto mask = plat::Picture::Create(fw, fh);
    mask->Fill(kOpaqueWhite);
    const int v = std::clamp(pixel::Whole((1 - Opacity) * 255), 0, 255);
    {
      auto mg = plat::Graphics::ForPicture(mask);
      mg.SetForeColor(plat::Color::RGB(v, v, v));
      mg.FillRoundRect(0, 0, fw, fh, corner, corner);
    }
    picture->ApplyMask(*mask);
  }
  if (captioned) {
    auto fg = plat::Graphics::ForPicture(picture);
    DrawCaption(fg, fw, fh, image->FileName(), frame.OversizeWarningRect);
    if (frame.OversizeWarningRect && host.WarningIcon) {
      const auto& icon = host.WarningIcon;
      const auto& r = *frame.OversizeWarningRect;
      fg.DrawPicture(icon, r.Left, r.Top, r.Width, r.Height, 0, 0, icon->Width(), icon->Height());
    }
  }
  return picture;
}

void DropZone::DrawCaption(plat::Graphics& g, int width, int height, const std::string& name,
                           const std::optional<plat::Rect>& warning) const {
  const int textHeight = pixel::Whole(g.TextHeight());
  g.SetForeColor(kCaptionBand);
  g.FillRect(0, height - kCaptionMargin - textHeight, width, textHeight + kCaptionMargin);
  g.SetForeColor(kCaptionText);
  // The name starts at the left and ends in an ellipsis before the warning or the edge.
  const int right = (warning ? warning->Left : width) - kCaptionInset;
  g.DrawString(FlatUILabel::ElidedLine(g, name, right - kCaptionInset), kCaptionInset,
               height - kCaptionMargin);
}
