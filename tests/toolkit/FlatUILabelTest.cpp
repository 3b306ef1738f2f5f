// Labels and link texts: sizing to the text, setting the text, word wrap, where the text
// is drawn (against the same text drawn directly with the same font), the hover colour,
// the alignment error, and which presses they take.

#include <gtest/gtest.h>

#include <optional>

#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "foundation/FontManager.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/LinkText.h"

namespace {

// Labels are measured and painted on a fake surface, and their ink is compared with the same text
// drawn straight onto a blank picture in the same font. Expected sizes and positions are computed
// from measured widths, line height and ascent, so no pixel numbers for a particular font are
// written down. The list of installed fonts is replaced for each test, which makes one font
// available and another missing. InkBox reduces a painted area to the bounds of its non-background
// pixels, and that box is what the position tests compare.
constexpr plat::Color kBackground{0xFFFFFFu};
constexpr const char* kInstalledFont = "DejaVu Serif";
constexpr const char* kMissingFont = "Nimbus Mono PS";

// The label's font as it applies it: a font that is not installed leaves the default.
plat::Font MeasuringFont(const std::string& name, double size) {
  return plat::Font(FontManager::FontAvailable(name) ? name : "System", size);
}

// The smallest box holding every pixel that differs from the background.
std::optional<plat::Rect> InkBox(const plat::Picture& p, plat::Rect region,
                                 plat::Color background) {
  // The bounds start inside out, with left past the region and right before it, so the first
  // differing pixel sets all four. If none is found, right stays below left and the result is
  // empty.
  int left = region.Right(), top = region.Bottom(), right = region.Left - 1,
      bottom = region.Top - 1;
  for (int y = region.Top; y < region.Bottom(); ++y)
    for (int x = region.Left; x < region.Right(); ++x)
      if (!(p.Pixel(x, y) == background)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < left) return std::nullopt;
  // Both ends are inclusive, hence the + 1: ink in columns 12 to 15 is 4 wide.
  return plat::Rect{left, top, right - left + 1, bottom - top + 1};
}

// Lines drawn straight onto a white picture with the given baselines: where the label
// must put its ink.
std::optional<plat::Rect> ReferenceInk(
    int width, int height, const plat::Font& font,
    const std::vector<std::pair<std::string, plat::Point>>& lines) {
  auto picture = plat::Picture::Create(width, height);
  picture->Fill(kBackground);
  {
    // The inner block ends the graphics object before the picture is read.
    auto g = plat::Graphics::ForPicture(picture);
    g.SetFont(font);
    g.SetForeColor(plat::Color(0x000000u));
    // DrawString takes the baseline as its y, so callers add the ascent to the top of a line.
    for (const auto& [text, at] : lines) g.DrawString(text, at.X, at.Y);
  }
  return InkBox(*picture, plat::Rect{0, 0, width, height}, kBackground);
}

struct LabelTest : ::testing::Test {
  plat::FakeHostSurface surface{240, 160};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);

  void SetUp() override {
    // The source is shared by the whole process, so TearDown has to reset it or later tests would
    // see this list.
    FontManager::SetFontSource([] { return std::vector<std::string>{kInstalledFont}; });
    host->FlatUI->BackColor = kBackground;
  }
  void TearDown() override { FontManager::SetFontSource(nullptr); }

  std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, double size = 12,
                                        const std::string& font = kInstalledFont) {
    auto label = std::make_shared<FlatUILabel>(text, size, font);
    host->AddChild(label);
    return label;
  }
  const plat::Picture& Paint() {
    surface.PaintAreas({});
    return *surface.Screen();
  }
  std::optional<plat::Rect> LabelInk(const FlatUILabel& label) {
    // The search is confined to the label's box, so ink that spills outside it goes unnoticed
    // here; the test of an overlong word looks beyond the box itself.
    return InkBox(Paint(), plat::Rect{label.Left(), label.Top(), label.Width(), label.Height()},
                  kBackground);
  }
};

// ---------------------------------------------------------------- size and text

