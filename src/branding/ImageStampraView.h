#pragma once
// The branding module's view. It has two modes that share one view: planner mode, in which
// the batch planner shows one tile per page of the loaded branding batch below a one-button
// tool bar, and designer mode, in which one page of the batch lies on the branding canvas
// with the look under edit, the look tools beside it, Cancel, Revert and Apply Changes at
// the top right, the share button at the top left and, along the bottom, the steps to the
// previous and the next image of the page filter, the count label and the filter popup.
//
// The designer never edits a stored look: it edits EditingLook, a deep copy of the look of
// the page it opened on (CachedLook), which the canvas draws in place of each shown page's
// look. Cancel drops the copy, Revert makes a fresh one, a chosen style replaces it, and an
// apply command gives it a new id, saves it as the recent personal style and puts the one
// copy on every matching page. The undo subject is the batch while the planner shows and
// EditingLook while the designer is open; exports are refused while the designer is open.
//
// The main window makes the view once at start-up; its children are built when it is first
// added to the root widget and live as long as the view. Every activation ends in planner
// mode and makes this view the only listener of style choices, undo and redo. The commands
// are in ImageStampraViewCommands.cpp. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "branding/SMPlannerView.h"
#include "branding/StampraCanvas.h"
#include "branding/StampraDZControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/SubMenuPanel.h"
#include "foundation/EventObject.h"
#include "pages/StampraLook.h"
#include "platform/Picture.h"
#include "shell/CanvasModuleView.h"
#include "shell/IShareIntegration.h"
#include "shell/IUnappliedEdits.h"
#include "shell/ModuleViewPlaceholder.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPopupMenu.h"

class MiniMenuButton;
class SMLogoOverlay;
class SubMenuButton;

class ImageStampraView final : public CanvasModuleView, public IUnappliedEdits {
 public:
  // Which pages the designer steps through; the value is the filter popup's row.
  enum class PageFilterType : std::int32_t {
    ShowAll = 0,
    ShowHorizontals = 1,  // height below width
    ShowVerticals = 2,    // width at most height: squares count as vertical
    ShowSelected = 3,     // pages whose planner tile is selected
  };

  // ---- texts (the collage view reuses the look-tool ones)
  static constexpr const char* kApplyChanges = "Apply Changes";
  static constexpr const char* kApplyChangesToolTip =
      "Click here to apply this style to one or more images.";
  static constexpr const char* kApplyToAll = "...to all images";
  static constexpr const char* kApplyToHorizontals = "...to horizontals";
  static constexpr const char* kApplyToSelected = "...to selected";
  static constexpr const char* kApplyToThisImage = "...to this image";
  static constexpr const char* kApplyToVerticals = "...to verticals";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kCancelToolTip =
      "Click here to revert changes and return to the planner screen.";
  static constexpr const char* kColorBarToolTip = "Toggle a horizontal color bar in the style.";
  static constexpr const char* kVovovodaView = "Apply or Design Styles";
  static constexpr const char* kDisallowExportText =
      "Please cancel or apply your changes to the current style before exporting.";
  static constexpr const char* kUnappliedAtQuitText =
      "Please apply or discard your changes to the current style before quitting.";
  static constexpr const char* kUnappliedAtSwitchText =
      "Please apply or discard your changes to the current style before switching to "
      "another item.";
  static constexpr const char* kUnappliedAtChangeText =
      "Your changes to the current style are not applied yet: apply or discard them first.";
  static constexpr const char* kApplyToSelectedCaption = "Apply to Selected";
  static constexpr const char* kApplyToThisImageCaption = "Apply to This Image";
  static constexpr const char* kFileNameToolTip = "Add dynamic text that displays the file name.";
  static constexpr const char* kLogoToolTip = "Add or change your personal logo.";
  static constexpr const char* kPinStyle = "Pin Style";
  static constexpr const char* kPinStyleToolTip = "Pin Style";
  static constexpr const char* kRevert = "Revert";
  static constexpr const char* kRevertToolTip =
      "Click here to undo all changes made to this style.";
  static constexpr const char* kShowAllImages = "Show All Images";
  static constexpr const char* kShowHorizontals = "Show Horizontals";
  static constexpr const char* kShowSelected = "Show Selected";
  static constexpr const char* kShowVerticals = "Show Verticals";
  static constexpr const char* kSwitchToVovovodaToolTip =
      "Click here to select and customize a look to apply to your images.";
  static constexpr const char* kTextToolTip = "Add custom text to the style.";

