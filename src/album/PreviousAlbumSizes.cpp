#include "album/PreviousAlbumSizes.h"

#include "projects/PrintSizeJson.h"

namespace {

constexpr const char* kSizeKey = "PrintSize";

// The size text the album row stores; empty when it stores none.
std::string StoredText(const ProjectItem& row, const ProjectPreview& preview) {
  // A row read with its settings answers itself; the map's plain rows carry none, and
  // their preview holds what the project file stores for them.
  if (!row.ItemData.empty()) return row.GetItemData(kSizeKey, Variant()).ToText();
  if (!row.Id) return {};
  auto it = preview.StoredPrintSizes.find(row.Id->GuidString());
  return it == preview.StoredPrintSizes.end() ? std::string() : it->second;
}

}  // namespace

std::vector<PreviousAlbumSizes::Entry> PreviousAlbumSizes::Collect(
    const ProjectManager::ProjectMapType& map) {
  std::vector<Entry> entries;
  for (const auto& [id, preview] : map) {
    if (!preview) continue;
    for (const PersistentObjectPtr& object : preview->SubProjects) {
      auto row = std::dynamic_pointer_cast<ProjectItem>(object);
      if (!row || row->ItemType != GlobalDefs::EnumSubProjects::Album || !row->PrintSizeId)
        continue;
      const std::string text = StoredText(*row, *preview);
      if (text.empty()) continue;
      // A text that does not read as a size is logged there and leaves the album out.
      // A size outside the limits (stored before they were checked) is not offered again.
      if (PrintSizePtr size = PrintSizeJson::FromText(text); size && size->FitsLimits())
        entries.push_back({preview->Name, row->Name, std::move(size)});
    }
  }
  return entries;
}
