#include "pages/DropZone.h"

#include "persistence/Registry.h"

void DropZone::RegisterClass(Registry& registry) {
  registry.cls<DropZone, PersistentObject>("DropZone")
      .implements<ICanvasItem>()
      .attr("table", "Dropzones")
      .field<&DropZone::HeightPercent>("HeightPercent", Map::Stored("HeightPercent"))
      .children<&DropZone::ImageFrames>(
          "ImageFrames", {Map::ChildTable("ImageFrame"), Map::ParentIdColumn("DropzoneId"),
                          Map::SortColumn("FrameIndex")})
      .field<&DropZone::Index>("Index",
                               {Map::Persist(), Map::Column("ItemIndex"), Map::SortIndex()})
      .field<&DropZone::LeftPercent>("LeftPercent", Map::Stored("LeftPercent"))
      .field<&DropZone::Opacity>("Opacity", Map::Stored("Opacity"))
      .field<&DropZone::PageId>("PageId", {Map::Persist(), Map::Column("PageId"), Map::ParentId()})
      .field<&DropZone::TopPercent>("TopPercent", Map::Stored("TopPercent"))
      .field<&DropZone::WidthPercent>("WidthPercent", Map::Stored("WidthPercent"));
}