  // Names of the personal styles this view stores.
  static constexpr const char* kPinnedStyleName = "(Pinned Stampra Style)";
  static constexpr const char* kRecentStyleName = "(Recent Stampra Style)";
  // Bus keys shared with the navigation bar.
  static constexpr const char* kOpenImagesPanelEvent = "SMOpenImagesPanel";
  static constexpr const char* kOpenStylesPanelEvent = "SMOpenStylesPanel";
  static constexpr const char* kOpenDesignViewEvent = "SMOpenDesignView";

  // The branding module's fixed id; the same one its stand-in view had.
  static constexpr const char* kModuleId = ModuleViewPlaceholder::kBrandingModuleId;
  // The longer side of a shared picture, in pixels.
  static constexpr std::int32_t kShareSide = 2400;

  // ---- construction
  ImageStampraView();

  // ---- children and state, null until the first open
  SMPlannerViewPtr Planner;                     // the tiles of planner mode
  MiniMenuPtr PlannerMenu;                      // planner mode's bar: to the designer
  MiniMenuPtr VovovodaMenu;                     // designer's bar: Cancel, Revert, Apply Changes
  FlatUILabelPtr ImageCountLabel;               // "3/12": the shown page's place in the filter
  FlatUIImageButtonPtr LeftButton;              // previous image of the filter
  FlatUIImageButtonPtr RightButton;             // next image of the filter
  FlatUIPopupMenuPtr FilterDropDown;            // the four filters, row = filter value
  std::shared_ptr<IShareIntegration> Facebook;  // the share flow; its button is a child
  SubMenuPanelPtr ApplyMenu;                    // the open apply-to drop-down, else null
  StampraDZControlPtr DropZoneControls;         // the shown zone's control in the designer
  StampraLookPtr CachedLook;      // the look of the page the designer opened on (not a copy)
  StampraLookPtr EditingLook;     // the working copy the canvas draws
  StampraLookPtr LastLoadedLook;  // the look of the style chosen last

  // The base's canvas as the branding canvas it always is; null until the first open.
  StampraCanvasPtr DesignCanvas() const;
  // The base's canvas tools as the tool bar they always are; null until the first open.
  MiniMenuPtr CanvasTools() const;

  // ---- layout
  // The base's fit and centring, then the bottom strip: the label centred in the white box,
  // the step buttons either side of it and the filter popup to the right.
  void CenterCanvas() override;
  // Closes the zone control's drop-down and the apply-to drop-down.
  void CloseMenus();

  // ---- filter and stepping
  PageFilterType PageFilter() const { return mPageFilter; }
  // Also selects the popup's row of that number, without raising its change.
  void SetPageFilter(PageFilterType value);
  // Whether the page (null: never) is in the filter.
  bool PageInFilter(const CanvasContentPtr& page, PageFilterType filter) const;
  // The popup's change: an undo point, the filter of the row's text, the label.
  void FilterChanged(const std::string& text);
  // To the next page of the filter in tile order, wrapping from the last to the first.
  void NextImage();
  // To the nearest page of the filter before the shown one, wrapping to the last.
  void PreviousImage();
  // Shows the page on the canvas with the working copy; saves and snapshots nothing.
  void SwitchCanvasToPage(const CanvasContentPtr& page);
  // "place/count" of the shown page among the filter's pages, "*/count" when not among them.
  void UpdateImageCountLabel();