TEST_F(LabelTest, NewLabelIsAsWideAsItsTextAndOneLineHighInTheFontItCanUse) {
  struct Case {
    const char* font;
    const char* text;
  } cases[] = {{kInstalledFont, "Word"}, {kMissingFont, "Word"}, {kInstalledFont, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " '" + c.text + "'");
    FlatUILabel label(c.text, 12, c.font);
    const plat::Font font = MeasuringFont(c.font, 12);
    // Measured widths are fractional and the label drops the fraction, so the expectation
    // truncates too. Empty text gives width 0 but still the height of one line.
    EXPECT_EQ(int(font.StringWidth(c.text)), label.Width());
    EXPECT_EQ(int(font.TextHeight()), label.Height());
    EXPECT_TRUE(label.ConstrainChildren);
  }
}

TEST_F(LabelTest, FontAndSizeResizeTheLabel) {
  FlatUILabel label("Resize me", 12, kInstalledFont);
  label.SetFontSize(24);
  EXPECT_EQ(int(MeasuringFont(kInstalledFont, 24).StringWidth("Resize me")), label.Width());
  // The size of 24 set above must survive the change of font, and the missing font is measured as
  // the default one.
  label.SetFont(kMissingFont);
  EXPECT_EQ(int(MeasuringFont(kMissingFont, 24).StringWidth("Resize me")), label.Width());
  EXPECT_EQ(int(MeasuringFont(kMissingFont, 24).TextHeight()), label.Height());
}

TEST_F(LabelTest, LineBreaksAreStoredAsOneLineEnd) {
  struct Case {
    const char* given;
    // A pair of \r\n counts as one line end, but in "\r\r\n" the first \r stands alone, so two are
    // stored.
    const char* stored;
  } cases[] = {{"a\r\nb", "a\nb"}, {"a\rb", "a\nb"}, {"a\nb", "a\nb"}, {"a\r\r\nb", "a\n\nb"}};
  for (const Case& c : cases) {
    FlatUILabel label("", 12, kInstalledFont);
    label.SetText(c.given);
    EXPECT_EQ(c.stored, label.Text()) << c.given;
  }
}

TEST_F(LabelTest, TheSameTextChangesNothingButOtherLetterCaseIsANewText) {
  auto label = AddLabel("Album");
  label->Reposition(5, 5, 0, 0);
  int resized = 0;
  // The handler is bound after the label has been placed, so it counts just the resizing that
  // SetText causes.
  label->OnResized.Bind([&] { ++resized; });
  label->SetText("Album");
  EXPECT_EQ(0, resized);
  EXPECT_EQ("Album", label->Text());

  // A user who renames "album" to "ALBUM" must see the new caption.
  label->SetText("ALBUM");
  EXPECT_EQ("ALBUM", label->Text());
  EXPECT_EQ(int(MeasuringFont(kInstalledFont, 12).StringWidth("ALBUM")), label->Width());
}

// Counts how often the text is wrapped: once per size calculation and once per cache
// build of a multi-line label.
class CountingLabel : public FlatUILabel {
 public:
  using FlatUILabel::FlatUILabel;
  std::vector<std::string> SplitIntoLines(const plat::Graphics& g,
                                          const std::string& text) const override {
    // The method is const, as in the base class, which is why the counter is mutable. Results are
    // those of the base class, so counting does not alter the layout.
    ++Splits;
    return FlatUILabel::SplitIntoLines(g, text);
  }
  mutable int Splits = 0;
};

TEST_F(LabelTest, TheTextIsRenderedOncePerChangeNotOncePerPaint) {
  auto label = std::make_shared<CountingLabel>("one two", 12, kInstalledFont);
  label->Multiline = true;
  label->Reposition(0, 0, 200, 40);
  host->AddChild(label);
  Paint();
  // Setting the label up wraps the text some number of times that does not matter here, so later
  // counts are taken relative to this one.
  const int afterFirstPaint = label->Splits;
  Paint();
  label->SetText("one two");
  Paint();
  EXPECT_EQ(afterFirstPaint, label->Splits);
  label->SetText("one three");  // a new size calculation and a new cache
  Paint();
  // One split is for the new size and one for the new cache. A higher count would mean that the
  // text is wrapped again on a plain repaint.
  EXPECT_EQ(afterFirstPaint + 2, label->Splits);
}

