/*
 * Builds the panel in two steps, the object first and then its title and size, and paints two
 * stacked fills beneath the base class's drawing.
 */
#include "home/WVPanel.h"

#include "foundation/Theme.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"

namespace Theme = GlobalDefs::Theme;

std::shared_ptr<WVPanel> WVPanel::Create() {
  // The key type is private, so outside code cannot name it and skip the second step.
  auto panel = std::make_shared<WVPanel>(ConstructKey{});
  panel->Constructor();
  return panel;
}

WVPanel::WVPanel(ConstructKey)
    : ModulePanelBase(ProjectManager::Instance()->CurrentPrint(), true, true) {}

void WVPanel::Constructor() {
  HeaderLbl = std::make_shared<FlatUILabel>(HeaderTxt(), 24, "Open Sans");
  HeaderLbl->Reposition(10, 21, 190, 41);
  AddChild(HeaderLbl);
  SetWidth(kWidth);
  SetHeight(kHeight);
}

std::string WVPanel::HeaderTxt() { return AppTexts::Localized("WVPanel.HeaderTxt", "Wallvia", {}); }

void WVPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  g.SetForeColor(Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(Theme::NavSubProjItemIdleBg);
  // Starts where the band ends: at height 600 it covers the remaining 528 rows.
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  ModulePanelBase::HandlePaint(g, areas);
}
