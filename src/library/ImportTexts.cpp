#include "library/ImportTexts.h"

#include "shell/UnfinishedImportNotice.h"

namespace {

constexpr size_t kListedFailures = 10;

std::string withLimit(std::string text) {
  const std::string placeholder = "$NUM$";
  const std::string digits = std::to_string(ImportTexts::kMaxImages);
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + digits.size()))
    text.replace(at, placeholder.size(), digits);
  return text;
}

}  // namespace

ImportTexts::LimitCheck ImportTexts::CheckLimit(GlobalDefs::EnumImportBehaviorType behavior,
                                                long long existing, long long queued) {
  const bool addsOnly = behavior == GlobalDefs::EnumImportBehaviorType::AddNewOnly;
  const long long counted = addsOnly ? existing : 0;
  if (counted + queued <= kMaxImages) return LimitCheck::Go;
  if (existing == 0) return LimitCheck::Stop;
  if (behavior == GlobalDefs::EnumImportBehaviorType::UpdateExistingOnly) return LimitCheck::Go;
  return LimitCheck::Warn;
}

std::string ImportTexts::MaxImageCancelledText() {
  return withLimit("Import Cancelled\n\nProjects may not contain more than $NUM$ images.");
}

std::string ImportTexts::MaxImageWarningText() {
  return withLimit(
      "Import Warning\n\nWe recommend that projects contain no more than $NUM$ images. Projects "
      "containing more than $NUM$ images may become unstable. \n\nClick CANCEL to abort this "
      "import or OK to continue. ");
}

std::string ImportTexts::RelinkQuestion(int count, const std::string& example) {
  return "Relink Images\n\n" + std::to_string(count) + (count == 1 ? " image" : " images") +
         " of the project will be linked to the file of the same name in the chosen folder, "
         "for example:\n\n" +
         example + "\n\nClick OK to relink them or CANCEL to leave them as they are.";
}

std::string ImportTexts::DiskFullText(int stored, int queued) {
  return "Import Stopped: the disk is full\n\n" + UnfinishedImportNotice::StoredOf(stored, queued) +
         " stored in the project and stay there. Free some space on the disk, then add the "
         "photographs again to import the rest.";
}

std::string ImportTexts::EndedEarlyText(int stored, int queued) {
  return "Import ended before it completed: " + UnfinishedImportNotice::StoredOf(stored, queued) +
         " stored in the project.";
}

std::string ImportTexts::FailureSummary(const std::vector<std::string>& failed, int queued) {
  std::string text = "Import Incomplete\n\n" + std::to_string(failed.size()) + " of " +
                     std::to_string(queued) +
                     " files could not be imported or updated (damaged, unreadable or "
                     "missing):\n";
  for (size_t i = 0; i < failed.size() && i < kListedFailures; ++i) text += "\n" + failed[i];
  if (failed.size() > kListedFailures)
    text += "\n… and " + std::to_string(failed.size() - kListedFailures) + " more";
  return text;
}
