/*
 * Create consults the factory set at that moment, so watchers handed out earlier stay as they are
 * when SetFactory replaces it.
 */
#include "shell/IImageWatcher.h"

namespace {
IImageWatcher::Factory gFactory;  // main thread only
}  // namespace

std::shared_ptr<IImageWatcher> IImageWatcher::Create(bool singleEvent, bool listenForUnloading) {
  if (gFactory) return gFactory(singleEvent, listenForUnloading);
  return std::make_shared<IImageWatcher>();
}

void IImageWatcher::SetFactory(Factory factory) { gFactory = std::move(factory); }
