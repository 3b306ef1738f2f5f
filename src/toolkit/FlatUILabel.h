#pragma once
// The toolkit's text widget: one line of text, or word-wrapped lines, in one font, size and
// colour, aligned inside its box; it can change colour while the pointer is over it. A
// single-line label keeps the line ends of its text but draws and measures them as spaces.
// Setting its text (to a different value), font or size resizes it to fit the text.
//
// The text is rendered once into a cached picture of the label's size, filled with the
// text colour and masked by the glyphs, so the label is transparent wherever there is no
// ink; every other paint only draws that picture. The cache is rebuilt when anything baked
// into it (text, colour, alignment, wrapping, font, size, box) has changed.
//
// A single-line label narrower than its text draws as much of it as fits, cut at a letter
// and ended by an ellipsis, and shows the whole text as its tooltip while it is cut (a
// tooltip the owner set is kept).
//
// A plain label takes no presses: they go on to the widgets beneath it, so a click on a
// button's caption presses the button. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/FlatUIObject.h"

class FlatUILabel : public FlatUIObject {
 public:
  static constexpr double kDefaultFontSize = 12;
  // The line end the label stores and splits at.
  static constexpr const char* kLineEnd = "\n";

  // ---- construction
  // Sized to the text: as wide as its one line and one line high.
  FlatUILabel(const std::string& text, double size, const std::string& font);

  // ---- text and font
  const std::string& Text() const { return mText; }
  // Line breaks (CR, LF, CR LF) become kLineEnd; an identical text changes nothing.
  void SetText(const std::string& text);
  // The font name; used only while the font manager reports it installed.
  const std::string& Font() const { return mFont; }
  void SetFont(const std::string& font);
  double FontSize() const { return mFontSize; }
  void SetFontSize(double size);

  plat::Color TextColor{0x000000u};  // colour of the text
  int TextAlign = 0;                 // 0 left, 1 centred, 2 right
  int VerticalAlign = 1;             // 0 top, 2 bottom, any other value middle
  bool Multiline = false;            // word wrap at the label's width; does not resize

  // The colour while the pointer is over the label; TextColor until one is set.
  plat::Color HoverColor() const { return mHasHoverColor ? mHoverColor : TextColor; }
  // Setting it once makes the label follow the pointer from then on; nothing is redrawn.
  void SetHoverColor(plat::Color color);

  // Whether a single-line label is too narrow for its text and draws it cut short.
  bool Elided() const;

  // ---- painting
  // The rendered text goes until the next paint; nothing is repainted.
  void ReleaseDrawing() override;
  // Whether the rendered text is kept for the next paint.
  bool HoldsDrawing() const { return mCache != nullptr; }
  // One line as a single-line label of that width shows it, measured with g's font: the line
  // itself when it fits, else its longest start, cut between letters, with an ellipsis.
  static std::string ElidedLine(const plat::Graphics& g, const std::string& line, int width);

  // ---- wrapping
  // The lines into which text wraps at the label's current Width, measured with g's font:
  // greedy at single spaces, words never broken, every paragraph at least one line.
  virtual std::vector<std::string> SplitIntoLines(const plat::Graphics& g,
                                                  const std::string& text) const;

 protected:
  // Paints the label onto g with its top-left corner at g's 0,0.
  virtual void Draw(plat::Graphics& g);

  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  // Everything the cached picture depends on.
  struct CacheKey {
    std::string text;
    std::string font;
    double fontSize = 0;
    plat::Color color;
    int textAlign = 0;
    int verticalAlign = 0;
    bool multiline = false;
    int width = 0;
    int height = 0;
    bool operator==(const CacheKey&) const = default;
  };

  // Drops the cache and requests a repaint of the label.
  void InvalidateCache();
  void RecalculateSize();
  // Shows the whole text as the tooltip while it is cut, and takes that tooltip back after.
  void UpdateElisionToolTip();
  // The font and size of the label applied to g (the font only when installed).
  void ApplyFont(plat::Graphics& g) const;
  // The width of the text as one line in the label's font and size. Sizing and the
  // elision check ask for it several times a change, and a row of a long list is made of
  // labels, so the last measure is kept with what it was measured with.
  double LineWidth() const;
  CacheKey CurrentKey() const;
  plat::PicturePtr BuildCache(const CacheKey& key) const;

  std::string mText;                    // the text, line ends normalised
  std::string mFont;                    // font name, possibly not installed
  double mFontSize = kDefaultFontSize;  // points
  plat::Color mHoverColor{0x000000u};   // colour under the pointer once set
  bool mHasHoverColor = false;          // HoverColor was set; never cleared
  bool mHovering = false;   // the pointer is over the label (tracked with a hover colour)
  plat::PicturePtr mCache;  // the drawn text at the label's size; null: build on paint
  CacheKey mCacheKey;       // what mCache was built from
  bool mElisionToolTip = false;  // ToolTip holds the whole text because the label cut it
  struct Measure {
    std::string text;  // as measured: the text on one line
    std::string font;  // the font applied; empty when not installed
    double fontSize = 0;
    double width = 0;
  };
  mutable std::optional<Measure> mMeasure;  // the last LineWidth; none before the first
};

using FlatUILabelPtr = std::shared_ptr<FlatUILabel>;
