#pragma once
// The toolkit's self-drawn editor for a few lines of free text. It keeps its own text,
// wraps it into lines at word boundaries, records the position of every caret stop, draws
// background, selection, text and caret itself, and scrolls by whole lines with a vertical
// scroll bar child that appears when the text is taller than the field.
//
// Stored form: a line break is one paragraph mark (the character with code 2) and a tab is
// four spaces; carriage returns and line feeds never stay in it. Every index (caret,
// selection, stops) counts characters of the stored form. Writing Text or pasting turns
// each CR, LF, CR LF or LF CR into one paragraph mark; reading Text or copying gives "\n"
// line ends.
//
// Editing: arrows move the caret (Shift does not extend), Home and End go to the start and
// end of the caret's wrapped line, Command (Ctrl) with c, a, v, x and
// z copies, selects all, pastes, cuts and undoes; every change pushes the whole text before
// it onto an undo stack (no redo). A read-only field (Editable False) refuses every change
// by the user; control keys the field has no use for and other Command combinations are
// neither inserted nor consumed, so menu shortcuts still reach them.
//
// Input methods: while focused inside a host the field is the host's text-input widget;
// committed text goes in as typed text (the insert-key event, Editable and LimitText apply,
// one undo step), and text still being composed is drawn underlined at the caret, over the
// line, without being part of the text until committed; losing the focus drops it.
//
// The layout (lines and caret stops) is kept until the text, the font or the width changes,
// because the field repaints twice a second while focused. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/DoublePoint.h"
#include "platform/Timer.h"
#include "toolkit/CaretTimers.h"
#include "toolkit/FlatUITextInputObject.h"
#include "toolkit/TextSelection.h"

class FlatUIScrollbar;

class FlatUIMultiLineTextField : public FlatUITextInputObject {
 public:
  static constexpr char32_t kParagraphMark = 2;
  static constexpr int kScrollBarWidth = 10;
  static constexpr int kTextLeft = 5;             // left edge of left-aligned lines
  static constexpr int kAutoScrollDelayMs = 250;  // pause between drag auto-scroll steps
  static constexpr double kAutoScrollAfterSeconds = 1.0;
  // The most stored characters typing or a paste put into any field, whatever LimitText
  // says: every change lays the whole text out again, and a paste of the whole clipboard
  // must not hold the window.
  static constexpr int kMaxChars = 10'000;

  // ---- construction
  FlatUIMultiLineTextField();
  ~FlatUIMultiLineTextField() override;

  // ---- properties
  int Alignment = 0;                      // 0 or 1 left, 2 centred, any other value right
  plat::Color FieldBackColor{0xFFFFFFu};  // the field's own fill while enabled
  bool DrawBackground = true;             // paint the background and the inset border
  bool Editable = true;                   // False: the user cannot change the text
  int LimitText = 0;                      // limit on the stored length for typed input; 0 none
  bool LiveUpdate = false;                // TextChanged after every change, else once at focus loss
  plat::Color TextColor{0x000000u};       // colour of the text
  std::string TextFont = "System";        // used only when installed
  double TextSize = 0;                    // points; 0 is the default size
  double TimeMouseDown = 0;               // seconds, of the last press while enabled

  // ---- text
  // The text with "\n" line ends and tabs for runs of four spaces.
  std::string Text() const;
  // Replaces the whole text (an undo step); caret and selection are clamped when read.
  void SetText(const std::string& text);
  // Paragraph marks as "\n", runs of four spaces as tabs.
  virtual std::string TextUnix() const;
  // Paragraph marks as "\r\n", runs of four spaces as tabs.
  virtual std::string TextWindows() const;
  // The stored form, paragraph marks and all.
  const std::u32string& StoredText() const { return mText; }
  // The stored text when the field last gained focus it did not have.
  std::string TextOnFocusGained() const;
  // The outside form of a text turned into the stored form.
  static std::u32string ToStored(const std::string& text);

  // ---- selection
  int SelStart() const;
  void SetSelStart(int value) { mSelection.Start = value; }
  int SelLength() const;
  void SetSelLength(int value) { mSelection.Length = value; }
  // The selected characters in the stored form, as UTF-8.
  std::string SelText() const;
  // Replaces the selection with s as it stands (already in the stored form); no undo step,
  // no event, no repaint.
  void SetSelText(const std::string& s);
  virtual void SelectAll();

  // ---- layout of the last paint
  // The stop nearest to a point in the field's coordinates; -1 when there are no stops.
  virtual int InsertionPosAtXY(int x, int y);
  // The nearest stop, in unscrolled coordinates, among those below (direction 0) or above
  // (direction 1) the height limit; -1 when none qualifies. Other directions give the
  // two-argument result.
  virtual int InsertionPosAtXY(int x, int y, int limit, int direction);
  const std::vector<DoublePoint>& InsertionPositions() const { return mInsertionPositions; }
  int LineCount() const { return mLineCount; }
  int LineHeight() const { return mLineHeight; }
  int TextHeight() const { return mTextHeight; }
  int ScrollOffset() const { return mScrollOffset; }
  // The wrapped lines of the last paint, in the stored form.
  std::vector<std::u32string> Lines() const;
  const std::shared_ptr<FlatUIScrollbar>& VerticalScrollBar() const { return mVerticalScrollBar; }
  bool ShowInsertionBar() const { return mCaretTimers.Shown(); }
  size_t UndoDepth() const { return UndoStack.size(); }

