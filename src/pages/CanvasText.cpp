#include "pages/CanvasText.h"

#include "persistence/Registry.h"

void CanvasText::RegisterClass(Registry& registry) {
  registry.cls<CanvasText, PersistentObject>("CanvasText")
      .implements<ICanvasItem>()
      .attr("table", "CanvasText")
      .field<&CanvasText::Bold>("Bold", Map::Stored("Bold"))
      .field<&CanvasText::Index>("Index",
                                 {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&CanvasText::Italic>("Italic", Map::Stored("Italic"))
      .field<&CanvasText::PageId>("PageId",
                                  {Map::Persist(), Map::Column("PageId"), Map::ParentId()})
      .field<&CanvasText::Rotation>("Rotation", Map::Stored("Rotation"))
      .field<&CanvasText::Text>("Text", Map::Stored("Text"))
      .field<&CanvasText::TextFont>("TextFont", Map::Stored("TextFont"))
      .field<&CanvasText::WidthPercent>("WidthPercent", Map::Stored("WidthPercent"))
      .field<&CanvasText::X>("X", Map::Stored("X"))
      .field<&CanvasText::Y>("Y", Map::Stored("Y"));
}
