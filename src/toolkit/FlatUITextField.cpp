#include "toolkit/FlatUITextField.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/FontManager.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "toolkit/FieldBox.h"
#include "toolkit/TextChars.h"

using TextChars::ToChars;
using TextChars::ToUtf8;

namespace {

constexpr char32_t kBullet = U'\u2022';

constexpr char32_t kCopyCode = 3;
constexpr char32_t kPasteCode = 22;
constexpr char32_t kCutCode = 24;
constexpr char32_t kLineFeed = 10;

// A pasted text as the field holds it.
std::u32string OneLine(const std::string& text) { return ToChars(SingleLineText::Flatten(text)); }

}  // namespace

FlatUITextField::FlatUITextField() = default;
FlatUITextField::~FlatUITextField() = default;

// ---- selection

int FlatUITextField::SelStart() const { return mSelection.StartIn(TextLength()); }

int FlatUITextField::SelLength() const { return mSelection.LengthIn(TextLength()); }

std::string FlatUITextField::SelText() const {
  return ToUtf8(mSelection.SelectedOf(ToChars(Text)));
}

void FlatUITextField::SetSelText(const std::string& text) {
  std::u32string chars = ToChars(Text);
  mSelection.Replace(chars, ToChars(SingleLineText::Flatten(text)));
  Text = ToUtf8(chars);
}

void FlatUITextField::SelectAll() {
  mSelection.SelectAll(TextLength());
  Invalidate();
}

int FlatUITextField::TextLength() const { return int(ToChars(Text).size()); }

void FlatUITextField::RemoveCharAfter(int position) {
  std::u32string chars = ToChars(Text);
  if (position < int(chars.size())) chars.erase(size_t(position), 1);
  Text = ToUtf8(chars);
}

// ---- keys

bool FlatUITextField::HandleKeyDown(const std::string& key) {
  if (!HasFocus() || !Enabled()) return false;
  const char32_t code = TextChars::FirstChar(key);
  const bool command = plat::Keys::CommandKey();
  switch (code) {
    case char32_t(plat::KeyCode::Left): return MoveCaret(-1);
    case char32_t(plat::KeyCode::Right): return MoveCaret(1);
    case char32_t(plat::KeyCode::Backspace): return DeleteKey(true);
    case char32_t(plat::KeyCode::Delete): return DeleteKey(false);
    case char32_t(plat::KeyCode::Return):
    case kLineFeed: return Commit();
    case kCopyCode: return CopyKey();
    case kPasteCode: return PasteKey();
    case kCutCode: return CutKey();
    default: break;
  }
  if (command && TextChars::IsLetter(key, 'a')) return SelectAllKey();
  if (command && TextChars::IsLetter(key, 'c')) return CopyKey();
  if (command && TextChars::IsLetter(key, 'v')) return PasteKey();
  if (command && TextChars::IsLetter(key, 'x')) return CutKey();
  // Tab, other control keys and other shortcuts belong to the focus order, the owner and
  // the menus: they are not text.
  if (key.empty() || TextChars::IsControl(code) || command) return false;
  return InsertKey(key);
}

bool FlatUITextField::MoveCaret(int step) {
  mSelection.CollapseTo(std::clamp(SelStart() + step, 0, TextLength()));
  Invalidate();
  return true;
}

bool FlatUITextField::DeleteKey(bool before) {
  if (!Editable) return true;
  if (SelLength() != 0) {
    SetSelText("");
  } else if (!before) {
    mSelection.Start = SelStart();
    RemoveCharAfter(mSelection.Start);
  } else if (SelStart() > 0) {
    mSelection.Start = SelStart() - 1;
    RemoveCharAfter(mSelection.Start);
  }
  EditDone();
  return true;
}

bool FlatUITextField::Commit() {
  EndEdit();
  return true;
}

bool FlatUITextField::TextIsNew() const {
  return Text != TextOnFocusGained || (mReportedText && Text != *mReportedText);
}

void FlatUITextField::EndEdit() {
  if (!TextIsNew()) return;
  // A live field told its owner of every edit already.
  if (!LiveUpdate) HandleTextChanged(Text);
  HandleEditEnded();
  // What the field shows once the owner has answered: the owner may have put back its own
  // value (a refused or clamped number), which it then holds.
  mReportedText = Text;
  OnEditEnded.Raise(Text);
}

