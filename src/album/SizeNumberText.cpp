#include "album/SizeNumberText.h"

#include <QLocale>
#include <QString>

namespace {

// The locale of the number fields, so that a text written here reads back there.
QLocale NumberLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

}  // namespace

std::string SizeNumberText::Length(double value) {
  if (value == 0) value = 0;  // -0 would be written with its sign
  return NumberLocale().toString(value, 'g', kSignificantDigits).toStdString();
}

std::string SizeNumberText::Whole(std::int64_t value) { return std::to_string(value); }
