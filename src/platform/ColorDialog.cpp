/*
 * Keeps the dialog service in one file-local slot, so the Qt implementation is named here and not
 * in the interface's header.
 */
#include "platform/ColorDialog.h"

#include "platform/ServiceSlot.h"
#include "platform/qt/QtColorDialog.h"

namespace plat {

namespace {
ServiceSlot<ColorDialog, QtColorDialog> gDialog;
}  // namespace

ColorDialog& ColorDialog::Instance() { return gDialog.Get(); }

void ColorDialog::SetInstance(std::shared_ptr<ColorDialog> dialog) {
  gDialog.Set(std::move(dialog));
}

}  // namespace plat
