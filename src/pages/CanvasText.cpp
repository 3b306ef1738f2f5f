/*
 * Renders a page's text at the page's own pixel size, scales and turns the picture, and centres it
 * on the stored fractions X and Y of the work area. Drawing also measures: hit tests, GetPosition
 * and GetSize read the pixel box left by the last Draw or the last move or resize. SetPosition and
 * SetSize go the other way, from canvas pixels to stored fractions, and need a parent canvas.
 * Values read from a stored row are limited before any of this uses them.
 */
#include "pages/CanvasText.h"

#include <algorithm>
#include <cmath>

#include "foundation/Extensions.h"
#include "foundation/Math.h"
#include "pages/CanvasContent.h"
#include "pages/PageItemControls.h"
#include "pages/PixelMath.h"
#include "pages/StoredRowRepair.h"
#include "persistence/Registry.h"
#include "platform/imaging/PictureLimits.h"

namespace {

// Splits at CR, LF or the pair and returns the line that measures widest in the current font; of
// equal lines the first wins. For "ab", CR LF, "c" the first line ends at 2, the pair moves the
// end to 3, and the next line starts at 4.
std::string widestLine(const plat::Graphics& g, const std::string& text) {
  std::string widest;
  double widestWidth = -1;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const double width = g.StringWidth(line);
    if (width > widestWidth) {
      widestWidth = width;
      widest = std::move(line);
    }
    // A CR LF pair is one break.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return widest;
}

}  // namespace

CanvasTextPtr CanvasText::ForPage(const GuidPtr& pageId) {
  auto text = PersistentObject::New<CanvasText>();
  text->PageId = pageId;
  return text;
}

// Rotation is in radians. The quarter turns 0, 1.57, 3.14 and 4.71 become 0, 2, 3 and 5 when
// rounded, or 0, 1, 3 and 4 when cut off. Either way only the upright and upside-down ones divide
// by 3.
bool CanvasText::TurnedAQuarter() const { return pixel::Whole(Rotation) % 3 != 0; }

bool CanvasText::Contains(int x, int y) const {
  const double dx = x;
  const double dy = y;
  // The left and top edges belong to the box, the right and bottom ones do not, so a box without
  // width or height contains no point.
  return mLeft <= dx && dx < mLeft + mWidth && mTop <= dy && dy < mTop + mHeight;
}

void CanvasText::Draw(plat::Graphics& g, bool exportMode) {
  (void)exportMode;
  if (Text.empty()) return;
  const IPageCanvasPtr canvas = GetParentCanvas();
  const std::shared_ptr<CanvasContent> page = canvas ? canvas->ShownPage() : nullptr;
  if (!page) return;
  const plat::Rect area = canvas->WorkArea();

  // Fitted and rendered at the page's own pixels, then scaled to the canvas.
  auto scratch = plat::Picture::Create(1, 1);
  plat::Graphics fit = plat::Graphics::ForPicture(scratch);
  fit.SetTextFont(TextFont);
  fit.SetBold(Bold);
  fit.SetItalic(Italic);
  fit.SetForeColor(TextColor);
  const std::int32_t pageWidth = page->GetWidth();
  // No wider than the page's longer side: the canvas shows no more of a text.
  const std::int32_t width = pixel::Whole(
      std::min<double>(WidthPercent * pageWidth, std::max(pageWidth, page->GetHeight())));
  // Fitting the widest line sets the size for the whole text, as the other lines are narrower.
  Extensions::SetTextSizeFromPixelWidth(fit, width, widestLine(fit, Text));
  const double textHeight = fit.TextHeight();

  if (width >= 1 && textHeight >= 1) {
    auto rendered = Extensions::DrawStringIntoPicture(fit, Text, pixel::Whole(width + textHeight));
    const double length = width;
    // The height that goes with the fitted width, by the proportions of the rendered picture: 1000
    // by 200 at a length of 900 gives 180.
    const double across =
        pixel::Whole(pixel::Divide(rendered->Height(), rendered->Width()) * length);
    const double scale = pixel::Divide(area.Width, pageWidth);
    auto shown = Extensions::Scale(rendered, scale);
    if (shown) shown = Extensions::Rotate(shown, Math::Rad2Deg(Rotation));
    // Without a picture nothing is painted, but the box below is still measured.
    if (shown) {
      g.DrawPicture(shown, pixel::Whole(area.Left + X * area.Width - shown->Width() / 2.0),
                    pixel::Whole(area.Top + Y * area.Height - shown->Height() / 2.0));
    }
    // From the fitted width, not the ink: the box spans the whole width the text was given.
    const bool turned = TurnedAQuarter();
    // With a length of 1500, 300 across and a scale of 0.2, the box is 300 by 60, or 60 by 300
    // after a quarter turn.
    mWidth = (turned ? across : length) * scale;
    mHeight = (turned ? length : across) * scale;
  }
  // Runs after the size is known, because the box grows about its centre. It also runs when
  // nothing was rendered, so the box follows the work area.
  CentreBox(area);
}

