#pragma once
// A project database at the current schema (version 8): its ten tables, created by fixed
// statements in a fixed order, and the project's own row.
//
// A new file is built under a temporary name beside its final one and renamed only when
// it is complete, so a failed creation leaves no file behind and a half-made file is
// never taken for a project.

#include <filesystem>
#include <optional>
#include <string>

#include "persistence/SqlValue.h"

class ProjectSchema {
 public:
  static constexpr int kCurrentVersion = 8;
  // What the file's name ends in while it is being built ("Trip.ksd.creating").
  static constexpr const char* kCreatingSuffix = ".creating";

  // What the first row of table Project holds.
  struct ProjectRow {
    std::string id;  // the project's id text
    std::string name;
    std::string desc;
    std::optional<SqlBlob> thumbPng;  // the thumbnail as PNG data; none for no thumbnail
  };

  // Creates the file at version 8 with every table and the project row; does nothing when
  // the file exists. Raises an FException (after logging) when any part fails, a
  // WriteFailure when the disk is full.
  static void Create(const std::filesystem::path& file, const std::string& key,
                     const ProjectRow& project);

  // Definitions shared with the upgrade steps.
  static const char* CanvasTextTable();
  // Dropzones up to its column Fill, without the closing parenthesis.
  static const char* DropzonesFirstColumns();
  // ProjectItemData as a new file declares it, without a closing ";".
  static const char* ProjectItemDataTable();
  // Images as a new file declares it; the optimisation rebuilds it from this.
  static const char* ImagesTable();
};
