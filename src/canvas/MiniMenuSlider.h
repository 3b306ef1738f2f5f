#pragma once
// The slider item of a MiniMenu tool bar: a strip with an icon at its left end and an inner
// FlatUISlider filling the rest. The item paints its background, frame and icon, keeps the
// inner slider placed whenever it opens or changes size, and passes each value change the
// inner slider reports (only while its ball is dragged) on as ValueChanged. Range and value
// are the inner slider's, which owners reach through Slider; assigning its value raises
// nothing. Every press the inner slider does not take is taken by the item, so it never
// reaches what lies under the tool bar.
//
// Made with Create, which adds the inner slider as the item's only child. Nominal sizes are
// multiplied by TouchUIMultiplier; the insets of the inner slider are plain pixels. Main
// thread only.

#include <functional>
#include <memory>
#include <vector>

#include "canvas/IMiniMenuItem.h"
#include "platform/Picture.h"
#include "platform/SilhouetteIcon.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUISlider.h"

class MiniMenuSlider : public FlatUIObject, public IMiniMenuItem {
 public:
  // An owner's handler of ValueChanged, given the item and the value.
  using ValueChangedDelegate = std::function<void(MiniMenuSlider& slider, int value)>;

  // ---- construction
  // A new item of the nominal size with its inner slider.
  static std::shared_ptr<MiniMenuSlider> Create(int width, int height);
  // Sizes the item only; Create makes and adds the inner slider.
  MiniMenuSlider(int width, int height);

  // ---- content
  // The icon copy; null when none was set.
  const plat::PicturePtr& Image() const { return mImage; }
  // Keeps a private copy; nothing is repainted or placed. Throws FException for null.
  void SetImage(const plat::PicturePtr& picture);

  plat::Color BackgroundColor{0x262B31u};  // fill of the whole item
  plat::Color OverlayColor{0xF0FFFFFFu};   // the icon's colour (its transparency is not used)
  plat::Color StrokeColor{0xB1B1B1u};      // colour of the frame
  int StrokeWeight = 0;                    // the frame is drawn when above 0
  std::shared_ptr<FlatUISlider> Slider;    // the inner slider; null only inside Create

  // Places the inner slider: right of the icon's square (or 5 in without an icon), 7 in
  // from top and bottom, 5 before the right edge. Nothing without an inner slider.
  void ResizeSlider();

  // ---- events that owners bind
  Event<void(int value)> OnValueChanged;  // the inner slider's new value

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  plat::PicturePtr mImage;     // the icon copy, owned by the item
  plat::SilhouetteIcon mIcon;  // the icon as last painted, kept between paints
};

using MiniMenuSliderPtr = std::shared_ptr<MiniMenuSlider>;
