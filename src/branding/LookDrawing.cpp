#include "branding/LookDrawing.h"

#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "branding/CollageCanvas.h"
#include "branding/LookControls.h"
#include "branding/LookGeometry.h"
#include "branding/TextPictureCache.h"
#include "canvas/CanvasInputHooks.h"
#include "canvas/CanvasPageHooks.h"
#include "canvas/KorvoCanvas.h"
#include "foundation/Extensions.h"
#include "pages/DropZone.h"
#include "pages/PixelMath.h"

namespace {

using Corner = StampraLook::AnchorCorner;

constexpr plat::Color kGuideColor{0x0000FFFFu};  // opaque cyan

void StyleZone(const StampraLook& look, DropZone& zone, bool collage) {
  zone.SetDropShadowAmount(look.DropShadowAmount);
  zone.SetDropShadowColor(look.DropShadowColor);
  zone.DropShadowDirection = look.DropShadowDirection;
  zone.DropShadowDistance = collage ? look.DropShadowDistance / 2 : look.DropShadowDistance;
  zone.SetDropShadowBlur(collage ? look.DropShadowBlur / 2 : look.DropShadowBlur);
  zone.SetImageBuffer(look.ImageSpacing);
  zone.SetKeylineColor(look.KeylineColor);
  zone.SetKeylineThickness(collage ? look.KeylineThickness / 5 : look.KeylineThickness);
  zone.SetRecolorType(static_cast<std::int32_t>(look.RecolorType));
  zone.SetOuterBufferHorizontal(look.Spacing);
  zone.SetOuterBufferVertical(look.Spacing);
}

// The centre lines of the anchor area that a centred corner aligns to.
void DrawGuides(plat::Graphics& g, const plat::Rect& area, Corner corner, const LookGeometry& geo) {
  g.SetForeColor(kGuideColor);
  const bool vertical =
      corner == Corner::TopCentre || corner == Corner::BottomCentre || corner == Corner::Centre;
  const bool horizontal =
      corner == Corner::MiddleLeft || corner == Corner::MiddleRight || corner == Corner::Centre;
  if (vertical) {
    const int x = pixel::Whole(area.Left + area.Width / 2.0);
    g.DrawLine(x, 0, x, geo.Height);
  }
  if (horizontal) {
    const int y = pixel::Whole(area.Top + area.Height / 2.0);
    g.DrawLine(0, y, geo.Width, y);
  }
}

CanvasSelectionControlPtr Selection(const StampraLook& look) {
  auto canvas = look.Canvas();
  return canvas ? canvas->ChildControls() : nullptr;
}

bool EditingLogo(const StampraLook& look) {
  auto control = Selection(look);
  const auto& edits = LookControls::Instance().mEditsLogo;
  return control && edits && edits(*control);
}

bool EditingText(const StampraLook& look, const StampraText& text) {
  auto control = Selection(look);
  const auto& edited = LookControls::Instance().mEditedText;
  return control && edited && edited(*control) == &text;
}

// The logo scaled to its height at the scale factor, rotated and faded; null when a side
// would fall under one pixel. It never grows past the canvas: the logo editor keeps it on
// the canvas, and a larger logo would cost a picture bigger than the page to show no more.
plat::PicturePtr RenderLogo(const StampraLook& look, const LookGeometry& geo) {
  const auto& logo = look.Logo();
  if (!logo || logo->Height() <= 0 || logo->Width() <= 0) return nullptr;
  const double factor = std::min({ScaleFactor(geo) * look.LogoSize() / logo->Height(),
                                  static_cast<double>(geo.Width) / logo->Width(),
                                  static_cast<double>(geo.Height) / logo->Height()});
  if (!std::isfinite(factor) || factor <= 0) return nullptr;
  auto picture = Extensions::Scale(logo, factor);
  if (!picture) return nullptr;
  picture = Extensions::Rotate(picture, look.LogoRotation());
  Extensions::SetOpacity(picture, look.LogoOpacity);
  return picture;
}

// What a rendering of the wording depends on: the text's settings and its heights at
// export and on the canvas.
TextPictureCache::Key RenderingOf(const StampraText& text, const std::string& wording,
                                  const LookGeometry& geo) {
  return {wording,
          text.Font(),
          text.Bold(),
          text.Italic(),
          text.TextColor().Value(),
          text.Rotation(),
          text.Opacity,
          pixel::Whole(text.LineHeightPercent() * ScaleFactorAtExport(geo)),
          pixel::Whole(text.LineHeightPercent() * ScaleFactor(geo)),
          geo.MaxWH()};
}

// How high the wording's ink can be in the context's font: the glyphs' own bounds for one
// line, a text height a line for several.
double InkHeightAtMost(const plat::Graphics& g, const std::string& wording) {
  const auto lines = 1 + std::count_if(wording.begin(), wording.end(),
                                       [](char c) { return c == '\n' || c == '\r'; });
  if (lines > 1) return static_cast<double>(lines) * g.TextHeight();
  const QRectF glyphs =
      g.CurrentFont().Metrics().tightBoundingRect(QString::fromStdString(wording));
  return glyphs.height() > 0 ? std::min(glyphs.height() + 2, g.TextHeight()) : g.TextHeight();
}

// The wording in the context's settings, trimmed to its ink, drawn only as far along the
// line as the canvas can show once the ink is h pixels high: a pasted paragraph would
// otherwise be drawn whole, at several times its size on the canvas, for every rebuild.
plat::PicturePtr Ink(const plat::Graphics& g, const std::string& wording, int h, int reach) {
  const double whole = std::max(1.0, g.StringWidth(wording) + g.TextHeight());
  // The ink is shrunk by h / its height, so the board needs reach x that height / h.
  const double shown = std::ceil(reach * InkHeightAtMost(g, wording) / h) + 1;
  return Extensions::DrawStringIntoPicture(g, wording, pixel::Whole(std::min(whole, shown)));
}

// The ink cut where the line, once h pixels high, passes the canvas's longer side: the board
// was cut there for the highest the ink could be, and a lower ink grows more when scaled.
plat::PicturePtr WithinReach(const plat::PicturePtr& ink, int h, int reach) {
  const int kept = pixel::Whole(std::ceil(static_cast<double>(reach) * ink->Height() / h));
  if (kept >= ink->Width()) return ink;
  return plat::Picture::FromImage(std::as_const(*ink).Image().copy(0, 0, kept, ink->Height()));
}

// How many times the canvas height the ink is drawn before it is shrunk to the canvas, so
// that strokes keep solid cores and smooth edges as when drawn at export size.
constexpr int kOversampling = 4;

// Sets the font size at which the wording's ink is about kOversampling x h pixels high,
// when that is below the size fitted to the export height: drawing the line at export
// size and shrinking it costs far more for the same line. One trial drawing at that
// proportion of the export size measures the ink.
void FitInkToCanvas(plat::Graphics& g, const std::string& wording, int px, int h, int reach) {
  // A line as high as the canvas gains nothing from being drawn higher still.
  const double target = std::max<double>(h, std::min(kOversampling * h, reach));
  if (target >= px) return;
  const double exportSize = g.TextSize();
  g.SetTextSize(exportSize * target / px);
  const auto trial = Ink(g, wording, h, reach);
  const double fitted = trial && trial->Height() > 1 ? g.TextSize() * target / trial->Height() : 0;
  g.SetTextSize(fitted > 0 ? std::min(exportSize, fitted) : exportSize);
}

// The wording trimmed to its ink and scaled to h pixels high, rotated and faded; null when
// nothing would be visible. The size is fitted to the export height, so the line has the
// same proportions on the canvas as in the exported file. A line higher than the canvas is
// drawn as high as the canvas, which shows no more of it.
plat::PicturePtr RenderText(const TextPictureCache::Key& r) {
  const int reach = std::max(1, r.Reach);
  const int px = r.ExportHeight, h = std::min(r.Height, reach);
  if (px < 1 || h < 1) return nullptr;
  auto probe = plat::Picture::Create(1, 1);
  auto g = plat::Graphics::ForPicture(probe);
  g.SetTextFont(r.Font);
  g.SetBold(r.Bold);
  g.SetItalic(r.Italic);
  g.SetForeColor(plat::Color(r.Color));
  Extensions::SetTextSizeFromPixelHeight(g, px);
  FitInkToCanvas(g, r.Wording, px, h, reach);
  auto picture = Ink(g, r.Wording, h, reach);
  if (!picture || picture->Height() <= 0) return nullptr;
  picture = WithinReach(picture, h, reach);
  // Ink that is already h high (at export size) is used as it is: scaling by 1 would copy it.
  if (picture->Height() != h)
    picture = Extensions::Scale(picture, static_cast<double>(h) / picture->Height());
  if (!picture) return nullptr;
  picture = Extensions::Rotate(picture, r.Rotation);
  Extensions::SetOpacity(picture, r.Opacity);
  return picture;
}

// The kept rendering when there is one, else a new one that is kept.
plat::PicturePtr TextPicture(const StampraText& text, const std::string& wording,
                             const LookGeometry& geo) {
  const auto key = RenderingOf(text, wording, geo);
  auto& cache = TextPictureCache::Instance();
  if (auto kept = cache.Find(key)) return kept;
  auto picture = RenderText(key);
  cache.Keep(key, picture);
  return picture;
}

// A text's area grown about its centre to at least kMinHitSide on each side, so that a line
// shrunk to a sliver is still there to click on and select again.
plat::Rect HitArea(const plat::Rect& area) {
  plat::Rect hit = area;
  if (hit.Width < LookDrawing::kMinHitSide) {
    hit.Left -= (LookDrawing::kMinHitSide - hit.Width) / 2;
    hit.Width = LookDrawing::kMinHitSide;
  }
  if (hit.Height < LookDrawing::kMinHitSide) {
    hit.Top -= (LookDrawing::kMinHitSide - hit.Height) / 2;
    hit.Height = LookDrawing::kMinHitSide;
  }
  return hit;
}

void DrawWhole(plat::Graphics& g, const plat::PicturePtr& picture, const plat::Rect& to) {
  g.DrawPicture(picture, to.Left, to.Top, to.Width, to.Height, 0, 0, picture->Width(),
                picture->Height());
}

}  // namespace