bool FlatUITextField::SelectAllKey() {
  SelectAll();
  return true;
}

bool FlatUITextField::CopyKey() {
  if (!Password) plat::Clipboard::SetText(SelText());
  return true;
}

bool FlatUITextField::PasteKey() {
  if (!Editable) return true;
  const int kept = TextLength() - std::abs(SelLength());
  SetSelText(ToUtf8(PastedText(kMaxChars, kMaxChars - kept, OneLine)));
  EditDone();
  return true;
}

bool FlatUITextField::CutKey() {
  if (!Editable) return true;
  if (Password) {
    Invalidate();
    return true;
  }
  plat::Clipboard::SetText(SelText());
  SetSelText("");
  EditDone();
  return true;
}

bool FlatUITextField::InsertKey(const std::string& key) {
  if (HandleInsertKey(key)) return true;
  if (!Editable) return true;
  const int kept = TextLength() - std::abs(SelLength());
  if ((LimitText != 0 && kept >= LimitText) || kept >= kMaxChars) return true;
  SetSelText(key);
  EditDone();
  return true;
}

// ---- input methods

TextRange FlatUITextField::GetIncompleteTextRange() {
  return TextRange{GetSelectedRange().Location, int(mPreedit.size())};
}

plat::Rect FlatUITextField::GetRectForRange(TextRange& range) {
  if (mInsertionPositions.empty()) return plat::Rect{0, 0, 1, Height()};
  const int last = int(mInsertionPositions.size()) - 1;
  const int x = mInsertionPositions[size_t(std::clamp(range.Location, 0, last))];
  return plat::Rect{x, mLineTop, 1, mLineHeight};
}

void FlatUITextField::InsertText(const std::string& text, const TextRange& range) {
  mPreedit.clear();
  if (!Enabled()) return;
  mSelection = TextSelection{range.Location, range.Length};
  InsertKey(text);
  Invalidate();
}

void FlatUITextField::SetIncompleteText(const std::string& text, const TextRange&,
                                        const TextRange& selection) {
  mPreedit = ToChars(text);
  mPreeditCaret = std::clamp(selection.Location, 0, int(mPreedit.size()));
  Invalidate();
}

void FlatUITextField::DiscardIncompleteText() {
  if (mPreedit.empty()) return;
  mPreedit.clear();
  Invalidate();
}

std::string FlatUITextField::IncompleteText() const { return ToUtf8(mPreedit); }

void FlatUITextField::EditDone() {
  Invalidate();
  if (LiveUpdate) HandleTextChanged(Text);
}

// ---- context menu

bool FlatUITextField::HandleConstructContextualMenu(plat::ContextMenuItem& base, int, int) {
  base.Append("Copy");
  base.Append("Paste");
  return true;
}

bool FlatUITextField::HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  if (hitItem.Text == "Copy") {
    SetHasFocus(true);
    if (!Password) plat::Clipboard::SetText(Text);
  } else if (hitItem.Text == "Paste") {
    if (Editable && plat::Clipboard::HasText()) {
      SetHasFocus(true);
      Text = ToUtf8(PastedText(kMaxChars, kMaxChars, OneLine));
      if (LiveUpdate) HandleTextChanged(Text);
      SelectAll();
    }
  }
  Invalidate();
  return false;
}

// ---- focus

void FlatUITextField::HandleFocusGained() {
  if (!mFocusSessionActive) {
    TextOnFocusGained = Text;
    mReportedText.reset();
    mFocusSessionActive = true;
  }
  mCaretTimers.StartBlinking();
  // The caret goes to the end of the text, also in a field given the focus as it opens,
  // before its first paint, so that typing at once adds to what it shows.
  mSelection.Start = TextLength();
  Invalidate();
  // Outside a host (not yet added) there is no input-method bridge to join.
  if (ParentHostCanvas()) FlatUITextInputObject::HandleFocusGained();
}

