#pragma once
// The one page of a collage (a row of table "Page"): a fixed 5000 x 10000 board holding one
// drop zone, whose frames are laid out in rows, and the look that styles the page. The
// stored Width and Height keep the page defaults; how tall the picture really is follows
// from the laid-out zone on a canvas that lets the page grow with its content.
//
// A new collage's page has no zone: the first drop makes it. Main thread only.

#include <cstdint>
#include <memory>
#include <random>

#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/ImageBucket.h"

class CollagePage;
using CollagePagePtr = std::shared_ptr<CollagePage>;

class CollagePage : public CanvasContent {
 public:
  static constexpr std::int32_t kWidth = 5000;
  static constexpr std::int32_t kHeight = 10000;

  // A new unsaved page of the collage with that id: its own new id, the default look, an
  // empty image pool and a black background.
  static CollagePagePtr Create(const GuidPtr& collageId);

  // The images a re-layout deals into new zones; one per page, never stored.
  std::shared_ptr<ImageBucket> Bucket;

  std::int32_t GetWidth() const override { return kWidth; }
  std::int32_t GetHeight() const override { return kHeight; }

  // The page's zone: its first child, or null while the page has none.
  DropZonePtr DZ() const;
  // Replaces the first child by the zone, or adds it to a page without children.
  void SetDZ(const DropZonePtr& zone);

  // A copy of the page to try layouts on: the same ids as the page and its zone (so the
  // frames it holds already name the real zone), every zone setting, and one new frame at
  // its defaults per frame of the zone, for the same images in the same order. It shares the
  // images and is meant to stay in memory: it is never added to the collage, saved or
  // snapshotted. A page without a zone gives a copy without one.
  CollagePagePtr CopyPage() const;

  // A new random row layout of the zone: the frame shape, the number of rows, the order of
  // the frames and the number of images per row, every row locked to its size. The frames
  // are placed when the zone is next drawn. Draws from the application's shared generator;
  // the second form from the given one. A page without a zone, or a zone without frames,
  // is left unchanged.
  void GenerateLayout();
  void GenerateLayout(std::mt19937& random);

  // The application's shared generator; a generator of the process stands in before the
  // application object exists.
  static std::mt19937& SharedRandomizer();

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;

 private:
  // The steps of the row layout, all on the page's zone.
  static void AssignRowSizes(DropZone& zone, std::mt19937& random);
  static bool ValidRowSizes(const DropZone& zone);
  static void ShuffleImages(DropZone& zone, std::mt19937& random);
  static bool ValidOrder(const DropZone& zone);
};
