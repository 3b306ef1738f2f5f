/*
 * Describes the page model's classes to the registry in one block under a single name, then hands
 * the settings manager its LookRecords.
 */
#include "pages/PageClasses.h"

#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "pages/LookRecords.h"
#include "pages/StampraLogo.h"
#include "pages/StampraLook.h"
#include "persistence/Factory.h"
#include "persistence/Registry.h"

void PageClasses::Register() {
  Registry::Instance().RegisterOnce("PageClasses", [](Registry& registry) {
    registry.declareInterface<ICanvasItem>("ICanvasItem");
    ImageFrame::RegisterClass(registry);
    DropZone::RegisterClass(registry);
    CanvasText::RegisterClass(registry);
    StampraText::RegisterClass(registry);
    StampraLook::RegisterClass(registry);
    StampraLogo::RegisterClass(registry);
    CanvasContent::RegisterClass(registry);
    // An interface cannot be created itself, so the table picks the class to build: Dropzones
    // gives DropZone, CanvasText gives CanvasText.
    Factory::RegisterChooser(
        "ICanvasItem", Factory::ByTable({{"Dropzones", "DropZone"}, {"CanvasText", "CanvasText"}}));
    // The settings manager, a lower layer, lists and stores personal styles through them.
    SettingsManager::SetLookRecords(std::make_shared<LookRecords>());
  });
}