void LookDrawing::PreProcess(StampraLook& look, KorvoCanvas& canvas) {
  auto page = canvas.Page();
  if (!page) return;
  const bool collage = dynamic_cast<const CollageCanvas*>(&canvas) != nullptr;
  for (const auto& child : page->Children)
    if (auto zone = std::dynamic_pointer_cast<DropZone>(child)) StyleZone(look, *zone, collage);
  page->SetBackgroundColor(look.BackgroundColor);
}

void LookDrawing::PostProcess(StampraLook& look, KorvoCanvas& canvas, plat::Graphics& g) {
  look.SetCanvas(std::static_pointer_cast<KorvoCanvas>(canvas.shared_from_this()));
  const auto geo = LookGeometry::Of(canvas);
  if (!geo) return;
  const std::int32_t scaleFactor = ScaleFactor(*geo);
  if (scaleFactor != look.OldScaleFactor) look.Invalidate();
  look.OldScaleFactor = scaleFactor;
  CalculateColorBarArea(look, *geo);
  CalculateExtensionArea(look, *geo);
  DrawColorBar(look, g);
  DrawLogo(look, &g);
  for (const auto& text : look.Text)
    if (text) DrawText(look, &g, *text);
}

void LookDrawing::DrawColorBar(const StampraLook& look, plat::Graphics& g) {
  if (!look.ShowBar || !look.BarArea) return;
  g.SetForeColor(look.BarColor);
  g.FillRect(look.BarArea->Left, look.BarArea->Top, look.BarArea->Width, look.BarArea->Height);
}

