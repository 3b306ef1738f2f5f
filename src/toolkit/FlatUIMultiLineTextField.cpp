/*
 * Lays out, draws and edits the stored text. A paint does the measuring: it wraps mText into
 * mLayout, turns that into caret stops in mInsertionPositions, settles mScrollOffset and then
 * draws. Clicks, arrow keys and scrolling read those stops, so they work from the state of the
 * last paint. Typing, deleting, cutting and pasting run the other way: they push an undo copy,
 * change mText and mSelection, ask for a repaint and raise the change event, leaving the layout as
 * it is until the next paint. Stops are kept unscrolled, with the baseline of their line as Y.
 */
#include "toolkit/FlatUIMultiLineTextField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/FontManager.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "toolkit/FieldBox.h"
#include "toolkit/FlatUIScrollbar.h"
#include "toolkit/TextAdvances.h"
#include "toolkit/TextChars.h"

using TextChars::ToChars;
using TextChars::ToUtf8;

namespace {

constexpr char32_t kCR = 13;
constexpr char32_t kLF = 10;
constexpr char32_t kTab = 9;
constexpr char32_t kCopyCode = 3;
constexpr char32_t kPasteCode = 22;
constexpr char32_t kCutCode = 24;
constexpr char32_t kUndoCode = 26;
const std::u32string kFourSpaces = U"    ";

// Each run of four spaces, left to right without overlap, becomes one tab.
std::u32string SpacesToTabs(const std::u32string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    // Near the end compare sees only the characters that remain, so a tail of one to three spaces
    // is unequal and is copied as it stands: six spaces give one tab and two spaces.
    if (s.compare(i, 4, kFourSpaces) == 0) {
      out.push_back(kTab);
      i += 4;
    } else {
      out.push_back(s[i++]);
    }
  }
  return out;
}