void CanvasText::CentreBox(const plat::Rect& area) {
  mLeft = area.Left + X * area.Width - mWidth / 2;
  mTop = area.Top + Y * area.Height - mHeight / 2;
}

plat::Point CanvasText::GetPosition() const { return {pixel::Whole(mLeft), pixel::Whole(mTop)}; }

plat::Point CanvasText::GetSize() const { return {pixel::Whole(mWidth), pixel::Whole(mHeight)}; }

// Holds the top left corner on the canvas, though the box may reach past the right and bottom
// edges. The stored point is the centre, so the current size must be right beforehand: left 300,
// width 200 and a work area from 100 that is 800 wide give X = 0.375.
void CanvasText::SetPosition(std::int32_t x, std::int32_t y) {
  const IPageCanvasPtr canvas = GetParentCanvas();
  if (!canvas) return;
  const plat::Rect area = canvas->WorkArea();
  mLeft = Math::BoundValue(x, 0, canvas->CanvasWidth() - 1.0);
  mTop = Math::BoundValue(y, 0, canvas->CanvasHeight() - 1.0);
  X = pixel::Divide(mLeft + mWidth / 2 - area.Left, area.Width);
  Y = pixel::Divide(mTop + mHeight / 2 - area.Top, area.Height);
}

// Answers where SetPosition would put the corner, with the same limits, but changes nothing.
plat::Point CanvasText::PositionFor(std::int32_t x, std::int32_t y) const {
  const IPageCanvasPtr canvas = GetParentCanvas();
  if (!canvas) return GetPosition();
  return {pixel::Whole(Math::BoundValue(x, 0, canvas->CanvasWidth() - 1.0)),
          pixel::Whole(Math::BoundValue(y, 0, canvas->CanvasHeight() - 1.0))};
}

void CanvasText::SetSize(std::int32_t w, std::int32_t h) {
  const IPageCanvasPtr canvas = GetParentCanvas();
  if (!canvas) return;
  const plat::Rect area = canvas->WorkArea();
  mWidth = Math::BoundValue(w, 1, canvas->CanvasWidth());
  mHeight = Math::BoundValue(h, 1, canvas->CanvasHeight());
  // Only the extent along the line of text is stored, which is the height of the box after a
  // quarter turn. The other extent lasts until the next Draw measures it from the text. X and Y
  // stay unchanged here.
  WidthPercent = pixel::Divide(TurnedAQuarter() ? mHeight : mWidth, area.Width);
}

void CanvasText::SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w,
                                    std::int32_t h) {
  // The centre is taken from the new, not yet limited size.
  mLeft = x;
  mTop = y;
  mWidth = w;
  mHeight = h;
  // The position goes first, since SetSize may cut the size and the centre would then shift.
  SetPosition(x, y);
  SetSize(w, h);
}

CanvasSelectionControlPtr CanvasText::GetUiControls() {
  const auto& make = PageItemControls::Instance().mForText;
  auto self = std::dynamic_pointer_cast<CanvasText>(weak_from_this().lock());
  // Null when no maker is registered or no shared pointer owns this text.
  return make && self ? make(self) : nullptr;
}

void CanvasText::FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) {
  PersistentObject::FromRecord(rs, includeLazy, takeCachedCopy);
  constexpr double kReach = plat::PictureLimits::kMaxPageProportion;
  // An infinite or undefined width becomes 0, for which Draw renders nothing, and a huge one is
  // cut to the limit. This has to follow the base call, which fills the fields.
  WidthPercent = std::isfinite(WidthPercent) ? std::min(WidthPercent, kReach) : 0;
  X = StoredRowRepair::HeldOffset(X, 0, kReach);
  Y = StoredRowRepair::HeldOffset(Y, 0, kReach);
}

// The pixel box is not registered, so it is not stored with the text and has to be measured again
// by Draw.
void CanvasText::RegisterClass(Registry& registry) {
  registry.cls<CanvasText, PersistentObject>("CanvasText")
      .implements<ICanvasItem>()
      .attr("table", "CanvasText")
      .field<&CanvasText::Bold>("Bold", Map::Stored("Bold"))
      .field<&CanvasText::Index>("Index",
                                 {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&CanvasText::Italic>("Italic", Map::Stored("Italic"))
      .field<&CanvasText::PageId>("PageId",
                                  {Map::Persist(), Map::Column("PageId"), Map::ParentId()})
      .field<&CanvasText::Rotation>("Rotation", Map::Stored("Rotation"))
      .field<&CanvasText::Text>("Text", Map::Stored("Text"))
      .field<&CanvasText::TextColor>("TextColor", Map::Stored("TextColor"))
      .field<&CanvasText::TextFont>("TextFont", Map::Stored("TextFont"))
      .field<&CanvasText::WidthPercent>("WidthPercent", Map::Stored("WidthPercent"))
      .field<&CanvasText::X>("X", Map::Stored("X"))
      .field<&CanvasText::Y>("Y", Map::Stored("Y"));
}
