/*
 * Converts the field's text to a number and back through one locale setting, and keeps the last
 * text that converted in mLastGoodText. Gaining focus seeds that fallback, a reported text either
 * replaces it or is replaced by it, and the end of a live edit formats from it.
 */
#include "toolkit/FlatUINumberField.h"

#include <QLocale>

namespace {

QLocale NumberLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

bool IsPassingCode(const std::string& key) {
  if (key.size() != 1) return false;
  switch (key[0]) {
    case 8:
    case 4:
    case 1:
    case 127:
    case 28:
    case 29:
    case 9: return true;
    default: return false;
  }
}

}  // namespace

std::optional<double> FlatUINumberField::Convert(const std::string& text) {
  bool ok = false;
  const double value = NumberLocale().toDouble(QString::fromStdString(text).trimmed(), &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::string FlatUINumberField::StandardForm(double value) {
  return NumberLocale().toString(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

bool FlatUINumberField::HandleInsertKey(const std::string& key) {
  const bool digits = key >= "0" && key <= "9";
  const bool separator = key == "." || key == ",";
  return !(digits || separator || IsPassingCode(key));
}

void FlatUINumberField::HandleFocusGained() {
  // While a session is active the fallback stays, so text typed meanwhile cannot take its place.
  if (!FocusSessionActive()) mLastGoodText = Text;
  FlatUITextField::HandleFocusGained();
}

void FlatUINumberField::HandleTextChanged(const std::string& text) {
  // True means the shown text may be replaced now; a live edit with focus keeps its characters, so
  // "1." is not reformatted under the caret.
  const bool rewrite = !LiveUpdate || !HasFocus();
  const std::optional<double> value = Convert(text);
  if (!value) {
    if (rewrite) Text = mLastGoodText;
    return;
  }
  if (rewrite) Text = StandardForm(*value);
  mLastGoodText = rewrite ? Text : text;
  OnValueChanged.Raise(*value);
}

void FlatUINumberField::HandleEditEnded() {
  // Without LiveUpdate the commit's own report rewrote the text already.
  if (!LiveUpdate) return;
  const std::optional<double> value = Convert(mLastGoodText);
  if (!value) return;  // the field never held a number: nothing better to show
  Text = StandardForm(*value);
  mLastGoodText = Text;
}