// The line end may be longer than the mark it replaces, so the reserved size is only a first
// estimate and the string may still grow.
std::u32string ReplaceMarks(const std::u32string& s, const std::u32string& lineEnd) {
  std::u32string out;
  out.reserve(s.size());
  for (char32_t c : s) {
    if (c == FlatUIMultiLineTextField::kParagraphMark) {
      out += lineEnd;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The range must lie within s, since characters are read without a bounds check. A line from
// ParseLines can begin with its paragraph mark, which must not reach the drawing call as a
// character.
std::u32string WithoutMarks(const std::u32string& s, size_t start, size_t length) {
  std::u32string out;
  out.reserve(length);
  for (size_t i = start; i < start + length; ++i) {
    if (s[i] != FlatUIMultiLineTextField::kParagraphMark) out.push_back(s[i]);
  }
  return out;
}

// The offset of every caret position from the start of its paragraph (0 right after a
// paragraph mark, which itself has no width), measured one paragraph at a time.
std::vector<double> ParagraphOffsets(const plat::Font& font, const std::u32string& s) {
  // With ten-unit characters, "ab", a mark and "cd" give 0, 10, 20, 0, 10, 20: index 2 is the
  // caret before the mark, index 3 the one behind it.
  std::vector<double> offsets(s.size() + 1, 0.0);
  size_t start = 0;
  // The test includes s.size() so that a text ending in a mark still gets its empty last
  // paragraph; the next start is then past the size and the loop ends.
  while (start <= s.size()) {
    size_t end = s.find(FlatUIMultiLineTextField::kParagraphMark, start);
    if (end == std::u32string::npos) end = s.size();
    const std::vector<double> advances =
        TextAdvances::MeasureOnce(font, s.substr(start, end - start));
    // Needs one advance more than the paragraph has characters, because both of its ends are caret
    // positions.
    for (size_t k = start; k <= end; ++k) offsets[k] = advances[k - start];
    start = end + 1;
  }
  return offsets;
}

}  // namespace

FlatUIMultiLineTextField::FlatUIMultiLineTextField() = default;
FlatUIMultiLineTextField::~FlatUIMultiLineTextField() = default;

// ---- text

std::u32string FlatUIMultiLineTextField::ToStored(const std::string& text) {
  // Only line ends and tabs are rewritten, so text already in the stored form passes through
  // unchanged; AcceptText relies on this when Return hands it a paragraph mark.
  const std::u32string in = ToChars(text);
  std::u32string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    if (c == kCR || c == kLF) {
      // A pair of different line-end characters is one line end.
      const char32_t partner = c == kCR ? kLF : kCR;
      // Only two different characters pair up: CR CR is two line ends, and LF CR LF is a pair plus
      // a single one, also two.
      if (i + 1 < in.size() && in[i + 1] == partner) ++i;
      out.push_back(kParagraphMark);
    } else if (c == kTab) {
      out += kFourSpaces;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string FlatUIMultiLineTextField::TextUnix() const {
  // Tabs are recovered purely by counting spaces, so four spaces the user typed also come out as a
  // tab.
  return ToUtf8(SpacesToTabs(ReplaceMarks(mText, U"\n")));
}

std::string FlatUIMultiLineTextField::TextWindows() const {
  return ToUtf8(SpacesToTabs(ReplaceMarks(mText, U"\r\n")));
}

std::string FlatUIMultiLineTextField::Text() const { return TextUnix(); }

void FlatUIMultiLineTextField::SetText(const std::string& text) {
  // The old text is saved before it is overwritten. Editable and the length limits are not
  // consulted here; they bind the user's edits, not the owner's.
  PushUndo();
  mText = ToStored(text);
  RaiseTextUpdatedEvent();
}

std::string FlatUIMultiLineTextField::TextOnFocusGained() const {
  return ToUtf8(mTextOnFocusGained);
}

void FlatUIMultiLineTextField::RaiseTextUpdatedEvent() {
  // Without LiveUpdate nothing is raised here; HandleFocusLost then reports the net change once.
  if (LiveUpdate) OnTextChanged.Raise(Text());
}

// ---- selection

int FlatUIMultiLineTextField::SelStart() const { return mSelection.StartIn(int(mText.size())); }

// A drag towards the start stores a negative length, so code that counts the selected characters
// takes the absolute value of this.
int FlatUIMultiLineTextField::SelLength() const { return mSelection.LengthIn(int(mText.size())); }

std::string FlatUIMultiLineTextField::SelText() const {
  return ToUtf8(mSelection.SelectedOf(mText));
}

void FlatUIMultiLineTextField::SetSelText(const std::string& s) {
  mSelection.Replace(mText, ToChars(s));
}

void FlatUIMultiLineTextField::SelectAll() {
  mSelection.SelectAll(int(mText.size()));
  Invalidate();
}

// ---- opening

void FlatUIMultiLineTextField::HandleOpen() {
  ConstrainChildren = true;
  MouseCursor = plat::Cursor::IBeam();
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  // The callbacks hold the field weakly. The field owns the timer and the scroll bar that keep
  // them, so a shared pointer would form a cycle and the field would not be freed; a callback that
  // comes too late finds null and does nothing.
  auto self = [weakSelf] {
    return std::static_pointer_cast<FlatUIMultiLineTextField>(weakSelf.lock());
  };
  mCaretTimers.Create([self] {
    if (auto field = self()) field->Invalidate();
  });
  // The null checks here and for the scroll bar keep a second opening from replacing the timer or
  // adding another child.
  if (!AutoScrollTimer) {
    AutoScrollTimer = plat::TimerService::Instance().CreateTimer();
    AutoScrollTimer->Action = [self] {
      if (auto field = self()) field->AutoScrollStep();
    };
  }
  if (!mVerticalScrollBar) {
    mVerticalScrollBar = std::make_shared<FlatUIScrollbar>();
    mVerticalScrollBar->SetWidth(kScrollBarWidth);
    mVerticalScrollBar->SetHeight(Height() - 2);
    mVerticalScrollBar->SetTop(1);
    // Hidden until UpdateScrollBar, during a paint, finds the text at least as tall as the field.
    mVerticalScrollBar->SetVisible(false);
    mVerticalScrollBar->OnValueChanged.Bind([self](int value) {
      if (auto field = self()) field->VerticalScrollValueChanged(value);
    });
    AddChild(mVerticalScrollBar);
  }
}

// ---- layout

void FlatUIMultiLineTextField::PrepareText(plat::Graphics& g) {
  // Must run before anything is measured: alignment and wrapping use the font and size set here.
  // When TextFont is not installed, the graphics keeps the font it already has.
  if (FontManager::FontAvailable(TextFont)) g.SetTextFont(TextFont);
  g.SetTextSize(TextSize);
  g.SetForeColor(TextColor);
  mLineHeight = int(g.TextHeight());
  mAscent = g.TextAscent();
}

DoublePoint FlatUIMultiLineTextField::GetInsertionPointAtAlignment(const plat::Graphics& g) const {
  double x = kTextLeft;
  if (Alignment == 2) {
    x = (Width() - g.StringWidth(Text())) / 2;
  } else if (Alignment != 0 && Alignment != 1) {
    x = Width() - g.StringWidth(Text());
  }
  // Y is the baseline of the first line, one line height below the top of the field. With a line
  // height of 16 the baselines are 16, 32, 48 and so on.
  return DoublePoint(x, mLineHeight);
}

std::vector<FlatUIMultiLineTextField::Line> FlatUIMultiLineTextField::ParseLines(
    const std::u32string& s, const std::vector<double>& offsets, double limit) const {
  // One greedy pass in which t is the start of the line being filled. The lines follow each other
  // without gaps or overlap, so together they hold each character of s once; CurrentLayout depends
  // on that to get one stop per character. An empty text gives no lines, and a text that starts
  // with a mark gives an empty first line.
  std::vector<Line> lines;
  size_t t = 0;
  bool haveSpace = false;
  size_t lastSpace = 0;
  auto contentStart = [&s](size_t start) { return s[start] == kParagraphMark ? start + 1 : start; };
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U' ') {
      haveSpace = true;
      lastSpace = i;
    }
    if (c == kParagraphMark) {
      // The mark ends the line before it and begins the next one.
      lines.push_back({t, i - t});
      // The mark stays as the first character of the new line, which is why contentStart has to
      // step over it when widths are taken.
      t = i;
      continue;
    }
    const size_t from = contentStart(t);
    // A line must stay narrower than the limit; reaching it exactly breaks. With ten-unit
    // characters and a limit of 50, "ab cdef" reaches 50 at the d and splits into "ab " and
    // "cdef", while "abcdefg" reaches it at the e and splits into "abcd" and "efg". A single
    // character wider than the limit keeps its place, since breaking before it would only leave an
    // empty line.
    if (offsets[i + 1] - offsets[from] < limit) continue;
    // lastSpace may belong to a line already closed; only a space at or after t can break this
    // one.
    if (haveSpace && lastSpace >= t) {
      // The space stays at the end of the upper line.
      lines.push_back({t, lastSpace + 1 - t});
      t = lastSpace + 1;
    } else if (i > from) {
      // A word wider than the field breaks where it reaches the edge.
      lines.push_back({t, i - t});
      t = i;
    }
  }
  // Whatever follows the last break. A text ending in a mark leaves that mark here as a line of
  // its own, which gives the caret an empty last line to stand on.
  if (t < s.size()) lines.push_back({t, s.size() - t});
  return lines;
}

const FlatUIMultiLineTextField::Layout& FlatUIMultiLineTextField::CurrentLayout(
    const plat::Graphics& g) {
  // The scroll bar's width is taken off even while the bar is hidden, so its appearance does not
  // wrap the text anew. A field 200 wide wraps at 180: text runs from 5 to at most 185 and the bar
  // begins at 190.
  const double wrapWidth = Width() - kScrollBarWidth - 10;
  const plat::Font& font = g.CurrentFont();
  // The reference returned is to the kept layout, so it holds only until a later call builds a new
  // one; HandlePaint uses it within one paint.
  if (mLayout.WrapWidth == wrapWidth && mLayout.Font == font && mLayout.Text == mText)
    return mLayout;

  Layout layout;
  layout.Text = mText;
  layout.Font = font;
  layout.WrapWidth = wrapWidth;
  const std::vector<double> offsets = ParagraphOffsets(font, mText);
  layout.Lines = ParseLines(mText, offsets, wrapWidth);
  layout.StopX.reserve(mText.size() + 1);
  layout.StopLine.reserve(mText.size() + 1);
  // Stop 0 stands before the first character and belongs to no character, so it is added by hand.
  // The loop adds one stop behind each character, which makes the count mText.size() + 1, and an
  // empty text still has a place for the caret.
  layout.StopX.push_back(0);
  layout.StopLine.push_back(0);
  for (size_t k = 0; k < layout.Lines.size(); ++k) {
    const Line& line = layout.Lines[k];
    const size_t from =
        line.Length > 0 && mText[line.Start] == kParagraphMark ? line.Start + 1 : line.Start;
    for (size_t j = 1; j <= line.Length; ++j) {
      const size_t position = line.Start + j;
      const bool mark = mText[position - 1] == kParagraphMark;
      layout.StopX.push_back(mark ? 0.0 : offsets[position] - offsets[from]);
      layout.StopLine.push_back(int(k));
    }
  }
  mLayout = std::move(layout);
  return mLayout;
}

void FlatUIMultiLineTextField::CaptureInsertionPositions(const DoublePoint& p,
                                                         const Layout& layout) {
  mInsertionPositions.clear();
  mInsertionPositions.reserve(layout.StopX.size());
  for (size_t i = 0; i < layout.StopX.size(); ++i) {
    // The scroll offset is left out on purpose: scrolling then needs no new stops, but whoever
    // draws at a stop must subtract mScrollOffset, and a hit test on a point in the field must add
    // it.
    mInsertionPositions.emplace_back(p.X + layout.StopX[i],
                                     p.Y + layout.StopLine[i] * double(mLineHeight));
  }
}

std::vector<std::u32string> FlatUIMultiLineTextField::Lines() const {
  std::vector<std::u32string> lines;
  for (const Line& line : mLayout.Lines)
    lines.push_back(mLayout.Text.substr(line.Start, line.Length));
  return lines;
}

// ---- painting

void FlatUIMultiLineTextField::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (DrawBackground) FieldBox::Draw(g, Width(), Height(), Enabled(), FieldBackColor);
  // The order matters: the font is set before measuring, the stops are captured before the
  // selection and the caret look them up, and the highlight is drawn before the text so that it
  // lies behind it.
  PrepareText(g);
  const DoublePoint p = GetInsertionPointAtAlignment(g);
  const Layout& layout = CurrentLayout(g);
  CaptureInsertionPositions(p, layout);
  // The scroll state is settled before anything is drawn, so the highlight and the text
  // use the same offset.
  UpdateScrollBar(int(layout.Lines.size()));
  DrawSelection(g);
  DrawText(g, p, layout);
  DrawIncompleteText(g);
  DrawInsertionBar(g, p);
}

// Ten lines of 16 make a height of 160; in a field 100 high the bar gets a maximum of 60. Text
// exactly as tall as the field already shows the bar, with a maximum of 0.
void FlatUIMultiLineTextField::UpdateScrollBar(int lineCount) {
  mLineCount = lineCount;
  mTextHeight = mLineCount * mLineHeight;
  if (!mVerticalScrollBar) {
    mScrollOffset = 0;
    return;
  }
  const int h = Height();
  if (mTextHeight < h) {
    mVerticalScrollBar->SetVisible(false);
  } else {
    mVerticalScrollBar->SetLeft(Width() - kScrollBarWidth);
    mVerticalScrollBar->SetHeight(h);
    mVerticalScrollBar->SetMaximum(mTextHeight - h);
    mVerticalScrollBar->PageSize = h;
    mVerticalScrollBar->SetVisible(true);
  }
  // Takes the line-snapped value, not the bar's own, so painting moves by whole lines. While the
  // bar is hidden the offset is 0, whatever value was stored.
  mScrollOffset = mVerticalScrollBar->Visible() ? VerticalScrollValue() : 0;
}

void FlatUIMultiLineTextField::DrawText(plat::Graphics& g, const DoublePoint& p,
                                        const Layout& layout) const {
  const int x = int(p.X);
  const int firstBaseline = int(p.Y - mScrollOffset);
  const int h = Height();
  g.SetForeColor(TextColor);
  for (size_t k = 0; k < layout.Lines.size(); ++k) {
    // Derived from k in the same way as the stops' Y, so the glyphs and the caret share one
    // baseline.
    const int baseline = firstBaseline + int(k) * mLineHeight;
    // Lines wholly outside the field would be clipped away anyway.
    if (baseline + mLineHeight < 0 || baseline - mLineHeight > h) continue;
    const Line& line = layout.Lines[k];
    g.DrawString(ToUtf8(WithoutMarks(layout.Text, line.Start, line.Length)), x, baseline);
  }
}

void FlatUIMultiLineTextField::DrawSelection(plat::Graphics& g) const {
  const int length = SelLength();
  // The stops must be checked here because StopAt cannot work on an empty list.
  if (length == 0 || !HasFocus() || mInsertionPositions.empty()) return;
  // The stops of the last paint may be fewer than the text's: the ends stay within them.
  const TextRange selected = mSelection.RangeIn(int(mText.size()));
  const DoublePoint& s = StopAt(selected.Location);
  const DoublePoint& e = StopAt(selected.EndLocation());
  const int h = int(s.Y - mScrollOffset);
  const int m = int(e.Y - mScrollOffset);
  const int xs = int(s.X);
  const int xe = int(e.X);
  const int top = int(h - mAscent);
  // Full-width strips end where the scroll bar would begin, whether or not it is visible.
  const int right = Width() - kScrollBarWidth;
  g.SetForeColor(TextSelection::kColor);
  if (h == m) {
    g.FillRect(xs, top, xe - xs, mLineHeight);
    return;
  }
  // Counts the lines touched, both ends included. With a line height of 16 and baselines at 16 and
  // 64, n is 48 / 16 + 1 = 4: a strip on the first line, a block of two line heights from 16 to
  // 48, and the last strip from 48 to 64. With n = 2 there is no block.
  const int n = mLineHeight > 0 ? int(std::abs(m - h) / double(mLineHeight) + 1) : 1;
  g.FillRect(xs, top, right - xs, mLineHeight);
  if (n - 2 > 0) g.FillRect(kTextLeft, h, right - kTextLeft, (n - 2) * mLineHeight);
  g.FillRect(kTextLeft, m - mLineHeight, xe - kTextLeft, mLineHeight);
}

void FlatUIMultiLineTextField::DrawInsertionBar(plat::Graphics& g, const DoublePoint& p) const {
  // A selection replaces the caret, and during composition DrawIncompleteText draws a caret of its
  // own.
  if (mInsertionPositions.empty() || !HasFocus() || !Enabled() || !mCaretTimers.Shown() ||
      SelLength() != 0 || !mPreedit.empty())
    return;
  DoublePoint caret = p;
  if (!mText.empty()) {
    caret = StopAt(SelStart());
    caret.Y -= mScrollOffset;
  }
  const int x = int(caret.X);
  const int y = int(caret.Y);
  g.SetForeColor(TextSelection::kCaretColor);
  g.DrawLine(x, int(y - mAscent), x, y);
}

void FlatUIMultiLineTextField::DrawIncompleteText(plat::Graphics& g) const {
  if (mPreedit.empty() || !HasFocus() || mInsertionPositions.empty()) return;
  // Drawn over the line on the field's own fill rather than re-wrapping the text for a few
  // characters that are about to be committed.
  const DoublePoint& at = StopAt(mSelection.RangeIn(int(mText.size())).Location);
  const int x = int(at.X);
  const int baseline = int(at.Y - mScrollOffset);
  const std::string preedit = ToUtf8(mPreedit);
  const int width = int(g.StringWidth(preedit));
  g.SetForeColor(FieldBackColor);
  // One unit wider than the text, so that the caret drawn at its right end also stands on the
  // fill.
  g.FillRect(x, int(baseline - mAscent), width + 1, mLineHeight);
  g.SetForeColor(TextColor);
  g.DrawString(preedit, x, baseline);
  g.DrawLine(x, baseline + 1, x + width - 1, baseline + 1);
  if (!Enabled() || !mCaretTimers.Shown()) return;
  // The caret's x is the width of the characters before it; SetIncompleteText has already clamped
  // mPreeditCaret to the length of mPreedit.
  const int caretX = x + int(g.StringWidth(ToUtf8(mPreedit.substr(0, size_t(mPreeditCaret)))));
  g.SetForeColor(TextSelection::kCaretColor);
  g.DrawLine(caretX, int(baseline - mAscent), caretX, baseline);
}

// ---- input methods

TextRange FlatUIMultiLineTextField::GetIncompleteTextRange() {
  return TextRange{GetSelectedRange().Location, int(mPreedit.size())};
}

plat::Rect FlatUIMultiLineTextField::GetRectForRange(TextRange& range) {
  // Before the first paint there are no stops, so a box at the left edge, as high as the field,
  // stands in. Afterwards only the start of the range counts.
  if (mInsertionPositions.empty()) return plat::Rect{kTextLeft, 0, 1, Height()};
  const DoublePoint& at = StopAt(range.Location);
  return plat::Rect{int(at.X), int(at.Y - mScrollOffset - mAscent), 1, mLineHeight};
}

void FlatUIMultiLineTextField::InsertText(const std::string& text, const TextRange& range) {
  // Composition ends even when the field is disabled and takes no text, so the pre-edit is cleared
  // before that test.
  mPreedit.clear();
  Invalidate();
  if (!Enabled()) return;
  // AcceptText replaces whatever is selected, so selecting the range first is what makes the text
  // land there. If AcceptText refuses the text, the new selection remains.
  mSelection = TextSelection{range.Location, range.Length};
  AcceptText(text);
}

void FlatUIMultiLineTextField::SetIncompleteText(const std::string& text, const TextRange&,
                                                 const TextRange& selection) {
  // Only the pre-edit changes: mText, the undo stack and the change event are untouched. The
  // replacement range is ignored, and the text is drawn at the start of the selection.
  mPreedit = ToChars(text);
  mPreeditCaret = std::clamp(selection.Location, 0, int(mPreedit.size()));
  Invalidate();
}

void FlatUIMultiLineTextField::DiscardIncompleteText() {
  if (mPreedit.empty()) return;
  mPreedit.clear();
  Invalidate();
}

std::string FlatUIMultiLineTextField::IncompleteText() const { return ToUtf8(mPreedit); }

// ---- hit tests

const DoublePoint& FlatUIMultiLineTextField::StopAt(int index) const {
  // An edit can leave the caret beyond the stops of the last paint until the next one, so the
  // index is clamped. Callers must first check that stops exist: with none, the upper bound would
  // be -1, below the lower one.
  return mInsertionPositions[size_t(std::clamp(index, 0, LastStop()))];
}

int FlatUIMultiLineTextField::InsertionPosAtXY(int x, int y) {
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  const double py = double(y) + mScrollOffset;
  for (size_t i = 0; i < mInsertionPositions.size(); ++i) {
    const DoublePoint& stop = mInsertionPositions[i];
    // Horizontal plus vertical distance, the latter to the baseline, cut to a whole number. On a
    // tie the earlier stop wins, because only a smaller distance replaces the best.
    const int d = int(std::abs(stop.X - x) + std::abs(stop.Y - py));
    if (d < bestDistance) {
      bestDistance = d;
      best = int(i);
    }
  }
  return best;
}

int FlatUIMultiLineTextField::InsertionPosAtXY(int x, int y, int limit, int direction) {
  if (direction != 0 && direction != 1) return InsertionPosAtXY(x, y);
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < mInsertionPositions.size(); ++i) {
    const DoublePoint& stop = mInsertionPositions[i];
    // The strict tests leave out stops at the limit itself. MoveVertically passes the caret's own
    // baseline, so Up on the first line finds no stop and yields -1.
    const bool qualifies = direction == 0 ? stop.Y > limit : stop.Y < limit;
    if (!qualifies) continue;
    const int d = int(std::abs(stop.X - x) + std::abs(stop.Y - y));
    if (d < bestDistance) {
      bestDistance = d;
      best = int(i);
    }
  }
  return best;
}

