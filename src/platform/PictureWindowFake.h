#pragma once
// Picture windows for tests: a FakeHostSurface stands for the content, and showing the
// window runs a scripted step (a press, a key) instead of a modal event loop. Install()
// makes every later PictureWindow::Create return one of these; Last() is the most recent
// one still alive, and Shown() lists every display of any of them.

#include <functional>
#include <string>
#include <vector>

#include "platform/FakeModalDisplay.h"
#include "platform/PictureWindow.h"

namespace plat {

class PictureWindowFake final : public PictureWindow {
 public:
  using WhileShown = std::function<void(PictureWindowFake& window)>;
  // One modal display: where the window stood and what its surface showed.
  struct Display {
    Rect frame;
    std::string title;
    bool returnedHidden = true;
  };

  explicit PictureWindowFake(WhileShown whileShown);
  ~PictureWindowFake() override;

  static void Install(WhileShown whileShown);
  static void Uninstall();
  static PictureWindowFake* Last();
  static const std::vector<Display>& Shown();
  static void ClearShown();

  void SetTitle(const std::string& title) override { Title = title; }
  void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override;
  void SetFrame(const Rect& frame) override;
  HostSurface& Surface() override { return mDisplay.Surface(); }
  FakeHostSurface& Fake() { return mDisplay.Surface(); }
  void ShowModalWithin(DesktopWindow* parent) override;
  void Hide() override { mDisplay.Hide(); }
  bool IsVisible() const override { return mDisplay.IsVisible(); }

  std::string Title;  // as set
  Rect Frame;         // as set
  int MinWidth = 0;   // as set
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;

 private:
  FakeModalDisplay mDisplay;  // the content and whether it is shown
  WhileShown mWhileShown;     // what runs while the window is shown
};

}  // namespace plat
