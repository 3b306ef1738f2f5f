#pragma once
// What the three export panels share: reading a typed number, the size and quality fields
// with their captions, a list of export sizes, the Cancel and Export buttons, the two-band
// background, the list of recently used export sizes (the ten most recently used stored
// sizes; older rows are deleted), the message about missing source images and the folder
// the folder dialog starts in. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/BatchExportSize.h"

class ExportSizeList;
class FlatUILabel;
class FlatUINumberField;
class FlatUIPushButton;
class ModulePanelBase;
namespace plat {
class Graphics;
}

class ExportPanelSupport final {
 public:
  static constexpr std::size_t kRecentCount = 10;  // stored sizes the panels keep and list
  static constexpr std::size_t kListedPaths = 6;   // missing paths named in the message
  static constexpr int kBandHeight = 72;           // the dark band behind the heading

  // The heading and the two number fields with their captions, as the panels lay them out.
  struct SizeFields {
    std::shared_ptr<FlatUILabel> Header;
    std::shared_ptr<FlatUINumberField> Size;     // the long side or width, in pixels
    std::shared_ptr<FlatUINumberField> Quality;  // the JPEG quality
  };
  struct Buttons {
    std::shared_ptr<FlatUIPushButton> Cancel;
    std::shared_ptr<FlatUIPushButton> Export;
  };

  // The number at the start of the text, as typed ("12px" gives 12); 0 when there is none.
  static double Number(const std::string& text);
  // The number rounded to the nearest whole one, kept within the range of the type.
  static std::int32_t Whole(double value);

  // ---- building and painting a panel
  // A handler of the panel for a control's event; it does nothing once the panel is gone.
  template <typename Panel, typename... Args>
  static std::function<void(Args...)> Bound(const std::weak_ptr<Panel>& self,
                                            void (Panel::*handler)(Args...)) {
    return [self, handler](Args... args) {
      if (auto panel = self.lock()) ((*panel).*handler)(args...);
    };
  }
  static SizeFields AddSizeFields(ModulePanelBase& panel, const std::string& header,
                                  const std::string& sizeCaption,
                                  const std::string& qualityCaption);
  // A list of export sizes, 230 x 130 at (10, top); a click on a row calls clicked.
  static std::shared_ptr<ExportSizeList> AddSizeList(
      ModulePanelBase& panel, int top, std::function<void(const BatchExportSizePtr&)> clicked);
  // Cancel at (110, top) and Export at (180, top), 60 x 24 each.
  static Buttons AddButtons(ModulePanelBase& panel, int top, const std::string& cancelCaption,
                            const std::string& exportCaption, std::function<void()> cancel,
                            std::function<void()> exportNow);
  // The heading band in the menu's dark colour over the panel's own background.
  static void PaintBands(plat::Graphics& g, int width, int height);

  // Offers the ten most recently used stored sizes to the list, oldest of them first (the
  // list puts each on top), and deletes every stored size older than those ten.
  static void FillRecentList(ExportSizeList& list);

  // "Cancelling <what> Export. ..." with the number of missing files and the first six
  // paths; what is "Album" or "Image".
  static std::string MissingImagesText(const std::vector<std::string>& paths,
                                       const std::string& what = "Image");

  // ---- the export folder
  // The folder stored under the setting when it still exists; empty otherwise.
  static std::filesystem::path StoredFolder(const std::string& settingKey);
  // Where the dialog starts without a stored folder: the user's Pictures folder when it
  // exists, the home folder otherwise (a dialog cannot choose a folder that is not there).
  static std::filesystem::path DefaultFolder();
  // The export folder dialog with its prompt and its "Select" button; none when cancelled.
  static std::optional<std::filesystem::path> SelectExportFolder(
      const std::string& prompt, const std::filesystem::path& initial);
  // The export folder dialog, starting in the stored folder or the default one.
  static std::optional<std::filesystem::path> ChooseFolder(const std::string& settingKey,
                                                           const std::string& prompt);
  // Remembers the chosen folder under the setting.
  static void StoreFolder(const std::string& settingKey, const std::filesystem::path& folder);
};
