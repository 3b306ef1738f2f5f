#pragma once
// The album module's view. It has two modes that share one view: planner mode, in which the
// album planner shows every page of the loaded album as a tile below a small tool bar, and
// designer mode, in which one page lies centred on the album canvas with the canvas tools
// beside it, the page number above it, the paging bar at the top right and the share button
// at the top left. Exactly one of the planner and the canvas is visible from the first open
// on; designer mode is entered only with a page to show.
//
// The main window makes the view once at start-up; its children are built when it is first
// added to the root widget and live as long as the view. Every activation of the album
// module ends in planner mode with the album as the undo subject; designer mode makes the
// page shown the undo subject, and so does every page turn and every new spread.
//
// Commands work on the album loaded in the project manager and on the page the canvas shows.
// They are reached from the view's tool bars, its planner, the bus (undo, redo, guides,
// export and canvas-size notices), the Edit menu (through IAlbumDesigner) and the keyboard
// (HandleKeyDown, in AlbumVovovodaKeys.cpp). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "album/AlbumCanvas.h"
#include "album/AlbumLayoutArray.h"
#include "canvas/MiniMenu.h"
#include "foundation/EventObject.h"
#include "platform/Picture.h"
#include "shell/CanvasModuleView.h"
#include "shell/IAlbumDesigner.h"
#include "shell/IShareIntegration.h"
#include "shell/ModuleViewPlaceholder.h"
#include "toolkit/FlatUILabel.h"

class AlbumPlannerView;
class MiniMenuButton;
class MiniMenuToggleButton;

class AlbumVovovodaView final : public CanvasModuleView, public IAlbumDesigner {
 public:
  // ---- texts
  static constexpr const char* kLayouts = "Layouts";
  static constexpr const char* kLayoutsToolTip = "See quick design layout options.";
  static constexpr const char* kBackgroundToolTip = "Change background color.";
  static constexpr const char* kTextToolTip = "Add text.";
  static constexpr const char* kFlipToolTip = "Flip the design horizontally.";
  static constexpr const char* kToggleGuidesToolTip = "Toggle guides on and off.";
  static constexpr const char* kAutoDesign = "Auto Design";
  static constexpr const char* kAutoDesignToolTip =
      "Toggle auto design on and off when adding images to spread.";
  static constexpr const char* kVovovodaView = "Vovovoda View";
  static constexpr const char* kSwitchToVovovodaToolTip = "Click here to go to Vovovoda View.";
  static constexpr const char* kAddSpread = "Add Spread";
  static constexpr const char* kAddSpreadToolTip = "Add a new spread after this spread.";
  static constexpr const char* kPreviousPageToolTip = "Move to the previous page.";
  static constexpr const char* kNextPageToolTip = "Move to the next page.";
  static constexpr const char* kPlannerView = "Planner View";
  static constexpr const char* kSwitchToPlannerToolTip = "Go to the Planner View.";
  static constexpr const char* kBackgroundPrompt = "Select Background Color";
  // The album module's fixed id; the same one its stand-in view had.
  static constexpr const char* kModuleId = ModuleViewPlaceholder::kAlbumModuleId;

  // The longest side of a shared picture, in pixels.
  static constexpr std::int32_t kShareSide = 2400;

  // ---- construction
  // The argument is not used (the main window passes -1).
  explicit AlbumVovovodaView(std::int32_t unused);

  // ---- children, null until the first open (bottom to top: the canvas, its tools, these
  // in this order, the planner last)
  MiniMenuPtr LowerCanvasControls;                // the guides button under the canvas tools
  FlatUILabelPtr PageNumber;                      // the shown page's tile label, above the canvas
  MiniMenuPtr PlannerMenu;                        // planner mode's bar: auto design, to designer
  MiniMenuPtr VovovodaMenu;                       // designer mode's bar: add, paging, to planner
  std::shared_ptr<IShareIntegration> Facebook;    // the share flow; its button is a child
  AlbumLayoutArrayPtr LayoutArray;                // the quick-layout picker over the canvas
  std::shared_ptr<AlbumPlannerView> PlannerView;  // the page tiles of planner mode