// ---- scrolling

void FlatUIMultiLineTextField::SetVerticalScrollValue(int value) {
  // The line height is 0 until the first paint, and there is nothing to snap to yet.
  if (mLineHeight <= 0) {
    mVerticalScrollValue = value;
    return;
  }
  // Rounded up so that the end of the text can be reached. With lines of 16, ten lines and a
  // height of 100, the bar's maximum of 60 becomes 64 and the last baseline, 160, is drawn at 96;
  // rounded down to 48 it would fall at 112, below the field.
  mVerticalScrollValue = int(std::ceil(value / double(mLineHeight))) * mLineHeight;
}

void FlatUIMultiLineTextField::VerticalScrollValueChanged(int value) {
  SetVerticalScrollValue(value);
  Invalidate();
}

bool FlatUIMultiLineTextField::HandleMouseWheel(int, int, int, int deltaY) {
  // A line of the wheel is a line of text, so a notch moves the desktop's three lines.
  if (mVerticalScrollBar && mVerticalScrollBar->Visible())
    mVerticalScrollBar->ScrollByWheel(deltaY, mLineHeight);
  return false;
}

void FlatUIMultiLineTextField::ScrollToSelection() {
  if (mInsertionPositions.empty() || !mVerticalScrollBar) return;
  const double y = StopAt(SelStart()).Y;
  // The value asked for puts the caret's line at the top of the view: with lines of 16, a page of
  // 100 and no offset, a caret at baseline 112 is out of view and asks for 96, which draws it at
  // 16.
  if (y <= mScrollOffset || y >= mScrollOffset + mVerticalScrollBar->PageSize) {
    mVerticalScrollBar->SetValue(int(y - mLineHeight));
  }
}

