/*
 * Sorts file-system errors into the few failure kinds and words each kind for the summary; an
 * error code that holds no error becomes the written outcome.
 */
#include "export/ExportOutcome.h"

#include <cerrno>

ExportOutcome ExportOutcome::Failed(ExportFailure failure, std::string detail) {
  return {failure, std::move(detail)};
}

ExportOutcome ExportOutcome::FromError(const std::error_code& error) {
  if (!error) return Written();
  // The default condition maps a platform's own code to its portable errno equivalent where one
  // exists, so one set of comparisons covers system and generic codes alike.
  const std::error_condition condition = error.default_error_condition();
  const auto is = [&](int code) { return condition == std::error_condition(code, std::generic_category()); };
  ExportFailure failure = ExportFailure::NotWritten;
  if (is(ENOSPC) || is(EDQUOT)) {
    failure = ExportFailure::DiskFull;
  } else if (is(EACCES) || is(EPERM) || is(EROFS)) {
    failure = ExportFailure::FolderNotWritable;
  } else if (is(ENOENT) || is(ENOTDIR)) {
    failure = ExportFailure::FolderGone;
  }
  // The text comes from the original code, not the mapped condition, so the detail keeps the
  // system's wording even when the kind is only NotWritten.
  return Failed(failure, error.message());
}

std::string ExportOutcome::ReasonText() const {
  switch (Failure) {
    case ExportFailure::None:
      return "written";
    case ExportFailure::DiskFull:
      return "the disk is full";
    case ExportFailure::FolderNotWritable:
      return "the folder cannot be written to";
    case ExportFailure::FolderGone:
      return "the folder no longer exists";
    case ExportFailure::OriginalUnreadable:
      return "the original " + Detail + " cannot be read";
    case ExportFailure::NotWritten:
      break;
  }
  return Detail.empty() ? "it could not be written" : "it could not be written (" + Detail + ")";
}
