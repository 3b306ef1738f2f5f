#pragma once
// The toolkit's picture button: one picture stretched to the widget's size, by default as
// a one-colour silhouette in OverlayColor (whose transparency byte sets the silhouette's
// opacity). With the overlay off it shows the picture's own colours and, while the pointer
// is over it, MouseOverImage when there is one. A button that is not Clickable declines
// presses, which then reach whatever lies beneath it (such buttons serve as icons).
//
// The button keeps its own copy of the picture it is given; MouseOverImage is the caller's
// picture itself. A picture that is missing (it could not be loaded) leaves the button
// without a picture: it draws nothing of its own rather than failing the paint.
//
// Owners still bind the base's OnMouseDown (raised at every press that reaches the button;
// its result is not read), OnMouseEnter, OnMouseExit, OnMouseUp and OnPaint (raised after
// the button drew its picture), plus OnClicked. Main thread only.

#include <memory>
#include <vector>

#include "toolkit/FlatUIObject.h"

class FlatUIImageButton : public FlatUIObject {
 public:
  // ---- construction
  explicit FlatUIImageButton(const plat::PicturePtr& picture);
  FlatUIImageButton(const plat::PicturePtr& picture, const plat::PicturePtr& mouseOverPicture);

  // ---- picture
  // Keeps a copy of the picture and repaints; a missing picture leaves none.
  virtual void SetButtonImage(const plat::PicturePtr& picture);
  // The button's own copy; null when it has none.
  const plat::PicturePtr& Original() const { return mOriginal; }

  bool Clickable = true;            // takes presses (and so receives releases)
  bool UseOverlay = true;           // draws the silhouette instead of the picture
  plat::Color OverlayColor;         // the silhouette's colour and opacity
  plat::PicturePtr MouseOverImage;  // shown under the pointer while the overlay is off

  // ---- events that owners bind
  // At every release that follows a press the button took, before OnMouseUp.
  Event<void()> OnClicked;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandleMouseUp(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  plat::PicturePtr mOriginal;  // the button's copy of its picture
  bool mMouseover = false;     // the pointer is over the button
};

using FlatUIImageButtonPtr = std::shared_ptr<FlatUIImageButton>;
