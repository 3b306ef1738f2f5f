#pragma once
// What an export run wrote, file by file, and the message that ends it. Every export (album
// pages, branded batch, collage) ends with this one account: "Export Complete" only when
// every file was written; otherwise how many were, and each file that was not with its
// reason, so a folder that looks complete is never taken for one. Main thread only.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "export/ExportOutcome.h"

class ExportSummary {
 public:
  struct Entry {
    std::string FileName;   // as the folder shows it (a split spread: both names)
    ExportOutcome Outcome;  // written, or why not
  };

  static constexpr std::size_t kListedFailures = 10;  // failed files named in the message

  // Notes one file of the run.
  void Add(std::string fileName, ExportOutcome outcome);
  // The files noted so far, and how many of them were written.
  std::size_t Total() const { return mEntries.size(); }
  std::size_t WrittenCount() const;
  // Every file noted was written.
  bool Complete() const { return WrittenCount() == Total(); }
  std::vector<Entry> Failures() const;

  // "Export Complete" with the count; or "Export Failed" (nothing written) or "Export
  // Incomplete", the count and the first failed files with their reasons.
  std::string Text() const;
  // "Not written:" and a line for each of the first failed files with its reason.
  std::string FailureList() const;
  // One line for the run and one for every failed file.
  void Log(const std::string& sender) const;

 private:
  static std::string Files(std::size_t count);

  std::vector<Entry> mEntries;  // in the order the run wrote them
};
