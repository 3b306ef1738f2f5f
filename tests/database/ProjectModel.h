#pragma once
// The project-file classes the project queries make, as the projects layer declares them,
// reduced to columns of a real project database: "Project", "Image" and "ProjectItem".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "database/ProjectRecord.h"
#include "persistence/PersistentObject.h"
#include "platform/Picture.h"

namespace dbtest {

class ModelProject : public PersistentObject, public ProjectRecord {
 public:
  std::string Name;
  std::string Desc = ".";
  std::optional<Date> LastModified;
  std::filesystem::path DbFile;

  std::filesystem::path ProjectDbFile() const override { return DbFile; }
  void SetProjectDbFile(const std::filesystem::path& file) override { DbFile = file; }
  std::string ProjectName() const override { return Name; }
  std::optional<Date> ProjectLastModified() const override { return LastModified; }
};

class ModelImage : public PersistentObject {
 public:
  std::string FileName;
  std::optional<Date> CaptureDate;
  std::int32_t Width = 0;
  PicturePtr Thumb;
  PicturePtr Proxy;  // lazy
};

class ModelProjectItem : public PersistentObject {
 public:
  std::string Name;
  std::int32_t Type = 0;  // the sub-project kind
};

// Registers the three classes once per run.
void RegisterProjectModel();

}  // namespace dbtest