void FlatUIMultiLineTextField::AutoScrollStep() {
  if (mVerticalScrollBar) mVerticalScrollBar->SetValue(mPendingScroll);
}

// ---- keys

bool FlatUIMultiLineTextField::HandleKeyDown(const std::string& key) {
  if (!HasFocus() || !Enabled()) return false;
  const char32_t code = TextChars::FirstChar(key);
  const bool command = plat::Keys::CommandKey();
  // The key counts as handled even in a read-only field, so a refused edit is not passed on as an
  // unused key.
  auto editing = [this](void (FlatUIMultiLineTextField::*operation)()) {
    if (Editable) (this->*operation)();
    return true;
  };
  switch (code) {
    case char32_t(plat::KeyCode::Left): MoveLeft(); return true;
    case char32_t(plat::KeyCode::Right): MoveRight(); return true;
    case char32_t(plat::KeyCode::Up): MoveUp(); return true;
    case char32_t(plat::KeyCode::Down): MoveDown(); return true;
    case char32_t(plat::KeyCode::Backspace): return editing(&FlatUIMultiLineTextField::Backspace);
    case char32_t(plat::KeyCode::Delete): return editing(&FlatUIMultiLineTextField::Delete);
    case char32_t(plat::KeyCode::Return):
      // Return takes the same path as typed text, so the insert-key event, Editable and the limits
      // apply to it too.
      return AcceptText(ToUtf8(std::u32string(1, kParagraphMark)));
    case kLF: return true;
    case char32_t(plat::KeyCode::Home): MoveToLineEdge(LineEdge::Start); return true;
    case char32_t(plat::KeyCode::End): MoveToLineEdge(LineEdge::End); return true;
    case kCopyCode: Copy(); return true;
    case kPasteCode: return editing(&FlatUIMultiLineTextField::Paste);
    case kCutCode: return editing(&FlatUIMultiLineTextField::Cut);
    case kUndoCode: return editing(&FlatUIMultiLineTextField::Undo);
    default: break;
  }
  if (command) {
    if (TextChars::IsLetter(key, 'c')) {
      Copy();
      return true;
    }
    if (TextChars::IsLetter(key, 'a')) {
      SelectAll();
      return true;
    }
    if (TextChars::IsLetter(key, 'v')) return editing(&FlatUIMultiLineTextField::Paste);
    if (TextChars::IsLetter(key, 'x')) return editing(&FlatUIMultiLineTextField::Cut);
    if (TextChars::IsLetter(key, 'z')) return editing(&FlatUIMultiLineTextField::Undo);
    // Other shortcuts belong to the menus.
    return false;
  }
  // Tab belongs to the focus order; other control keys carry no text.
  if (key.empty() || TextChars::IsControl(code)) return false;
  return AcceptText(key);
}

