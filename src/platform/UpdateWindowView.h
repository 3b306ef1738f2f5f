#pragma once
// The controls of the updater's "Software Update" window, built from the desktop's stock
// controls: a bold headline, a sentence of several lines, "Release notes:" above a view of
// the notes, a progress bar and the buttons. The view shows what its owner (the updater)
// sets and reports the user's input through the owner's handlers; the owner holds the
// logic. Views come from the process's factory: the Qt one unless a test installed another
// (UpdateWindowViewFake). Main thread only.
//
// The notes view shows the plain text it is given, as it stands: no markup is read, so it
// fetches no picture, style sheet or page and holds no link.

#include <functional>
#include <memory>
#include <string>

namespace plat {

class UpdateWindowView {
 public:
  // The window's controls, in the order they are laid out.
  enum class Control {
    Headline,       // one line, bold
    Sentence,       // several lines
    NotesLabel,     // "Release notes:"
    Notes,          // the release notes
    Progress,       // 0 to 100; hidden until a download starts
    LaterButton,    // the window's cancel button (Escape)
    SkipButton,     // never shown
    CancelButton,   // beside the progress bar; hidden until a download starts
    Warning,        // red; never shown
    InstallButton,  // the window's default button (Return)
  };

  virtual ~UpdateWindowView() = default;

  // ---- content
  virtual void SetTitle(const std::string& title) = 0;
  // The text of a label or the caption of a button.
  virtual void SetText(Control control, const std::string& text) = 0;
  virtual void SetNotesText(const std::string& text) = 0;
  // 0 to 100.
  virtual void SetProgress(int percent) = 0;
  virtual void SetVisible(Control control, bool visible) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;

  // ---- state
  // Shows the window, not modal, centred on the main screen the first time.
  virtual void Show() = 0;
  // Closes the window for good; Closed does not run for this.
  virtual void Close() = 0;
  virtual bool IsVisible() const = 0;

  // ---- handlers the owner binds
  std::function<void()> InstallAction;
  std::function<void()> LaterAction;
  std::function<void()> SkipAction;
  std::function<void()> CancelAction;
  // The user closed the window with its close box.
  std::function<void()> Closed;

  // A new hidden view, 600 x 400, from the installed factory.
  static std::unique_ptr<UpdateWindowView> Create();
  // Installs the factory every later Create uses; an empty one brings back the Qt view.
  static void SetFactory(std::function<std::unique_ptr<UpdateWindowView>()> factory);
};

}  // namespace plat
