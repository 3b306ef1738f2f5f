/*
 * Builds the QFont and its metrics together when first needed and keeps both in mCache, which
 * ToQFont and the measuring methods share. Metrics are bound to a one-pixel image of fixed
 * resolution, so text measures the same whatever the screen.
 */
#include "platform/Font.h"

#include <QFontDatabase>
#include <QImage>
#include <QString>
#include <algorithm>

namespace plat {

// Metrics are taken on a 72 dpi device, where one point is one pixel, whatever the
// screen's resolution.
const QPaintDevice* Font::MeasuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Qt takes dots per metre: 72 / 0.0254 is about 2834.6, rounded to 2835.
    const int dotsPerMeter = int(72 / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return &device;
}

struct Font::Cache {
  explicit Cache(const QFont& f) : font(f), metrics(f, MeasuringDevice()) {}
  QFont font;
  QFontMetricsF metrics;
};

namespace {

QFont buildQFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
  // An empty name and "System" both select the desktop's general font; its size and styles are
  // then overwritten by the ones given.
  QFont f = (name.empty() || name == "System")
                ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                : QFont(QString::fromStdString(name));
  // Point sizes keep fractional sizes; the 72 dpi devices make them pixel sizes.
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace

Font::Font(std::string name, double size, bool bold, bool italic, bool underline)
    : mName(name.empty() ? "System" : std::move(name)),
      mSize(size),
      mBold(bold),
      mItalic(italic),
      mUnderline(underline) {}

void Font::SetName(const std::string& name) {
  Assign(mName, name.empty() ? std::string("System") : name);
}
void Font::SetSize(double size) { Assign(mSize, size); }
void Font::SetBold(bool bold) { Assign(mBold, bold); }
void Font::SetItalic(bool italic) { Assign(mItalic, italic); }
void Font::SetUnderline(bool underline) { Assign(mUnderline, underline); }

const QFont& Font::ToQFont() const {
  // The references returned here and by Metrics() point into the cache, so they are good only
  // while that cache lives.
  if (!mCache)
    mCache = std::make_shared<const Cache>(
        buildQFont(mName, EffectiveSize(), mBold, mItalic, mUnderline));
  return mCache->font;
}

const QFontMetricsF& Font::Metrics() const {
  // Called only to make sure mCache is filled before it is read.
  ToQFont();
  return mCache->metrics;
}

double Font::TextHeight() const { return Metrics().height(); }
double Font::TextAscent() const { return Metrics().ascent(); }
double Font::TextDescent() const { return Metrics().descent(); }

double Font::StringWidth(const std::string& text) const {
  return Metrics().horizontalAdvance(QString::fromStdString(text));
}

double Font::StringHeight(const std::string& text, double wrapWidth) const {
  const QString s = QString::fromStdString(text);
  // Without a positive wrap width the box is practically unbounded and word wrapping is off, but
  // line breaks in the text still start new lines.
  const double width = wrapWidth > 0 ? wrapWidth : 1e7;
  const int flags = wrapWidth > 0 ? Qt::TextWordWrap : 0;
  const QRectF r = Metrics().boundingRect(QRectF(0, 0, width, 1e7), flags, s);
  // Empty text still gets the height of one line.
  return std::max(r.height(), TextHeight());
}

}  // namespace plat
