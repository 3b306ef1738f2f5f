#pragma once
// What the project files read of the project record (a model class of a higher layer that
// implements this beside PersistentObject): the database file of the project, which a
// first save creates, and what the project map sorts and names projects by.

#include <filesystem>
#include <optional>
#include <string>

#include "persistence/Date.h"

class ProjectRecord {
 public:
  virtual ~ProjectRecord() = default;

  // Empty until the project is saved for the first time or read from its file.
  virtual std::filesystem::path ProjectDbFile() const = 0;
  virtual void SetProjectDbFile(const std::filesystem::path& file) = 0;
  virtual std::string ProjectName() const = 0;
  // None when the row holds no date.
  virtual std::optional<Date> ProjectLastModified() const = 0;
};