// ---------------------------------------------------------------- word wrap

TEST_F(LabelTest, SplitIntoLinesWrapsGreedilyAtSingleSpaces) {
  FlatUILabel label("", 12, kInstalledFont);
  plat::Graphics g;
  // SplitIntoLines measures with the graphics it is given, so the font is set here by hand to the
  // label's own.
  g.SetTextFont(kInstalledFont);
  g.SetTextSize(12);
  // Widths chosen from the measured text, so the cases hold in any font.
  const int fitsTwo = int(std::ceil(g.StringWidth("aa bb")));
  // Half of this width holds the short words but not the long one, which must then stand whole on
  // a line of its own.
  const int long150 = int(g.StringWidth("wwwwwwwwwwwwwwwwwwww"));
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aa bb cc", fitsTwo, {"aa bb", "cc"}},
      {"aa bb", fitsTwo - 1, {"aa", "bb"}},
      {"aa wwwwwwwwwwwwwwwwwwww bb", long150 / 2, {"aa", "wwwwwwwwwwwwwwwwwwww", "bb"}},
      {"aa  bb", 1000, {"aa  bb"}},     // two spaces give an empty word, kept
      {"aa  bb", 1, {"aa", "", "bb"}},  // ... which stands on its own line when nothing fits
      {"aa\n\nbb", 1000, {"aa", "", "bb"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
    label.SetWidth(c.width);
    EXPECT_EQ(c.lines, label.SplitIntoLines(g, c.text));
  }
  // The space at which a line breaks is dropped.
  label.SetWidth(0);
  // A single space separates two empty words. Joined they are wider than 0, so they break into two
  // empty lines.
  EXPECT_EQ((std::vector<std::string>{"", ""}), label.SplitIntoLines(g, " "));
}

TEST_F(LabelTest, MultilineLabelIsAsHighAsItsLinesAndKeepsItsWidth) {
  FlatUILabel label("", 12, kInstalledFont);
  // The wrapping mode and width are set before the text, because SetText computes the height from
  // them. At 1000 wide no line wraps, and the empty third line counts, which makes four.
  label.Multiline = true;
  label.SetWidth(1000);
  label.SetText("first\nsecond\n\nfourth");
  EXPECT_EQ(1000, label.Width());
  EXPECT_EQ(4 * int(MeasuringFont(kInstalledFont, 12).TextHeight()), label.Height());
  label.Multiline = false;  // setting it later does not resize
  EXPECT_EQ(1000, label.Width());
}

// ---------------------------------------------------------------- drawing

TEST_F(LabelTest, TextIsDrawnWhereTheAlignmentsPutIt) {
  const plat::Font font = MeasuringFont(kInstalledFont, 16);
  const int lh = int(font.TextHeight());
  const int asc = int(font.TextAscent());
  const int w = 180, h = 90;  // wide enough for every line: none is cut short
  struct Case {
    int textAlign, verticalAlign;
    bool multiline;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 0, false, {"Top left"}},           {1, 1, false, {"Middle"}},
      {2, 2, false, {"Bottom right"}},       {0, 7, false, {"Any other is middle"}},
      {1, 1, true, {"one", "two", "three"}},  // the first line where one line would be
      {2, 2, true, {"one", "two", "three"}},  // the last baseline at Height - lh + asc
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.textAlign << "/" << c.verticalAlign << " " << c.lines[0]);
    std::string text;
    // Lines are joined with line ends, which the multi-line cases split again; a case of one line
    // gets none.
    for (const auto& line : c.lines) text += (text.empty() ? "" : "\n") + line;
    auto label = AddLabel(text, 16);
    label->Multiline = c.multiline;
    label->TextAlign = c.textAlign;
    label->VerticalAlign = c.verticalAlign;
    label->Reposition(40, 30, w, h);
    const int n = int(c.lines.size());
    // With h 90, lh 20 and asc 15, the top baseline is 15. Three lines at the bottom start at 90 -
    // 60 + 15 = 45, so the last is at 85. The middle is 45 - 8 + 15 = 52 whatever the number of
    // lines: further lines run on below it instead of the block being centred.
    int y0 = c.verticalAlign == 0   ? asc
             : c.verticalAlign == 2 ? h - lh * n + asc
                                    : int(h / 2.0 - (2 * lh) / 5.0 + asc);
    std::vector<std::pair<std::string, plat::Point>> expected;
    for (int i = 0; i < n; ++i) {
      const double lw = font.StringWidth(c.lines[size_t(i)]);
      // A line of width 50.6 in 180 starts at int(90 - 25.3) = 64 when centred and at int(180 -
      // 50.6) = 129 on the right. The fraction is dropped after the subtraction.
      const int x = c.textAlign == 0 ? 0 : c.textAlign == 1 ? int(w / 2.0 - lw / 2.0) : int(w - lw);
      expected.push_back({c.lines[size_t(i)], plat::Point{x, y0 + lh * i}});
    }
    auto reference = ReferenceInk(w, h, font, expected);
    ASSERT_TRUE(reference.has_value());
    auto ink = LabelInk(*label);
    ASSERT_TRUE(ink.has_value());
    // The reference is drawn from (0, 0), so it is shifted by the label's origin, (40, 30), before
    // the comparison.
    EXPECT_EQ((plat::Rect{reference->Left + 40, reference->Top + 30, reference->Width,
                          reference->Height}),
              *ink);
    label->Close();
  }
}

