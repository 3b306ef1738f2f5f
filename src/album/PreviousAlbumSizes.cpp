#include "album/PreviousAlbumSizes.h"

#include <filesystem>
#include <map>
#include <memory>

#include "database/DatabaseManager.h"
#include "database/ProjectRecord.h"
#include "foundation/Debug.h"
#include "persistence/DatabaseSession.h"
#include "persistence/PersistentObject.h"
#include "persistence/Registry.h"
#include "platform/NoCase.h"
#include "projects/PrintSizeJson.h"
#include "projects/ProjectItemData.h"

namespace {

constexpr const char* kSender = "PreviousAlbumSizes";
constexpr const char* kSizeKey = "PrintSize";

// A project's stored size texts by the id text of their album.
using StoredTexts = std::map<std::string, std::string, plat::NoCaseLess>;

// Read once per preview; a preview built again (the project saved, the map rebuilt) is a
// new object and is read afresh, and the texts of a dropped preview are dropped.
std::map<std::weak_ptr<ProjectPreview>, StoredTexts, std::owner_less<>>& Cache() {
  static std::map<std::weak_ptr<ProjectPreview>, StoredTexts, std::owner_less<>> cache;
  return cache;
}

void DropExpired() {
  std::erase_if(Cache(), [](const auto& entry) { return entry.first.expired(); });
}

StoredTexts ReadStoredTexts(const ProjectPreview& preview) {
  StoredTexts texts;
  auto record = std::dynamic_pointer_cast<ProjectRecord>(preview.Project);
  const std::filesystem::path file = record ? record->ProjectDbFile() : std::filesystem::path();
  const ClassInfo* cls = Registry::Instance().Find("ProjectItemData");
  if (file.empty() || !cls) return texts;
  DatabaseManagerPtr manager = DatabaseManager::Instance();
  DatabaseSession session(manager->ProjDbLock(), [&] { return manager->GetProjectDatabase(file); });
  if (!session.Db() || !session.Connect()) {
    Debug::Error(kSender, "Could Not Load ProjectDb " + file.filename().string());
    return texts;
  }
  RecordSetPtr rs = session->Select("SELECT * FROM ProjectItemData WHERE Name = ? COLLATE NOCASE",
                                    {SqlValue(std::string_view(kSizeKey))});
  if (!rs) {
    Debug::Error(kSender, "ProjectItemData: " + session->ErrorMessage());
    return texts;
  }
  for (int i = 0, n = rs->RecordCount(); i < n; ++i, rs->MoveNext()) {
    auto entry = std::dynamic_pointer_cast<ProjectItemData>(PersistentObject::Make(*cls));
    if (!entry) break;
    entry->FromRecord(*rs, true, false);
    // The first entry of a name is the one the album itself reads.
    if (entry->ItemId) texts.emplace(entry->ItemId->GuidString(), entry->Value.ToText());
  }
  return texts;
}

const StoredTexts& StoredTextsOf(const ProjectPreviewPtr& preview) {
  auto& cache = Cache();
  auto it = cache.find(preview);
  if (it == cache.end()) it = cache.emplace(preview, ReadStoredTexts(*preview)).first;
  return it->second;
}

// The size text the album row stores; empty when it stores none.
std::string StoredText(const ProjectItem& row, const ProjectPreviewPtr& preview) {
  // A row read with its settings answers itself; the map's plain rows carry none.
  if (!row.ItemData.empty()) return row.GetItemData(kSizeKey, Variant()).ToText();
  if (!row.Id) return {};
  const StoredTexts& texts = StoredTextsOf(preview);
  auto it = texts.find(row.Id->GuidString());
  return it == texts.end() ? std::string() : it->second;
}

}  // namespace

std::vector<PreviousAlbumSizes::Entry> PreviousAlbumSizes::Collect(
    const ProjectManager::ProjectMapType& map) {
  DropExpired();
  std::vector<Entry> entries;
  for (const auto& [id, preview] : map) {
    if (!preview) continue;
    for (const PersistentObjectPtr& object : preview->SubProjects) {
      auto row = std::dynamic_pointer_cast<ProjectItem>(object);
      if (!row || row->ItemType != GlobalDefs::EnumSubProjects::Album || !row->PrintSizeId)
        continue;
      const std::string text = StoredText(*row, preview);
      if (text.empty()) continue;
      // A text that does not read as a size is logged there and leaves the album out.
      if (PrintSizePtr size = PrintSizeJson::FromText(text))
        entries.push_back({preview->Name, row->Name, std::move(size)});
    }
  }
  return entries;
}
