#pragma once
// A text of a page (table "CanvasText"). Only its page, place and wording so far.

#include <memory>
#include <string>

#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"

class CanvasText : public PersistentObject, public ICanvasItem {
 public:
  GuidPtr PageId;          // parent link, column "PageId"
  std::int32_t Index = 0;  // column "ItemIndex"
  std::string Text;        // column "Text"

  std::int32_t CanvasItemType() const override { return kText; }

  static void RegisterClass(Registry& registry);
};
