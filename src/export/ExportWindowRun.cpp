/*
 * Wraps the export of one item so that an exception becomes a logged "Error" notice and a failed
 * item leaves an entry in the summary.
 */
#include "export/ExportWindowRun.h"

#include <exception>

#include "foundation/Debug.h"

ExportWindowRun::~ExportWindowRun() = default;

ExportWindowRun::Notice ExportWindowRun::GuardedItem(const char* sender, const std::string& what,
                                                     const std::string& fileName,
                                                     const std::function<Notice()>& exportItem) {
  const std::size_t noted = mSummary.Total();
  Notice notice;
  ExportOutcome failure = ExportOutcome::Failed(ExportFailure::NotWritten);
  try {
    notice = exportItem();
  } catch (const std::exception& e) {
    Debug::Error(sender, what + " failed: " + e.what());
    notice.Error = true;
    failure.Detail = e.what();
  } catch (...) {
    Debug::Error(sender, what + " failed");
    notice.Error = true;
  }
  // An unchanged total means the item noted nothing itself. After a throw the notice was never
  // assigned, so its name is empty and fileName is used.
  if (notice.Error && mSummary.Total() == noted)
    mSummary.Add(notice.FileName.empty() ? fileName : notice.FileName, failure);
  return notice;
}