void LookDrawing::DrawLogo(StampraLook& look, plat::Graphics* g) {
  if (!look.Logo()) return;
  const auto geo = LookGeometry::Of(look);
  if (!geo) return;
  const auto area = GetAnchorArea(look, *geo, look.LogoAnchorType());
  if (!area) return;
  const std::int32_t sf = ScaleFactor(*geo);
  if (!look.LogoCache) look.LogoCache = RenderLogo(look, *geo);
  if (!look.LogoCache) return;
  const Corner corner = ValidateCorner(look, look.LogoCorner(), look.LogoAnchorType());
  const plat::Rect offsets{pixel::Whole(sf * look.LogoX()), pixel::Whole(sf * look.LogoY()),
                           look.LogoCache->Width(), look.LogoCache->Height()};
  look.LogoArea = AlignRectToArea(offsets, *area, corner, *geo);
  if (!look.ShowLogo || !g) return;
  if (EditingLogo(look)) DrawGuides(*g, *area, corner, *geo);
  DrawWhole(*g, look.LogoCache, *look.LogoArea);
}

void LookDrawing::DrawText(StampraLook& look, plat::Graphics* g, StampraText& text) {
  auto canvas = look.Canvas();
  if (!canvas) return;
  const auto geo = LookGeometry::Of(*canvas);
  if (!geo) return;
  const auto type = static_cast<StampraLook::AnchorType>(text.AnchorType);
  const auto area = GetAnchorArea(look, *geo, type);
  if (!area) return;
  const std::string processed = text.GetProcessedText(canvas->Page().get());
  plat::PicturePtr picture = text.Cache;
  if (!picture || processed != text.LastProcessedText) {
    if (processed.empty()) return;
    picture = TextPicture(text, processed, *geo);
    if (!picture) return;
    text.LastProcessedText = processed;
  }
  const std::int32_t sf = ScaleFactor(*geo);
  const Corner corner = ValidateCorner(look, static_cast<Corner>(text.Corner), type);
  const plat::Rect offsets{pixel::Whole(text.XPercent * sf), pixel::Whole(text.YPercent * sf),
                           picture->Width(), picture->Height()};
  text.TextArea = AlignRectToArea(offsets, *area, corner, *geo);
  text.Cache = picture;
  if (!g) return;
  if (EditingText(look, text)) DrawGuides(*g, *area, corner, *geo);
  DrawWhole(*g, picture, *text.TextArea);
}

