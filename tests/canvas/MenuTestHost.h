#pragma once
// A headless host for the mini menu tests: a fake surface with its root widget, the
// application's pictures read from the source tree, and a helper that paints and reads a
// pixel of the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/Picture.h"
#include "toolkit/FlatUIRoot.h"

struct MenuTestHost : ::testing::Test {
  plat::FakeHostSurface surface{400, 400};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);

  MenuTestHost() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  }

  // A square opaque icon.
  static plat::PicturePtr Icon(int side = 16) {
    auto p = plat::Picture::Create(side, side);
    p->Fill(plat::Color(0x000000u));
    return p;
  }

  // The screen's pixel at host coordinates after a full repaint.
  plat::Color PixelAt(int x, int y) {
    surface.PaintAreas({});
    return surface.Screen()->Pixel(x, y);
  }

  // A press and release at the same host point.
  void Click(int x, int y) {
    surface.MouseDown(x, y);
    surface.MouseUp(x, y);
  }
};
