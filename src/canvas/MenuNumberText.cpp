#include "canvas/MenuNumberText.h"

#include <QLocale>
#include <QString>
#include <cmath>

namespace {

QLocale UserLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The longest start of s (after spaces) that reads as a plain decimal number, with the
// locale's separator turned into a point; empty when s begins with no digit.
QString NumberPrefix(const QString& s, QChar separator) {
  int i = 0;
  while (i < s.size() && s[i].isSpace()) ++i;
  QString out;
  if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) out += s[i++];
  bool digits = false;
  while (i < s.size() && IsDigit(s[i])) {
    out += s[i++];
    digits = true;
  }
  if (i < s.size() && (s[i] == separator || s[i] == QLatin1Char('.'))) {
    QString fraction;
    int j = i + 1;
    while (j < s.size() && IsDigit(s[j])) fraction += s[j++];
    if (!fraction.isEmpty()) {
      out += QLatin1Char('.') + fraction;
      digits = true;
    }
  }
  return digits ? out : QString();
}

}  // namespace

std::string MenuNumberText::Whole(double value) {
  const long long whole = std::llround(value);
  return whole == 0 ? std::string() : std::to_string(whole);
}

std::string MenuNumberText::General(double value) {
  if (value == 0) value = 0;  // no "-0"
  return UserLocale().toString(value, 'f', QLocale::FloatingPointShortest).toStdString();
}

double MenuNumberText::Read(const std::string& text) {
  const QLocale locale = UserLocale();
  const QString s = QString::fromStdString(text);
  bool ok = false;
  const double whole = locale.toDouble(s.trimmed(), &ok);
  if (ok) return whole;
  const QString prefix = NumberPrefix(s, locale.decimalPoint().at(0));
  return prefix.isEmpty() ? 0 : QLocale::c().toDouble(prefix);
}
