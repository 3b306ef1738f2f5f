#pragma once
// The modal layer under every popup: it fills its parent (the root widget of the main
// window's host), dims everything beneath with a translucent black, takes every press that
// no widget of its panel takes, and keeps its one panel centred as the window is resized.
// It is modal: no key, click, wheel step, hover or drag reaches a widget beneath it.
// The main window creates one with the first popup and closes it once the popup's owner
// has read the result.

#include <memory>

#include "toolkit/PanelStateMachine.h"

class KorvoPopupLayer : public PanelStateMachine {
 public:
  static constexpr plat::Color kDimColor{0x40000000u};  // black, transparency 64 of 255

  // A layer showing the panel, which also becomes its starting panel. The layer has no
  // parent and no size yet; opening it sizes it and centres the panel again.
  static std::shared_ptr<KorvoPopupLayer> Create(const KorvoPopupPtr& panel);

  KorvoPopupLayer() { mModal = true; }

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandleResized() override;
};

using KorvoPopupLayerPtr = std::shared_ptr<KorvoPopupLayer>;
