#pragma once
// The navigation panel in which the module of a project's new item is chosen: one large
// button each for the album, branding, collage and gallery modules. Choosing the album,
// branding or collage module closes the projects panel (and this panel with it), makes the
// project the open one and creates, stores and opens a new item of that kind; the album
// module then opens its side panel. The gallery module is not available yet: its button
// opens the teaser panel right of this panel, in the root widget, until another button is
// pressed or this panel closes.
//
// The projects panel opens it in its own parent, right of itself. Buttons are told apart
// by identity. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "database/ProjectPreview.h"
#include "foundation/ModuleViews.h"
#include "home/TeaserPanel.h"
#include "platform/Picture.h"
#include "shell/MenuImageItemLg.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUILabel.h"

class ProjectsPanel;

class AddSubProjectPanel : public NavPanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kHeaderHeight = 72;
  static constexpr int kButtonIndent = 10;

  // ---- construction
  // The panel with its title for the projects panel and the project's map entry.
  static std::shared_ptr<AddSubProjectPanel> Create(ProjectsPanel& owner,
                                                    const ProjectPreviewPtr& preview);
  AddSubProjectPanel(ConstructKey, ProjectsPanel& owner, ProjectPreviewPtr preview);

  static std::string HeaderTxt();
  // The address the gallery module's teaser opens: a setting, https by default.
  static std::string GalleryPageAddress();

  // ---- for inspection
  // The module buttons in the order added: album, branding, collage, gallery.
  const std::vector<std::shared_ptr<MenuImageItemLg>>& Buttons() const { return mMenuItems; }
  const TeaserPanelPtr& Teaser() const { return mTeaserPanel; }
  const FlatUILabelPtr& Header() const { return HeaderLbl; }

 protected:
  void HandlePanelOpen() override;
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  std::shared_ptr<MenuImageItemLg> AddMenuItem(const plat::PicturePtr& picture,
                                               const std::string& caption, int top);
  void HighlightButton(MenuImageItemLg& button);
  // The album, branding and collage buttons: a new item of the kind in the project.
  void CreateItem(MenuImageItemLg& button, GlobalDefs::EnumSubProjects kind);
  void WVClicked(MenuImageItemLg& button);
  void OpenTeaserPanel(const plat::PicturePtr& picture, const std::string& address);
  void CloseTeaserPanel();

  FlatUILabelPtr HeaderLbl;                                  // the title
  std::vector<std::shared_ptr<MenuImageItemLg>> mMenuItems;  // the module buttons
  std::weak_ptr<ProjectsPanel> mParentPanel;                 // the panel that opened this one
  ProjectPreviewPtr mProjectPreview;  // the entry of the project that gets the item
  TeaserPanelPtr mTeaserPanel;        // the open teaser, or null
};

using AddSubProjectPanelPtr = std::shared_ptr<AddSubProjectPanel>;
