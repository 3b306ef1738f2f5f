/*
 * Hands out windows from one replaceable process-wide factory; while that factory is empty, as it
 * is at first, Create makes a QtPictureWindow itself.
 */
#include "platform/PictureWindow.h"

#include "platform/qt/QtPictureWindow.h"

namespace plat {

namespace {

PictureWindow::Factory& installedFactory() {
  static PictureWindow::Factory factory;  // main thread only
  return factory;
}

}  // namespace

std::unique_ptr<PictureWindow> PictureWindow::Create() {
  if (const auto& factory = installedFactory()) return factory();
  return std::make_unique<QtPictureWindow>();
}

void PictureWindow::SetFactory(Factory factory) { installedFactory() = std::move(factory); }

}  // namespace plat
