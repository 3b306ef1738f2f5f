#include "toolkit/FlatUILabel.h"

#include "foundation/Debug.h"
#include "foundation/FontManager.h"
#include "toolkit/SingleLineText.h"

namespace {

constexpr plat::Color kMaskInk{0x000000u};    // opaque in a mask
constexpr plat::Color kMaskClear{0xFFFFFFu};  // transparent in a mask

std::string normaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += FlatUILabel::kLineEnd;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += FlatUILabel::kLineEnd;
    } else {
      out += c;
    }
  }
  return out;
}

// Splits at every occurrence of the separator; n separators give n + 1 parts.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

constexpr const char* kEllipsis = "\u2026";

// A text fits when its width, rounded down as the label sizes itself, is not wider.
bool fits(const plat::Graphics& g, const std::string& text, int width) {
  return int(g.StringWidth(text)) <= width;
}

bool continuation(const std::string& text, size_t at) {
  return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The start of the letter that holds the byte at, or the end of the text.
size_t letterStart(const std::string& text, size_t at) {
  if (at >= text.size()) return text.size();
  while (at > 0 && continuation(text, at)) --at;
  return at;
}

size_t nextLetter(const std::string& text, size_t at) {
  if (at >= text.size()) return text.size();
  do ++at;
  while (at < text.size() && continuation(text, at));
  return at;
}

// The start of the line up to end, without the spaces before the cut, and the ellipsis.
std::string cutAt(const std::string& line, size_t end) {
  std::string head = line.substr(0, end);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head + kEllipsis;
}

// How long a start of the line is measured first; each try after it doubles.
constexpr size_t kFirstProbe = 16;

// A line wider than any screen is measured only as far as that: shaping a name of megabytes
// whole would cost seconds for a width no one sees. Shorter lines are measured whole, once.
constexpr double kWidestMeasured = 65536;
constexpr size_t kFirstWidthProbe = 4096;

double boundedWidth(const plat::Graphics& g, const std::string& line) {
  for (size_t probe = kFirstWidthProbe;; probe *= 2) {
    const size_t end = letterStart(line, probe);
    const double width = g.StringWidth(end == line.size() ? line : line.substr(0, end));
    if (end == line.size() || width > kWidestMeasured) return width;
  }
}

// Measures only starts of the line, never much more than fits: a name of megabytes in a
// label of a few hundred pixels costs a few short measures. Widths grow with the text, so
// the first start that does not fit bounds the search for the longest cut that does.
std::string elideLine(const plat::Graphics& g, const std::string& line, int width) {
  if (line.empty()) return line;
  size_t tooLong = line.size();
  for (size_t probe = kFirstProbe;; probe *= 2) {
    const size_t end = letterStart(line, probe);
    if (!fits(g, line.substr(0, end), width)) {
      tooLong = end;
      break;
    }
    if (end == line.size()) return line;
  }
  // The longest cut that fits lies before the first start that does not fit, and is never
  // the whole line.
  size_t high = tooLong == line.size() ? letterStart(line, line.size() - 1) : tooLong;
  if (!fits(g, kEllipsis, width)) return std::string();
  if (fits(g, cutAt(line, high), width)) return cutAt(line, high);
  size_t low = 0;  // fits; high does not
  while (true) {
    size_t middle = letterStart(line, low + (high - low) / 2);
    if (middle <= low) middle = nextLetter(line, low);
    if (middle >= high) break;
    (fits(g, cutAt(line, middle), width) ? low : high) = middle;
  }
  return cutAt(line, low);
}

}  // namespace

// ---------------------------------------------------------------- construction

FlatUILabel::FlatUILabel(const std::string& text, double size, const std::string& font)
    : mText(normaliseLineEnds(text)), mFont(font), mFontSize(size) {
  // Sized once with all three, not once per setter.
  RecalculateSize();
  UpdateElisionToolTip();
  ConstrainChildren = true;
}

// ---------------------------------------------------------------- text and font

void FlatUILabel::SetText(const std::string& text) {
  // Compared exactly: a text that differs only in letter case is a different caption.
  const std::string normalised = normaliseLineEnds(text);
  if (normalised == mText) return;
  mText = normalised;
  mCache.reset();
  RecalculateSize();
  UpdateElisionToolTip();
}

void FlatUILabel::SetFont(const std::string& font) {
  mFont = font;
  RecalculateSize();
  UpdateElisionToolTip();
}

void FlatUILabel::SetFontSize(double size) {
  mFontSize = size;
  RecalculateSize();
  UpdateElisionToolTip();
}

bool FlatUILabel::Elided() const {
  // As fits measures: the width rounded down as the label sizes itself.
  return !Multiline && int(LineWidth()) > Width();
}

double FlatUILabel::LineWidth() const {
  std::string line = SingleLineText::Flatten(mText);
  const std::string font = FontManager::FontAvailable(mFont) ? mFont : std::string();
  if (mMeasure && mMeasure->text == line && mMeasure->font == font &&
      mMeasure->fontSize == mFontSize)
    return mMeasure->width;
  plat::Graphics probe;
  ApplyFont(probe);
  const double width = boundedWidth(probe, line);
  mMeasure = Measure{std::move(line), font, mFontSize, width};
  return width;
}