TEST_F(LabelTest, ASingleLineLabelMeasuresAndDrawsItsLineEndsAsSpaces) {
  const plat::Font font = MeasuringFont(kInstalledFont, 16);
  auto label = AddLabel("first\r\nsecond", 16);
  EXPECT_EQ("first\nsecond", label->Text());
  EXPECT_EQ(int(font.StringWidth("first second")), label->Width());
  EXPECT_EQ(int(font.TextHeight()), label->Height());
  // Top alignment puts the baseline at the ascent, the same y that the reference uses.
  label->VerticalAlign = 0;
  label->Reposition(10, 10, 220, 100);
  auto reference =
      ReferenceInk(220, 100, font, {{"first second", plat::Point{0, int(font.TextAscent())}}});
  ASSERT_TRUE(reference.has_value());
  auto ink = LabelInk(*label);
  ASSERT_TRUE(ink.has_value());
  EXPECT_EQ(
      (plat::Rect{reference->Left + 10, reference->Top + 10, reference->Width, reference->Height}),
      *ink);
}

TEST_F(LabelTest, AWordWiderThanTheLabelIsCutAtItsRightEdge) {
  auto label = AddLabel("", 16);
  label->Multiline = true;
  // The label covers columns 20 to 119. Wrapping cannot shorten the long word, so it has to be
  // clipped at 119, and the strip from 120 to the surface's edge must stay blank.
  label->Reposition(20, 20, 100, 60);
  label->SetText("a wwwwwwwwwwwwwwwwwwwwwwwwww b");
  auto ink = LabelInk(*label);
  ASSERT_TRUE(ink.has_value());
  EXPECT_EQ(119, ink->Right() - 1);  // ink runs to the last column of the label, not beyond
  EXPECT_FALSE(InkBox(Paint(), plat::Rect{120, 0, 120, 160}, kBackground).has_value());
}

// The longest start of the text, cut between letters, that fits with an ellipsis after it:
// letter by letter from the start until a cut no longer fits.
std::string ExpectedElision(const std::string& text, const plat::Font& font, int width) {
  // The tiny picture is there to measure on; nothing is drawn into it.
  auto g = plat::Graphics::ForPicture(plat::Picture::Create(1, 1));
  g.SetFont(font);
  std::string best;
  for (size_t end = 0; end < text.size(); ++end) {
    // In UTF-8 the later bytes of a letter have the form 10xxxxxx. A cut before such a byte would
    // split the letter: "Å" is C3 85, and 85 & C0 gives 80, so that position is passed over.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    std::string head = text.substr(0, end);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    // The first candidate is the ellipsis alone; if even that is too wide, best is still empty and
    // is returned so. Later candidates do not get narrower, so the search can stop at the first
    // failure.
    if (int(g.StringWidth(head + "\u2026")) > width) break;
    best = head + "\u2026";
  }
  return best;
}