  // ---- input methods
  bool IsEditable() override { return Editable && Enabled(); }
  int GetTextLength() override { return int(mText.size()); }
  TextRange GetSelectedRange() override { return mSelection.RangeIn(int(mText.size())); }
  // Where the pre-edit text stands: at the start of the selection, as long as it is.
  TextRange GetIncompleteTextRange() override;
  // The caret box at the range's first stop, in the field's coordinates (scrolled).
  plat::Rect GetRectForRange(TextRange& range) override;
  // The range becomes the selection, then the text goes in as typed text would.
  void InsertText(const std::string& text, const TextRange& range) override;
  void SetIncompleteText(const std::string& text, const TextRange& replacement,
                         const TextRange& selection) override;
  void DiscardIncompleteText() override;
  // The text being composed; empty when none.
  std::string IncompleteText() const;

  // ---- events that owners bind
  // Raised with every key about to be inserted (the paragraph mark for Return); True
  // refuses it.
  Event<bool(const std::string& key)> OnInsertKey;
  Event<void(const std::string& text)> OnTextChanged;

 protected:
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void HandleDoubleClick(int x, int y) override;
  bool HandleKeyDown(const std::string& key) override;
  void HandleKeyUp(const std::string& key) override;
  void HandleFocusGained() override;
  void HandleFocusLost() override;
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override;
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) override;

 private:
  // A wrapped line: where it starts in the stored text and how many characters it holds.
  struct Line {
    size_t Start = 0;
    size_t Length = 0;
  };
  // The layout for one text, font and width: lines and the x of every stop from the
  // line's start, with the line each stop lies on.
  struct Layout {
    std::u32string Text;
    plat::Font Font;
    double WrapWidth = -1;
    std::vector<Line> Lines;
    std::vector<double> StopX;
    std::vector<int> StopLine;
  };

  // ---- painting steps
  void PrepareText(plat::Graphics& g);
  DoublePoint GetInsertionPointAtAlignment(const plat::Graphics& g) const;
  const Layout& CurrentLayout(const plat::Graphics& g);
  std::vector<Line> ParseLines(const std::u32string& s, const std::vector<double>& offsets,
                               double limit) const;
  void CaptureInsertionPositions(const DoublePoint& p, const Layout& layout);
  void UpdateScrollBar(int lineCount);
  void DrawSelection(plat::Graphics& g) const;
  void DrawText(plat::Graphics& g, const DoublePoint& p, const Layout& layout) const;
  void DrawInsertionBar(plat::Graphics& g, const DoublePoint& p) const;
  void DrawIncompleteText(plat::Graphics& g) const;

  // ---- scrolling
  int VerticalScrollValue() const { return mVerticalScrollValue; }
  void SetVerticalScrollValue(int value);
  void VerticalScrollValueChanged(int value);
  void ScrollToSelection();
  void AutoScrollStep();

  // ---- editing
  bool AcceptText(const std::string& key);
  void Backspace();
  void Delete();
  void MoveLeft();
  void MoveRight();
  void MoveUp();
  void MoveDown();
  void MoveVertically(int lineStep, int direction);
  enum class LineEdge { Start, End };
  // Home and End: the first or last caret stop of the wrapped line the caret is on.
  void MoveToLineEdge(LineEdge edge);
  void Copy();
  void Cut();
  void Paste();
  void Undo();
  void PushUndo() { UndoStack.push_back(mText); }
  void RaiseTextUpdatedEvent();
  int LastStop() const { return int(mInsertionPositions.size()) - 1; }
  const DoublePoint& StopAt(int index) const;
  double NowSeconds() const;

  std::u32string mText;                          // the stored text
  std::u32string mTextOnFocusGained;             // the stored text at the last real focus gain
  TextSelection mSelection;                      // caret (anchor) and signed length as last set
  std::u32string mPreedit;                       // text an input method is still composing
  int mPreeditCaret = 0;                         // the caret within it
  std::vector<std::u32string> UndoStack;         // earlier texts, newest last
  std::vector<DoublePoint> mInsertionPositions;  // caret stops of the last paint
  Layout mLayout;                                // kept layout of the last paint
  int mLineCount = 0;                            // lines at the last paint
  int mLineHeight = 0;                           // text height of the font at the last paint
  int mTextHeight = 0;                           // mLineCount x mLineHeight
  int mScrollOffset = 0;                         // vertical offset used by the last paint
  int mVerticalScrollValue = 0;                  // line-snapped scroll position
  double mAscent = 0;                            // font ascent at the last paint
  bool mFocusSessionActive = false;              // focus gained and not lost since
  int mPendingScroll = 0;                        // target of the next drag auto-scroll step
  CaretTimers mCaretTimers;                      // caret blink and click suppression, made at open
  std::unique_ptr<plat::Timer> AutoScrollTimer;  // one pending drag auto-scroll step
  std::shared_ptr<FlatUIScrollbar> mVerticalScrollBar;  // made at open
};

using FlatUIMultiLineTextFieldPtr = std::shared_ptr<FlatUIMultiLineTextField>;
