#include "toolkit/TextAdvances.h"

#include <QTextLayout>
#include <algorithm>

namespace {

// Offsets of the positions 0 to run.size() of one shaped run.
std::vector<double> MeasureRun(const plat::Font& font, const std::u32string& run) {
  std::vector<double> advances;
  advances.reserve(run.size() + 1);
  advances.push_back(0.0);
  const QString s = QString::fromStdU32String(run);
  // The 72 dpi device makes a point a pixel, as everywhere in the toolkit.
  QTextLayout layout(s, font.ToQFont(), plat::Font::MeasuringDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  // Characters outside the basic plane take two UTF-16 units in the layout.
  int unit = 0;
  for (char32_t c : run) {
    unit += c > 0xFFFF ? 2 : 1;
    advances.push_back(line.isValid() ? line.cursorToX(unit) : 0.0);
  }
  return advances;
}

// The end of the run that starts at start: after the last space within kRunLength
// characters, else kRunLength characters on. Finding a caret offset walks its run from the
// start, so short runs keep a long text's measuring linear; breaking after spaces keeps
// the runs' joints where glyphs do not interact.
size_t RunEnd(const std::u32string& text, size_t start) {
  constexpr size_t kRunLength = 64;
  const size_t limit = std::min(text.size(), start + kRunLength);
  if (limit == text.size()) return limit;
  for (size_t i = limit; i > start; --i) {
    if (text[i - 1] == U' ') return i;
  }
  return limit;
}

}  // namespace

std::vector<double> TextAdvances::MeasureOnce(const plat::Font& font, const std::u32string& text) {
  std::vector<double> advances(text.size() + 1, 0.0);
  double base = 0.0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = RunEnd(text, start);
    const std::vector<double> run = MeasureRun(font, text.substr(start, end - start));
    for (size_t k = 1; k < run.size(); ++k) advances[start + k] = base + run[k];
    base += run.back();
    start = end;
  }
  return advances;
}

const std::vector<double>& TextAdvances::Measure(const plat::Font& font,
                                                 const std::u32string& text) {
  if (!mValid || !(font == mFont) || text != mText) {
    mAdvances = MeasureOnce(font, text);
    mFont = font;
    mText = text;
    mValid = true;
  }
  return mAdvances;
}
