#pragma once
// The import window's image limit and the texts it shows: the refusal and the warning of
// the limit, the question before a re-sync relinks images to files elsewhere, the
// summary of files that could not be imported or updated (each with why) and of those
// imported with their last rows missing, the end of a run that found the disk full, and
// of one ended before it completed.

#include <string>
#include <vector>

#include "shell/ImportBehaviorType.h"

class ImportTexts {
 public:
  static constexpr long long kMaxImages = 99'000'000;

  // What the limit asks for before a run.
  enum class LimitCheck {
    Go,    // within the limit, or updating only in a project that has images
    Stop,  // over the limit in a project without images: refused
    Warn,  // over the limit: the user decides
  };
  // existing: the project's images; queued: the JPEG files handed over. Only a run that
  // adds new images only counts the images already there.
  static LimitCheck CheckLimit(GlobalDefs::EnumImportBehaviorType behavior, long long existing,
                               long long queued);

  // Every "$NUM$" of the texts is the limit in plain digits.
  static std::string MaxImageCancelledText();
  static std::string MaxImageWarningText();
  // Asked once before a re-sync links images to same-named files at other paths.
  static std::string RelinkQuestion(int count, const std::string& example);
  // A file that could not be imported or updated, and why (empty when nobody said).
  struct Failure {
    std::string mName;
    std::string mReason;
  };
  // The failed files' names, each with its reason shortened, out of the queued ones, then
  // the names of the files imported with their last rows missing (the files end early);
  // each list the first ten, then how many more.
  static std::string Summary(const std::vector<Failure>& failed,
                             const std::vector<std::string>& cutShort, int queued);
  // Why a run stopped early: the disk is full; stored of the queued files are in the project.
  static std::string DiskFullText(int stored, int queued);
  // A run ended before it completed (the application quitting): stored of the queued files
  // are in the project.
  static std::string EndedEarlyText(int stored, int queued);
};
