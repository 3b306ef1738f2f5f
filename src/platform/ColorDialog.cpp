#include "platform/ColorDialog.h"

#include "platform/qt/QtColorDialog.h"

namespace plat {

namespace {
std::shared_ptr<ColorDialog> gDialog;  // main thread only, like every dialog
}  // namespace

ColorDialog& ColorDialog::Instance() {
  if (!gDialog) gDialog = std::make_shared<QtColorDialog>();
  return *gDialog;
}

void ColorDialog::SetInstance(std::shared_ptr<ColorDialog> dialog) { gDialog = std::move(dialog); }

}  // namespace plat
