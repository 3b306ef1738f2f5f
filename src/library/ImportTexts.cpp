/*
 * Builds the import window's message texts and decides whether a run fits the image limit. Nothing
 * here shows a message or keeps state: ImportWindow calls CheckLimit before a run, picks the text
 * that matches the answer, and displays it itself. The helpers in the unnamed namespace keep the
 * messages short and fill in the limit, so the wording follows kMaxImages.
 */
#include "library/ImportTexts.h"

#include "shell/UnfinishedImportNotice.h"

namespace {

constexpr size_t kListedFiles = 10;
// A reason beside a file's name keeps to about one line of the message.
constexpr size_t kReasonLength = 60;

// The first few lines, then how many more.
std::string listed(const std::vector<std::string>& lines) {
  // Each entry brings its own leading newline, so the caller's heading needs none and an empty
  // list gives an empty string. With 12 lines, ten are listed and "… and 2 more" follows.
  std::string text;
  for (size_t i = 0; i < lines.size() && i < kListedFiles; ++i) text += "\n" + lines[i];
  if (lines.size() > kListedFiles)
    text += "\n… and " + std::to_string(lines.size() - kListedFiles) + " more";
  return text;
}

// The reason cut at a word before its length, with an ellipsis; whole when it fits.
std::string shortened(const std::string& reason) {
  if (reason.size() <= kReasonLength) return reason;
  // The search starts at index 60 itself, so a word that ends exactly there is kept whole.
  size_t cut = reason.rfind(' ', kReasonLength);
  // A space before byte 30 would drop over half of the allowed length, so the cut then falls
  // inside the word at byte 60.
  if (cut == std::string::npos || cut < kReasonLength / 2) cut = kReasonLength;
  // Never inside a character of several bytes.
  while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;
  return reason.substr(0, cut) + "…";
}

std::string withLimit(std::string text) {
  const std::string placeholder = "$NUM$";
  const std::string digits = std::to_string(ImportTexts::kMaxImages);
  // The search resumes after the inserted digits, so a text may hold the placeholder several
  // times.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + digits.size()))
    text.replace(at, placeholder.size(), digits);
  return text;
}

}  // namespace

ImportTexts::LimitCheck ImportTexts::CheckLimit(GlobalDefs::EnumImportBehaviorType behavior,
                                                long long existing, long long queued) {
  const bool addsOnly = behavior == GlobalDefs::EnumImportBehaviorType::AddNewOnly;
  // Other behaviours are measured by the queue alone, as their files may match images already
  // counted.
  const long long counted = addsOnly ? existing : 0;
  // Exactly kMaxImages still passes. Adding 20 files to 98,999,990 images makes 99,000,010 and
  // leads on to Warn.
  if (counted + queued <= kMaxImages) return LimitCheck::Go;
  // This comes before the update-only case, so an oversized queue is refused in an empty project
  // whatever the behaviour.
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
  // StoredOf supplies the start of the sentence that the next literal finishes, so the two must
  // read together.
  return "Import Stopped: the disk is full\n\n" + UnfinishedImportNotice::StoredOf(stored, queued) +
         " stored in the project and stay there. Free some space on the disk, then add the "
         "photographs again to import the rest.";
}

std::string ImportTexts::EndedEarlyText(int stored, int queued) {
  return "Import ended before it completed: " + UnfinishedImportNotice::StoredOf(stored, queued) +
         " stored in the project.";
}

std::string ImportTexts::Summary(const std::vector<Failure>& failed,
                                 const std::vector<std::string>& cutShort, int queued) {
  std::vector<std::string> failures;
  for (const Failure& failure : failed)
    failures.push_back(failure.mReason.empty() ? failure.mName
                                               : failure.mName + ": " + shortened(failure.mReason));
  // Only failures change the heading: files cut short were still imported, so alone they leave
  // "Import Complete".
  std::string text = failed.empty() ? "Import Complete" : "Import Incomplete";
  if (!failed.empty())
    text += "\n\n" + std::to_string(failed.size()) + " of " + std::to_string(queued) +
            " files could not be imported or updated:\n" + listed(failures);
  if (!cutShort.empty())
    text += "\n\n" + std::to_string(cutShort.size()) +
            (cutShort.size() == 1
                 ? " photograph was imported with its last rows missing (the file ends early"
                 : " photographs were imported with their last rows missing (the files end "
                   "early") +
            "; those rows show grey):\n" + listed(cutShort);
  return text;
}
