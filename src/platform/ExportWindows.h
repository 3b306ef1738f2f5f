#pragma once
// The two small windows of an export, built from the desktop's stock controls rather than
// from the widget toolkit: the progress window of a running export and the options window
// asked before an album export. Each is a view: it shows what its owner sets and reports
// the user's input through the owner's handlers; the owner (the export layer) holds the
// logic. Views come from the process's factory: the Qt ones unless a test installed others
// (ExportWindowsFake). Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/Picture.h"

namespace plat {

class DesktopWindow;

class ExportWindows {
 public:
  // A modal window 580 x 184 without title bar or window buttons, centred on the screen of
  // its parent: a preview picture, "Exporting Image:" with the count text beside it, the
  // file line and a progress bar. It handles no keys and no clicks; only Close ends it.
  class Progress {
   public:
    virtual ~Progress() = default;

    // ---- content
    virtual void SetCountText(const std::string& text) = 0;
    virtual void SetFileLine(const std::string& text) = 0;
    virtual void SetBar(int maximum, int value) = 0;
    // Drawn stretched to the preview's 250 x 150; null keeps the area empty.
    virtual void SetPreview(const PicturePtr& picture) = 0;
    // Shows the content set so far at once, while the caller keeps the event loop busy.
    virtual void Repaint() = 0;

    // ---- state
    // Returns once the window is closed; a closed window is not shown again.
    virtual void ShowModalWithin(DesktopWindow* parent) = 0;
    // Ends the modal display; nothing on a window that is not shown.
    virtual void Close() = 0;
    virtual bool IsVisible() const = 0;
  };

  // A movable modal dialog titled "Export Options", 378 x 166, without window buttons: a
  // group with the exclusive choice "All" / "Range" and the range field, then Cancel (the
  // cancel button: Escape presses it) and Export (the default button: Return presses it).
  // It stays up until its owner hides it, typically from a button handler.
  class Options {
   public:
    virtual ~Options() = default;

    // ---- the page choice and the range field
    virtual bool RangeSelected() const = 0;
    // Selects "Range" (true) or "All" (false); the other is cleared.
    virtual void SelectRange(bool range) = 0;
    virtual std::string RangeText() const = 0;

    // ---- handlers the owner binds
    // A typed key of the range field as its one-character key text (Keys.h); true
    // swallows it. Pasted or dropped text does not pass through here.
    std::function<bool(const std::string& key)> RangeKeyDown;
    // A press in the range field at field coordinates; true keeps the field from seeing it.
    std::function<bool(int x, int y)> RangeMouseDown;
    // After every change of the range field's text.
    std::function<void()> RangeTextChange;
    std::function<void()> ExportAction;
    std::function<void()> CancelAction;

    // ---- state
    // Returns once the dialog is hidden.
    virtual void ShowModalWithin(DesktopWindow* parent) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
  };

  struct Factory {
    std::function<std::unique_ptr<Progress>()> progress;
    std::function<std::unique_ptr<Options>()> options;
  };

  // New hidden views from the installed factory.
  static std::unique_ptr<Progress> CreateProgress();
  static std::unique_ptr<Options> CreateOptions();
  // Installs the factory every later Create uses; empty members bring back the Qt views.
  static void SetFactory(Factory factory);
};

}  // namespace plat
