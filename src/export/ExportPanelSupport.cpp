#include "export/ExportPanelSupport.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "database/SettingsManager.h"
#include "export/ExportSizeList.h"
#include "foundation/Extensions.h"
#include "persistence/Variant.h"
#include "platform/Dialogs.h"
#include "platform/SpecialFolders.h"

double ExportPanelSupport::Number(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

std::int32_t ExportPanelSupport::Whole(double value) {
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (!(value > kLowest)) return std::numeric_limits<std::int32_t>::min();
  if (!(value < kHighest)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::lround(value));
}

void ExportPanelSupport::FillRecentList(ExportSizeList& list) {
  const auto sizes = SettingsManager::Instance()->GetBatchExportSizes();  // oldest first
  const std::size_t firstKept = sizes.size() > kRecentCount ? sizes.size() - kRecentCount : 0;
  for (std::size_t i = firstKept; i < sizes.size(); ++i) list.AddSize(sizes[i]);
  for (std::size_t i = 0; i < firstKept; ++i) sizes[i]->Delete();
}

std::string ExportPanelSupport::MissingImagesText(const std::vector<std::string>& paths) {
  std::string text =
      "Cancelling Image Export.  Please update image paths using Manage Images -> ReSync from "
      "the Edit Menu\n\n";
  text += "Could not find (" + std::to_string(paths.size()) + ") original images:\n";
  for (std::size_t i = 0; i < paths.size() && i < kListedPaths; ++i)
    text += "  --" + paths[i] + "\n";
  if (paths.size() > kListedPaths)
    text += "  ...and (" + std::to_string(paths.size() - kListedPaths) + ") more.";
  return text;
}

std::optional<std::filesystem::path> ExportPanelSupport::ChooseFolder(
    const std::string& settingKey) {
  const Variant stored = SettingsManager::Instance()->GetPreference(settingKey);
  const std::string last = stored.IsNull() ? std::string() : stored.ToText();
  const std::filesystem::path initial = !last.empty() && Extensions::CheckPath(last)
                                            ? std::filesystem::path(last)
                                            : plat::SpecialFolders::Pictures();
  return plat::Dialogs::Instance().SelectFolder("Select Export Folder", initial);
}

void ExportPanelSupport::StoreFolder(const std::string& settingKey,
                                     const std::filesystem::path& folder) {
  SettingsManager::Instance()->SetPreference(settingKey, Variant(folder.string()));
}
