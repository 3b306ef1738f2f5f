#pragma once
// A text font at 72 dpi, so a size in points is a size in pixels, with its metrics.
// "System" (and an empty name) is the desktop's general font; any other name is used as
// the family name as it stands. A size of 0 or less stands for the default size.
// Metrics are fractional pixels, as measuring code truncates them itself where it needs to.

#include <QFont>
#include <QFontMetricsF>
#include <memory>
#include <string>

namespace plat {

class Font {
 public:
  static constexpr double kDefaultSize = 12.0;

  Font() = default;
  explicit Font(std::string name, double size = 0, bool bold = false, bool italic = false,
                bool underline = false);

  const std::string& Name() const { return mName; }
  double Size() const { return mSize; }
  // The size actually applied: kDefaultSize for 0 or less.
  double EffectiveSize() const { return mSize > 0 ? mSize : kDefaultSize; }
  bool Bold() const { return mBold; }
  bool Italic() const { return mItalic; }
  bool Underline() const { return mUnderline; }

  void SetName(const std::string& name);
  void SetSize(double size);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetUnderline(bool underline);

  // Line height: ascent plus descent plus leading.
  double TextHeight() const;
  double TextAscent() const;
  double TextDescent() const;
  // Width of one line of text (line breaks are not interpreted).
  double StringWidth(const std::string& text) const;
  // Height of the text wrapped at wrapWidth (0 or less: no wrapping, only its line breaks).
  double StringHeight(const std::string& text, double wrapWidth) const;

  const QFont& ToQFont() const;
  const QFontMetricsF& Metrics() const;
  // A 72 dpi device for text layouts that must measure as these metrics do.
  static const QPaintDevice* MeasuringDevice();

  bool operator==(const Font& o) const {
    return mName == o.mName && mSize == o.mSize && mBold == o.mBold && mItalic == o.mItalic &&
           mUnderline == o.mUnderline;
  }

 private:
  template <typename T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    mCache.reset();
  }
  struct Cache;

  std::string mName = "System";                 // family name, or "System"
  double mSize = 0;                             // points (= pixels); 0 is the default size
  bool mBold = false;                           // bold weight
  bool mItalic = false;                         // italic style
  bool mUnderline = false;                      // underlined
  mutable std::shared_ptr<const Cache> mCache;  // the QFont and its metrics, built on first use
};

}  // namespace plat
