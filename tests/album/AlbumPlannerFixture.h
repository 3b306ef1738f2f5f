#pragma once
// An album planner in a headless window over an album loaded in the project manager. The
// album is the undo subject of the application's history, whose clock the test moves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "album/AlbumPlannerView.h"
#include "canvas/MiniMenuButton.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

class AlbumPlannerFixture : public AlbumFixture {
 protected:
  static constexpr int kPlannerWidth = 1500;
  static constexpr int kPlannerHeight = 1000;

  void SetUp() override;
  void TearDown() override;

  // A 10 x 5 inch spread at 72 dpi with 5 x 5 inch single pages and a 12 x 6 inch cover,
  // and the page list spelt out: C cover, S single, D spread. Loaded and the undo subject.
  void MakeAlbum(const std::string& kinds);
  // Opens a planner in the window and shows the album in it.
  void OpenPlanner();

  AlbumPlannerPagePtr Tile(size_t index) const;
  // The kinds of the tiles as MakeAlbum spells them, "_" for the blank tile.
  std::string TileKinds() const;
  std::string AlbumKinds() const;
  std::vector<std::string> Labels() const;
  // Whether every tile holds the very page the album lists at its place.
  bool TilesMirrorTheAlbum() const;

  // Drags the tile by its handle until its centre rests on the centre of the other tile,
  // and releases it.
  void DragOnto(size_t from, size_t to);
  // The tile's menu item at that place, top to bottom.
  std::shared_ptr<MiniMenuButton> MenuItem(size_t tile, size_t item) const;
  // Images dragged from the thumbnail grid, dropped at the tile's centre through the window.
  void DropImages(size_t tile, const std::vector<std::shared_ptr<Image>>& images);
  // An image whose proxy is in memory, so drawing it reads no database.
  std::shared_ptr<Image> Photo(int width, int height);
  // Paints the whole window.
  void PaintAll() { surface.PaintAreas({}); }
  // Moves the history's clock past its coalescing interval.
  void LetTimePass() { mNow += 1'000'000; }
  std::size_t UndoPoints() const;

  plat::FakeHostSurface surface{1800, 1200};
  std::shared_ptr<FlatUIRoot> host;
  AlbumPlannerViewPtr planner;
  std::int64_t mNow = 0;  // microseconds of the history's clock
};
