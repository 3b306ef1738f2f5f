#include "pages/CanvasContent.h"

#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "persistence/Registry.h"

namespace {
bool names(const GuidPtr& id) { return id && !id->IsEmpty(); }
}  // namespace

StampraLookPtr CanvasContent::Look() {
  const bool stale = mLook ? !(mLook->Id && LookId && *mLook->Id == *LookId) : names(LookId);
  if (stale) {
    mLook.reset();
    const auto& find = PageLinks::Instance().mFindLook;
    if (names(LookId) && find) mLook = find(ProjectItemId, LookId);
  }
  return mLook;
}

void CanvasContent::SetLook(const StampraLookPtr& look) {
  mLook = look;
  if (!look) {
    LookId = nullptr;
    return;
  }
  LookId = look->Id;
  const auto& add = PageLinks::Instance().mAddLook;
  if (ProjectItemId && add) add(ProjectItemId, look);
}

void CanvasContent::RegisterClass(Registry& registry) {
  registry.cls<CanvasContent, PersistentObject>("CanvasContent")
      .attr("table", "Page")
      .children<&CanvasContent::Children>(
          "Children", {Map::ChildTable("Dropzones,CanvasText"), Map::ParentIdColumn("PageId"),
                       Map::SortColumn("ItemIndex")})
      .field<&CanvasContent::LookId>("LookId", Map::Stored("LookId"))
      .field<&CanvasContent::PageIndex>(
          "PageIndex", {Map::Persist(), Map::Column("PageIndex"), Map::SortIndex()})
      .field<&CanvasContent::ProjectItemId>(
          "ProjectItemId", {Map::Persist(), Map::Column("ProjectItem"), Map::ParentId()});
}
