#include "shell/PanelPlaceholder.h"

#include <utility>

#include "foundation/Theme.h"
#include "shell/ModulePanelBase.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUILabel.h"

namespace {

constexpr int kStylesWidth = 325;
constexpr const char* kNotice = "Not available in this version.";

const std::pair<const char*, const char*> kTitles[] = {
    {"ProjectsPanel", "PROJECTS"},    {"AddProjectPanel", "ADD PROJECT"},
    {"ImageBrowserPanel", "IMAGES"},  {"PGPanel", "ALBUM"},
    {"StylesBrowserPanel", "STYLES"}, {"CVPanel", "COLLAGE"},
    {"SMPanel", "STAMPRA"},           {"WVPanel", "GALLERY"},
    {"PGSettingsPanel", "SETTINGS"},  {"SMExporterPanel", "EXPORT"},
    {"CVExporterPanel", "EXPORT"},    {"ExporterPanel", "EXPORT"},
};

void addTexts(FlatUIObject& panel, const std::string& title) {
  auto heading = std::make_shared<FlatUILabel>(title, 18, "Open Sans");
  heading->TextColor = GlobalDefs::Theme::MenuTextColor;
  heading->Reposition(20, 24, 0, 0);
  panel.AddChild(heading);
  auto notice = std::make_shared<FlatUILabel>(kNotice, 12, "Open Sans");
  notice->TextColor = GlobalDefs::Theme::MenuTextColor;
  notice->Reposition(20, 64, 0, 0);
  panel.AddChild(notice);
}

class NavPlaceholder final : public NavPanelBase {
 public:
  NavPlaceholder(std::string title, bool styles)
      : NavPanelBase(true), mTitle(std::move(title)), mStyles(styles) {
    BackColor = GlobalDefs::Theme::NavProjBg;
  }

 protected:
  void HandlePanelOpen() override {
    if (mStyles) {
      // The styles browser is wider than the other panels and says so to the bar.
      SetWidth(kStylesWidth);
      AnnounceHitArea();
    }
    addTexts(*this, mTitle);
  }

 private:
  std::string mTitle;  // the caption the panel was opened with
  bool mStyles;        // stands for the styles browser
};

class ModulePlaceholder final : public ModulePanelBase {
 public:
  explicit ModulePlaceholder(std::string title)
      : ModulePanelBase(nullptr, false, true), mTitle(std::move(title)) {
    BackColor = GlobalDefs::Theme::NavProjBg;
  }

 protected:
  void HandlePanelOpen() override { addTexts(*this, mTitle); }

 private:
  std::string mTitle;  // the caption the panel was opened with
};

}  // namespace

std::string PanelPlaceholder::TitleOf(const std::string& panelClass) {
  for (const auto& [cls, title] : kTitles)
    if (panelClass == cls) return title;
  return panelClass;
}

bool PanelPlaceholder::IsModulePanel(const std::string& panelClass) {
  static const char* const kModulePanels[] = {
      "PGPanel",         "CVPanel",         "SMPanel",        "WVPanel",
      "PGSettingsPanel", "SMExporterPanel", "CVExporterPanel"};
  for (const char* cls : kModulePanels)
    if (panelClass == cls) return true;
  return false;
}

FlatUIObjectPtr PanelPlaceholder::Create(const std::string& panelClass) {
  if (IsModulePanel(panelClass)) return std::make_shared<ModulePlaceholder>(TitleOf(panelClass));
  return std::make_shared<NavPlaceholder>(TitleOf(panelClass), panelClass == "StylesBrowserPanel");
}
