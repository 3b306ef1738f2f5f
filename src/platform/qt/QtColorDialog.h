#pragma once
// The colour dialog over QColorDialog: modal, opaque colours only, as the application
// chooses colours without transparency.

#include "platform/ColorDialog.h"

namespace plat {

class QtColorDialog final : public ColorDialog {
 public:
  bool Select(Color& color, const std::string& prompt) override;
};

}  // namespace plat
