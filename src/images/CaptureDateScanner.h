#pragma once
// Finds the capture date among the EXIF date texts in the head of a JPEG file:
// "YYYY:MM:DD HH:MM:SS" followed by a NUL byte, the form every EXIF date field takes.
// Texts that name no real date or time (all zeros, month 13, 25 o'clock) are skipped, so a
// blank or damaged field never wins over a real date.

#include <QByteArray>
#include <QDateTime>
#include <optional>

class CaptureDateScanner {
 public:
  // The earliest valid date in the bytes, in local time; the first found wins a tie.
  static std::optional<QDateTime> Earliest(const QByteArray& bytes);

 private:
  // The date of the date-shaped text at `at`, when it names a real date and time.
  static std::optional<QDateTime> DateAt(const char* at);
  // A local clock time that falls in the hour skipped when summer time starts.
  static QDateTime PastTheSkippedHour(QDate date, QTime time);
};
