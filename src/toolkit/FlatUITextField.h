#pragma once
// The toolkit's own one-line text editor. It draws its inset box, text (or a grey cue text,
// or password bullets), selection and blinking caret itself and takes its keys from the
// widget tree's key routing. The text stays inside the field and left of a caption at its
// right edge (CueTextRight); a longer text scrolls sideways to keep the caret in view.
// Owners hear about edits through TextChanged: after every editing key with LiveUpdate,
// otherwise only when the user commits (Return, or leaving the field after a change); and
// through EditEnded at every commit of a change, LiveUpdate or not.
//
// Positions count characters, not bytes: caret positions run from 0 (before the first
// character) to the length of Text. SelStart is the anchor of the selection and, without
// a selection, the caret; SelLength is signed (negative when the selection runs to the
// left of the anchor). Stored values outside the text are clamped when read.
//
// Command-a (Ctrl+A here) selects the whole text, so that typing replaces it, as users of
// any text box expect. Keys that carry no text of their own (control characters no editing
// row handles, and Command combinations other than select-all, copy, cut and paste) are
// neither inserted nor consumed, so that menu shortcuts and the owner's own keys still reach
// them. A read-only field (Editable False) refuses every change by the user: typing,
// deleting, key and menu paste, cut.
//
// Input methods: while focused inside a host the field is the host's text-input widget, so
// composed text (a dead key and a letter, a compose sequence) arrives committed and goes
// in exactly as a typed key would (the insert-key event, Editable and LimitText apply).
// Text still being composed is drawn underlined at the caret, pushing the rest aside,
// without being part of Text until it is committed; losing the focus drops it.
//
// Main thread only; the blink and click-suppression timers run on the main loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/CaretTimers.h"
#include "toolkit/FlatUITextInputObject.h"
#include "toolkit/SingleLineText.h"
#include "toolkit/TextAdvances.h"
#include "toolkit/TextSelection.h"

class FlatUITextField : public FlatUITextInputObject {
 public:
  // The most characters typing or a paste put into any field, whatever LimitText says: a
  // line shows far fewer, and a paste of the whole clipboard must not hold the window.
  static constexpr int kMaxChars = 1000;

  // ---- construction
  FlatUITextField();
  ~FlatUITextField() override;

  // ---- properties
  int Alignment = 0;                 // 0 or 1 left, 2 centred, any other value right
  bool AllowSpecial = true;          // kept for owners; the field does not read it
  plat::Color CueColor{0x808080u};   // colour of the cue text
  std::string CueText;               // the grey hint
  bool CueTextRight = false;         // True: cue always drawn at the right edge
  bool DrawBackground = true;        // draw the background and the inset frame
  bool Editable = true;              // False: the user cannot change Text
  std::string Format;                // kept for owners; the field does not read it
  int LimitText = 0;                 // most characters typing may produce; 0 none
  bool LiveUpdate = false;           // TextChanged after every edit, not on commit
  bool Password = false;             // bullets; nothing goes to the clipboard
  SingleLineText Text;               // the content, on one line; setting it repaints nothing
  plat::Color TextColor{0x000000u};  // colour of the text
  std::string TextFont = "System";   // used only when installed
  double TextSize = 10;              // points
  std::string TextOnFocusGained;     // Text when the field last gained the focus

  // ---- selection
  int SelStart() const;
  void SetSelStart(int value) { mSelection.Start = value; }
  int SelLength() const;
  void SetSelLength(int value) { mSelection.Length = value; }
  std::string SelText() const;
  // Replaces the selection with the text put on one line and puts the caret after it;
  // repaints nothing and raises nothing.
  void SetSelText(const std::string& text);
  virtual void SelectAll();

  // ---- caret positions
  // The caret position nearest to x in the field's coordinates (y is not used); -1 before
  // the first paint, which SelStart reads as 0.
  virtual int InsertionPosAtXY(int x, int y);
  // x of every caret position as last painted (empty before the first paint).
  const std::vector<int>& InsertionPositions() const { return mInsertionPositions; }
  bool ShowInsertionBar() const { return mCaretTimers.Shown(); }

