#pragma once
// The platform's modal colour dialog, behind an interface so widgets that open it can be
// driven by tests. The process has one dialog service: the Qt one unless a test installed
// a scripted one. Main thread only; Select returns when the user closes the dialog.

#include <memory>
#include <string>

#include "platform/Color.h"

namespace plat {

class ColorDialog {
 public:
  virtual ~ColorDialog() = default;
  // Shows the dialog with the prompt, starting from `color`. True when the user confirmed:
  // `color` then holds the choice. False when the user cancelled: `color` is left as it was.
  virtual bool Select(Color& color, const std::string& prompt) = 0;

  // The process's dialog service.
  static ColorDialog& Instance();
  // Installs the service every later Instance() returns; null brings back the Qt one.
  static void SetInstance(std::shared_ptr<ColorDialog> dialog);
};

}  // namespace plat
