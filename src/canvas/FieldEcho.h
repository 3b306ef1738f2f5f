#pragma once
// The text an editor row last wrote into one of its value fields. A field reports a commit
// on Return and again when it loses the focus, whenever its text differs from the text it
// had when it gained the focus; after the row has rewritten the field, that second report
// carries the row's own text back. The row asks IsEcho and drops such a report, so that one
// change by the user raises one event. Main thread only.

#include <string>

#include "toolkit/FlatUITextField.h"

class FieldEcho {
 public:
  // Writes the text into the field (no event, a repaint) and remembers it.
  void Show(FlatUITextField& field, const std::string& text);
  // Whether a committed text is the one the row wrote last, so nothing changed since.
  bool IsEcho(const std::string& committed) const { return mShown && committed == mText; }

 private:
  std::string mText;    // the text last written
  bool mShown = false;  // a text was written
};
