#include "pages/DropZone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "pages/PixelMath.h"
#include "pages/StoredRowRepair.h"
#include "pages/ZoneLimits.h"
#include "persistence/Registry.h"

namespace {

using ZoneLimits::kMaxZoneFraction;
using ZoneLimits::kMaxZoneSpacing;
// The largest shadow the zone's menus give, in fractions of the page.
constexpr double kMaxShadowDistance = 0.1;
constexpr double kMaxShadowBlur = 0.05;

// A stored size held to the largest its editor gives; no number reads as the default. A
// negative value is left as it is: a negative spacing or keyline means the page's own, and
// a zone with a negative size draws nothing.
double Held(double value, double fallback, double largest) {
  return std::isfinite(value) ? std::min(value, largest) : fallback;
}

}  // namespace

void DropZone::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  PersistentObject::FromRecord(rs, includeLazy, takeCachedCopy);
  const DropZone defaults;
  LeftPercent = StoredRowRepair::HeldOffset(LeftPercent, defaults.LeftPercent, kMaxZoneFraction);
  TopPercent = StoredRowRepair::HeldOffset(TopPercent, defaults.TopPercent, kMaxZoneFraction);
  WidthPercent = Held(WidthPercent, defaults.WidthPercent, kMaxZoneFraction);
  HeightPercent = Held(HeightPercent, defaults.HeightPercent, kMaxZoneFraction);
  OuterBufferHorizontal = Held(OuterBufferHorizontal, 0, kMaxZoneSpacing);
  OuterBufferVertical = Held(OuterBufferVertical, 0, kMaxZoneSpacing);
  ImageSpacing = Held(ImageSpacing, defaults.ImageSpacing, kMaxZoneSpacing);
  KeylineThickness = Held(KeylineThickness, defaults.KeylineThickness, kMaxZoneSpacing);
  DropShadowDistance = Held(DropShadowDistance, defaults.DropShadowDistance, kMaxShadowDistance);
  DropShadowBlur = Held(DropShadowBlur, defaults.DropShadowBlur, kMaxShadowBlur);
  DropShadowAmount = Held(DropShadowAmount, defaults.DropShadowAmount, 1.0);
  if (!std::isfinite(DropShadowDirection)) DropShadowDirection = defaults.DropShadowDirection;
}

