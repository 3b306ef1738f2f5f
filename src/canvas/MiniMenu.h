#pragma once
// The floating tool bar of the design screens. Its children are small items (buttons,
// toggles, colour swatches, drag grips, icon sliders: everything that is an IMiniMenuItem),
// which ArrangeChildren lays end to end in a row or a column; the bar sizes itself to them
// and keeps itself anchored: centred on OriginalLeft (OriginalTop), or with its right
// (bottom) edge in place, or with its left (top) edge in place. Other children, such as an
// open drop-down, are neither moved nor sized. The bar draws nothing of its own.
//
// It holds no model data: every builder binds a delegate of the owner to the new item's
// event; the owner writes its model and refreshes the items. Builders neither arrange the
// bar nor return the item; the owner calls ArrangeChildren once its items are in. A builder
// given no delegate or no icon throws FException before the item is added.
//
// Nominal sizes of the bar, its buttons and its sliders are multiplied by the application's
// TouchUIMultiplier; insets, offsets and the heights owners give to bars are plain pixels.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "canvas/MiniMenuSlider.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "shell/MiniMenuBase.h"

class MiniMenuButton;
class MiniMenuColorButton;
class MiniMenuToggleButton;

class MiniMenu : public MiniMenuBase {
 public:
  // The owner's handlers, each given the item that raised it.
  using ActionDelegate = std::function<void(MiniMenuButton& button)>;
  using ColorDelegate = std::function<void(MiniMenuColorButton& button, plat::Color color)>;
  using ToggleDelegate = std::function<void(MiniMenuToggleButton& button, bool value)>;
  using DoubleClickDelegate = std::function<void(FlatUIObject& sender, int x, int y)>;

  // ---- construction
  // A 32 x 32 (scaled) square at (left, top), which is also where it centres until told.
  MiniMenu(int left, int top);

  // The user-interface scale of the application's preferences; 1 without an application.
  static double TouchUIMultiplier();

  // ---- layout settings
  // Horizontal (True: items in a row from the left; False: a column from the top) and
  // Spacing (pixels after each item that is not the last child; 1 here) are the base's.
  bool Centered = false;  // centre the bar on OriginalLeft (row) or OriginalTop (column)
  int OriginalLeft = 0;   // the centre line of a centred row, in the parent's coordinates
  int OriginalTop = 0;    // the centre line of a centred column

  // Lays the items out, re-anchors the bar and repaints every child.
  virtual void ArrangeChildren();

  // ---- builders (the last argument is always the item's tooltip)
  virtual void AddCloseButton(ActionDelegate action, const std::string& toolTip);
  virtual void AddColorButton(plat::Color color, ColorDelegate colorPicked,
                              const std::string& toolTip);
  virtual void AddImageButton(const plat::PicturePtr& picture, ActionDelegate action,
                              const std::string& toolTip);
  virtual void AddImageTextButton(const plat::PicturePtr& picture, const std::string& caption,
                                  ActionDelegate action, const std::string& toolTip);
  // An icon slider 128 x 32 (scaled) over minimum..maximum; doubleClick may be empty and is
  // bound to the inner slider, so it runs only for a double click on the ball.
  virtual void AddSlider(const plat::PicturePtr& picture, int minimum, int maximum,
                         MiniMenuSlider::ValueChangedDelegate valueChanged,
                         DoubleClickDelegate doubleClick, const std::string& toolTip);
  virtual void AddTextButton(const std::string& caption, ActionDelegate action,
                             const std::string& toolTip);
  virtual void AddToggleButton(const plat::PicturePtr& picture, const std::string& caption,
                               bool value, ToggleDelegate toggled, const std::string& toolTip);

 protected:
  // A move of the bar arranges it again.
  void HandleMoved() override;

 private:
  // Places the items end to end and sizes the bar along its axis to them.
  void LayOutItems();
  // Moves the bar so that it stays centred, or keeps its far edge where it was before the
  // arrangement (oldStart + oldLength); without either it stays where it is.
  void Reanchor(int oldStart, int oldLength);
  // Binds the action with the button as sender and adds the button.
  void AddButtonBoundTo(const std::shared_ptr<MiniMenuButton>& button, ActionDelegate action);
};

using MiniMenuPtr = std::shared_ptr<MiniMenu>;
