#include "pages/StampraLook.h"

#include "persistence/Registry.h"

void StampraLook::RegisterClass(Registry& registry) {
  using Map::Stored;
  registry.enumeration<AnchorType>("StampraLook.AnchorType");
  registry.enumeration<AnchorCorner>("StampraLook.AnchorCorner");
  registry.enumeration<Extension>("StampraLook.Extension");
  registry.cls<StampraLook, PersistentObject>("StampraLook")
      .attr("Table", "StampraLook")
      .field<&StampraLook::BackgroundColor>("BackgroundColor", Stored("BackgroundColor"))
      .field<&StampraLook::BarColor>("BarColor", Stored("BarColor"))
      .field<&StampraLook::BarCorner>("BarCorner", Stored("BarCorner"))
      .field<&StampraLook::BarSize>("BarSize", Stored("BarSize"))
      .field<&StampraLook::BarY>("BarY", Stored("BarY"))
      .field<&StampraLook::DropShadowAmount>("DropShadowAmount", Stored("DropShadowAmount"))
      .field<&StampraLook::DropShadowBlur>("DropShadowBlur", Stored("DropShadowBlur"))
      .field<&StampraLook::DropShadowColor>("DropShadowColor", Stored("DropShadowColor"))
      .field<&StampraLook::DropShadowDirection>("DropShadowDirection",
                                                Stored("DropShadowDirection"))
      .field<&StampraLook::DropShadowDistance>("DropShadowDistance", Stored("DropShadowDistance"))
      .field<&StampraLook::ExtensionAmount>("ExtensionAmount", Stored("ExtensionAmount"))
      .field<&StampraLook::ExtensionSide>("ExtensionSide", Stored("ExtensionSide"))
      .field<&StampraLook::ImageSpacing>("ImageSpacing", Stored("ImageSpacing"))
      .field<&StampraLook::Index>("Index",
                                  {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&StampraLook::KeylineColor>("KeylineColor", Stored("KeylineColor"))
      .field<&StampraLook::KeylineThickness>("KeylineThickness", Stored("KeylineThickness"))
      .field<&StampraLook::LastUsed>("LastUsed", Stored("LastUsed"))
      .field<&StampraLook::Logo>("Logo", Stored("Logo"))
      .field<&StampraLook::LogoAnchorType>("LogoAnchorType", Stored("LogoAnchorType"))
      .field<&StampraLook::LogoCorner>("LogoCorner", Stored("LogoCorner"))
      .field<&StampraLook::LogoOpacity>("LogoOpacity", Stored("LogoOpacity"))
      .field<&StampraLook::LogoRotation>("LogoRotation", Stored("LogoRotation"))
      .field<&StampraLook::LogoSize>("LogoSize", Stored("LogoSize"))
      .field<&StampraLook::LogoX>("LogoX", Stored("LogoX"))
      .field<&StampraLook::LogoY>("LogoY", Stored("LogoY"))
      .field<&StampraLook::Name>("Name", Stored("Name"))
      .field<&StampraLook::Pinned>("Pinned", Stored("Pinned"))
      .field<&StampraLook::ProjectItemId>(
          "ProjectItemId", {Map::Persist(), Map::Column("ProjectItemId"), Map::ParentId()})
      .field<&StampraLook::RecolorType>("RecolorType", Stored("RecolorType"))
      .field<&StampraLook::ShowBar>("ShowBar", Stored("ShowBar"))
      .field<&StampraLook::ShowLogo>("ShowLogo", Stored("ShowLogo"))
      .field<&StampraLook::Spacing>("Spacing", Stored("Spacing"))
      .children<&StampraLook::Text>("Text",
                                    {Map::ChildTable("StampraText"), Map::ParentIdColumn("LookId"),
                                     Map::SortColumn("ItemIndex")});
}
