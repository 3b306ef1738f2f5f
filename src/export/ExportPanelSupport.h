#pragma once
// What the branding and collage export panels share: reading a typed number, the list of
// recently used export sizes (the ten most recently used stored sizes; older rows are
// deleted), the message about missing source images and the folder dialog that starts in
// the folder chosen last. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ExportSizeList;

class ExportPanelSupport final {
 public:
  static constexpr std::size_t kRecentCount = 10;  // stored sizes the panels keep and list
  static constexpr std::size_t kListedPaths = 6;   // missing paths named in the message

  // The number at the start of the text, as typed ("12px" gives 12); 0 when there is none.
  static double Number(const std::string& text);
  // The number rounded to the nearest whole one, kept within the range of the type.
  static std::int32_t Whole(double value);

  // Offers the ten most recently used stored sizes to the list, oldest of them first (the
  // list puts each on top), and deletes every stored size older than those ten.
  static void FillRecentList(ExportSizeList& list);

  // "Cancelling Image Export. ..." with the number of missing files and the first six paths.
  static std::string MissingImagesText(const std::vector<std::string>& paths);

  // The export folder dialog, starting in the folder stored under the setting when it still
  // exists and in the user's Pictures folder otherwise; none when cancelled.
  static std::optional<std::filesystem::path> ChooseFolder(const std::string& settingKey);
  // Remembers the chosen folder under the setting.
  static void StoreFolder(const std::string& settingKey, const std::filesystem::path& folder);
};
