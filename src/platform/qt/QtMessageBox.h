#pragma once
// Message boxes over QMessageBox, parented to the active window so they stay in front of it.
// A box without a title shows an empty title bar, never a program name of its own.

#include "platform/MessageBox.h"

namespace plat {

class QtMessageBox final : public MessageBox {
 public:
  Answer Show(const std::string& text, Buttons buttons, Icon icon,
              const std::string& title) override;
  Answer ShowAction(const std::string& text, const std::string& actionCaption) override;
  Answer ShowChoice(const std::string& text, const std::string& firstCaption,
                    const std::string& secondCaption) override;
};

}  // namespace plat
