#pragma once
// The navigation panel of the saved projects: the most recent project on its own, the
// others in a scrolled list below it, and a row that opens the new-project panel. A click
// on a project opens its neighbour to the right: the items panel of a project with items,
// else its new-item panel, and beside it the preview panel of a project with images. A
// project is deleted from its row's contextual menu or Delete key after a question.
//
// Rows stand for projects by id: a row's Tag is the id text of its project-map entry, and
// rows are told apart by identity, never by caption, so two projects whose names differ
// only in case stay two rows. The panel opens no project itself.
//
// While the map's files are still being read, a row of a pending entry shows the file's
// name and its Tag is the entry's key (the file); as each file comes in (the project map
// changed event), the row takes the project's id and name in place, so nothing waits and
// nothing moves under the pointer. A click on a pending row is remembered, and its panels
// open once its file is in; the most recent project's new-item panel opens when that
// project is in, unless the user has chosen another meanwhile. An entry that drops out, or
// the map's final order, rebuilds the rows with the highlight kept.
//
// The neighbouring panels belong to the project home and are made through the factories
// below; while one is not installed, the click opens nothing in its place. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/ProjectPreview.h"
#include "foundation/EventObject.h"
#include "home/NavListParts.h"
#include "shell/MenuTextItem.h"
#include "shell/NavPanelBase.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIScrollbar.h"

class ProjectsPanel : public NavPanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kListTop = 210;    // top of the saved projects' list
  static constexpr int kRecentTop = 144;  // top of the most recent project's row
  static constexpr int kRowHeight = 30;
  static constexpr int kScrollBarWidth = NavListParts::kScrollBarWidth;

  // Makes the items panel or the new-item panel of a project for this panel.
  using NeighbourFactory =
      std::function<std::shared_ptr<NavPanelBase>(ProjectsPanel& owner, const ProjectPreviewPtr&)>;
  // Makes the preview panel of a project, owned by this panel.
  using PreviewFactory =
      std::function<FlatUIObjectPtr(const ProjectPreviewPtr&, ProjectsPanel& owner)>;

  // ---- construction
  // The panel with its fixed children; they need the panel's own shared pointer.
  static std::shared_ptr<ProjectsPanel> Create();
  explicit ProjectsPanel(ConstructKey) : NavPanelBase(true) {}
  // The project home installs its panels here; empty removes them.
  static void SetItemsPanelFactory(NeighbourFactory factory);
  static void SetNewItemPanelFactory(NeighbourFactory factory);
  static void SetPreviewPanelFactory(PreviewFactory factory);

  // ---- texts
  static std::string AddTxt();
  static std::string HeaderTxt();
  static std::string RecentTxt();
  static std::string SavedTxt();

  // ---- neighbouring panels
  // The items panel of the project, as this panel's child just right of its own area.
  virtual void OpenSubProjPanel(const ProjectPreviewPtr& preview);
  // The new-item panel of the project, in this panel's parent to the right of the panel.
  virtual void OpenAddSubProjPanel(const ProjectPreviewPtr& preview);
  // The preview panel of the project, inside the open items or new-item panel.
  virtual void OpenPreviewPanel(const ProjectPreviewPtr& preview);

  FlatUIObjectPtr mPreviewPanel;            // the open preview panel, or null
  std::shared_ptr<NavPanelBase> mSubPanel;  // the open items or new-item panel, or null

  // ---- for inspection
  // Row 0 the most recent project, then the saved projects in map order, as far down as
  // the list has been shown (rows are made as they come into view).
  const std::vector<std::shared_ptr<MenuTextItem>>& Rows() const { return mMenuItems; }
  const FlatUIScrollbarPtr& ListScrollBar() const { return ScrollBar; }
  const FlatUIObjectPtr& List() const { return containerPlate; }

 protected:
  void HandlePanelOpen() override;
  void HandleClose() override;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void HandleResized() override;

 private:
  void AddFixedChildren();
  // Rebuilds the rows, then applies the most recent project's rule (OpenFirstWithoutItems).
  void DrawItems();
  // The rows of the map's entries in view, scrolled as the scroll bar says.
  void BuildRows();
  // Rows are made as they come into view, so that a folder of a thousand projects does not
  // make a thousand rows before the home's first paint: the entries down to the list's
  // bottom when scrolled to that value that have none yet.
  void AddRowsInView(int scrolledTo);
  // The most recent project, once read and when it has no items, is highlighted with its
  // new-item panel; applied once per rebuild.
  void OpenFirstWithoutItems();
  void OnProjectMapChanged(const EventObjectPtr& event);
  // The rows stand for the map's entries in order, and take their keys and names.
  bool FollowMapInPlace();
  // The key of the entry the row stands for now (its file's entry may have been read since
  // it was made); empty when it has none.
  static std::string KeyNow(const MenuTextItem& row);
  void StartListening();
  void StopListening();
  std::shared_ptr<MenuTextItem> MakeRow(const ProjectPreviewPtr& preview, const std::string& key);
  // max(0, content height of the saved rows - visible height of the list).
  int ScrollMaximum() const;
  void OnClick(MenuTextItem& row);
  bool OnDelete(MenuTextItem& row);
  void OnScrollChanged(int value);
  // Rows stay made once shown, but a row scrolled out of the list's view lets go of its
  // drawn caption: kept, a folder of a thousand projects scrolled through held a picture
  // per project.
  void ReleaseRowsOutOfView();
  void CloseNeighbours();

  FlatUILabelPtr AddLbl;                                  // caption of the add row
  FlatUIObjectPtr AddNew;                                 // the add row's plate
  FlatUIObjectPtr containerPlate;                         // clipping holder of the saved rows
  std::vector<std::shared_ptr<MenuTextItem>> mMenuItems;  // the rows on screen
  FlatUILabelPtr ProjectsLbl;                             // the title
  FlatUILabelPtr RecentLbl;                               // heading of the most recent project
  FlatUILabelPtr SavedLbl;                                // heading of the saved projects
  FlatUIScrollbarPtr ScrollBar;                           // scrolls the saved rows
  bool mFirstApplied = false;            // OpenFirstWithoutItems ran since the rebuild
  std::weak_ptr<MenuTextItem> mAwaited;  // clicked while its file was being read
  bool mListening = false;               // bound to the project map changed event
  size_t mEntriesMade = 0;               // map entries that have their row (or none)
  size_t mEntriesListed = 0;             // the map's size when the rows were rebuilt
};

using ProjectsPanelPtr = std::shared_ptr<ProjectsPanel>;