TEST_F(LabelTest, ALineTooLongForItsLabelEndsInAnEllipsisAndShowsItselfAsTheTooltip) {
  struct Case {
    const char* text;
    int width;
    bool cut;
  };
  const Case cases[] = {
      {"Summer Trip 2023", 200, false},
      {"Wedding of Anna and Tom at the Lighthouse", 180, true},
      {"Åsa och Örjan på Ängön", 110, true},  // letters of two bytes must stay whole
  };
  const plat::Font font = MeasuringFont(kInstalledFont, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto label = AddLabel(c.text, 16);
    // The width changes but the height stays at one line, so the baseline below can be worked out
    // from it.
    label->Reposition(10, 10, c.width, label->Height());
    EXPECT_EQ(label->Elided(), c.cut);
    EXPECT_EQ(label->ToolTip, c.cut ? std::string(c.text) : std::string());
    const std::string shown = c.cut ? ExpectedElision(c.text, font, c.width) : c.text;
    auto g = plat::Graphics::ForPicture(plat::Picture::Create(1, 1));
    g.SetFont(font);
    // This is the middle alignment, and the reference starts at x 0, so the case relies on a new
    // label being left-aligned and vertically centred.
    const int baseline = int(label->Height() / 2.0 - (2 * int(g.TextHeight())) / 5.0 +
                             int(g.TextAscent()));
    auto expected = ReferenceInk(c.width, label->Height(), font, {{shown, {0, baseline}}});
    auto ink = LabelInk(*label);
    ASSERT_TRUE(ink && expected);
    EXPECT_EQ(*ink, (plat::Rect{expected->Left + 10, expected->Top + 10, expected->Width,
                                expected->Height}));
    label->Close();
  }
}