  // ---- modes and commands (the buttons, rows and bus events call these)
  // Planner mode when forced or when the designer shows; else the designer, when a page of
  // the batch can be shown.
  void TogglePlanner(bool forcePlanner);
  void TogglePlannerButton(MiniMenuButton* button);
  void CancelButton(MiniMenuButton* button);
  // A fresh working copy of the look the designer opened on.
  void RevertButton(MiniMenuButton* button);
  // Opens the apply-to drop-down under the button, or closes it when open.
  void ApplyChangesButton(MiniMenuButton& button);
  void ApplyToAll(SubMenuButton* row);
  void ApplyToHorizontals(SubMenuButton* row);
  void ApplyToVerticals(SubMenuButton* row);
  void ApplyToSelected(SubMenuButton* row);
  void ApplyToThisImage(SubMenuButton* row);
  // Names the look, stores a copy as a personal style and tells the navigation bar and the
  // styles browser.
  void SaveStyle(const StampraLookPtr& look, bool pin);
  void PinStyleButton(MiniMenuButton* button);
  void ColorBarButton(MiniMenuButton* button);
  void FileNameButton(MiniMenuButton* button);
  void TextButton(MiniMenuButton* button);
  void LogoButton(MiniMenuButton* button);
  // A style chosen in the styles browser becomes the working copy.
  void OnStyleSelected(const EventObjectPtr& event);
  void OpenDesignView(const EventObjectPtr& event);
  void PlannerPageDoubleclicked(std::int32_t index);
  void Undo(const EventObjectPtr& event);
  void Redo(const EventObjectPtr& event);
  void NeedCanvasResize();
  void CanvasClicked(int x, int y);

  // The page shown with the working copy, rendered for export kShareSide pixels along its
  // longer side; null without a page.
  plat::PicturePtr GetSpreadAsImage();

  // ---- the designer's look at a quit or a switch
  // The designer is open on a page of the current batch and the working copy looks other
  // than the look it opened on (a chosen style included).
  bool HasUnappliedEdits() const override;
  std::string UnappliedEditsQuestion(Leaving leaving) const override;
  // Where the copy goes: the selected pages when the apply-to drop-down would offer them
  // first, else the page shown.
  std::string ApplyCaption() const override;
  void ApplyEdits() override;
  // As Cancel: the copy goes, the planner shows.
  void DiscardEdits() override;

 protected:
  // ---- the canvas module view's hooks
  std::shared_ptr<ModuleCanvas> ConstructCanvas() override;
  // Builds the planner, the tool bars, the bottom strip and the share button.
  void HandleCanvasOpenSecondary() override;
  // The grey bands and the label's white box, in the designer only.
  void HandleCanvasPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  // ---- widget and module view events
  // Undo and redo shortcuts on the keyboard's live modifiers; true when taken.
  bool HandleKeyDown(const std::string& key) override;
  // A press on the view itself closes the open drop-downs and is taken.
  bool HandleMouseDown(int x, int y) override;
  // The navigation bar's panels change the view's width: the strip follows its middle.
  void HandleResized() override;
  // Style choices, undo and redo come here from now on; planner mode.
  void HandleViewActivated() override;

 private:
  std::shared_ptr<ImageStampraView> Self();

  // ---- building (first open)
  void MakePlanner();
  void MakePlannerMenu();
  void MakeVovovodaMenu();
  void AddLookTools();
  void MakeBottomStrip();
  void MakeShareButton();

  // ---- modes
  void EnterPlannerMode();
  void EnterDesignerMode();
  // The page the designer opens on: the selected tile's, else the canvas's own while it is a
  // page of the batch, else the first tile's; null when there is none.
  CanvasContentPtr PageToDesign();
  // A new zone control for the canvas's page and the look, replacing the old one.
  void RemakeZoneControl(const StampraLookPtr& look);
  void CloseZoneControl();
  void ShowDesignerGroup(bool shown);
  // The logo picker laid over the view by the logo button, while it is open.
  std::shared_ptr<SMLogoOverlay> OpenLogoPicker() const;

  // ---- applying
  // Whether "...to selected" applies: two pages or more are selected, the shown one too.
  bool SelectedApplyOffered() const;
  // Runs the steps of an apply command in the order given: 'S' save the recent style, 'N'
  // new id, 'P' back to the planner, 'U' an undo point on the batch, 'L' the look onto the
  // pages that match.
  template <typename Match>
  void RunApply(const char* order, Match matches);

  // ---- undo and redo
  // The planner, canvas and image panel follow the batch the history step restored.
  void AfterHistoryStep();

  void Log(const std::string& message) const;

  PageFilterType mPageFilter = PageFilterType::ShowAll;
};

using ImageStampraViewPtr = std::shared_ptr<ImageStampraView>;
