#pragma once
// What became of one file of an export: written, or why not, in words a photographer can
// act on (free some space, pick another folder, find the original). The detail keeps the
// system's own words or the name of the original that could not be read, for the message
// and the log.

#include <string>
#include <system_error>

enum class ExportFailure {
  None,                // the file was written
  DiskFull,            // no space left where the file goes
  FolderNotWritable,   // the folder refuses new files (permissions, a read-only disk)
  FolderGone,          // the folder no longer exists
  OriginalUnreadable,  // an original photograph of the page is gone or is no JPEG
  NotWritten,          // anything else; the detail says what
};

struct ExportOutcome {
  ExportFailure Failure = ExportFailure::None;
  std::string Detail;  // the system's words, or the unreadable original's name

  explicit operator bool() const { return Failure == ExportFailure::None; }

  static ExportOutcome Written() { return {}; }
  static ExportOutcome Failed(ExportFailure failure, std::string detail = {});
  // The failure a file-system error stands for.
  static ExportOutcome FromError(const std::error_code& error);
  // The reason as the summary words it, e.g. "the disk is full".
  std::string ReasonText() const;
};