  // ---- input methods
  bool IsEditable() override { return Editable && Enabled(); }
  int GetTextLength() override { return TextLength(); }
  TextRange GetSelectedRange() override { return mSelection.RangeIn(TextLength()); }
  // Where the pre-edit text stands: at the start of the selection, as long as it is.
  TextRange GetIncompleteTextRange() override;
  // The box of the range's first position, a caret's width wide, in the field's coordinates.
  plat::Rect GetRectForRange(TextRange& range) override;
  // The range becomes the selection, then the text goes in as a typed key would.
  void InsertText(const std::string& text, const TextRange& range) override;
  void SetIncompleteText(const std::string& text, const TextRange& replacement,
                         const TextRange& selection) override;
  void DiscardIncompleteText() override;
  // The text being composed; empty when none.
  std::string IncompleteText() const;

  // ---- events that owners bind
  // Raised with every key about to be inserted; True refuses the key.
  Event<bool(const std::string& key)> OnInsertKey;
  Event<void(const std::string& text)> OnTextChanged;
  // Raised at every commit of a changed text (Return, or leaving the field), LiveUpdate or
  // not, after TextChanged: where an owner of a live field does what costs too much for
  // every key.
  Event<void(const std::string& text)> OnEditEnded;

 protected:
  // ---- the field handles these base events itself
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override;
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) override;
  void HandleDoubleClick(int x, int y) override;
  void HandleFocusGained() override;
  void HandleFocusLost() override;
  bool HandleKeyDown(const std::string& key) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  // ---- the field's own events, as hooks for subclasses
  virtual bool HandleInsertKey(const std::string& key) { return OnInsertKey.Raise(key); }
  virtual void HandleTextChanged(const std::string& text) { OnTextChanged.Raise(text); }
  // The edit of a changed text ends, after TextChanged and before EditEnded: a subclass may
  // give the text its final form here.
  virtual void HandleEditEnded() {}

  // True between a real focus gain and the focus loss that ends it (a repeated request for
  // the focus while focused is not a new gain).
  bool FocusSessionActive() const { return mFocusSessionActive; }

  plat::Color FieldBackColor{0xFFFFFFu};  // the field's own background while enabled

 private:
  // Key rows; each returns whether the key is consumed.
  bool MoveCaret(int step);
  // Backspace (the character before the caret) or forward Delete (the one after it).
  bool DeleteKey(bool before);
  bool Commit();
  // Whether the owner has yet to hear of the text: it differs from the text at the focus
  // gain, or from the text the field showed after its last report in this focus session (a
  // text changed back to its first value after a commit is a change too).
  bool TextIsNew() const;
  // Return or the focus loss: TextChanged without LiveUpdate, the subclass's hook, then
  // EditEnded, when the text is new; the text shown after them is noted.
  void EndEdit();
  bool SelectAllKey();
  bool CopyKey();
  bool PasteKey();
  bool CutKey();
  bool InsertKey(const std::string& key);
  void EditDone();  // repaint, and TextChanged with LiveUpdate
  void RemoveCharAfter(int position);
  std::u32string DisplayedChars(bool& cueShown) const;
  // Where a cue text drawn at the right edge begins.
  int CueTextRightX(plat::Graphics& g, int w, int margin) const;
  // Right end of the area the text may use: inside the right margin and, with a caption at
  // the right edge, left of it with a margin between.
  int TextAreaRight(plat::Graphics& g, int w, int margin) const;
  // x of the text's start: placed by Alignment when the text fits the area from left to
  // right, else scrolled so that the caret, caretOffset from the text's start, is in view.
  int TextX(int left, int right, double textWidth, double caretOffset);
  int TextLength() const;  // in characters
  // Draws the characters of the displayed text that fall between left and right (with the
  // text's start at x), so that a paint's work follows what shows, not the text's length.
  static void DrawShownPart(plat::Graphics& g, const std::u32string& displayed,
                            const std::vector<double>& advances, int x, int left, int right,
                            int baseline);

  TextSelection mSelection;              // stored anchor and length behind SelStart and SelLength
  std::u32string mPreedit;               // text an input method is still composing
  int mPreeditCaret = 0;                 // the caret within it
  int mLineTop = 0;                      // top of the text line at the last paint
  int mLineHeight = 0;                   // its height
  int mScrollX = 0;                      // how far a text wider than its area is scrolled left
  bool mFocusSessionActive = false;      // the focus was gained and not lost since
  std::optional<std::string> mReportedText;  // shown after the last report of this session
  std::vector<int> mInsertionPositions;  // x of each caret position at the last paint
  TextAdvances mAdvances;                // prefix widths of the displayed text, kept
  CaretTimers mCaretTimers;              // caret blink and click suppression, made by Open
};

using FlatUITextFieldPtr = std::shared_ptr<FlatUITextField>;
