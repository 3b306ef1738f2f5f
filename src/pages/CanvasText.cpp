#include "pages/CanvasText.h"

#include "persistence/Registry.h"

void CanvasText::RegisterClass(Registry& registry) {
  registry.cls<CanvasText, PersistentObject>("CanvasText")
      .implements<ICanvasItem>()
      .attr("table", "CanvasText")
      .field<&CanvasText::Index>("Index",
                                 {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&CanvasText::PageId>("PageId",
                                  {Map::Persist(), Map::Column("PageId"), Map::ParentId()})
      .field<&CanvasText::Text>("Text", Map::Stored("Text"));
}
