#include "shell/UnfinishedImportNotice.h"

#include <charconv>
#include <optional>

#include "database/SettingsManager.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/ShownName.h"
#include "platform/MessageBox.h"

namespace {

// The stored form: "<stored> <queued> <project>", the counts in plain digits, the project's
// name as the rest of the text (a name may hold blanks).
struct Record {
  int mStored = 0;
  int mQueued = 0;
  std::string mProject;
};

std::string encode(const Record& record) {
  return std::to_string(record.mStored) + " " + std::to_string(record.mQueued) + " " +
         record.mProject;
}

// Reads digits up to a blank at `at`, moving past the blank; none when that is not there.
std::optional<int> readCount(const std::string& text, size_t& at) {
  int value = 0;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end == first || *first == '-' || end == last || *end != ' ')
    return std::nullopt;
  at = static_cast<size_t>(end - text.data()) + 1;
  return value;
}

std::optional<Record> decode(const std::string& text) {
  size_t at = 0;
  const auto stored = readCount(text, at);
  if (!stored) return std::nullopt;
  const auto queued = readCount(text, at);
  if (!queued || *stored > *queued) return std::nullopt;
  return Record{*stored, *queued, text.substr(at)};
}

std::string keptText() {
  try {
    return SettingsManager::Instance()->GetPreference(SettingsManager::kUnfinishedImport).ToText();
  } catch (const FException& error) {
    Debug::Error("UnfinishedImportNotice", std::string("Unreadable record: ") + error.what());
    return {};
  }
}

void clear() {
  SettingsManager::Instance()->SetPreference(SettingsManager::kUnfinishedImport,
                                             Variant(std::string()));
}

}  // namespace

void UnfinishedImportNotice::Keep(const std::string& project, int stored, int queued) {
  SettingsManager::Instance()->SetPreference(SettingsManager::kUnfinishedImport,
                                             Variant(encode({stored, queued, ShownName::Of(project)})));
}

void UnfinishedImportNotice::Forget() {
  if (!keptText().empty()) clear();
}

void UnfinishedImportNotice::Tell() {
  const std::string kept = keptText();
  if (kept.empty()) return;
  // Forgotten before it shows, so a start that ends while the box is open does not tell
  // it again; a damaged record is forgotten unspoken.
  clear();
  if (const auto record = decode(kept))
    plat::MessageBox::Alert(Text(record->mProject, record->mStored, record->mQueued));
}

std::string UnfinishedImportNotice::Text(const std::string& project, int stored, int queued) {
  const std::string into = project.empty() ? "" : " into " + ShownName::Of(project);
  return "The last import" + into + " ended before it completed: " + StoredOf(stored, queued) +
         " stored.";
}

std::string UnfinishedImportNotice::StoredOf(int stored, int queued) {
  // "1 of 8 photographs was": the noun counts the queue, the verb the stored ones.
  const std::string noun = queued == 1 ? " photograph" : " photographs";
  const std::string verb = stored == 1 ? " was" : " were";
  const std::string photographs = noun + verb;
  return std::to_string(stored) + " of " + std::to_string(queued) + photographs;
}