  // The base's canvas as the album canvas it always is; null until the first open.
  AlbumCanvasPtr DesignCanvas() const;
  // The base's canvas tools as the tool bar they always are; null until the first open.
  MiniMenuPtr CanvasTools() const;

  // ---- geometry
  // The base's centring, then the guides button, the page number and the picker follow the
  // canvas; the page number takes the label of the tile that holds the page.
  void CenterCanvas() override;

  // ---- IAlbumDesigner (the Edit menu)
  FlatUIObjectPtr Planner() const override;
  bool PlannerHasSelectedPage() const override;
  // Copies the selected drop zone with empty frames, 20 px towards the canvas's middle.
  void DuplicateDropZone() override;
  // Copies the selected spread with empty frames, right after it.
  void DuplicateSpread() override;

  // ---- public commands
  // The page shown, rendered as for export, at most kShareSide on its longer side.
  plat::PicturePtr GetSpreadAsImage();
  // Event type 9: for the album module, the tiles are rebuilt and the view returns to planner
  // mode with an empty undo history.
  void OnCanvasSizeChanged(const EventObjectPtr& event);
  // A double click on a tile: designer mode with the planner's selected page.
  void PlannerPageDoubleclicked(std::int32_t index);
  // Whether pages filled in the planner get an automatic layout.
  void ToggleAutoDesign(MiniMenuToggleButton* button, bool value);

 protected:
  // ---- the canvas module view's hooks
  std::shared_ptr<ModuleCanvas> ConstructCanvas() override;
  // Builds every tool bar, the page number, the share button, the picker and the planner.
  void HandleCanvasOpenSecondary() override;

  // ---- widget and module view events
  void HandleClose() override;
  // The album module's keyboard shortcuts, on the key event's own modifiers; true when taken.
  bool HandleKeyDown(const std::string& key) override;
  // A press on the background around the canvas clears the canvas's selection.
  bool HandleMouseDown(int x, int y) override;
  void HandleResized() override;
  void HandleSubProjectLoaded(GlobalDefs::EnumSubProjects kind) override;
  // Undo and Redo come here from now on; the canvas takes the album's first page; planner
  // mode.
  void HandleViewActivated() override;

 private:
  std::shared_ptr<AlbumVovovodaView> Self();

  // ---- building (first open)
  void AddCanvasTools();
  void MakeLowerCanvasControls();
  // The guides button by the canvas and its tool strip, clear of the strip's buttons.
  void PlaceLowerCanvasControls(const FlatUIObject& canvas);
  void MakePageNumber();
  void MakePlannerMenu();
  void MakeVovovodaMenu();
  void MakeShareButton();
  void MakeLayoutArray();
  void MakePlanner();

  // ---- modes
  // Planner mode when forced or when the designer is shown, else designer mode when there
  // is a page to show.
  void TogglePlanner(bool forcePlanner);
  void TogglePlannerButton(MiniMenuButton* button);
  void EnterPlannerMode();
  void EnterDesignerMode();
  void ShowDesignerChildren(bool shown);

  // ---- pages
  void NextPage(MiniMenuButton* button);
  void PreviousPage(MiniMenuButton* button);
  void ShowPageAt(std::int32_t index);
  void AddSpread(MiniMenuButton* button);

  // ---- page edits
  void TextButtonPressed(MiniMenuButton* button);
  void LayoutPage(std::int32_t preset);
  void LayoutsButton(MiniMenuButton* button);
  void FlipButton(MiniMenuButton* button);
  void BackgroundButton(MiniMenuButton* button);
  void ToggleGuidesButton(MiniMenuButton* button);

  // ---- bus and menu texts
  void OnExport(const EventObjectPtr& event);
  void ViewGuidesMenuHandler(const EventObjectPtr& event);
  void Undo(const EventObjectPtr& event);
  void Redo(const EventObjectPtr& event);
  // After undo or redo: the tiles, the canvas caches and selection, the image users.
  void AfterHistoryStep();

  void Log(const std::string& message) const;

  std::int32_t PlannerScrollPosition = 0;  // the planner's scroll value while the designer shows
};

using AlbumVovovodaViewPtr = std::shared_ptr<AlbumVovovodaView>;
