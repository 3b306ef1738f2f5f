#pragma once
// A text row of a drop-down panel that runs an action when pressed: the action runs on the
// press (the release does nothing) and the press goes no further, even without a handler.
// The caption is white, cropped to its ink and centred vertically on its glyphs, 8 pixels
// from the left edge or centred; under the pointer the whole row shows HoverColor. Main
// thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/SubMenuItem.h"

class SubMenuButton : public SubMenuItem {
 public:
  // The owner's handler, given the pressed button.
  using SMBDelegate = std::function<void(SubMenuButton& button)>;
  // Names no installed font, so such captions are drawn in the context's own font.
  static constexpr const char* kDefaultTextFont = "kDefaultTextFont";
  static constexpr int kDefaultTextSize = 16;

  // ---- construction
  // handler may be empty.
  SubMenuButton(const std::string& text, SMBDelegate handler);

  // ---- caption
  std::string Text;                         // the caption
  std::string TextFont = kDefaultTextFont;  // the caption's font
  int TextSize = kDefaultTextSize;          // the caption's size in points
  bool CenterText = false;                  // centre the caption; False: 8 pixels from the left

  // ---- events that owners bind
  Event<void()> OnAction;  // the button was pressed

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleRowPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using SubMenuButtonPtr = std::shared_ptr<SubMenuButton>;
