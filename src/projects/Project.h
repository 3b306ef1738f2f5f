#pragma once
// The row of a project database's table "Project", with the file it was read from or will
// be written to. The first save of a project without a file creates the file in the
// projects folder, named after the project (see ProjectFiles).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "database/ProjectRecord.h"
#include "persistence/Date.h"
#include "persistence/PersistentObject.h"

class Project;
using ProjectPtr = std::shared_ptr<Project>;

class Project : public PersistentObject, public ProjectRecord {
 public:
  Project() = default;

  GuidPtr CreatedBy;                       // column "CreatedBy"; never assigned here
  std::optional<Date> CreatedDate;         // column "CreateDate"
  std::string Desc = ".";                  // column "Desc"
  std::optional<Date> LastModified;        // column "LastModified"
  std::string Name;                        // column "Name"
  std::filesystem::path ProjectDbFileRef;  // not stored
  PicturePtr Thumb;                        // column "Thumb"; never assigned here

  // --- what the database layer reads of a project
  std::filesystem::path ProjectDbFile() const override { return ProjectDbFileRef; }
  void SetProjectDbFile(const std::filesystem::path& file) override { ProjectDbFileRef = file; }
  std::string ProjectName() const override { return Name; }
  std::optional<Date> ProjectLastModified() const override { return LastModified; }

  static void RegisterClass(Registry& registry);
};
