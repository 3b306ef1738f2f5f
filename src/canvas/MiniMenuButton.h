#pragma once
// The clickable item of a MiniMenu tool bar: a box in one of three background colours
// (normal, pointer over, pressed) with an optional icon drawn as a one-coloured silhouette,
// an optional white caption and an optional one-pixel frame. A press followed by a release
// inside the button raises Action. The button measures its own length along its menu's
// axis from caption and icon; in a column menu the caption is drawn turned a quarter turn.
//
// Subclasses (toggle, colour button, drag handle) build on three hooks: HandleAction after
// a release inside, HandleButtonMouseUp after every release, HandleButtonPaint after the
// base has drawn everything. Their defaults raise OnAction, OnMouseUp and OnPaint, which
// owners bind. Nominal sizes given to the constructor are multiplied by the application's
// TouchUIMultiplier. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "canvas/IMiniMenuItem.h"
#include "platform/Picture.h"
#include "platform/SilhouetteIcon.h"
#include "toolkit/FlatUIObject.h"

class MiniMenu;

class MiniMenuButton : public FlatUIObject, public IMiniMenuItem {
 public:
  static constexpr int kNormalState = 0;
  static constexpr int kOverState = 1;
  static constexpr int kPressedState = 2;

  // ---- construction
  // width and height are nominal: each is multiplied by TouchUIMultiplier, fraction dropped.
  MiniMenuButton(int width, int height);

  // ---- content
  // The icon copy; null when none was set.
  const plat::PicturePtr& Image() const { return mImage; }
  // Keeps a private copy of the picture; nothing is repainted. Throws FException for null.
  void SetImage(const plat::PicturePtr& picture);
  const std::string& Text() const { return mText; }
  // Stores the caption and, inside a MiniMenu, arranges that menu again.
  void SetText(const std::string& text);

  plat::Color NormalColor{0x262B31u};     // background in the normal state
  plat::Color MouseOverColor{0x464B51u};  // background under the pointer
  plat::Color MouseDownColor{0x060B11u};  // background while pressed
  plat::Color OverlayColor{0xF0FFFFFFu};  // the icon's colour (its transparency is not used)
  plat::Color StrokeColor{0xB1B1B1u};     // colour of the frame
  int StrokeWeight = 0;                   // the frame is drawn when above 0
  int State = kNormalState;               // 0 normal, 1 pointer over, 2 pressed

  // ---- geometry along the menu's axis
  // The length along the menu's axis that caption and icon need, at least the base side.
  virtual int CalculateTextWidth();
  // Takes the height, then the width CalculateTextWidth gives (a button in a row).
  void ScaleToHeight(int height);
  // Takes the width, then the height CalculateTextWidth gives (a button in a column).
  void ScaleToWidth(int width);

  // ---- events that owners bind
  Event<void()> OnAction;  // a press and a release inside the button

 protected:
  // ---- hooks
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandleMouseUp(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  // After a release inside the button; the default raises OnAction.
  virtual void HandleAction() { OnAction.Raise(); }
  // After every release the button receives, inside or outside; the default raises OnMouseUp.
  virtual void HandleButtonMouseUp(int x, int y) { OnMouseUp.Raise(x, y); }
  // After the button's own drawing, on the same context; the default raises OnPaint.
  virtual void HandleButtonPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
    OnPaint.Raise(g, areas);
  }

  // The parent when it is a tool bar laid out in a column.
  bool InColumn() const;

  int RightOffset = 0;  // pixels at the right edge kept free of the caption in a row

 private:
  plat::Color StateColor() const;
  void DrawIcon(plat::Graphics& g);
  void DrawColumnCaption(plat::Graphics& g) const;
  void DrawRowCaption(plat::Graphics& g) const;

  plat::PicturePtr mImage;     // the icon copy, owned by the button
  plat::SilhouetteIcon mIcon;  // the icon as last painted, kept between paints
  std::string mText;           // the caption
};

using MiniMenuButtonPtr = std::shared_ptr<MiniMenuButton>;