std::string FlatUILabel::ElidedLine(const plat::Graphics& g, const std::string& line, int width) {
  return elideLine(g, line, width);
}

void FlatUILabel::UpdateElisionToolTip() {
  const bool elided = Elided();
  if (elided && (ToolTip.empty() || mElisionToolTip)) {
    ToolTip = SingleLineText::Flatten(mText);
    mElisionToolTip = true;
  } else if (!elided && mElisionToolTip) {
    ToolTip.clear();
    mElisionToolTip = false;
  }
}

void FlatUILabel::HandleResized() {
  FlatUIObject::HandleResized();
  UpdateElisionToolTip();
}

void FlatUILabel::SetHoverColor(plat::Color color) {
  mHoverColor = color;
  mHasHoverColor = true;
}

void FlatUILabel::ApplyFont(plat::Graphics& g) const {
  // A font that is not installed is not applied, so measuring and drawing agree.
  if (FontManager::FontAvailable(mFont)) g.SetTextFont(mFont);
  g.SetTextSize(mFontSize);
}

void FlatUILabel::RecalculateSize() {
  // A context without a surface measures like a picture's, without allocating one.
  plat::Graphics probe;
  ApplyFont(probe);
  const int lineHeight = int(probe.TextHeight());
  if (Multiline) {
    SetHeight(lineHeight * int(SplitIntoLines(probe, mText).size()));
    return;
  }
  SetWidth(int(LineWidth()));
  SetHeight(lineHeight);
}

std::vector<std::string> FlatUILabel::SplitIntoLines(const plat::Graphics& g,
                                                     const std::string& text) const {
  std::vector<std::string> lines;
  for (const std::string& paragraph : splitAt(text, kLineEnd)) {
    const std::vector<std::string> words = splitAt(paragraph, " ");
    std::string line = words.front();
    for (size_t i = 1; i < words.size(); ++i) {
      std::string candidate = line + " " + words[i];
      if (Width() < g.StringWidth(candidate)) {
        lines.push_back(std::move(line));
        line = words[i];
      } else {
        line = std::move(candidate);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// ---------------------------------------------------------------- painting

FlatUILabel::CacheKey FlatUILabel::CurrentKey() const {
  return CacheKey{mText,     mFont,         mFontSize, mHovering ? HoverColor() : TextColor,
                  TextAlign, VerticalAlign, Multiline, Width(),
                  Height()};
}

void FlatUILabel::Draw(plat::Graphics& g) {
  if (Width() < 1 || Height() < 1) return;
  const CacheKey key = CurrentKey();
  if (!mCache || !(key == mCacheKey)) {
    mCache = BuildCache(key);
    mCacheKey = key;
  }
  g.DrawPicture(mCache, 0, 0);
}

plat::PicturePtr FlatUILabel::BuildCache(const CacheKey& key) const {
  auto cache = plat::Picture::Create(key.width, key.height);
  cache->Fill(key.color);
  auto mask = plat::Picture::Create(key.width, key.height);
  mask->Fill(kMaskClear);
  {
    // The context keeps a painter open on the mask; it must end before the mask is read.
    plat::Graphics mg = plat::Graphics::ForPicture(mask);
    ApplyFont(mg);
    mg.SetForeColor(kMaskInk);
    const int lineHeight = int(mg.TextHeight());
    const int ascent = int(mg.TextAscent());
    std::vector<std::string> lines =
        // The drawing call would start a new line at every line end.
        key.multiline ? SplitIntoLines(mg, key.text)
                      : std::vector<std::string>{SingleLineText::Flatten(key.text)};
    if (!key.multiline) lines.front() = ElidedLine(mg, lines.front(), key.width);
    const int count = int(lines.size());

    int firstBaseline;
    if (key.verticalAlign == 0)
      firstBaseline = ascent;
    else if (key.verticalAlign == 2)
      firstBaseline = key.height - lineHeight * count + ascent;
    else  // the middle rule places the first line only; the others follow below it
      firstBaseline = int(key.height / 2.0 - (2 * lineHeight) / 5.0 + ascent);

    for (int i = 0; i < count; ++i) {
      const double lineWidth = mg.StringWidth(lines[i]);
      int x;
      switch (key.textAlign) {
        case 0: x = 0; break;
        case 1: x = int(key.width / 2.0 - lineWidth / 2.0); break;
        case 2: x = int(key.width - lineWidth); break;
        default:
          Debug::Error("FlatUILabel",
                       "Unknown text alignment (TextAlign=" + std::to_string(key.textAlign) + ")");
          continue;
      }
      mg.DrawString(lines[i], x, firstBaseline + lineHeight * i);
    }
  }
  cache->ApplyMask(*mask);
  return cache;
}

void FlatUILabel::ReleaseDrawing() {
  mCache.reset();
  FlatUIObject::ReleaseDrawing();
}

void FlatUILabel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) { Draw(g); }

// ---------------------------------------------------------------- hover

void FlatUILabel::InvalidateCache() {
  mCache.reset();
  FlatUIObject::Invalidate();
}

void FlatUILabel::HandleMouseEnter(int, int) {
  if (!mHasHoverColor) return;
  mHovering = true;
  InvalidateCache();
}

void FlatUILabel::HandleMouseExit() {
  if (!mHasHoverColor) return;
  mHovering = false;
  InvalidateCache();
}
