#pragma once
// The vocabulary several subsystems share: enumerations, the picture callback type and
// the fixed colours of the drawn user interface.
//
// Enumerations marked "stored" are written as integers into database columns, so their
// values are part of the file format and must never change. Values read back from a
// file may lie outside the named members (a catalogue sends what it sends); the helper
// functions below give every such value its documented meaning.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Color.h"

namespace plat {
class Picture;
}

namespace GlobalDefs {

// The module views of the main window.
enum class EnumModuleView : int32_t {
  AlbumDesigner = 0,
  Collage = 1,
  Branding = 3,
  ProjectHome = 4,
  Gallery = 6,
};

// Stored: the kinds of sub-project of a project.
enum class EnumSubProjects : int32_t {
  Album = 0,
  Collage = 1,
  Branding = 2,
  CanvasPrint = 6,  // the gallery
};

// The module view that shows a sub-project of the given kind; unknown kinds show in the
// album designer.
constexpr EnumModuleView ModuleViewFor(EnumSubProjects kind) {
  switch (kind) {
    case EnumSubProjects::Collage: return EnumModuleView::Collage;
    case EnumSubProjects::Branding: return EnumModuleView::Branding;
    case EnumSubProjects::CanvasPrint: return EnumModuleView::Gallery;
    default: return EnumModuleView::AlbumDesigner;
  }
}

// What an import does with a file whose name the project already holds.
enum class EnumImportBehaviorType : int32_t {
  AddNewOnly = 0,          // files already in the project are skipped
  AddNewAndUpdate = 1,     // new files are added, existing ones updated
  UpdateExistingOnly = 2,  // new files are skipped
};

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
  Sepia10 = 6,  // the weakest sepia
  Sepia20 = 7,  // the strongest sepia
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

// Stored: the kind of a print size of the catalogue. Values that arrive with the web
// service's catalogue are stored as they come.
enum class EnumPrintType : int32_t {
  Spread = 1,  // a spread or page size
  Cover = 2,   // an album cover size
};

// The column kinds of the persistence.
enum class EnumSqlDataType : int32_t {
  Variant = 0,
  Boolean = 1,
  Currency = 2,
  Date = 3,
  Integer = 4,  // 32-bit, also every enumeration
  Int64 = 5,
  Picture = 6,
  Double = 7,
  Text = 8,  // also colours and ids
};

// Gives the finished picture of a view when asked, or null when there is none.
using GetImageDelegate = std::function<std::shared_ptr<plat::Picture>()>;

// The fixed, opaque colours of the drawn user interface.
namespace Theme {
inline constexpr plat::Color NavMainBg{0x272C33u};
inline constexpr plat::Color NavMainSubBg{0x666666u};
inline constexpr plat::Color NavProjBg{0x484F5Au};
inline constexpr plat::Color NavProjItemBg{0x565D68u};
inline constexpr plat::Color NavNewProjHoverBg{0x83A8B4u};
inline constexpr plat::Color NavSubProjBg{0x818181u};
inline constexpr plat::Color NavSubProjItemActiveBg{0x909090u};
inline constexpr plat::Color NavSubProjItemIdleBg{0x818181u};
inline constexpr plat::Color MenuTextColor{0xFFFFFFu};
inline constexpr plat::Color ImageOverlay{0xFFFFFFu};
inline constexpr plat::Color PopUpBg{0xB0B0B0u};
inline constexpr plat::Color WindowBg{0xDDDDDDu};
inline constexpr plat::Color mListItemBg{0xFFFFFFu};
inline constexpr plat::Color mListItemSelectionBG{0xB5D5FFu};
inline constexpr plat::Color PopupMenuHoverBg{0x83A8B4u};
inline constexpr plat::Color SelectionHighlight{0xFFE100u};
inline constexpr plat::Color SubMenuDark{0x243A51u};
inline constexpr plat::Color SubMenuLight{0x334960u};
inline constexpr plat::Color SubMenuHover{0x17B29Au};
inline constexpr plat::Color CloseButtonNormal{0xE62005u};
inline constexpr plat::Color CloseButtonOver{0xFF4025u};
inline constexpr plat::Color CloseButtonDown{0xB60802u};
inline constexpr plat::Color PGBlueDark{0x28A08Au};
}  // namespace Theme

}  // namespace GlobalDefs
