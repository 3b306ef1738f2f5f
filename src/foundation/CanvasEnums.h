#pragma once
// The enumerations of the canvas: drop zones, frames, items and page layouts.
//
// Enumerations marked "stored" are written as integers into database columns, so their
// values are part of the file format and must never change. Values read back from a file
// may lie outside the named members; the helper functions give every such value its meaning.

#include <cstdint>

namespace GlobalDefs {

// Stored: the aspect rule of the frames of a drop zone.
enum class EnumAspectRatio : int32_t {
  Classic = 0,     // 3:2 or 2:3
  Square = 1,      // 1:1
  ImageRatio = 2,  // the image's own ratio
};

// Stored: the direction of the lines of a drop zone's layout. Only Columns (1) lays
// frames out in columns; every other stored value, 0 or not, lays them out in rows.
enum class EnumLineStyles : int32_t {
  Rows = 0,
  Columns = 1,
};

constexpr bool LaysOutInColumns(EnumLineStyles style) { return style == EnumLineStyles::Columns; }

// Stored: the recolour filter of a drop zone or an image frame.
enum class EnumRecolorType : int32_t {
  None = 0,  // on an image frame: the drop zone's filter applies
  Greyscale0 = 1,
  Greyscale1 = 2,
  Greyscale2 = 3,
  Greyscale3 = 4,
  Sepia15 = 5,
  Sepia10 = 6,        // the weakest sepia
  Sepia20 = 7,        // the strongest sepia
  OriginalColor = 8,  // no filter; on an image frame it overrides the zone's filter
};

// The filter an image frame is drawn with: its own when set, else its drop zone's.
constexpr EnumRecolorType EffectiveRecolor(EnumRecolorType zone, EnumRecolorType frame) {
  return frame != EnumRecolorType::None ? frame : zone;
}

// Whether a filter changes the pixels at all (None and OriginalColor leave them as they are).
constexpr bool RecolorsPixels(EnumRecolorType type) {
  return type != EnumRecolorType::None && type != EnumRecolorType::OriginalColor;
}

// The kind of an item placed on a page.
enum class EnumCanvasItemType : int32_t {
  DropZone = 0,
  ImageFrame = 1,
  Text = 3,
};

// The twelve album page layout presets, 0 to 11. The presets have no names of their own:
// code uses the numbers, and the album model defines what each lays out.
enum class EnumPageLayoutPreset : int32_t {};
inline constexpr int32_t kPageLayoutPresetCount = 12;

}  // namespace GlobalDefs