void FlatUITextField::HandleFocusLost() {
  mFocusSessionActive = false;
  mCaretTimers.StopBlinking();
  EndEdit();
  mPreedit.clear();
  Invalidate();
  if (ParentHostCanvas()) FlatUITextInputObject::HandleFocusLost();
}

// ---- pointer

void FlatUITextField::HandleOpen() {
  ConstrainChildren = true;
  MouseCursor = plat::Cursor::IBeam();
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  mCaretTimers.Create([weakSelf] {
    if (auto self = weakSelf.lock()) self->Invalidate();
  });
}

bool FlatUITextField::HandleMouseDown(int x, int y) {
  if (!Enabled()) return false;
  if (mCaretTimers.Suppressing()) return true;
  SetHasFocus(true);
  mSelection.CollapseTo(InsertionPosAtXY(x, y));
  mCaretTimers.Suppress(CaretTimers::kPressSuppressionMs);
  return true;
}

void FlatUITextField::HandleMouseDrag(int x, int y) {
  if (mCaretTimers.Suppressing()) return;
  mSelection.Length = InsertionPosAtXY(x, y) - SelStart();
  Invalidate();
}

void FlatUITextField::HandleDoubleClick(int, int) {
  SelectAll();
  mCaretTimers.Suppress(CaretTimers::kDoubleClickSuppressionMs);
}

int FlatUITextField::InsertionPosAtXY(int x, int) {
  const int last = int(mInsertionPositions.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const int position = mInsertionPositions[size_t(i)];
    if (position < x) continue;
    if (i == 0) return 0;
    const int previous = mInsertionPositions[size_t(i - 1)];
    return (position - x) < (x - previous) ? i : i - 1;
  }
  return last;
}

// ---- painting

std::u32string FlatUITextField::DisplayedChars(bool& cueShown) const {
  cueShown = Text.empty() && !CueTextRight;
  if (cueShown) return ToChars(CueText);
  if (Password) return std::u32string(ToChars(Text).size(), kBullet);
  return ToChars(Text);
}

int FlatUITextField::CueTextRightX(plat::Graphics& g, int w, int margin) const {
  return int(w - margin - g.StringWidth(CueText));
}

int FlatUITextField::TextAreaRight(plat::Graphics& g, int w, int margin) const {
  int right = w - margin;
  if (CueTextRight && !CueText.empty()) right = CueTextRightX(g, w, margin) - margin;
  return std::max(margin + 1, right);
}

int FlatUITextField::TextX(int left, int right, double textWidth, double caretOffset) {
  // The last pixel of the area is kept for the caret after the last character.
  const int available = right - left - 1;
  if (textWidth <= available) {
    mScrollX = 0;
    if (Alignment == 2) return int(left + (right - left - textWidth) / 2);
    if (Alignment != 0 && Alignment != 1) return int(right - textWidth);
    return left;
  }
  const int caret = int(caretOffset);
  if (caret - mScrollX > available) mScrollX = caret - available;
  if (caret < mScrollX) mScrollX = caret;
  mScrollX = std::clamp(mScrollX, 0, int(textWidth) - available);
  return left - mScrollX;
}

