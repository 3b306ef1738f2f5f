#pragma once
// One text line of a look (table "StampraText"), a child row of its look. The stored
// record only; rendering comes with the branding module.

#include <memory>
#include <string>

#include "persistence/PersistentObject.h"
#include "platform/Color.h"

class StampraText;
using StampraTextPtr = std::shared_ptr<StampraText>;

class StampraText : public PersistentObject {
 public:
  std::int32_t AnchorType = 1;  // StampraLook::AnchorType: the image area
  bool Bold = false;
  std::int32_t Corner = 0;  // StampraLook::AnchorCorner: top left
  std::string Font;
  std::int32_t Index = 0;  // column "ItemIndex"
  bool Italic = false;
  double LineHeightPercent = 0;
  GuidPtr LookId;  // parent link
  double Opacity = 1.0;
  std::string RawText;
  double Rotation = 0;
  plat::Color TextColor{0x00000000u};
  double XPercent = 0;
  double YPercent = 0;

  static void RegisterClass(Registry& registry);
};
