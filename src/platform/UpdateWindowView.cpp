/*
 * Makes update windows through a replaceable factory, falling back to the Qt view while none is
 * set.
 */
#include "platform/UpdateWindowView.h"

#include "platform/qt/QtUpdateWindowView.h"

namespace plat {

namespace {

// A local static, so it exists whenever the first caller comes, even during static initialization.
std::function<std::unique_ptr<UpdateWindowView>()>& installedFactory() {
  static std::function<std::unique_ptr<UpdateWindowView>()> factory;  // main thread only
  return factory;
}

}  // namespace

std::unique_ptr<UpdateWindowView> UpdateWindowView::Create() {
  if (const auto& make = installedFactory()) return make();
  return std::make_unique<QtUpdateWindowView>();
}

void UpdateWindowView::SetFactory(std::function<std::unique_ptr<UpdateWindowView>()> factory) {
  installedFactory() = std::move(factory);
}

}  // namespace plat