void FlatUITextField::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const int w = Width();
  const int h = Height();
  if (DrawBackground) FieldBox::Draw(g, w, h, Enabled(), FieldBackColor);

  if (FontManager::FontAvailable(TextFont)) g.SetTextFont(TextFont);
  g.SetTextSize(TextSize);

  bool cueShown = false;
  std::u32string displayed = DisplayedChars(cueShown);
  // Text an input method is composing shows at the caret and pushes the rest aside; the
  // caret positions still count only the field's own text.
  const int textLength = TextLength();
  const bool composing = !mPreedit.empty() && HasFocus();
  const int composeAt = composing ? GetSelectedRange().Location : 0;
  const int composeLength = composing ? int(mPreedit.size()) : 0;
  if (composing) {
    if (cueShown) displayed.clear();
    cueShown = false;
    displayed.insert(size_t(composeAt),
                     Password ? std::u32string(mPreedit.size(), kBullet) : mPreedit);
  }
  const double textHeight = g.TextHeight();
  const int lineHeight = int(textHeight);
  const int margin = int((h - textHeight) / 2);
  const std::vector<double>& advances = mAdvances.Measure(g.CurrentFont(), displayed);
  const double displayedWidth = advances.back();
  // The text shows between the margins, left of a caption drawn at the right edge; a text
  // wider than that scrolls so that the moving end of the selection (the caret) stays in
  // view, and whatever lies outside is cut off.
  const int right = TextAreaRight(g, w, margin);
  const int moving = std::clamp(SelStart() + SelLength(), 0, textLength);
  int caretChar = moving > composeAt ? moving + composeLength : moving;
  if (composing) caretChar = composeAt + mPreeditCaret;
  if (cueShown) caretChar = 0;
  const int x = TextX(margin, right, displayedWidth, advances[size_t(caretChar)]);
  const int baseline = int(margin + g.TextAscent());
  mLineTop = margin;
  mLineHeight = lineHeight;

  mInsertionPositions.clear();
  mInsertionPositions.push_back(x);
  if (!cueShown) {
    for (int i = 1; i <= textLength; ++i) {
      const int drawn = i > composeAt ? i + composeLength : i;
      mInsertionPositions.push_back(int(x + advances[size_t(drawn)]));
    }
  }
  const int last = int(mInsertionPositions.size()) - 1;

  if (CueTextRight) {
    g.SetForeColor(CueColor);
    g.DrawString(CueText, CueTextRightX(g, w, margin), baseline);
  }
  plat::Graphics area = g.Restricted(margin, 0, right - margin, h);

  // While composing, the pre-edit text stands for the selection it will replace.
  const int selLength = SelLength();
  if (selLength != 0 && HasFocus() && !composing) {
    // Positions of the last paint may be fewer than the text's: the ends stay within them.
    const TextRange selected = mSelection.RangeIn(TextLength());
    const int from = std::min(selected.Location, last);
    const int to = std::min(selected.EndLocation(), last);
    area.SetForeColor(TextSelection::kColor);
    area.FillRect(mInsertionPositions[size_t(from)], margin,
                  mInsertionPositions[size_t(to)] - mInsertionPositions[size_t(from)], lineHeight);
  }

  area.SetForeColor(cueShown ? CueColor : TextColor);
  DrawShownPart(area, displayed, advances, x, margin, right, baseline);

  if (composing) {
    const int from = int(x + advances[size_t(composeAt)]);
    const int to = int(x + advances[size_t(composeAt + composeLength)]);
    area.SetForeColor(TextColor);
    area.DrawLine(from, baseline + 1, to - 1, baseline + 1);
  }

  if (HasFocus() && Enabled() && mCaretTimers.Shown() && (selLength == 0 || composing)) {
    int caretX = Text.empty() ? x : mInsertionPositions[size_t(std::clamp(SelStart(), 0, last))];
    if (composing) caretX = int(x + advances[size_t(composeAt + mPreeditCaret)]);
    area.SetForeColor(TextSelection::kCaretColor);
    area.DrawLine(caretX, margin, caretX, margin + lineHeight);
  }
}

void FlatUITextField::DrawShownPart(plat::Graphics& g, const std::u32string& displayed,
                                    const std::vector<double>& advances, int x, int left, int right,
                                    int baseline) {
  // Drawing shapes every character it is given, clipped or not: only those in the area go,
  // with a few more at each end so that glyphs joining or kerned across its edges still
  // draw as in the whole line.
  constexpr std::ptrdiff_t kContext = 8;
  const auto firstEnd = std::upper_bound(advances.begin() + 1, advances.end(), double(left - x));
  const auto pastEnd = std::lower_bound(firstEnd, advances.end(), double(right - x));
  const std::ptrdiff_t last = std::ptrdiff_t(displayed.size());
  const std::ptrdiff_t from =
      std::max<std::ptrdiff_t>(0, (firstEnd - advances.begin()) - 1 - kContext);
  const std::ptrdiff_t to = std::min(last, (pastEnd - advances.begin()) + kContext);
  if (from >= to) return;
  g.DrawString(ToUtf8(displayed.substr(size_t(from), size_t(to - from))),
               x + advances[size_t(from)], baseline);
}
