#pragma once
// The integer event codes of the bus. Codes 7, 12, 13 and 16 travel in a plain EventObject;
// every other code always comes with its own event class, so a listener of a code may
// convert the event to that class and read its payload.

#include <cstdint>

enum class EventCode : int32_t {
  ImageImported = 1,         // ImageImportedEvent: a new image is in the open project
  ThemeLoaded = 2,           // ThemeLoadedEvent: theme colours loaded, repaint
  ModuleIsolate = 3,         // ModuleIsolateEvent: show one module alone
  ProjectLoaded = 4,         // ProjectLoadedEvent: a project is now current
  ImageImportComplete = 5,   // ImageImportCompleteEvent: an import run finished
  SubProjectLoaded = 6,      // SubProjectLoadedEvent: a sub-project is now current
  FileNamesToggled = 7,      // plain: file-name display switched, redraw file names
  NavPanelResized = 8,       // NavPanelResizedEvent: navigation bar width changed
  CanvasSizeChanged = 9,     // CanvasSizeChangedEvent: a module's canvas size changed
  ImageEdited = 10,          // ImageEditedEvent: an image file was edited outside
  ImageEditedComplete = 11,  // ImageEditedCompleteEvent: changed images were re-read
  UsedImagesChanged = 12,    // plain: the set of images pages use may have changed
  ExportStarting = 13,       // plain: an export is about to run
  ProjectUnloading = 14,     // ProjectUnloadingEvent: the current project is being left
  DataSync = 15,             // the catalogue synchroniser's event: catalogue part synced
  ProjectMapChanged = 16,    // plain: project map previews came in, or its order changed
};