void FlatUIMultiLineTextField::HandleKeyUp(const std::string&) {}

// Returns true on each path: a key that is refused is still consumed.
bool FlatUIMultiLineTextField::AcceptText(const std::string& key) {
  // Raised before Editable is tested, so the owner hears of keys in a read-only field as well.
  if (OnInsertKey.Raise(key)) return true;
  if (!Editable) return true;
  // Counts what survives the replacement of the selection. With LimitText 5 and a full field, a
  // key is refused while nothing is selected, but with two characters selected kept is 3 and it
  // goes in.
  const int kept = int(mText.size()) - std::abs(SelLength());
  if ((LimitText != 0 && kept >= LimitText) || kept >= kMaxChars) return true;
  // Comes after the refusals, so a refused key leaves no undo step behind.
  PushUndo();
  const std::u32string stored = ToStored(key);
  if (SelLength() != 0) {
    SetSelText(ToUtf8(stored));
    Invalidate();
  } else {
    // Typing goes in at the caret, never past the end of the text.
    const int at = SelStart();
    mText.insert(size_t(at), stored);
    // Advances by the stored length, which can exceed that of the incoming text: a tab in
    // committed text moves the caret by four.
    mSelection.Start = at + int(stored.size());
    Invalidate();
    ScrollToSelection();
  }
  RaiseTextUpdatedEvent();
  return true;
}

