#pragma once
// The collage module's view: the page of the loaded collage on the collage canvas, the
// vertical tool bar to its right (layouts, pin style, logo, text, colour bar), the layout
// alternatives overlay, the editing control of the page's one drop zone, the share button
// at the top left and the keyboard commands. While the collage holds no image the canvas,
// its tool bar and the zone control are hidden and the view paints a prompt to drop images;
// a drop on the prompt makes the zone when the page has none.
//
// The main window makes the view once at start-up; its children are built when it is first
// added to the root widget and live as long as the view. Every activation binds the canvas
// to the current collage's page, makes the collage the undo subject and makes this view the
// only listener of style choices, undo and redo. Those listeners stay registered after the
// user leaves the module, so every command re-checks that a collage page is on the canvas
// and does nothing otherwise.
//
// The tool-bar, style, undo and redo commands are in ColvaneViewCommands.cpp, the keyboard
// commands in ColvaneViewKeys.cpp. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "branding/CollageCanvas.h"
#include "canvas/MiniMenu.h"
#include "collage/CollageDZControl.h"
#include "collage/CollageLayoutArray.h"
#include "collage/CollagePage.h"
#include "foundation/EventObject.h"
#include "pages/StampraLook.h"
#include "platform/Picture.h"
#include "shell/CanvasModuleView.h"
#include "shell/IShareIntegration.h"
#include "shell/ModuleViewPlaceholder.h"

class Collage;
class MiniMenuButton;

class ColvaneView final : public CanvasModuleView {
 public:
  // ---- texts
  static constexpr const char* kDragImagesTxt = "Drop images to create your collage";
  // The name of the personal style a pin stores.
  static constexpr const char* kPinnedStyleName = "(Pinned Collage Style)";
  // Bus key the navigation bar answers by opening its images panel.
  static constexpr const char* kOpenImagesPanelEvent = "CVOpenImagesPanel";

  // The collage module's fixed id; the same one its stand-in view had.
  static constexpr const char* kModuleId = ModuleViewPlaceholder::kCollageModuleId;
  // The height of a shared collage picture, in pixels (the longer side of the page).
  static constexpr std::int32_t kShareSide = 2400;

  // ---- construction
  ColvaneView();

  // ---- children, null until the first open (the zone control: while images are shown)
  CollageDZControlPtr DropZoneControls;         // the zone's control, a child of the canvas
  std::shared_ptr<IShareIntegration> Facebook;  // the share flow; its button is a child
  CollageLayoutArrayPtr LayoutArray;            // the layout alternatives, over the view

  // The base's canvas as the collage canvas it always is; null until the first open.
  CollageCanvasPtr DesignCanvas() const;
  // The base's canvas tools as the tool bar they always are; null until the first open.
  MiniMenuPtr CanvasTools() const;
  // The collage page the canvas shows; null when none is (no collage loaded, or it was
  // unloaded since the view was last activated).
  CollagePagePtr Page() const;
  // The look of the style chosen last, or the copy pinned last; null before either.
  StampraLookPtr LastLoadedLook() const { return mLastLoadedLook; }

  // ---- layout
  // Fits the canvas into a box never wider than high, centres it with its tool bar beside
  // it, spans the zone over the canvas and the overlay over the view; hides the canvas when
  // the zone holds no image.
  void CenterCanvas() override;

  // ---- commands (the tool bar, the overlay, the bus and the keys call these)
  void LayoutsBtnPressed(MiniMenuButton* button);
  // Stores a copy of the page's look as a pinned personal style; the collage is unchanged.
  void PinStyleButton(MiniMenuButton* button);
  void LogoBtnPressed(MiniMenuButton* button);
  void TextBtnPressed(MiniMenuButton* button);
  void ColorBarBtnPressed(MiniMenuButton* button);
  // The overlay hid itself after a choice: the zone control comes back bound to the zone.
  void OnLayoutSelected();
  // A style chosen in the styles browser becomes the page's look (a default style keeps the
  // collage's logo).
  void OnStyleSelected(const EventObjectPtr& event);
  // Show: the styles browser opens; hide: the canvas's selection is cleared.
  void ShowStyleControls(bool show);
  // The event is not read; the keys pass null.
  void Undo(const EventObjectPtr& event);
  void Redo(const EventObjectPtr& event);

  // The collage rendered for export, kShareSide pixels high; null without a page.
  plat::PicturePtr GetSpreadAsImage();

 protected:
  // ---- the canvas module view's hooks
  std::shared_ptr<ModuleCanvas> ConstructCanvas() override;
  // The tool bar, the overlay, the share button and text drops.
  void HandleCanvasOpenSecondary() override;
  // The drop prompt, while the canvas is hidden.
  void HandleCanvasPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  // ---- widget and module view events
  // Dragged images are taken over the prompt and go into the collage's zone (made when
  // missing) when dropped there.
  bool HandleDragEnter(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDragOver(int x, int y, plat::DragItem& item, int action) override;
  bool HandleDropObject(plat::DragItem& item, int action) override;
  // The collage's keyboard commands, on the key event's own modifiers; true when taken.
  // While the layout alternatives are shown only undo and redo are taken.
  bool HandleKeyDown(const std::string& key) override;
  // A press on the view itself closes the zone control's drop-down and is taken.
  bool HandleMouseDown(int x, int y) override;
  void HandleSubProjectLoaded(GlobalDefs::EnumSubProjects kind) override;
  // Style choices, undo and redo come here from now on; the current collage is shown.
  void HandleViewActivated() override;

 private:
  std::shared_ptr<ColvaneView> Self();
  // The collage loaded in the project manager; null when none is.
  static std::shared_ptr<Collage> CurrentCollage();

  // ---- building (first open)
  void AddCanvasTools();
  void MakeLayoutArray();
  void MakeShareButton();

  // ---- canvas and zone control
  // Whether the page shows at least one frame in its zone.
  bool HasImages() const;
  void ShowCanvas();
  void HideCanvas();
  // Binds the zone control to the page's zone and look, making it when there is none.
  void BindZoneControl();
  void CloseZoneControl();
  void CloseMenus();
  void NeedCanvasResize();
  void OnCanvasClicked(int x, int y);
  void OnCanvasResized();
  void OnLayoutRedraw();
  // After undo or redo: caches, selection, canvas shown or hidden, the image users.
  void AfterHistoryStep();
  // Hides the layout alternatives: they are copies of the page as it was when they were
  // made, and a choice among them would bring back what an undo or another collage left out.
  void CloseAlternatives();
  // An open logo picker gives its logo to the look the page now holds; with no page it
  // closes.
  void FollowPageLook();

  void Log(const std::string& message) const;

  StampraLookPtr mLastLoadedLook;  // the look of the last style choice or pin
};

using ColvaneViewPtr = std::shared_ptr<ColvaneView>;
