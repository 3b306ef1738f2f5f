/*
 * Gives the export panels their common controls, number parsing and folder handling as static
 * functions without state of their own. A panel builds its fields, list and buttons here and binds
 * its handlers to them; typed text then goes through Number and Whole. Recent sizes and the last
 * folder live in SettingsManager, so what one call stores a later one reads back under the same
 * key.
 */
#include "export/ExportPanelSupport.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "database/SettingsManager.h"
#include "export/ExportSizeList.h"
#include "foundation/Extensions.h"
#include "foundation/Theme.h"
#include "persistence/Variant.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/SpecialFolders.h"
#include "shell/ModulePanelBase.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"

namespace {
constexpr const char* kFont = "Open Sans";
}  // namespace

double ExportPanelSupport::Number(const std::string& text) {
  // strtod skips leading blanks and stops at the first character it cannot use, so "80%" gives 80
  // and "abc" gives 0. It also accepts "inf" and "nan" and turns "1e999" into infinity; the finite
  // check makes all of these 0.
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

std::int32_t ExportPanelSupport::Whole(double value) {
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // Both bounds are checked before rounding, because lround has no defined result for a value that
  // long cannot hold. The negated comparison is also true for NaN, which therefore gives the
  // lowest value. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (!(value > kLowest)) return std::numeric_limits<std::int32_t>::min();
  if (!(value < kHighest)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::lround(value));
}

// ---- building and painting a panel

ExportPanelSupport::SizeFields ExportPanelSupport::AddSizeFields(
    ModulePanelBase& panel, const std::string& header, const std::string& sizeCaption,
    const std::string& qualityCaption) {
  SizeFields fields;
  fields.Header = panel.AddLabel(header, 24, kFont, 10, 21, 190, 41);
  panel.AddLabel(sizeCaption, 14, kFont, 10, 90, 100, 30);
  fields.Size = panel.AddNumberField("", nullptr, false, 180, 92, 60, 26);
  fields.Size->CueText = "Pixels";
  fields.Size->TabStop = 0;
  panel.AddLabel(qualityCaption, 14, kFont, 10, 120, 100, 30);
  fields.Quality = panel.AddNumberField("", nullptr, false, 180, 122, 60, 26);
  fields.Quality->CueText = "1-100";
  fields.Quality->TabStop = 1;
  return fields;
}

std::shared_ptr<ExportSizeList> ExportPanelSupport::AddSizeList(
    ModulePanelBase& panel, int top, std::function<void(const BatchExportSizePtr&)> clicked) {
  auto list = std::make_shared<ExportSizeList>();
  list->Reposition(10, top, 230, 130);
  // The list drops sizes offered before it is open, so a caller fills it only after it has been
  // added to the panel here.
  list->OnSizeClicked.Bind(std::move(clicked));
  panel.AddChild(list);
  return list;
}

ExportPanelSupport::Buttons ExportPanelSupport::AddButtons(ModulePanelBase& panel, int top,
                                                           const std::string& cancelCaption,
                                                           const std::string& exportCaption,
                                                           std::function<void()> cancel,
                                                           std::function<void()> exportNow) {
  Buttons buttons;
  buttons.Cancel = FlatUIPushButton::Create(cancelCaption);
  buttons.Cancel->Reposition(110, top, 60, 24);
  buttons.Cancel->OnAction.Bind(std::move(cancel));
  panel.AddChild(buttons.Cancel);
  buttons.Export = FlatUIPushButton::Create(exportCaption);
  // The right edge is at 180 + 60 = 240, the same as that of the number fields (180 + 60) and the
  // size list (10 + 230); moving one of them breaks the common margin.
  buttons.Export->Reposition(180, top, 60, 24);
  buttons.Export->OnAction.Bind(std::move(exportNow));
  panel.AddChild(buttons.Export);
  return buttons;
}

void ExportPanelSupport::PaintBands(plat::Graphics& g, int width, int height) {
  g.SetForeColor(GlobalDefs::Theme::NavMainBg);
  g.FillRect(0, 0, width, kBandHeight);
  g.SetForeColor(GlobalDefs::Theme::NavProjBg);
  g.FillRect(0, kBandHeight, width, height - kBandHeight);
}

// ---- the recent sizes and the missing images

void ExportPanelSupport::FillRecentList(ExportSizeList& list) {
  const auto sizes = SettingsManager::Instance()->GetBatchExportSizes();  // oldest first
  // The comparison comes first because the subtraction is unsigned and would wrap around with
  // fewer than ten sizes. With 13 stored sizes firstKept is 3: indexes 3 to 12 are offered to the
  // list and 0 to 2 are deleted.
  const std::size_t firstKept = sizes.size() > kRecentCount ? sizes.size() - kRecentCount : 0;
  // The newest size is added last and so ends on top. The list skips a size equal to one it
  // already shows, so fewer than ten rows can appear.
  for (std::size_t i = firstKept; i < sizes.size(); ++i) list.AddSize(sizes[i]);
  // Pruning is housekeeping the user did not ask for: a refused delete is told once and the
  // panel opens with the ten it shows.
  if (firstKept > 0)
    UserSave::Run(
        "The list of recent export sizes",
        [&] {
          for (std::size_t i = 0; i < firstKept; ++i) sizes[i]->Delete();
        },
        UserSave::Telling::OnceUntilSaved);
}

std::string ExportPanelSupport::MissingImagesText(const std::vector<std::string>& paths,
                                                  const std::string& what) {
  std::string text = "Cancelling " + what +
                     " Export.  Please update image paths using Manage Images -> ReSync from "
                     "the Edit Menu\n\n";
  text += "Could not find (" + std::to_string(paths.size()) + ") original images:\n";
  // The count above covers every path, the lines only the first ones: eight paths give six lines
  // and "...and (2) more."
  for (std::size_t i = 0; i < paths.size() && i < kListedPaths; ++i)
    text += "  --" + paths[i] + "\n";
  if (paths.size() > kListedPaths)
    text += "  ...and (" + std::to_string(paths.size() - kListedPaths) + ") more.";
  return text;
}

// ---- the export folder

std::filesystem::path ExportPanelSupport::StoredFolder(const std::string& settingKey) {
  // A setting never stored, an empty one and a folder that has since gone all end as an empty
  // path, which ChooseFolder takes as the sign to use the default folder.
  const Variant stored = SettingsManager::Instance()->GetPreference(settingKey);
  const std::string last = stored.IsNull() ? std::string() : stored.ToText();
  return !last.empty() && Extensions::CheckPath(last) ? std::filesystem::path(last)
                                                      : std::filesystem::path();
}

std::filesystem::path ExportPanelSupport::DefaultFolder() {
  return plat::SpecialFolders::PicturesOrHome();
}

std::optional<std::filesystem::path> ExportPanelSupport::SelectExportFolder(
    const std::string& prompt, const std::filesystem::path& initial) {
  return plat::Dialogs::Instance().SelectFolder({"Select Export Folder", prompt, "Select", initial});
}

std::optional<std::filesystem::path> ExportPanelSupport::ChooseFolder(
    const std::string& settingKey, const std::string& prompt) {
  std::filesystem::path initial = StoredFolder(settingKey);
  if (initial.empty()) initial = DefaultFolder();
  // The choice is only returned; remembering it is a separate call to StoreFolder with the same
  // key.
  return SelectExportFolder(prompt, initial);
}

void ExportPanelSupport::StoreFolder(const std::string& settingKey,
                                     const std::filesystem::path& folder) {
  SettingsManager::Instance()->SetPreference(settingKey, Variant(folder.string()));
}