// Every label, caption and name band cuts through ElidedLine, which measures only starts of
// the line; its cut must be the one a search through every letter finds.
TEST_F(LabelTest, ALineIsCutAtTheLongestStartThatFitsWithItsEllipsisHoweverLongTheLine) {
  std::string huge;
  while (huge.size() < 50'000) huge += "Hochzeit am Leuchtturm ";
  std::string letters;
  while (letters.size() < 20'000) letters += "Åsä";
  struct Case {
    const char* what;
    std::string line;
    int width;
  };
  const Case cases[] = {
      {"fits", "Summer Trip", 300},
      {"fits exactly", "Summer Trip", -1},
      {"one letter too many", "Summer Trips", -1},
      {"spaces before the cut", "Wedding                                  Anna", 120},
      {"letters of two bytes", "Åsa och Örjan på Ängön", 110},
      {"a name of 50 KB in a band", huge, 400},
      {"a name of 50 KB in a narrow label", huge, 40},
      {"two-byte letters, 60 KB", letters, 200},
      {"only the ellipsis fits", "Wedding", 12},
      {"not even the ellipsis", "Wedding", 2},
      {"empty", "", 10},
  };
  const plat::Font font = MeasuringFont(kInstalledFont, 16);
  auto g = plat::Graphics::ForPicture(plat::Picture::Create(1, 1));
  g.SetFont(font);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A width of -1: as wide as "Summer Trip" measures.
    const int width = c.width >= 0 ? c.width : int(g.StringWidth("Summer Trip"));
    // Widths are truncated before they are compared, so a line measuring 80.9 fits in 80. The
    // "fits exactly" case depends on this, its limit being the truncated measure of the same text.
    const bool fits = int(g.StringWidth(c.line)) <= width;
    // The letter-by-letter search stays quick on the huge lines, because it stops at the first cut
    // that is too wide.
    const std::string expected = fits ? c.line : ExpectedElision(c.line, font, width);
    EXPECT_EQ(FlatUILabel::ElidedLine(g, c.line, width), expected);
  }
}

TEST_F(LabelTest, TheElisionTooltipGoesWhenTheTextFitsAndAnOwnersTooltipStays) {
  auto label = AddLabel("Wedding of Anna and Tom at the Lighthouse", 16);
  // The width the label gave itself is kept, so that going back to it makes the whole text fit
  // again.
  const int whole = label->Width();
  label->SetWidth(120);
  EXPECT_FALSE(label->ToolTip.empty());
  label->SetWidth(whole);
  EXPECT_TRUE(label->ToolTip.empty());

  auto owned = AddLabel("", 16);
  // The owner's tooltip is set before the text becomes too long. The label may take away a tooltip
  // it put there for the cut, but must leave this one.
  owned->ToolTip = "Rename the album";
  owned->SetText("A name much longer than its little label");
  owned->SetWidth(60);
  EXPECT_EQ(owned->ToolTip, "Rename the album");
}

// The label keeps its last measure; a font installed since is measured afresh.
TEST_F(LabelTest, TheElisionCheckFollowsAFontInstalledAfterTheLabelWasMade) {
  const std::string text = "Wedding of Anna and Tom at the Lighthouse";
  // With no font listed as installed, the label has to measure itself in the default font.
  FontManager::SetFontSource([] { return std::vector<std::string>{}; });
  auto label = AddLabel(text, 16);
  const int fallback = int(plat::Font("System", 16).StringWidth(text));
  const int installed = int(plat::Font(kInstalledFont, 16).StringWidth(text));
  // If both fonts gave the same width, the checks below could not tell a stale measure from a new
  // one.
  ASSERT_NE(fallback, installed);
  EXPECT_EQ(label->Width(), fallback);
  // At the smaller of the two widths the text fits in one font and not in the other. With measures
  // of 300 and 320 the width is 300: the text fits before the font is installed and is cut
  // afterwards.
  label->SetWidth(std::min(fallback, installed));
  EXPECT_EQ(label->Elided(), fallback > installed);

  FontManager::SetFontSource([] { return std::vector<std::string>{kInstalledFont}; });
  EXPECT_EQ(label->Elided(), installed > fallback);
  // The extra space makes this a new text, so the label computes its size again, now in the
  // installed font.
  label->SetText(text + " ");
  EXPECT_EQ(label->Width(), int(plat::Font(kInstalledFont, 16).StringWidth(text + " ")));
}

TEST_F(LabelTest, GlyphsShowInTheTextColourAndTheRestOfTheBoxIsTransparent) {
  auto label = AddLabel("MMM", 40);
  label->TextColor = plat::Color(0x0033CCu);
  label->Reposition(10, 10, 200, 100);
  const plat::Picture& screen = Paint();
  auto ink = InkBox(screen, plat::Rect{10, 10, 200, 100}, kBackground);
  ASSERT_TRUE(ink.has_value());
  bool solid = false;
  // At least one pixel must have the exact text colour. The large size helps, since thin strokes
  // could consist of blended edge pixels alone.
  for (int y = ink->Top; y < ink->Bottom(); ++y)
    for (int x = ink->Left; x < ink->Right(); ++x) solid |= screen.Pixel(x, y) == label->TextColor;
  EXPECT_TRUE(solid);
  EXPECT_EQ(kBackground, screen.Pixel(205, 105));  // inside the box, away from the glyphs
}

TEST_F(LabelTest, AnEmptyOrZeroSizedLabelDrawsNothing) {
  auto empty = AddLabel("");
  empty->Reposition(0, 0, 0, 0);
  auto flat = AddLabel("text");
  // The text itself is not empty here, so it is the height of 0 that must suppress the drawing.
  flat->SetHeight(0);
  EXPECT_FALSE(InkBox(Paint(), plat::Rect{0, 0, 240, 160}, kBackground).has_value());
}

TEST_F(LabelTest, AnUnknownAlignmentDrawsNoLineAndLogsEachLineAtEachBuild) {
  auto label = AddLabel("", 14);
  label->Multiline = true;
  label->Reposition(0, 0, 200, 60);
  label->SetText("first\nsecond");
  label->TextAlign = 3;
  // The log can hold lines from earlier, so the test compares counts before and after and does not
  // expect an absolute number.
  auto countErrors = [] {
    int n = 0;
    for (const auto& line : testsupport::ReadLines(Debug::AppLog()))
      if (line.find("ERROR: FlatUILabel | Unknown text alignment (TextAlign=3)") !=
          std::string::npos)
        ++n;
    return n;
  };
  const int before = countErrors();
  // LabelInk paints, which builds the cache and logs one error for each of the two lines.
  EXPECT_FALSE(LabelInk(*label).has_value());
  EXPECT_EQ(before + 2, countErrors());
  Paint();  // the cache is kept: nothing new is logged
  EXPECT_EQ(before + 2, countErrors());
  label->SetText("third\nfourth");
  Paint();
  EXPECT_EQ(before + 4, countErrors());
}

// ---------------------------------------------------------------- hover

TEST_F(LabelTest, HoverColourFollowsThePointerOnlyOnceItIsSet) {
  auto label = AddLabel("MMM", 40);
  label->TextColor = plat::Color(0x000000u);
  label->Reposition(10, 10, 0, 0);
  auto inkColourAt = [&](plat::Color expected) {
    const plat::Picture& screen = Paint();
    auto ink = InkBox(screen, plat::Rect{10, 10, label->Width(), label->Height()}, kBackground);
    bool found = false;
    for (int y = ink->Top; y < ink->Bottom(); ++y)
      for (int x = ink->Left; x < ink->Right(); ++x) found |= screen.Pixel(x, y) == expected;
    return found;
  };
  Paint();
  surface.ClearRecords();
  surface.MouseMove(20, 20);
  EXPECT_TRUE(surface.Invalidations().empty());  // no hover colour: no redraw
  EXPECT_EQ(plat::Color(0x000000u), label->HoverColor());
  // The pointer moves away first, so that the next move counts as entering the label with the
  // hover colour set.
  surface.MouseMove(230, 150);

  label->SetHoverColor(plat::Color(0xCC0000u));
  EXPECT_TRUE(surface.Invalidations().empty());  // setting it redraws nothing
  surface.MouseMove(20, 20);
  EXPECT_FALSE(surface.Invalidations().empty());
  EXPECT_TRUE(inkColourAt(plat::Color(0xCC0000u)));
  surface.MouseMove(230, 150);
  EXPECT_TRUE(inkColourAt(plat::Color(0x000000u)));
  // Both colours are checked after the exit, because finding black alone would not show that the
  // red has gone.
  EXPECT_FALSE(inkColourAt(plat::Color(0xCC0000u)));
}

// ---------------------------------------------------------------- presses

TEST_F(LabelTest, APlainLabelTakesNoPressButABoundOwnerHandlerCan) {
  auto label = AddLabel("Click", 14);
  label->Reposition(10, 10, 0, 0);
  // False means that no widget took the press, so the host can treat it as falling on the
  // background.
  EXPECT_FALSE(surface.MouseDown(12, 12));
  surface.MouseUp(12, 12);
  label->OnMouseDown.Bind([](int, int) { return true; });
  EXPECT_TRUE(surface.MouseDown(12, 12));
}

TEST_F(LabelTest, LinkTextActsOnThePressAndShowsThePointingHand) {
  auto link = std::make_shared<LinkText>("Forgot password?", 12, kInstalledFont);
  host->AddChild(link);
  link->Reposition(10, 10, 0, 0);
  int actions = 0;
  link->OnAction.Bind([&] { ++actions; });
  surface.MouseMove(11, 11);
  EXPECT_EQ(plat::Cursor::PointingHand(), surface.CurrentCursor());
  // Right and Bottom lie just past the box, so one less on each is its last pixel, probably a
  // blank one: the box counts, not the glyphs.
  EXPECT_TRUE(surface.MouseDown(link->Right() - 1, link->Bottom() - 1));  // any point of its box
  // The action has already run before any release is sent, and the drag and release outside must
  // not run it again.
  EXPECT_EQ(1, actions);
  surface.MouseDrag(230, 150);
  surface.MouseUp(230, 150);  // released outside: still one action
  EXPECT_EQ(1, actions);
}

}  // namespace
