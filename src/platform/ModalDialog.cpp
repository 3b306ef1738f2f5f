/*
 * Creates dialogs through a replaceable factory, falling back to QtModalDialog while the factory
 * is empty.
 */
#include "platform/ModalDialog.h"

#include "platform/qt/QtModalDialog.h"

namespace plat {

namespace {

// The local static is built on first use, so it exists whenever a caller reaches it.
ModalDialog::Factory& installedFactory() {
  static ModalDialog::Factory factory;  // main thread only
  return factory;
}

}  // namespace

std::unique_ptr<ModalDialog> ModalDialog::Create() {
  if (const auto& factory = installedFactory()) return factory();
  return std::make_unique<QtModalDialog>();
}

void ModalDialog::SetFactory(Factory factory) { installedFactory() = std::move(factory); }

}  // namespace plat
