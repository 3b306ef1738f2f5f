#pragma once
// A branding look (table "StampraLook"): the background, colour bar, logo, texts and zone
// styling laid around and over one page. This is the stored record only — fields,
// defaults and their columns; computing areas and drawing come with the branding module.
// A look belongs to a sub-project through ProjectItemId, or to the application database
// as a personal style.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CanvasEnums.h"
#include "pages/StampraText.h"
#include "persistence/Date.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"

class StampraLook;
using StampraLookPtr = std::shared_ptr<StampraLook>;

class StampraLook : public PersistentObject {
 public:
  // The area a logo or text is anchored to.
  enum class AnchorType : std::int32_t { ColorBar = 0, ImageArea = 1, Extension = 2 };
  // The nine anchor positions of an area.
  enum class AnchorCorner : std::int32_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    TopCentre = 4,
    BottomCentre = 5,
    MiddleLeft = 6,
    MiddleRight = 7,
    Centre = 8,
  };
  // The side of the page an extension band lies on.
  enum class Extension : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

  plat::Color BackgroundColor{0x00000000u};
  plat::Color BarColor{0x00FFFFFFu};
  AnchorCorner BarCorner = AnchorCorner::BottomLeft;
  double BarSize = 0.1;
  double BarY = 0.05;
  double DropShadowAmount = 0;
  double DropShadowBlur = 0;
  plat::Color DropShadowColor{0x00000000u};
  double DropShadowDirection = 0;
  double DropShadowDistance = 0;
  double ExtensionAmount = 0;
  Extension ExtensionSide = Extension::Bottom;
  double ImageSpacing = 0.003;
  std::int32_t Index = 0;  // position in the owner's list, column "ItemIndex"
  plat::Color KeylineColor{0x00000000u};
  double KeylineThickness = 0;
  std::optional<Date> LastUsed;
  PicturePtr Logo;
  AnchorType LogoAnchorType = AnchorType::ColorBar;
  AnchorCorner LogoCorner = AnchorCorner::BottomLeft;
  double LogoOpacity = 1.0;
  double LogoRotation = 0;
  double LogoSize = 0.1;
  double LogoX = 0;
  double LogoY = 0;
  std::string Name;
  bool Pinned = false;
  GuidPtr ProjectItemId;  // parent link: the sub-project whose looks hold it
  GlobalDefs::EnumRecolorType RecolorType = GlobalDefs::EnumRecolorType::OriginalColor;
  bool ShowBar = false;
  bool ShowLogo = false;
  double Spacing = 0;
  std::vector<StampraTextPtr> Text;  // child table "StampraText", in drawing order

  static void RegisterClass(Registry& registry);
};
