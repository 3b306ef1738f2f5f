#include "pages/StampraText.h"

#include "persistence/Registry.h"

void StampraText::RegisterClass(Registry& registry) {
  using Map::Stored;
  registry.cls<StampraText, PersistentObject>("StampraText")
      .attr("table", "StampraText")
      .field<&StampraText::AnchorType>("AnchorType", Stored("AnchorType"))
      .field<&StampraText::Bold>("Bold", Stored("Bold"))
      .field<&StampraText::Corner>("Corner", Stored("Corner"))
      .field<&StampraText::Font>("Font", Stored("Font"))
      .field<&StampraText::Index>("Index",
                                  {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&StampraText::Italic>("Italic", Stored("Italic"))
      .field<&StampraText::LineHeightPercent>("LineHeightPercent", Stored("LineHeightPercent"))
      .field<&StampraText::LookId>("LookId",
                                   {Map::Persist(), Map::Column("LookId"), Map::ParentId()})
      .field<&StampraText::Opacity>("Opacity", Stored("Opacity"))
      .field<&StampraText::RawText>("RawText", Stored("RawText"))
      .field<&StampraText::Rotation>("Rotation", Stored("Rotation"))
      .field<&StampraText::TextColor>("TextColor", Stored("TextColor"))
      .field<&StampraText::XPercent>("XPercent", Stored("XPercent"))
      .field<&StampraText::YPercent>("YPercent", Stored("YPercent"));
}
