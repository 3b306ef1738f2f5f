/*
 * Puts a row's text in its field and keeps an exact copy for IsEcho to compare.
 */
#include "canvas/FieldEcho.h"

void FieldEcho::Show(FlatUITextField& field, const std::string& text) {
  field.Text = text;
  field.Invalidate();
  mText = text;
  mShown = true;
}
