#pragma once
// One page (table "Page"): its drop zones and texts in one ordered list, the sub-project
// that owns it and the look it names. Only what the project store relies on so far.

#include <memory>
#include <vector>

#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"

class StampraLook;
using StampraLookPtr = std::shared_ptr<StampraLook>;

class CanvasContent;
using CanvasContentPtr = std::shared_ptr<CanvasContent>;

class CanvasContent : public PersistentObject {
 public:
  GuidPtr ProjectItemId;                 // parent link, column "ProjectItem"
  std::int32_t PageIndex = 0;            // column "PageIndex"
  GuidPtr LookId;                        // column "LookId"; null or the empty id: no look
  std::vector<ICanvasItemPtr> Children;  // child tables "Dropzones" and "CanvasText"

  // The page's look, found again from LookId (through the owning sub-project) whenever
  // the cache is empty or holds a look of another id; null when none.
  StampraLookPtr Look();
  // Caches the look and names it; a look is also added to the owning sub-project. Null
  // clears LookId.
  void SetLook(const StampraLookPtr& look);
  // Drops the cached look, so the next read finds it from LookId.
  void ClearLookCache() { mLook.reset(); }

  static void RegisterClass(Registry& registry);

 private:
  StampraLookPtr mLook;  // not stored
};
