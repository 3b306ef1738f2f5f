#pragma once
// One picture over the whole free width of the window that opens a web page when clicked:
// the new-item panel shows the gallery module's teaser in it. The picture is fitted into
// the panel (enlarged or reduced, never cropped) and centred on a dark grey background,
// and a press anywhere in the panel, bars included, opens the address. The pointing-finger
// cursor shows over the whole panel.
//
// Its owner places it, adds it to the root widget and closes it. Once open it is anchored
// on all four sides and keeps its right edge on the window's. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "shell/NavPanelBase.h"

class TeaserPanel : public NavPanelBase {
 public:
  static constexpr plat::Color kBackground{0x404040u};

  // ---- construction
  TeaserPanel(plat::PicturePtr picture, std::string linkUrl);

  static std::string MoreInfoText();

  // ---- drawing
  // The picture fitted inside the panel, touching both of its sides in one direction. The
  // margins are accepted for the callers' sake and take no part.
  virtual plat::PicturePtr DrawPreview(int dw, int dh);

  const std::string& LinkUrl() const { return mLinkURL; }

 protected:
  void HandlePanelOpen() override;
  bool HandleMouseDown(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  // Reaches the host's right edge and has the bar recompute its hit area.
  void CalculateSize();

  plat::PicturePtr mImagePreview;  // the picture, unscaled
  std::string mLinkURL;            // the address a press opens
};

using TeaserPanelPtr = std::shared_ptr<TeaserPanel>;
