/*
 * Binds a project's members to the columns of its table row; CreatedDate goes to column
 * CreateDate, and the file path is left out, so it is not stored.
 */
#include "projects/Project.h"

#include "persistence/Registry.h"

void Project::RegisterClass(Registry& registry) {
  using Map::Stored;
  registry.cls<Project, PersistentObject>("Project")
      .attr("table", "Project")
      .field<&Project::CreatedBy>("CreatedBy", Stored("CreatedBy"))
      .field<&Project::CreatedDate>("CreatedDate", Stored("CreateDate"))
      .field<&Project::Desc>("Desc", Stored("Desc"))
      .field<&Project::LastModified>("LastModified", Stored("LastModified"))
      .field<&Project::Name>("Name", Stored("Name"))
      .field<&Project::Thumb>("Thumb", Stored("Thumb"));
}
