#pragma once
// The 72 x 72 square button of the navigation bar: a picture above a caption on a
// background that shows one of three colours (idle, hover, active). A press toggles Active
// and raises Action; the bar opens or closes the side panel of the button's caption.
// The button never paints its background itself: state changes only set BackColor.
//
// Made with Create(): the caption label is a child widget, which can only be attached once
// the button is owned by a shared pointer. Main thread only.

#include <memory>
#include <string>

#include "platform/Picture.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIObject.h"

class MainButton : public FlatUIObject {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kSize = 72;

  // ---- construction
  // The theme's caption, idle, hover and active colours.
  static std::shared_ptr<MainButton> Create(plat::PicturePtr picture, const std::string& caption,
                                            bool useOverlay);
  static std::shared_ptr<MainButton> Create(plat::PicturePtr picture, const std::string& caption,
                                            plat::Color textColor, bool useOverlay,
                                            plat::Color idle, plat::Color hover,
                                            plat::Color active);
  explicit MainButton(ConstructKey) {}

  // ---- state and look
  plat::Color ActiveColor{0x000000u};  // background while active
  plat::Color HoverColor{0x000000u};   // background while the pointer is over the button
  plat::Color IdleColor{0x000000u};    // background otherwise
  std::string BtnTxt;                  // the caption given at construction; the bar's key
  bool Initialized = false;            // the owner's flag: placed and bound

  bool Active() const { return mActive; }
  // Shows the active or idle colour; never raises Action.
  void SetActive(bool value);
  const plat::PicturePtr& BtnPic() const { return mBtnPic; }
  void SetBtnPic(plat::PicturePtr picture);
  // True: the picture's shape in flat white; false: the picture in its own colours.
  bool UseOverlay() const { return mUseOverlay; }
  void SetUseOverlay(bool value);

  // ---- events that owners bind
  Event<void(MainButton& sender)> OnAction;  // after a press toggled Active

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void Constructor(plat::PicturePtr picture, const std::string& caption, plat::Color textColor,
                   bool useOverlay, plat::Color idle, plat::Color hover, plat::Color active);
  void BuildCachedImage();

  bool mActive = false;          // stored behind Active
  plat::PicturePtr mBtnPic;      // the picture as given
  bool mUseOverlay = true;       // draw the picture's shape in white
  plat::PicturePtr CachedImage;  // what painting draws; rebuilt after BtnPic or UseOverlay change
  FlatUILabelPtr MenuLbl;        // the caption, the button's only child
};

using MainButtonPtr = std::shared_ptr<MainButton>;
