#include "database/ProjectFiles.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "database/DatabaseManager.h"
#include "database/ProjectRecord.h"
#include "database/ProjectSchema.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "foundation/FileNames.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/ShownName.h"
#include "persistence/PersistentObject.h"
#include "persistence/SqlConnection.h"
#include "platform/NoCase.h"

namespace {

constexpr const char* kSender = "PersistenceManager";

// "~" and 8 hex digits of the name's FNV-1a hash: the same in every run and on every machine.
std::string NameDigest(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  char text[10];
  std::snprintf(text, sizeof text, "~%08x", static_cast<unsigned>(hash));
  return text;
}

}  // namespace

namespace {

// "<name>.ksd.creating" or "<name>.ksd.creating-journal", with a name before the extension.
bool IsCreationLeftover(const std::string& fileName) {
  const std::string partial =
      std::string(KorvoFileTypes::kProjectExtension) + ProjectSchema::kCreatingSuffix;
  for (const std::string& ending : {partial, partial + "-journal"})
    if (fileName.size() > ending.size() && fileName.ends_with(ending)) return true;
  return false;
}

}  // namespace

std::vector<std::filesystem::path> ProjectFiles::RemoveInterruptedCreations(
    const std::filesystem::path& folder, std::filesystem::file_time_type writtenBefore) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fileEc;
    // A link of that name is no leftover of ours.
    if (it->symlink_status(fileEc).type() != std::filesystem::file_type::regular ||
        !IsCreationLeftover(it->path().filename().string()))
      continue;
    const auto written = it->last_write_time(fileEc);
    if (fileEc || written >= writtenBefore) continue;
    if (std::filesystem::remove(it->path(), fileEc)) {
      removed.push_back(it->path());
      Debug::Info(kSender, "Removed " + it->path().filename().string() +
                               ", left by a project creation that did not finish");
    } else {
      Debug::Error(kSender, "Could not remove " + it->path().string() + ": " + fileEc.message());
    }
  }
  return removed;
}

std::filesystem::path ProjectFiles::FreeFile(const std::filesystem::path& folder,
                                             const std::string& name) {
  const char* extension = KorvoFileTypes::kProjectExtension;
  std::error_code ec;
  std::filesystem::path file = folder / (name + extension);
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder / (name + " (" + std::to_string(n) + ")" + extension);
  return file;
}

bool ProjectFiles::HasProjectExtension(const std::filesystem::path& file) {
  return HasProjectExtensionName(file.filename().string());
}

bool ProjectFiles::HasProjectExtensionName(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot != 0 &&
         plat::SameNoCase(name.substr(dot), KorvoFileTypes::kProjectExtension);
}

std::string ProjectFiles::SafeFileName(const std::string& name) {
  std::string out = FileNames::SafeComponent(name);
  constexpr size_t kMaxBytes = 200;
  if (out.size() > kMaxBytes) {
    // Long names that begin alike would be cut to one file name: the cut name ends in a
    // digest of the whole name, so distinct names keep distinct files.
    const std::string tag = NameDigest(name);
    out = FileNames::CutAtCharacter(out, kMaxBytes - tag.size()) + tag;
  }
  return out.empty() ? "Untitled" : out;
}

bool ProjectFiles::NeedsPreparing(const PersistentObject& object) const {
  const auto* project = dynamic_cast<const ProjectRecord*>(&object);
  return project && project->ProjectDbFile().empty();
}

void ProjectFiles::PrepareNewProject(PersistentObject& object) {
  auto* project = dynamic_cast<ProjectRecord*>(&object);
  if (!project || !project->ProjectDbFile().empty()) return;
  DatabaseManagerPtr manager = DatabaseManager::Instance();
  // Never the file of another project: a taken name gets a number.
  const std::filesystem::path file =
      FreeFile(manager->ProjectDataFolder(), SafeFileName(project->ProjectName()));
  project->SetProjectDbFile(file);
  // A file that does not become the current project database must not stay behind, and
  // the transaction must not go on: it would write the new project into the project
  // that is still open.
  auto abandon = [&] {
    project->SetProjectDbFile({});
    SqlConnection::ReleaseCachedHandles(file);
    std::error_code ec;
    std::filesystem::remove(file, ec);
  };
  try {
    manager->CreateProjectDatabase(object);
  } catch (...) {
    abandon();
    throw;
  }
  if (!manager->LoadProjectDatabase(object)) {
    abandon();
    Debug::Error(kSender,
                 "The new project database " + file.filename().string() + " could not be opened");
    throw FException("The project " + ShownName::Of(project->ProjectName()) +
                     " could not be created");
  }
  object.CachedCopy = object.Clone();
}
