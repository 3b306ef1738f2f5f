// Each page item asks the maker the canvas layer registered for its kind, for itself, and
// answers no control while none is registered.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "images/Image.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/PageItemControls.h"

// The canvas layer's control class; this test binary links no canvas.
class CanvasSelectionControl {};

namespace {

struct ItemCase {
  const char* name;
  std::function<std::shared_ptr<ICanvasItem>()> make;
  // Registers a maker that records whom it was asked for; clears it when given null.
  std::function<void(std::shared_ptr<ICanvasItem>* asked)> registerMaker;
};

template <class Item>
std::function<CanvasSelectionControlPtr(const std::shared_ptr<Item>&)> recorder(
    std::shared_ptr<ICanvasItem>* asked) {
  if (!asked) return nullptr;
  return [asked](const std::shared_ptr<Item>& item) {
    *asked = item;
    return std::make_shared<CanvasSelectionControl>();
  };
}

TEST(PageItemControlsTest, EachKindAsksItsOwnMaker) {
  auto& makers = PageItemControls::Instance();
  const ItemCase cases[] = {
      {"Zone", [] { return PersistentObject::New<DropZone>(); },
       [&](std::shared_ptr<ICanvasItem>* asked) { makers.mForZone = recorder<DropZone>(asked); }},
      {"Frame",
       [] {
         auto image = PersistentObject::New<Image>();
         image->SetOriginalWidth(30);
         image->SetOriginalHeight(20);
         return ImageFrame::Create(image, PersistentObject::New<DropZone>());
       },
       [&](std::shared_ptr<ICanvasItem>* asked) {
         makers.mForFrame = recorder<ImageFrame>(asked);
       }},
      {"Text", [] { return PersistentObject::New<CanvasText>(); },
       [&](std::shared_ptr<ICanvasItem>* asked) { makers.mForText = recorder<CanvasText>(asked); }},
  };
  for (const ItemCase& c : cases) {
    std::shared_ptr<ICanvasItem> item = c.make();
    EXPECT_EQ(nullptr, item->GetUiControls()) << c.name;
    std::shared_ptr<ICanvasItem> asked;
    c.registerMaker(&asked);
    auto first = item->GetUiControls();
    auto second = item->GetUiControls();
    c.registerMaker(nullptr);
    EXPECT_NE(nullptr, first) << c.name;
    EXPECT_NE(first, second) << c.name;
    EXPECT_EQ(item, asked) << c.name;
  }
}

}  // namespace