LookDrawing::Hit LookDrawing::HitAt(const StampraLook& look, int x, int y) {
  for (auto it = look.Text.rbegin(); it != look.Text.rend(); ++it) {
    const auto& text = *it;
    if (text && text->TextArea && HitArea(*text->TextArea).Contains(x, y))
      return {Hit::Kind::Text, text};
  }
  if (look.ShowLogo && look.LogoArea && look.LogoArea->Contains(x, y)) return {Hit::Kind::Logo, {}};
  if (look.ShowBar && look.BarArea && look.BarArea->Contains(x, y)) return {Hit::Kind::Bar, {}};
  return {};
}

CanvasSelectionControlPtr LookDrawing::GetControlAtXY(KorvoCanvas& canvas,
                                                      const StampraLookPtr& look, int x, int y) {
  if (!look) return nullptr;
  const Hit hit = HitAt(*look, x, y);
  const auto& controls = LookControls::Instance();
  switch (hit.What) {
    case Hit::Kind::Text:
      canvas.Invalidate();
      return controls.mForText ? controls.mForText(canvas, look, hit.Text) : nullptr;
    case Hit::Kind::Logo: return controls.mForLogo ? controls.mForLogo(canvas, look) : nullptr;
    case Hit::Kind::Bar:
      canvas.Invalidate();
      return controls.mForBar ? controls.mForBar(canvas, look) : nullptr;
    case Hit::Kind::None: break;
  }
  return nullptr;
}

void LookDrawing::InstallHooks() {
  auto& page = CanvasPageHooks::Instance();
  page.mLookPreProcess = [](KorvoCanvas& canvas, StampraLook& look) { PreProcess(look, canvas); };
  page.mLookPostProcess = [](KorvoCanvas& canvas, StampraLook& look, plat::Graphics& g) {
    PostProcess(look, canvas, g);
  };
  CanvasInputHooks::Instance().mLookControlAt = [](KorvoCanvas& canvas, StampraLook& look, int x,
                                                   int y) -> CanvasSelectionControlPtr {
    // The canvas hands over its own look, which it holds shared.
    StampraLookPtr shared = canvas.Look();
    if (shared.get() != &look) return nullptr;
    return GetControlAtXY(canvas, shared, x, y);
  };
}
