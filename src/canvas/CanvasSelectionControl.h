#pragma once
// The base of every on-canvas editing control: a widget laid over the selected page item.
// It owns the control's floating button bar (Menu) and at most one drop-down panel hanging
// from that bar (DropDown). It keeps the bar placed over the control whenever the control
// moves or changes size, hides and shows the bar with the control, and tears bar and
// drop-down down when the control closes. It draws the round corner handles; the border,
// the bar's creation and all mouse input belong to CanvasBoxControl.
//
// The bar is a child of the root widget while MenuOnTop is set, so it paints above the
// canvas and every item, and is placed in root coordinates; otherwise it is the control's
// child. The drop-down is always a child of the bar. Main thread only.

#include <memory>
#include <string>

#include "canvas/MiniMenu.h"
#include "canvas/SubMenuPanel.h"
#include "pages/IOverlayControl.h"
#include "platform/Color.h"
#include "toolkit/FlatUIObject.h"

class CanvasSelectionControl : public FlatUIObject, public IOverlayControl {
 public:
  // ---- shared captions (colour filters and layering), in the user's language
  static std::string kBW1();
  static std::string kBW2();
  static std::string kBW3();
  static std::string kBW4();
  static std::string kMoveBackward();
  static std::string kMoveForward();
  static std::string kMoveToBack();
  static std::string kMoveToFront();
  static std::string kOriginalColor();
  static std::string kSepia1();
  static std::string kSepia2();
  static std::string kSepia3();

  // ---- settings
  plat::Color BorderColor{0x000090C9u};         // the border and the handle discs
  int BorderThickness = 4;                      // pen width and height of the border
  plat::Color CircleOutlineColor{0x00FFFFFFu};  // the one-pixel ring round each disc
  int CircleRadius = 6;                         // handle radius, also the hit tolerance
  bool MenuOnTop = true;                        // the bar hangs from the root widget
  bool ShowResizeHandles = true;                // handles drawn and handles and sides pressable
  int TopOffset = 1;                            // the bar's bottom edge below the control's top

  // ---- the button bar and its drop-down
  MiniMenuPtr Menu;  // made when the control opens; null before
  SubMenuPanelPtr DropDown() const { return mDropDown; }
  // Closes the open panel, if any, and hangs the given one (null allowed) from the bar as
  // its last child. The caller places and sizes the panel. Needs the bar. A panel given
  // closes the drop-down any other control has open: one is open on the canvas at a time.
  void SetDropDown(const SubMenuPanelPtr& panel);
  // This control opens a drop-down of its own (a panel or another bar): the one another
  // control has open closes.
  void TakeDropDownTurn();
  // Closes what this control has dropped down; the base closes its panel.
  virtual void CloseDropDowns() { SetDropDown(nullptr); }
  // Closes the drop-down some control has open on the canvas, if any: for a command that
  // puts something new on the canvas, which the drop-down would hide.
  static void CloseOpenDropDown();

  // ---- placement and drawing
  // Places the control over its item again; the base has nothing to place.
  void ResyncPosition() override {}
  // Centres the bar over the control with its bottom edge TopOffset below the control's
  // top; nothing without a bar.
  virtual void SyncMenu();
  // One handle centred on (x, y), in the control's coordinates.
  virtual void DrawCircleControl(plat::Graphics& g, int x, int y);

 protected:
  // The control's own hooks, run by the base events of the same name; each raises the
  // matching owner event unless overridden. ControlClosing runs while Menu and DropDown
  // still exist.
  virtual void ControlClosing() { OnClose.Raise(); }
  virtual void ControlHidden() { OnHidden.Raise(); }
  virtual void ControlMoved() { OnMoved.Raise(); }
  virtual void ControlResized() { OnResized.Raise(); }
  virtual void ControlRevealed() { OnRevealed.Raise(); }

  void HandleClose() final;
  void HandleHidden() final;
  void HandleMoved() final;
  void HandleResized() final;
  void HandleRevealed() final;

 private:
  SubMenuPanelPtr mDropDown;  // the open drop-down, a child of Menu; null when none
};
using CanvasSelectionControlPtr = std::shared_ptr<CanvasSelectionControl>;
