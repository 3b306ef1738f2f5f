#pragma once
// How the page model reaches what the project manager, a higher layer, holds: the loaded
// sub-project of a page (for its looks) and the open project's images. The project layer
// fills these at start-up; while a link is empty, pages resolve nothing and add nothing.

#include <functional>
#include <memory>

#include "foundation/Guid.h"
#include "persistence/PersistentObject.h"

class StampraLook;

struct PageLinks {
  // The look with the id among the looks of the loaded sub-project with the given id.
  std::function<std::shared_ptr<StampraLook>(const GuidPtr& projectItemId, const GuidPtr& lookId)>
      mFindLook;
  // Adds the look to the loaded sub-project with the given id.
  std::function<void(const GuidPtr& projectItemId, const std::shared_ptr<StampraLook>& look)>
      mAddLook;
  // The open project's image with the id, or null.
  std::function<PersistentObjectPtr(const GuidPtr& imageId)> mFindImage;

  static PageLinks& Instance();
};
