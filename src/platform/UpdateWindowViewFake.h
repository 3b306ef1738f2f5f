#pragma once
// An update window for tests: keeps what its owner set and lets a test press its buttons
// and its close box, as the user would.

#include <map>
#include <string>

#include "platform/UpdateWindowView.h"

namespace plat {

class UpdateWindowViewFake final : public UpdateWindowView {
 public:
  // The fake made last, for the test to reach; null once it is destroyed.
  static UpdateWindowViewFake* Last();
  // Installs a factory that makes fakes.
  static void Install();

  UpdateWindowViewFake();
  ~UpdateWindowViewFake() override;

  void SetTitle(const std::string& title) override { mTitle = title; }
  void SetText(Control control, const std::string& text) override { mTexts[control] = text; }
  void SetNotesText(const std::string& text) override { mNotesText = text; }
  void SetProgress(int percent) override { mProgress = percent; }
  void SetVisible(Control control, bool visible) override { mVisible[control] = visible; }
  void SetEnabled(Control control, bool enabled) override { mEnabled[control] = enabled; }
  void Show() override { mShown = !mClosed; }
  void Close() override;
  bool IsVisible() const override { return mShown; }

  const std::string& Title() const { return mTitle; }
  std::string Text(Control control) const;
  const std::string& NotesText() const { return mNotesText; }
  int Progress() const { return mProgress; }
  // Controls start visible and enabled unless the owner said otherwise, except those the
  // window hides at first: the progress bar, the Cancel, Skip and Warning controls.
  bool Visible(Control control) const;
  bool Enabled(Control control) const;
  bool WasClosed() const { return mClosed; }

  // The user's presses; a hidden or disabled button does nothing, as on the screen.
  void Press(Control button);
  void PressCloseBox();

 private:
  std::string mTitle;
  std::map<Control, std::string> mTexts;
  std::string mNotesText;
  int mProgress = 0;
  std::map<Control, bool> mVisible;
  std::map<Control, bool> mEnabled;
  bool mShown = false;
  bool mClosed = false;
};

}  // namespace plat
