#pragma once
// Modal dialogs for tests: a FakeHostSurface stands for the content, and showing the
// dialog runs a scripted step (typically: advance the manual timers until the dialog hid
// itself) instead of a modal event loop. Install() makes every later ModalDialog::Create
// return one of these; Last() is the most recent one still alive.

#include <functional>

#include "platform/FakeModalDisplay.h"
#include "platform/ModalDialog.h"

namespace plat {

class ModalDialogFake final : public ModalDialog {
 public:
  using WhileShown = std::function<void(ModalDialogFake& dialog)>;

  ModalDialogFake(int width, int height, WhileShown whileShown);
  ~ModalDialogFake() override;

  // Installs a factory of fakes that run the step while shown; Uninstall restores Qt's.
  static void Install(WhileShown whileShown);
  static void Uninstall();
  static ModalDialogFake* Last();

  void SetTitle(const std::string& title) override { Title = title; }
  void SetFixedSize(int width, int height) override;
  void SetBackColor(Color color) override { BackColor = color; }
  HostSurface& Surface() override { return mDisplay.Surface(); }
  FakeHostSurface& Fake() { return mDisplay.Surface(); }
  void ShowModalWithin(DesktopWindow* parent) override;
  void Hide() override { mDisplay.Hide(); }
  bool IsVisible() const override { return mDisplay.IsVisible(); }

  std::string Title;   // as set
  int FixedWidth = 0;  // as set
  int FixedHeight = 0;
  Color BackColor;             // as set
  int ShowCount = 0;           // modal displays so far
  bool ReturnedHidden = true;  // every modal display returned with the dialog hidden

 private:
  FakeModalDisplay mDisplay;  // the content and whether it is shown
  WhileShown mWhileShown;     // what runs while the dialog is shown
};

}  // namespace plat
