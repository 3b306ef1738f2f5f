/*
 * Ties three model classes to the tables and columns of a project file, so that rows can be read
 * into them and saved from them. All three are registered in one RegisterOnce call under a single
 * key, which lets every test's setup call the function again.
 */
#include "ProjectModel.h"

#include "persistence/Registry.h"

namespace dbtest {

void RegisterProjectModel() {
  Registry::Instance().RegisterOnce("project-file model", [](Registry& r) {
    // DbFile is not mapped, so a project's path is never stored with its row.
    r.cls<ModelProject, PersistentObject>("Project")
        .attr("table", "Project")
        .field<&ModelProject::Desc>("Desc", Map::Stored("Desc"))
        .field<&ModelProject::LastModified>("LastModified", Map::Stored("LastModified"))
        .field<&ModelProject::Name>("Name", Map::Stored("Name"));
    // The class name "Image" and the table "Images" differ, and so do the field name "mProxy" and
    // its column "Proxy".
    r.cls<ModelImage, PersistentObject>("Image")
        .attr("table", "Images")
        .field<&ModelImage::CaptureDate>("CaptureDate", Map::Stored("CaptureDate"))
        .field<&ModelImage::FileName>("FileName", Map::Stored("FileName"))
        .field<&ModelImage::Proxy>("mProxy", {Map::Persist(), Map::Column("Proxy"), Map::Lazy()})
        .field<&ModelImage::Thumb>("Thumb", Map::Stored("Thumb"))
        .field<&ModelImage::Width>("Width", Map::Stored("Width"));
    r.cls<ModelProjectItem, PersistentObject>("ProjectItem")
        .attr("table", "ProjectItem")
        .field<&ModelProjectItem::Name>("Name", Map::Stored("Name"))
        .field<&ModelProjectItem::Type>("Type", Map::Stored("Type"));
  });
}

}  // namespace dbtest
