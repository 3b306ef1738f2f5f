#pragma once
// Stand-ins for drawing tests: images of one colour or two halves, a canvas of given sizes,
// and a target picture to draw into and probe.

#include <memory>
#include <string>

#include "images/Image.h"
#include "pages/ZoneDrawHost.h"
#include "platform/Color.h"
#include "platform/Picture.h"

namespace drawtest {

// An image record whose proxy is w x h of one colour; its stored size is the proxy's.
inline ImagePtr SolidImage(int w, int h, plat::Color color, const std::string& name = "a.jpg") {
  auto image = std::make_shared<Image>();
  auto proxy = plat::Picture::Create(w, h);
  proxy->Fill(color);
  image->SetProxy(proxy);
  image->SetOriginalWidth(w);
  image->SetOriginalHeight(h);
  image->SetFileName(name);
  return image;
}

// Left half one colour, right half another.
inline ImagePtr SplitImage(int w, int h, plat::Color left, plat::Color right) {
  auto image = SolidImage(w, h, left);
  auto proxy = image->Proxy();
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) proxy->SetPixel(x, y, right);
  return image;
}

inline ZoneDrawHost Host(int minWH) {
  ZoneDrawHost host;
  host.Layout.MinWH = minWH;
  host.Layout.MaxWH = minWH;
  host.CanvasWidth = minWH;
  host.CanvasHeight = minWH;
  return host;
}

// Alpha of a pixel, 0 transparent to 255 opaque.
inline int AlphaAt(const plat::Picture& p, int x, int y) { return p.Pixel(x, y).Alpha(); }

}  // namespace drawtest
