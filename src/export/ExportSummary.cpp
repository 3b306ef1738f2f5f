/*
 * Collects one outcome per file and derives the counts, the closing message and the log from that
 * list on demand, so they cannot disagree.
 */
#include "export/ExportSummary.h"

#include "foundation/Debug.h"

void ExportSummary::Add(std::string fileName, ExportOutcome outcome) {
  mEntries.push_back({std::move(fileName), std::move(outcome)});
}

std::size_t ExportSummary::WrittenCount() const {
  std::size_t written = 0;
  for (const Entry& entry : mEntries)
    if (entry.Outcome) ++written;
  return written;
}

std::vector<ExportSummary::Entry> ExportSummary::Failures() const {
  std::vector<Entry> failed;
  for (const Entry& entry : mEntries)
    if (!entry.Outcome) failed.push_back(entry);
  return failed;
}

std::string ExportSummary::Files(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

std::string ExportSummary::Text() const {
  const std::size_t written = WrittenCount();
  // A run that noted no file is complete as well, 0 of 0, and reads "0 files were written."
  if (Complete())
    return "Export Complete\n\n" + Files(written) + (written == 1 ? " was" : " were") +
           " written.";
  // At least one file failed if this point is reached, so a count of 0 means that none was
  // written.
  std::string text = written == 0 ? "Export Failed\n\n" : "Export Incomplete\n\n";
  return text + std::to_string(written) + " of " + Files(Total()) + " written. " + FailureList();
}

std::string ExportSummary::FailureList() const {
  std::string text = "Not written:\n";
  const std::vector<Entry> failed = Failures();
  // Twelve failures give ten lines and "...and (2) more."
  for (std::size_t i = 0; i < failed.size() && i < kListedFailures; ++i)
    text += "  --" + failed[i].FileName + ": " + failed[i].Outcome.ReasonText() + "\n";
  if (failed.size() > kListedFailures)
    text += "  ...and (" + std::to_string(failed.size() - kListedFailures) + ") more.\n";
  return text;
}

void ExportSummary::Log(const std::string& sender) const {
  // The log names every failed file, without the message's limit of ten.
  for (const Entry& entry : Failures())
    Debug::Error(sender, entry.FileName + " was not written: " + entry.Outcome.ReasonText());
  Debug::Info(sender, "Export finished: " + std::to_string(WrittenCount()) + " of " +
                          Files(Total()) + " written");
}
