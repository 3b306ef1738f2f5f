#pragma once
// A widget that takes text from input methods. While it has the tree's focus it is its
// host's TextInputObject: the host shows its hidden text canvas over the widget, and the
// input-method requests that reach the canvas come here. This base answers every request
// with an empty default; a subclass that takes input-method text (the text fields)
// replaces them.
//
// The platform's side is the small plat::TextInputClient interface; this class turns it
// into the requests below: committed text is InsertText over the selected range, pre-edit
// text is SetIncompleteText (an empty one DiscardIncompleteText), and the caret box is
// GetRectForRange of the selected range, which subclasses give in their own coordinates.

#include <functional>
#include <optional>
#include <string>

#include "platform/HostSurface.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/TextRange.h"

class FlatUITextInputObject : public FlatUIObject, public plat::TextInputClient {
 public:
  FlatUITextInputObject() = default;

  // ---- plat::TextInputClient
  void CommitText(const std::string& text) final;
  void SetPreeditText(const std::string& text, int caret) final;
  plat::Rect CaretRect() final;

  // ---- events that owners bind (after those of FlatUIObject)
  // The widget handles the base's focus events itself; these, of the same names, are
  // raised at the end of that handling.
  Event<void()> OnFocusGained;
  Event<void()> OnFocusLost;

  // ---- input-method requests
  virtual void DiscardIncompleteText() {}
  virtual bool DoCommand(const std::string& command) {
    (void)command;
    return false;
  }
  virtual int GetBaselineAtIndex(int index) {
    (void)index;
    return 0;
  }
  virtual int GetCharacterAtPoint(int x, int y) {
    (void)x;
    (void)y;
    return 0;
  }
  virtual std::string GetFontNameAtLocation(int location) {
    (void)location;
    return {};
  }
  virtual int GetFontSizeAtLocation(int location) {
    (void)location;
    return 0;
  }
  virtual TextRange GetIncompleteTextRange() { return TextRange{}; }
  virtual plat::Rect GetRectForRange(TextRange& range) {
    (void)range;
    return plat::Rect{};
  }
  virtual TextRange GetSelectedRange() { return TextRange{}; }
  virtual std::string GetTextForRange(const TextRange& range) {
    (void)range;
    return {};
  }
  virtual int GetTextLength() { return 0; }
  virtual void InsertText(const std::string& text, const TextRange& range) {
    (void)text;
    (void)range;
  }
  virtual bool IsEditable() { return false; }
  virtual void SetIncompleteText(const std::string& text, const TextRange& replacement,
                                 const TextRange& selection) {
    (void)text;
    (void)replacement;
    (void)selection;
  }

 protected:
  // What a paste may put in: the clipboard's text turned into the widget's own form, at most
  // room characters of that form. When the clipboard held more, the user is told beside the
  // widget that it holds at most capacity characters. Empty without text on the clipboard.
  using TextForm = std::function<std::u32string(const std::string& text)>;
  std::u32string PastedText(int capacity, int room, const TextForm& form);

  // Becomes (or stops being) the host's TextInputObject, then raises the own event.
  // Gaining the focus throws FException when the widget has no host; losing it never
  // throws, as it also runs while a tree closes with its host.
  void HandleFocusGained() override;
  void HandleFocusLost() override;
  // A widget that leaves the tree while input methods talk to it gives the bridge back
  // first (the host then hides the text canvas and takes the keyboard focus again), then
  // raises the base's Close.
  void HandleClose() override;
};
