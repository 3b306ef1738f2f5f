/*
 * Names and creates the output folder of an export preset, and registers the fields that are
 * stored for it.
 */
#include "database/BatchExportSize.h"

#include "foundation/Extensions.h"
#include "persistence/Registry.h"

void BatchExportSize::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  // Set after the base call, so this value stands whatever the base does.
  ProjectDb = false;
}

std::string BatchExportSize::SubDirName() const {
  // Quality is part of the name, so two presets of one size stay apart: quality 80 and size 2048
  // give "jpg-80-2048px".
  if (Format == "public.jpeg")
    return "jpg-" + std::to_string(Quality) + "-" + std::to_string(MaxSize) + "px";
  if (Format == "public.png") return "png-" + std::to_string(MaxSize) + "px";
  return "";
}

std::filesystem::path BatchExportSize::SubFolder(const std::filesystem::path& parent) const {
  return Extensions::CreatePath(std::make_shared<plat::FolderItem>(parent), SubDirName())->Path();
}

void BatchExportSize::RegisterClass(Registry& registry) {
  registry.cls<BatchExportSize, PersistentObject>("BatchExportSize")
      .attr("Table", "BatchExportSize")
      .field<&BatchExportSize::DPI>("DPI", Map::Stored("DPI"))
      .field<&BatchExportSize::Format>("Format", Map::Stored("Format"))
      .field<&BatchExportSize::LastUsed>("LastUsed", Map::Stored("LastUsed"))
      .field<&BatchExportSize::MaxSize>("MaxSize", Map::Stored("MaxSize"))
      .field<&BatchExportSize::Quality>("Quality", Map::Stored("Quality"));
}
