#pragma once
// The small modal dialog asked before an album export: all pages or a typed range, then
// Export or Cancel. It computes nothing; the panel reads the choices after the dialog has
// hidden itself, and only when Continued is true. It also carries the export target the
// panel chose (PrintOption: 0 Print, 1 Web, 2 Splits, 3 Proofer), which the user never sees
// or changes. The range field takes only digits, ",", "-", spaces and the editing and
// navigation keys; a press in it or any change of its text selects "Range".
// Main thread only.

#include <memory>
#include <string>

#include "platform/ExportWindows.h"

namespace plat {
class DesktopWindow;
}

class ExportOptionsWindow {
 public:
  // ---- construction: "All" selected, an empty range field, "Print" selected
  ExportOptionsWindow();
  ~ExportOptionsWindow();
  ExportOptionsWindow(const ExportOptionsWindow&) = delete;
  ExportOptionsWindow& operator=(const ExportOptionsWindow&) = delete;

  // ---- the answer: true after Export, false after Cancel
  bool Continued = false;

  // ---- the choices, by the indices the panel uses
  // Index 0 "All", 1 "Range": whether that option is selected.
  bool PageRangeOption1(int index) const;
  void SelectPageRangeOption1(int index);
  std::string PageRangeTextField() const;
  // Index 0 to 3: whether that target is selected; selecting one clears the others.
  bool PrintOption(int index) const;
  void SelectPrintOption(int index);

  // ---- display: returns once Export or Cancel hid the dialog
  void ShowModalWithin(plat::DesktopWindow* parent);

  // ---- handlers of the controls
  // The key filter: true swallows the key.
  bool PageRangeTextField_KeyDown(const std::string& key);
  // Selects "Range" and lets the press through to the field.
  bool PageRangeTextField_MouseDown(int x, int y);
  void PageRangeTextField_TextChange();
  void ExportButton_Action();
  void CancelButton_Action();

 private:
  static constexpr int kTargetCount = 4;

  std::unique_ptr<plat::ExportWindows::Options> mWindow;  // the controls on screen
  int mPrintOption = 0;                                   // the target, never shown
};
