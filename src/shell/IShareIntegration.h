#pragma once
// The share flow of a canvas module view (album, collage, branding), as the view sees it: a
// 32 x 32 button placed at (10, 10) of the view that adds it, and a picture delegate that the
// flow asks for the picture to share once the button is pressed. The view adds the button
// and shows it only while a page is on screen.
//
// The sharing layer, above the views, installs the real flow at start-up; until then Create
// gives a stand-in whose button only asks the delegate for its picture. Main thread only.

#include <functional>
#include <memory>

#include "platform/Picture.h"
#include "toolkit/FlatUIObject.h"

class IShareIntegration {
 public:
  // Returns the picture to share; null when there is nothing to share.
  using PictureDelegate = std::function<plat::PicturePtr()>;
  using Factory = std::function<std::shared_ptr<IShareIntegration>(PictureDelegate delegate)>;

  static constexpr int kButtonSide = 32;
  static constexpr int kButtonInset = 10;  // from the view's left and top edges

  virtual ~IShareIntegration() = default;

  // The button, sized and placed; the same widget on every call.
  virtual FlatUIObjectPtr ShareButton() const = 0;

  // The installed flow for the delegate, or the stand-in when none is installed.
  static std::shared_ptr<IShareIntegration> Create(PictureDelegate delegate);
  // Installs the factory every later Create uses; empty restores the stand-in.
  static void SetFactory(Factory factory);
};
