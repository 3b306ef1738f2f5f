#pragma once
// What the shell holds of the watcher of images sent to the external editor. The watcher
// lives in the image layer above the shell, which installs its factory here at start-up;
// the application object creates one in its Open step and keeps it. Until a factory is
// installed the watcher watches nothing. Main thread only.

#include <functional>
#include <memory>

#include "foundation/Guid.h"
#include "persistence/PersistentObject.h"

class IImageWatcher {
 public:
  using Factory =
      std::function<std::shared_ptr<IImageWatcher>(bool singleEvent, bool listenForUnloading)>;

  virtual ~IImageWatcher() = default;

  // Puts an image record under watch once the editor was started on its file. The record
  // type lives above the shell, so it travels as its persistent base; anything else is
  // ignored. The idle watcher ignores everything.
  virtual void AddImage(const PersistentObjectPtr& image) { (void)image; }
  // Takes every entry of the image with that id off the list: the image left the project,
  // and a later save by the editor must not write its row back.
  virtual void RemoveImage(const Guid& id) { (void)id; }

  // A new watcher from the installed factory (or one that watches nothing).
  static std::shared_ptr<IImageWatcher> Create(bool singleEvent, bool listenForUnloading);
  // Installs the factory every later Create uses; empty restores the idle one.
  static void SetFactory(Factory factory);
};