void FlatUIMultiLineTextField::Backspace() {
  PushUndo();
  if (SelLength() != 0) {
    SetSelText("");
  } else if (SelStart() > 0) {
    mSelection.Start = SelStart() - 1;
    // Removes one stored character: a paragraph mark joins two lines, while a tab, stored as four
    // spaces, takes four presses.
    mText.erase(size_t(mSelection.Start), 1);
  }
  Invalidate();
  RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::Delete() {
  PushUndo();
  if (SelLength() != 0) {
    SetSelText("");
  } else if (SelStart() < int(mText.size())) {
    mText.erase(size_t(SelStart()), 1);
  }
  Invalidate();
  RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::MoveLeft() {
  if (mInsertionPositions.empty()) return;
  mSelection.CollapseTo(std::max(0, SelStart() - 1));
  ScrollToSelection();
  Invalidate();
}

void FlatUIMultiLineTextField::MoveRight() {
  if (mInsertionPositions.empty()) return;
  // Bounded by the text and not by the last stop, so the caret can follow characters that have not
  // been painted yet.
  mSelection.CollapseTo(std::min(int(mText.size()), SelStart() + 1));
  ScrollToSelection();
  Invalidate();
}

// The step and the direction must agree: 1 goes with 0 for down, -1 with 1 for up. With lines of
// 16 and the caret at (35, 32), Down looks for the stop nearest to (35, 48) among those with Y
// above 32.
void FlatUIMultiLineTextField::MoveVertically(int lineStep, int direction) {
  if (mInsertionPositions.empty()) return;
  const DoublePoint c = StopAt(SelStart());
  const int target =
      InsertionPosAtXY(int(c.X), int(c.Y + lineStep * mLineHeight), int(c.Y), direction);
  if (target == -1) return;
  mSelection.CollapseTo(target);
  ScrollToSelection();
  Invalidate();
}

void FlatUIMultiLineTextField::MoveDown() { MoveVertically(1, 0); }

void FlatUIMultiLineTextField::MoveToLineEdge(LineEdge edge) {
  // The stops of the last paint tell which wrapped line each caret position lies on.
  const std::vector<int>& lineOf = mLayout.StopLine;
  // Both lists come from the same paint and are indexed alike; when their sizes differ, a line
  // number could not be trusted to belong to its stop.
  if (mInsertionPositions.empty() || lineOf.size() != mInsertionPositions.size()) return;
  int at = std::clamp(SelStart(), 0, LastStop());
  const int line = lineOf[size_t(at)];
  if (edge == LineEdge::Start) {
    while (at > 0 && lineOf[size_t(at - 1)] == line) --at;
    // A wrapped line's first position is the stop that ends the line above (it is drawn
    // there); after a paragraph mark the line starts behind the mark.
    if (at > 0 && mLayout.Text[size_t(at - 1)] != kParagraphMark) --at;
  } else {
    while (at < LastStop() && lineOf[size_t(at + 1)] == line) ++at;
  }
  mSelection.CollapseTo(at);
  ScrollToSelection();
  Invalidate();
}

void FlatUIMultiLineTextField::MoveUp() { MoveVertically(-1, 1); }

// ---- clipboard and undo

void FlatUIMultiLineTextField::Copy() {
  // Only the marks are converted; unlike Text(), runs of four spaces are copied as spaces.
  plat::Clipboard::SetText(ToUtf8(ReplaceMarks(ToChars(SelText()), U"\n")));
}

void FlatUIMultiLineTextField::Cut() {
  PushUndo();
  // Must precede the removal, since Copy reads the selection that is about to go.
  Copy();
  SetSelText("");
  Invalidate();
  RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::Paste() {
  PushUndo();
  if (!HasFocus()) SetHasFocus(true);
  if (plat::Clipboard::HasText()) {
    // The room for pasted text is what kMaxChars leaves beside the surviving characters: 9,000
    // kept leaves 1,000. LimitText plays no part here.
    const int kept = int(mText.size()) - std::abs(SelLength());
    SetSelText(ToUtf8(PastedText(kMaxChars, kMaxChars - kept, ToStored)));
    RaiseTextUpdatedEvent();
  }
  Invalidate();
}

void FlatUIMultiLineTextField::Undo() {
  if (UndoStack.empty()) return;
  // Only texts are stacked, not selections, so the caret stays at its index unless the check below
  // pulls it back.
  mText = std::move(UndoStack.back());
  UndoStack.pop_back();
  if (SelStart() > LastStop()) mSelection.Start = std::max(0, LastStop());
  Invalidate();
  RaiseTextUpdatedEvent();
}

// ---- mouse

double FlatUIMultiLineTextField::NowSeconds() const {
  return double(plat::TimerService::Instance().NowMs()) / 1000.0;
}

bool FlatUIMultiLineTextField::HandleMouseDown(int x, int y) {
  if (!Enabled()) return false;
  TimeMouseDown = NowSeconds();
  if (!mCaretTimers.Suppressing()) {
    // Focus comes first because HandleFocusGained moves the caret to the last stop; done
    // afterwards, it would override the position clicked.
    SetHasFocus(true);
    mSelection.CollapseTo(InsertionPosAtXY(x, y));
    mCaretTimers.Suppress(CaretTimers::kPressSuppressionMs);
  }
  return true;
}

void FlatUIMultiLineTextField::HandleMouseDrag(int x, int y) {
  if (mInsertionPositions.empty() || mCaretTimers.Suppressing()) return;
  const int i = InsertionPosAtXY(x, y);
  // Signed, measured from the caret where the press landed: from 8 back to stop 3 the length is
  // -5.
  mSelection.Length = i - SelStart();
  if (NowSeconds() - TimeMouseDown > kAutoScrollAfterSeconds && mVerticalScrollBar &&
      mVerticalScrollBar->Visible() && mLineHeight > 0) {
    // The offset that puts stop i's line at the bottom of the view.
    const int bottom = int(StopAt(i).Y - mVerticalScrollBar->PageSize);
    // Rounded up to whole lines as SetVerticalScrollValue does, so it can be compared with
    // mScrollOffset. A stop at 200 with a page of 100 and lines of 16 gives 100, then 112.
    const int target = int(std::ceil(bottom / double(mLineHeight))) * mLineHeight;
    if (target != mScrollOffset) {
      // One step per pause, from the main loop, instead of blocking it.
      mPendingScroll = target;
      // A running timer is left alone: restarting it on each mouse move would keep putting the
      // step off. The step reads mPendingScroll when it fires, so it uses the newest target.
      if (AutoScrollTimer && !AutoScrollTimer->IsRunning())
        AutoScrollTimer->Start(kAutoScrollDelayMs, false);
    }
  }
  Invalidate();
}

void FlatUIMultiLineTextField::HandleMouseUp(int, int) {
  // Drops a step still pending, so the view does not scroll after the button is released.
  if (AutoScrollTimer) AutoScrollTimer->Stop();
}

void FlatUIMultiLineTextField::HandleDoubleClick(int, int) {
  SelectAll();
  // While suppressed, presses do not move the caret and drags do not change the selection, so the
  // whole text stays selected.
  mCaretTimers.Suppress(CaretTimers::kDoubleClickSuppressionMs);
}

// ---- focus

void FlatUIMultiLineTextField::HandleFocusGained() {
  // A repeated gain without a loss in between must not renew the snapshot, or HandleFocusLost
  // would miss the changes made before it.
  if (!mFocusSessionActive) {
    mTextOnFocusGained = mText;
    mFocusSessionActive = true;
  }
  mCaretTimers.StartBlinking();
  // The end of the text as last painted, or 0 when nothing has been painted yet.
  mSelection.Start = std::max(0, LastStop());
  Invalidate();
  // Outside a host (not yet added) there is no input-method bridge to join.
  if (ParentHostCanvas()) FlatUITextInputObject::HandleFocusGained();
}

void FlatUIMultiLineTextField::HandleFocusLost() {
  mFocusSessionActive = false;
  mCaretTimers.StopBlinking();
  // Compares the texts themselves, so an edit that was undone again raises nothing. With
  // LiveUpdate the changes have already been reported one by one.
  if (mTextOnFocusGained != mText && !LiveUpdate) OnTextChanged.Raise(Text());
  mPreedit.clear();
  Invalidate();
  if (ParentHostCanvas()) FlatUITextInputObject::HandleFocusLost();
}

// ---- contextual menu

bool FlatUIMultiLineTextField::HandleConstructContextualMenu(plat::ContextMenuItem& base, int,
                                                             int) {
  // HandleContextualMenuAction recognises the items by these exact words, so a changed label must
  // be changed there too.
  base.Append("Cut");
  base.Append("Copy");
  base.Append("Paste");
  return true;
}

bool FlatUIMultiLineTextField::HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  if (hitItem.Text == "Copy") {
    Copy();
  } else if (hitItem.Text == "Paste") {
    // The menu offers its items whatever the field's state, so Editable is tested here; Copy
    // changes nothing and needs no test.
    if (Editable) Paste();
  } else if (hitItem.Text == "Cut") {
    if (Editable) Cut();
  }
  Invalidate();
  return false;
}