void DropZone::RegisterClass(Registry& registry) {
  registry.cls<DropZone, PersistentObject>("DropZone")
      .implements<ICanvasItem>()
      .attr("table", "Dropzones")
      .field<&DropZone::AspectRatio>("AspectRatio", Map::Stored("ImageAspectRatio"))
      .field<&DropZone::BackgroundColor>("BackgroundColor", Map::Stored("BackgroundColor"))
      .field<&DropZone::DropShadowAmount>("DropShadowAmount", Map::Stored("DropShadowAmount"))
      .field<&DropZone::DropShadowBlur>("DropShadowBlur", Map::Stored("DropShadowBlur"))
      .field<&DropZone::DropShadowColor>("DropShadowColor", Map::Stored("DropShadowColor"))
      .field<&DropZone::DropShadowDirection>("DropShadowDirection",
                                             Map::Stored("DropShadowDirection"))
      .field<&DropZone::DropShadowDistance>("DropShadowDistance", Map::Stored("DropShadowDistance"))
      .field<&DropZone::DynamicLineCount>("DynamicLineCount", Map::Stored("DynamicLineCount"))
      .field<&DropZone::Fill>("Fill", Map::Stored("Fill"))
      .field<&DropZone::HeightPercent>("HeightPercent", Map::Stored("HeightPercent"))
      .children<&DropZone::ImageFrames>(
          "ImageFrames", {Map::ChildTable("ImageFrame"), Map::ParentIdColumn("DropzoneId"),
                          Map::SortColumn("FrameIndex")})
      .field<&DropZone::ImageSpacing>("ImageSpacing", Map::Stored("ImageSpacing"))
      .field<&DropZone::Index>("Index",
                               {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&DropZone::KeylineColor>("KeylineColor", Map::Stored("KeylineColor"))
      .field<&DropZone::KeylineThickness>("KeylineThickness", Map::Stored("KeylineThickness"))
      .field<&DropZone::LeftPercent>("LeftPercent", Map::Stored("LeftPercent"))
      .field<&DropZone::LineCount>("LineCount", Map::Stored("LineCount"))
      .field<&DropZone::LineStyle>("LineStyle", Map::Stored("LineStyle"))
      .property("Opacity", &DropZone::LoadedOpacity, &DropZone::SetLoadedOpacity,
                Map::Stored("Opacity"))
      .field<&DropZone::OuterBufferHorizontal>("OuterBufferHorizontal",
                                               Map::Stored("OuterBufferHorizontal"))
      .field<&DropZone::OuterBufferVertical>("OuterBufferVertical",
                                             Map::Stored("OuterBufferVertical"))
      .field<&DropZone::PageId>("PageId", {Map::Persist(), Map::Column("PageId"), Map::ParentId()})
      .field<&DropZone::RecolorType>("RecolorType", Map::Stored("RecolorType"))
      .property("RowSizeString", &DropZone::RowSizeString, &DropZone::SetRowSizeString,
                Map::Stored("RowSize"))
      .field<&DropZone::TopPercent>("TopPercent", Map::Stored("TopPercent"))
      .field<&DropZone::WidthPercent>("WidthPercent", Map::Stored("WidthPercent"));
}

void DropZone::SetLoadedOpacity(double value) {
  Opacity = std::isnan(value) ? 1.0 : std::clamp(value, 0.0, 1.0);
}

namespace {
// Stores a changed value and reports whether it changed.
template <typename T>
bool Changed(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void DropZone::SetAspectRatio(std::int32_t rule) {
  if (Changed(AspectRatio, rule)) LayoutInvalid = true;
}

void DropZone::SetOuterBufferHorizontal(double fraction) {
  if (Changed(OuterBufferHorizontal, fraction)) LayoutInvalid = true;
}

void DropZone::SetOuterBufferVertical(double fraction) {
  if (Changed(OuterBufferVertical, fraction)) LayoutInvalid = true;
}

void DropZone::SetDropShadowAmount(double amount) {
  if (Changed(DropShadowAmount, amount)) mDropShadowCache.reset();
}

void DropZone::SetDropShadowBlur(double fraction) {
  if (Changed(DropShadowBlur, fraction)) mDropShadowCache.reset();
}

void DropZone::SetDropShadowColor(plat::Color color) {
  if (Changed(DropShadowColor, color)) mDropShadowCache.reset();
}

void DropZone::SetKeylineColor(plat::Color color) {
  if (Changed(KeylineColor, color)) ImagesCache.reset();
}

void DropZone::SetKeylineThickness(double fraction) {
  if (Changed(KeylineThickness, fraction)) ImagesCache.reset();
}

void DropZone::SetRecolorType(std::int32_t kind) {
  if (Changed(RecolorType, kind)) ImagesCache.reset();
}

void DropZone::SetImageBuffer(double fraction) {
  if (fraction == ImageSpacing && TempImageBuffer == -1) return;
  ImageSpacing = fraction;
  SetTempImageBuffer(-1);
}

void DropZone::SetTempImageBuffer(double fraction) {
  TempImageBuffer = fraction;
  LayoutInvalid = true;
}

std::string DropZone::RowSizeString() const {
  std::string text;
  std::size_t n = std::min(RowSizes.size(), RowSizeLocked.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(RowSizes[i]);
    text += RowSizeLocked[i] ? "-T" : "-F";
  }
  return text;
}

void DropZone::SetRowSizeString(const std::string& text) {
  RowSizes.clear();
  RowSizeLocked.clear();
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string piece = text.substr(start, comma == std::string::npos ? comma : comma - start);
    std::size_t dash = piece.find('-');
    std::string count = piece.substr(0, dash);
    std::string flag = dash == std::string::npos ? "" : piece.substr(dash + 1);
    // Only the leading number counts; text that is no number, or a negative count, reads as 0.
    double value = std::strtod(count.c_str(), nullptr);
    RowSizes.push_back(std::max(0, pixel::Whole(value)));
    RowSizeLocked.push_back(flag.size() == 1 && (flag[0] == 'T' || flag[0] == 't'));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

namespace {

using pixel::Divide;
using pixel::Rounded;
using pixel::SpreadPixels;
using pixel::Whole;

// Margins, free area and spacing of one layout run, whole pixels.
struct RunGeometry {
  std::int32_t bH = 0;  // above and below
  std::int32_t bV = 0;  // left and right
  std::int32_t availH = 0;
  std::int32_t availW = 0;
  std::int32_t s = 0;  // gap between frames and between lines
};

RunGeometry Geometry(const DropZone& zone, double maxWH, double minWH, double spacing) {
  RunGeometry g;
  g.bH = Whole(maxWH * zone.OuterBufferHorizontal / 2);
  g.bV = Whole(maxWH * zone.OuterBufferVertical / 2);
  // Buffers wider than the zone leave no free area rather than a negative one.
  g.availH = std::max(0, Whole(zone.Height() - 2.0 * g.bH));
  g.availW = std::max(0, Whole(zone.Width() - 2.0 * g.bV));
  g.s = std::max(0, Whole(Rounded(minWH * spacing)));
  return g;
}

// Gaps that alone outgrow the free room would give frames negative sizes and push them out
// of the zone: the spacing is held to what the room can take for that many items. Settings
// that leave the frames any room never reach this limit.
std::int32_t FittingSpacing(std::int32_t s, std::int32_t room, std::size_t items) {
  if (items < 2) return s;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(s, room / static_cast<std::int64_t>(items - 1)));
}

std::size_t FullestLine(const std::vector<AutoLayoutLine*>& lines) {
  std::size_t most = 0;
  for (auto* line : lines) most = std::max(most, line->Images.size());
  return most;
}

// A pixel fix-up never takes a size below 0.
double LessOne(double size, int e) { return std::max(0.0, Rounded(size - e)); }

// The lines are fitted one pixel over their room and only the fix-ups take that pixel back,
// so lines that fit without a shrink may reach one pixel past the edge of a zone without
// buffers (a pixel its composed picture cuts off anyway), and a zone of no size has no room
// at all: no frame reaches past the zone's edges. Frames inside are left alone.
void KeepInside(std::vector<ImageFramePtr>& frames, double zoneW, double zoneH) {
  const double w = std::max(0.0, zoneW);  // NaN too gives 0
  const double h = std::max(0.0, zoneH);
  for (const auto& f : frames) {
    const double left = std::clamp(f->Left(), 0.0, w);
    const double right = std::clamp(f->Right(), left, w);
    const double top = std::clamp(f->Top(), 0.0, h);
    const double bottom = std::clamp(f->Bottom(), top, h);
    if (left != f->Left()) f->SetLeft(left);
    if (right - left != f->Width()) f->SetWidth(right - left);
    if (top != f->Top()) f->SetTop(top);
    if (bottom - top != f->Height()) f->SetHeight(bottom - top);
  }
}

// Lines that received frames: empty ones take no part in sizing or placing, so they neither
// claim space nor divide anything by their missing frames.
std::vector<AutoLayoutLine*> FilledLines(std::vector<AutoLayoutLine>& lines) {
  std::vector<AutoLayoutLine*> filled;
  for (auto& line : lines)
    if (!line.Images.empty()) filled.push_back(&line);
  return filled;
}

double Gaps(double s, std::size_t count) { return s * (static_cast<double>(count) - 1); }

void PositionImages(const std::vector<AutoLayoutLine*>& lines, std::int32_t s, bool columns) {
  std::int32_t along = 0;
  for (auto* line : lines) {
    if (columns) {
      line->SetLeft(along);
      along = Whole(along + line->Width() + s);
    } else {
      line->SetTop(along);
      along = Whole(along + line->Height() + s);
    }
  }
  for (auto* line : lines) {
    double across = 0;
    if (columns)
      line->SetTop(0);
    else
      line->SetLeft(0);
    for (auto* frame : line->Images) {
      if (columns) {
        frame->SetLeft(line->Left());
        frame->SetTop(across);
        across += frame->Height() + s;
      } else {
        frame->SetLeft(across);
        frame->SetTop(line->Top());
        across += frame->Width() + s;
      }
    }
  }
}

std::int32_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<std::int32_t>(std::max(lo, std::min(v, hi)));
}

}  // namespace

double DropZone::ImageBuffer(const ZoneCanvas& canvas) const {
  if (TempImageBuffer >= 0) return TempImageBuffer;
  if (ImageSpacing >= 0) return ImageSpacing;
  return canvas.PageImageSpacing;
}

void DropZone::GenerateLayout(const ZoneCanvas& canvas) {
  if (ImageFrames.empty()) return;
  auto frames = static_cast<std::int64_t>(ImageFrames.size());
  if (DynamicLineCount) {
    LineCount = AutoLineCount(canvas);
    if (LineCountChanged) LineCountChanged(LineCount);
  } else {
    LineCount = Clamp(LineCount, 1, frames);
  }
  if (LineStyle == 1)
    GenerateColumnLayout(LineCount, false, canvas);
  else
    GenerateRowLayout(LineCount, false, canvas);
  auto keep = static_cast<std::size_t>(LineCount);
  if (RowSizes.size() > keep) RowSizes.resize(keep);
  if (RowSizeLocked.size() > keep) RowSizeLocked.resize(keep);
  LayoutInvalid = false;
  // The shadow is the frames' silhouette, so new frames cast a new one. A layout run outside
  // a paint (a resize step) clears the layout flag, and the paint would not drop it itself.
  mDropShadowCache.reset();
  // Every frame's picture is stale, but the zone's area is repainted once for all of them.
  ++mRepaintBatch;
  for (const auto& frame : ImageFrames) InvalidateFrame(*frame);
  --mRepaintBatch;
  if (std::exchange(mRepaintPending, false)) RepaintZone();
}

void DropZone::GenerateRowLayout(std::int32_t lineCount, bool measuring, const ZoneCanvas& canvas) {
  double maxWH = canvas.MaxWH;
  double minWH = canvas.MinWH;
  if (DynamicHeightMode) {
    maxWH = 2.0 * canvas.WidgetWidth;
    minWH = canvas.WidgetWidth;
  }
  RunGeometry g = Geometry(*this, maxWH, minWH, ImageBuffer(canvas));
  SetFrameAspectRatios(canvas);
  std::vector<AutoLayoutLine> all(static_cast<std::size_t>(std::max(1, lineCount)));
  for (auto& line : all) line.SetHeight(500);
  AssignImagesToLines(all);
  std::vector<AutoLayoutLine*> lines = FilledLines(all);
  g.s = FittingSpacing(g.s, g.availW, FullestLine(lines));
  // A zone whose height follows its rows has no height to keep the gaps within.
  if (!DynamicHeightMode) g.s = FittingSpacing(g.s, g.availH, lines.size());

  for (auto* line : lines)
    for (auto* f : line->Images) {
      f->SetHeightPreservingAspectRatio(Whole(line->Height()));
      line->SetWidth(line->Width() + f->Width());
    }
  // Fit every line to the free width (one pixel over, as the rounding below expects).
  for (auto* line : lines) {
    double target = std::max(g.availW - Gaps(g.s, line->Images.size()) + 1, 1.0);
    line->SetHeight(Divide(target * line->Height(), line->Width()));
    line->SetWidth(target);
    for (auto* f : line->Images) {
      f->SetWidth(Divide(f->Width() * line->Height(), f->Height()));
      f->SetHeight(line->Height());
    }
  }
  double sumH = 0;
  for (auto* line : lines) sumH += line->Height();

  bool fullWidth = true;
  bool heightPass = false;
  if (DynamicHeightMode) {
    heightPass = true;
  } else {
    double r = Divide(g.availH - Gaps(g.s, lines.size()) + 1, sumH);
    if (Fill && !measuring) {
      for (auto* line : lines) {
        line->SetHeight(r * line->Height());
        for (auto* f : line->Images) f->SetHeight(line->Height());
      }
      heightPass = true;
    } else if (r < 1) {
      for (auto* line : lines) {
        line->SetHeight(r * line->Height());
        line->SetWidth(0);
        for (auto* f : line->Images) {
          f->SetWidth(Divide(f->Width() * line->Height(), f->Height()));
          line->SetWidth(line->Width() + f->Width());
          f->SetHeight(line->Height());
        }
      }
      heightPass = true;
      fullWidth = false;
    }
  }

  // Whole pixels; the shortest line (with its gaps) is the common width after a shrink.
  double shortest = 0;
  for (auto* line : lines) {
    line->SetHeight(Rounded(line->Height()));
    line->SetWidth(0);
    for (auto* f : line->Images) {
      f->SetWidth(Rounded(f->Width()));
      f->SetHeight(Rounded(f->Height()));
      line->SetWidth(line->Width() + f->Width());
    }
    if (shortest == 0 || line->Width() < shortest)
      shortest = line->Width() + Gaps(g.s, line->Images.size());
  }
  double target = fullWidth ? g.availW : shortest;
  for (auto* line : lines)
    SpreadPixels(line->Width() + Gaps(g.s, line->Images.size()) - target, line->Images,
                 [line](ImageFrame& f, int e) {
                   f.SetWidth(LessOne(f.Width(), e));
                   line->SetWidth(LessOne(line->Width(), e));
                 });

  if (heightPass) {
    double total = Gaps(g.s, lines.size());
    for (auto* line : lines) total += line->Height();
    if (DynamicHeightMode) {
      SetHeight(total + 2.0 * g.bV);
    } else {
      SpreadPixels(total - g.availH, lines, [](AutoLayoutLine& line, int e) {
        for (auto* f : line.Images) f->SetHeight(LessOne(f->Height(), e));
        line.SetHeight(LessOne(line.Height(), e));
      });
    }
  }
  PositionImages(lines, g.s, false);
  CenterAllObjectsVertically();
  CenterAllObjectsHorizontally();
  KeepInside(ImageFrames, Width(), Height());
}

void DropZone::GenerateColumnLayout(std::int32_t lineCount, bool measuring,
                                    const ZoneCanvas& canvas) {
  RunGeometry g = Geometry(*this, canvas.MaxWH, canvas.MinWH, ImageBuffer(canvas));
  SetFrameAspectRatios(canvas);
  std::vector<AutoLayoutLine> all(static_cast<std::size_t>(std::max(1, lineCount)));
  for (auto& column : all) column.SetWidth(500);
  AssignImagesToLines(all);
  std::vector<AutoLayoutLine*> columns = FilledLines(all);
  g.s = FittingSpacing(g.s, g.availH, FullestLine(columns));
  g.s = FittingSpacing(g.s, g.availW, columns.size());

  for (auto* c : columns)
    for (auto* f : c->Images) {
      f->SetWidthPreservingAspectRatio(Whole(c->Width()));
      c->SetHeight(c->Height() + f->Height());
    }
  // Fit each column to the free height (one pixel over, as the rounding below expects).
  for (auto* c : columns) {
    double target = std::max(g.availH - Gaps(g.s, c->Images.size()) + 1, 1.0);
    c->SetWidth(Divide(c->Width() * target, c->Height()));
    c->SetHeight(target);
    for (auto* f : c->Images) {
      f->SetHeight(Divide(f->Height() * c->Width(), f->Width()));
      f->SetWidth(c->Width());
    }
  }
  double sumW = 0;
  for (auto* c : columns) sumW += c->Width();
  double factor = Divide(g.availW - Gaps(g.s, columns.size()) + 1, sumW);
  bool widthPass = false;
  bool shrunk = false;
  if (Fill && !measuring) {
    for (auto* c : columns) {
      c->SetWidth(factor * c->Width());
      for (auto* f : c->Images) f->SetWidth(c->Width());
    }
    widthPass = true;
  } else if (factor < 1) {
    for (auto* c : columns) {
      c->SetWidth(factor * c->Width());
      c->SetHeight(0);
      for (auto* f : c->Images) {
        f->SetHeight(Divide(f->Height() * c->Width(), f->Width()));
        c->SetHeight(c->Height() + f->Height());
        f->SetWidth(c->Width());
      }
    }
    widthPass = true;
    shrunk = true;
  }

  // Whole pixels; the shortest column, gaps included on both sides of the comparison, is
  // the common height after a shrink.
  std::int32_t shortest = 0;
  for (auto* c : columns) {
    c->SetWidth(Rounded(c->Width()));
    c->SetHeight(0);
    for (auto* f : c->Images) {
      f->SetWidth(Rounded(f->Width()));
      f->SetHeight(Rounded(f->Height()));
      c->SetHeight(c->Height() + f->Height());
    }
    double withGaps = c->Height() + Gaps(g.s, c->Images.size());
    if (shortest == 0 || withGaps < shortest) shortest = Whole(withGaps);
  }
  double common = shrunk ? shortest : g.availH;
  for (auto* c : columns)
    SpreadPixels(c->Height() + Gaps(g.s, c->Images.size()) - common, c->Images,
                 [c](ImageFrame& f, int e) {
                   f.SetHeight(LessOne(f.Height(), e));
                   c->SetHeight(LessOne(c->Height(), e));
                 });
  if (widthPass) {
    double total = Gaps(g.s, columns.size());
    for (auto* c : columns) total += c->Width();
    SpreadPixels(total - g.availW, columns, [](AutoLayoutLine& c, int e) {
      for (auto* f : c.Images) f->SetWidth(LessOne(f->Width(), e));
      c.SetWidth(LessOne(c.Width(), e));
    });
  }
  PositionImages(columns, g.s, true);
  CenterAllObjectsVertically();
  CenterAllObjectsHorizontally();
  KeepInside(ImageFrames, Width(), Height());
}

std::int32_t DropZone::AutoLineCount(const ZoneCanvas& canvas) {
  auto frames = static_cast<std::int64_t>(ImageFrames.size());
  bool columns = LineStyle == 1;
  if (frames <= 50 && !canvas.DynamicHeightMode) {
    std::int32_t previous = 0;
    for (std::int32_t n = 1;; ++n) {
      if (n > frames) return static_cast<std::int32_t>(frames);
      if (columns)
        GenerateColumnLayout(n, true, canvas);
      else
        GenerateRowLayout(n, true, canvas);
      std::int32_t area = LayoutArea();
      if (n > 1 && area < previous) return n - 1;
      previous = area;
    }
  }
  double weight = 0;
  for (const auto& frame : ImageFrames) {
    auto size = canvas.ImageSize ? canvas.ImageSize(*frame) : std::nullopt;
    bool landscape = size ? size->Height < size->Width : frame->LastAspectRatio > 1;
    weight += columns ? (landscape ? 2 : 3) : (landscape ? 3 : 2);
  }
  if (canvas.DynamicHeightMode)
    return Clamp(std::clamp(Whole(Rounded(weight / 6)), 1, 5), 1, frames);
  double along = Whole(columns ? Height() : Width());
  double across = Whole(columns ? Width() : Height());
  double q = Divide(std::log(weight), std::log(Divide(across, along) + 1));
  double m = Divide(weight, q);
  double value = along > across ? m - m / 3 : m >= 7 ? m - m / 2 : m - (m / 2 - 1);
  return Clamp(Whole(Rounded(value)), 1, frames);
}

void DropZone::AssignImagesToLines(std::vector<AutoLayoutLine>& lines) {
  if (lines.empty()) return;
  auto frames = static_cast<std::int64_t>(ImageFrames.size());
  // A loaded locked size may be any number; what a line can hold is 0..frames, and only that
  // enters the count of frames left to deal, so a size near -2^31 cannot drag the dealing on.
  auto held = [&](std::size_t i) {
    return static_cast<std::int64_t>(Clamp(RowSizes[i], 0, frames));
  };
  auto left = frames;
  bool anyUnlocked = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= RowSizeLocked.size() || i >= RowSizes.size()) {
      RowSizeLocked.resize(i + 1, false);
      RowSizes.resize(i + 1, 1);
    }
    if (!RowSizeLocked[i]) {
      RowSizes[i] = 1;
      anyUnlocked = true;
    }
    left -= held(i);
  }
  if (!anyUnlocked && left > 0) {
    RowSizeLocked[0] = false;
    left += held(0) - 1;
    RowSizes[0] = 1;
  }
  // Outer lines before inner ones: 0, L-1, 1, L-2, ...
  std::vector<std::size_t> order;
  for (std::size_t lo = 0, hi = lines.size() - 1; lo <= hi; ++lo, --hi) {
    order.push_back(lo);
    if (hi != lo) order.push_back(hi);
    if (hi == 0) break;
  }
  while (left > 0)
    for (std::size_t i : order) {
      if (left <= 0) break;
      if (RowSizeLocked[i]) continue;
      ++RowSizes[i];
      --left;
    }
  std::size_t k = 0;
  for (const auto& frame : ImageFrames) {
    lines[k].Images.push_back(frame.get());
    if (static_cast<std::int64_t>(lines[k].Images.size()) == RowSizes[k] && k + 1 < lines.size())
      ++k;
  }
}

namespace {
// The stored shape of a frame without an image comes from a project file or from an earlier
// rebuild of a frame that may have had no size: keep it to shapes a layout can place.
double UsableShape(double ratio) {
  constexpr double kFlattest = 0.01;
  if (!std::isfinite(ratio) || ratio <= 0) return 1.0;
  return std::clamp(ratio, kFlattest, 1 / kFlattest);
}
}  // namespace

void DropZone::SetFrameAspectRatios(const ZoneCanvas& canvas) {
  for (const auto& frame : ImageFrames) {
    auto size = canvas.ImageSize ? canvas.ImageSize(*frame) : std::nullopt;
    double w = 0;
    double h = 0;
    switch (AspectRatio) {
      case 2:
        w = size ? size->Width : UsableShape(frame->LastAspectRatio) * 1000;
        h = size ? size->Height : 1000;
        break;
      case 1: w = h = size ? std::min(size->Width, size->Height) : 1000; break;
      case 0:
        if (!size) {
          bool landscape = frame->LastAspectRatio > 1;
          w = landscape ? 900 : 600;
          h = landscape ? 600 : 900;
        } else {
          double iw = size->Width;
          double ih = size->Height;
          if (iw >= 1.5 * ih) {
            w = 1.5 * ih;
            h = ih;
          } else if (ih >= 1.5 * iw) {
            w = iw;
            h = 1.5 * iw;
          } else if (iw < ih) {
            w = 2 * ih / 3;
            h = ih;
          } else {
            w = iw;
            h = 2 * iw / 3;
          }
        }
        break;
      default: continue;
    }
    frame->SetWidth(w);
    frame->SetHeight(h);
  }
}

std::int32_t DropZone::LayoutArea() const {
  std::int64_t left = Whole(Width());
  std::int64_t top = Whole(Height());
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  for (const auto& f : ImageFrames) {
    if (f->Left() < left) left = Whole(f->Left());
    if (f->Top() < top) top = Whole(f->Top());
    if (right < f->Right()) right = Whole(f->Right());
    if (bottom < f->Bottom()) bottom = Whole(f->Bottom());
  }
  return Whole(static_cast<double>(right - left) * static_cast<double>(bottom - top));
}

void DropZone::CenterAllObjectsHorizontally() {
  std::int64_t lo = Whole(Width());
  std::int64_t hi = 0;
  for (const auto& f : ImageFrames) {
    hi = std::max<std::int64_t>(hi, Whole(f->Left() + f->Width()));
    lo = std::min<std::int64_t>(lo, Whole(f->Left()));
  }
  std::int32_t offset = Whole((Width() - static_cast<double>(hi - lo)) / 2);
  for (const auto& f : ImageFrames) f->SetLeft(Whole(f->Left() - static_cast<double>(lo) + offset));
}

void DropZone::CenterAllObjectsVertically() {
  std::int64_t lo = Whole(Height());
  std::int64_t hi = 0;
  for (const auto& f : ImageFrames) {
    hi = std::max<std::int64_t>(hi, Whole(f->Top() + f->Height()));
    lo = std::min<std::int64_t>(lo, Whole(f->Top()));
  }
  std::int32_t offset = Whole((Height() - static_cast<double>(hi - lo)) / 2);
  for (const auto& f : ImageFrames) f->SetTop(Whole(f->Top() - static_cast<double>(lo) + offset));
}
