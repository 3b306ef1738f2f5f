#include "images/CaptureDateScanner.h"

namespace {

// "DDDD:DD:DD DD:DD:DD" and the NUL behind it.
constexpr char kShape[] = "dddd:dd:dd dd:dd:dd";
constexpr int kTextLength = 19;
constexpr int kMatchLength = kTextLength + 1;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasShape(const char* at) {
  for (int i = 0; i < kTextLength; ++i) {
    if (kShape[i] == 'd' ? !isDigit(at[i]) : at[i] != kShape[i]) return false;
  }
  return at[kTextLength] == '\0';
}

int number(const char* at, int digits) {
  int value = 0;
  for (int i = 0; i < digits; ++i) value = value * 10 + (at[i] - '0');
  return value;
}

}  // namespace

std::optional<QDateTime> CaptureDateScanner::DateAt(const char* at) {
  const QDate date(number(at, 4), number(at + 5, 2), number(at + 8, 2));
  const QTime time(number(at + 11, 2), number(at + 14, 2), number(at + 17, 2));
  if (number(at, 4) < 1 || !date.isValid() || !time.isValid()) return std::nullopt;
  const QDateTime local(date, time, Qt::LocalTime);
  return local.isValid() ? local : PastTheSkippedHour(date, time);
}

QDateTime CaptureDateScanner::PastTheSkippedHour(QDate date, QTime time) {
  // The clock time names no moment: the local zone skips it when summer time starts. A
  // camera whose clock was not put forward still writes it; read with the offset in force
  // before the change, it lands as far past the gap as it lay inside it.
  const int before = QDateTime(date.addDays(-1), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
  const qint64 seconds = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - before;
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

std::optional<QDateTime> CaptureDateScanner::Earliest(const QByteArray& bytes) {
  std::optional<QDateTime> earliest;
  const char* data = bytes.constData();
  const qsizetype last = bytes.size() - kMatchLength;
  for (qsizetype i = 0; i <= last;) {
    if (!hasShape(data + i)) {
      ++i;
      continue;
    }
    // A well-formed text is consumed whole even when its date is not valid, as a pattern
    // search would: the next text is looked for behind it.
    const auto found = DateAt(data + i);
    if (found && (!earliest || found->toSecsSinceEpoch() < earliest->toSecsSinceEpoch()))
      earliest = found;
    i += kMatchLength;
  }
  return earliest;
}
