#pragma once
// A widget that takes text from input methods. While it has the tree's focus it is its
// host's TextInputObject: the host shows its hidden text canvas over the widget, and the
// input-method requests that reach the canvas come here. This base answers every request
// with an empty default; a subclass that takes input-method text replaces them.

#include <optional>
#include <string>

#include "toolkit/FlatUIObject.h"
#include "toolkit/TextRange.h"

class FlatUITextInputObject : public FlatUIObject {
 public:
  FlatUITextInputObject() = default;

  // ---- events that owners bind (after those of FlatUIObject)
  // The widget handles the base's focus events itself; these, of the same names, are
  // raised at the end of that handling.
  Event<void()> OnFocusGained;
  Event<void()> OnFocusLost;

  // ---- input-method requests
  virtual void DiscardIncompleteText() {}
  virtual bool DoCommand(const std::string& command) { (void)command; return false; }
  virtual int GetBaselineAtIndex(int index) { (void)index; return 0; }
  virtual int GetCharacterAtPoint(int x, int y) { (void)x; (void)y; return 0; }
  virtual std::string GetFontNameAtLocation(int location) { (void)location; return {}; }
  virtual int GetFontSizeAtLocation(int location) { (void)location; return 0; }
  virtual TextRange GetIncompleteTextRange() { return TextRange{}; }
  virtual plat::Rect GetRectForRange(TextRange& range) { (void)range; return plat::Rect{}; }
  virtual TextRange GetSelectedRange() { return TextRange{}; }
  virtual std::string GetTextForRange(const TextRange& range) { (void)range; return {}; }
  virtual int GetTextLength() { return 0; }
  virtual void InsertText(const std::string& text, const TextRange& range) { (void)text; (void)range; }
  virtual bool IsEditable() { return false; }
  virtual void SetIncompleteText(const std::string& text, const TextRange& replacement,
                                 const TextRange& selection) {
    (void)text; (void)replacement; (void)selection;
  }

 protected:
  // Becomes (or stops being) the host's TextInputObject, then raises the own event.
  // Throws FException when the widget has no host.
  void HandleFocusGained() override;
  void HandleFocusLost() override;
  // A widget that leaves the tree while input methods talk to it gives the bridge back
  // first (the host then hides the text canvas and takes the keyboard focus again), then
  // raises the base's Close.
  void HandleClose() override;
};
