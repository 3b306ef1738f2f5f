#pragma once
// The navigation panel of one project's items (albums, collages, branding batches, gallery
// items), the last item of the project's list on top. It lies just right of the projects
// panel that opened it, as that panel's child, and holds the project's preview panel when
// one is open. Its fixed "Add New Item" row hands over to the new-item panel.
//
// An item is opened with a click, deleted from its row's contextual menu or the Delete key
// and, for albums, duplicated from the contextual menu, each after its project was made
// the open one. Deleting or duplicating asks first and rebuilds the rows from the project
// map; deleting returns the window to the project home while the project stays open, so
// the navigation bar's images button stays.
//
// Rows stand for items by id: a row's Tag is its item's Guid, and rows are told apart by
// identity, never by caption, so two items named alike stay two rows. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "database/ProjectPreview.h"
#include "foundation/ModuleViews.h"
#include "home/NavListParts.h"
#include "platform/Picture.h"
#include "projects/ProjectItem.h"
#include "shell/MenuImageItemSm.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIScrollbar.h"

class ProjectsPanel;

class SubProjectPanel : public NavPanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kHeaderHeight = 72;
  static constexpr int kListTop = 108;  // top of the item rows' list
  static constexpr int kRowHeight = 36;
  static constexpr int kRowIndent = 10;
  static constexpr int kScrollBarWidth = NavListParts::kScrollBarWidth;

  // ---- construction
  // The panel with its fixed children for the projects panel and the project's map entry.
  static std::shared_ptr<SubProjectPanel> Create(ProjectsPanel& owner,
                                                 const ProjectPreviewPtr& preview);
  SubProjectPanel(ConstructKey, ProjectsPanel& owner, ProjectPreviewPtr preview);

  static std::string AddTxt();
  // The row picture of an item kind; kinds without a module of their own share one.
  static plat::PicturePtr PictureFor(GlobalDefs::EnumSubProjects kind);

  // ---- for inspection
  // The item rows in screen order, top first.
  const std::vector<std::shared_ptr<MenuImageItemSm>>& Rows() const { return mMenuItems; }
  const FlatUIScrollbarPtr& ListScrollBar() const { return ScrollBar; }
  const FlatUIObjectPtr& List() const { return containerPlate; }
  const FlatUIObjectPtr& AddRow() const { return AddNew; }
  const FlatUILabelPtr& Header() const { return HeaderLbl; }
  const ProjectPreviewPtr& Preview() const { return mProjectPreview; }

 protected:
  void HandlePanelOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void HandleResized() override;

 private:
  void AddFixedChildren();
  void DrawItems();
  std::shared_ptr<MenuImageItemSm> MakeRow(const ProjectItem& item);
  // max(0, height of the rows - visible height of the list).
  int ScrollMaximum() const;
  // The first item of the list with that id, or null.
  ProjectItemPtr GetProjectItem(const Guid& id) const;
  ProjectItemPtr ItemOf(const MenuImageItemSm& row) const;
  void OnClick(MenuImageItemSm& row);
  bool OnDelete(MenuImageItemSm& row);
  bool OnDuplicate(MenuImageItemSm& row);
  // Asks, makes the project the open one and runs the change; then the rows follow the map.
  enum class ItemChange { Delete, Duplicate };
  void ChangeItem(MenuImageItemSm& row, ItemChange change);
  void OnScrollChanged(int value);

  FlatUILabelPtr AddLbl;                                     // caption of the add row
  FlatUIObjectPtr AddNew;                                    // the add row's plate
  FlatUIObjectPtr containerPlate;                            // clipping holder of the rows
  FlatUILabelPtr HeaderLbl;                                  // the title: the project's name
  std::string mHeaderTxt;                                    // the project's name
  std::vector<std::shared_ptr<MenuImageItemSm>> mMenuItems;  // the rows on screen
  std::weak_ptr<ProjectsPanel> mParentPanel;                 // the panel that opened this one
  std::vector<ProjectItemPtr> mProjectItems;                 // the items, in the preview's order
  ProjectPreviewPtr mProjectPreview;                         // the project's map entry
  FlatUIScrollbarPtr ScrollBar;                              // scrolls the rows
};

using SubProjectPanelPtr = std::shared_ptr<SubProjectPanel>;
