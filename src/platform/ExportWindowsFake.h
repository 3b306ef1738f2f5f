#pragma once
// The export windows for tests: the views record what their owner set, and showing one runs
// a scripted step (advance the manual timers, type into the range field, press a button)
// in place of a modal event loop. Install() makes every later ExportWindows::Create return
// these; LastProgress() and LastOptions() are the most recent ones still alive.

#include <functional>
#include <string>
#include <vector>

#include "platform/ExportWindows.h"

namespace plat {

class ExportWindowsFake final {
 public:
  class Progress final : public ExportWindows::Progress {
   public:
    using WhileShown = std::function<void(Progress& window)>;
    // What the window showed at one repaint.
    struct Frame {
      std::string countText;
      std::string fileLine;
      int barMaximum = 0;
      int barValue = 0;
      PicturePtr preview;
    };

    explicit Progress(WhileShown whileShown);
    ~Progress() override;

    void SetCountText(const std::string& text) override { Shown.countText = text; }
    void SetFileLine(const std::string& text) override { Shown.fileLine = text; }
    void SetBar(int maximum, int value) override;
    void SetPreview(const PicturePtr& picture) override { Shown.preview = picture; }
    void Repaint() override { Repaints.push_back(Shown); }
    void ShowModalWithin(DesktopWindow* parent) override;
    void Close() override;
    bool IsVisible() const override { return mVisible; }

    Frame Shown;                  // what the window shows now
    std::vector<Frame> Repaints;  // what it showed at each repaint, in order
    int ShowCount = 0;            // modal displays so far
    int CloseCount = 0;           // closes while shown
    bool ReturnedClosed = true;   // every modal display ended by a close

   private:
    WhileShown mWhileShown;  // what runs while the window is shown
    bool mVisible = false;   // between show and close
    bool mClosed = false;    // closed once; never shown again
  };

  class Options final : public ExportWindows::Options {
   public:
    using WhileShown = std::function<void(Options& dialog)>;

    explicit Options(WhileShown whileShown);
    ~Options() override;

    bool RangeSelected() const override { return mRange; }
    void SelectRange(bool range) override { mRange = range; }
    std::string RangeText() const override { return mText; }
    void ShowModalWithin(DesktopWindow* parent) override;
    void Hide() override { mVisible = false; }
    bool IsVisible() const override { return mVisible; }

    // ---- the user, as the dialog would see them
    // Each key text as typed into the focused range field: the key filter first, then
    // Backspace deletes the last character, Return presses Export, Escape presses Cancel,
    // other control characters change nothing and any other text is appended.
    void Type(const std::vector<std::string>& keys);
    // Every character of the text typed one after another.
    void TypeText(const std::string& text);
    void ClickRangeField(int x, int y);
    void PressExport();
    void PressCancel();

    int ShowCount = 0;           // modal displays so far
    bool ReturnedHidden = true;  // every modal display ended hidden

   private:
    void TypeKey(const std::string& key);
    void EditText(std::string text);

    WhileShown mWhileShown;  // what runs while the dialog is shown
    bool mRange = false;     // "Range" selected rather than "All"
    std::string mText;       // the range field's text
    bool mVisible = false;   // between show and hide
  };

  // Installs factories of fakes that run the steps while shown; Uninstall restores Qt's.
  static void Install(Progress::WhileShown progressStep, Options::WhileShown optionsStep);
  static void Uninstall();
  static Progress* LastProgress();
  static Options* LastOptions();
};

}  // namespace plat
