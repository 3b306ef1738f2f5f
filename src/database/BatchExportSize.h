#pragma once
// An export size preset: a file format, a long-edge size in pixels, a JPEG quality and a
// resolution, with the time an export last used it (table "BatchExportSize").

#include <filesystem>
#include <optional>
#include <string>

#include "persistence/Date.h"
#include "persistence/PersistentObject.h"

class BatchExportSize;
using BatchExportSizePtr = std::shared_ptr<BatchExportSize>;

class BatchExportSize : public PersistentObject {
 public:
  BatchExportSize() { ProjectDb = false; }

  // A new preset with a new random id.
  static BatchExportSizePtr Create(GuidPtr id = nullptr) {
    return New<BatchExportSize>(std::move(id));
  }

  std::int32_t DPI = 72;
  std::string Format;  // "public.jpeg" or "public.png"
  std::optional<Date> LastUsed;
  std::int32_t MaxSize = 0;
  std::int32_t Quality = 0;

  // The sub-folder for this preset's pictures: "jpg-<quality>-<size>px", "png-<size>px",
  // or empty for any other format.
  std::string SubDirName() const;
  // SubDirName below the parent, created when missing; a FileError when it cannot be made.
  std::filesystem::path SubFolder(const std::filesystem::path& parent) const;

  static void RegisterClass(Registry& registry);

 protected:
  void Constructor(GuidPtr id) override;
};
