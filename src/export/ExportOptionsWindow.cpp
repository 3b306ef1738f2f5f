/*
 * Connects the controls of a platform dialog to the choices the panel reads later. The page range
 * choice and its text live in the platform window, while the export target and the answer are kept
 * here. Both buttons record the answer and hide the window, which ends the modal call.
 */
#include "export/ExportOptionsWindow.h"

namespace {

// A key the range field takes: digits, the range syntax's separators, and every control
// character (editing and navigation keys, Return and Escape for the dialog's buttons).
bool passesRangeFilter(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  if (c == ',' || c == '-' || c == ' ') return true;
  // Bytes of non-ASCII characters are 128 or more, so such keys are refused.
  return c < 32;
}

}  // namespace

ExportOptionsWindow::ExportOptionsWindow() : mWindow(plat::ExportWindows::CreateOptions()) {
  mWindow->SelectRange(false);
  // The handlers capture this; the object can be neither copied nor moved, so the pointer stays
  // right.
  mWindow->RangeKeyDown = [this](const std::string& key) {
    return PageRangeTextField_KeyDown(key);
  };
  mWindow->RangeMouseDown = [this](int x, int y) { return PageRangeTextField_MouseDown(x, y); };
  mWindow->RangeTextChange = [this] { PageRangeTextField_TextChange(); };
  mWindow->ExportAction = [this] { ExportButton_Action(); };
  mWindow->CancelAction = [this] { CancelButton_Action(); };
}

ExportOptionsWindow::~ExportOptionsWindow() = default;

bool ExportOptionsWindow::PageRangeOption1(int index) const {
  if (index == 0) return !mWindow->RangeSelected();
  if (index == 1) return mWindow->RangeSelected();
  return false;
}

void ExportOptionsWindow::SelectPageRangeOption1(int index) {
  if (index == 0 || index == 1) mWindow->SelectRange(index == 1);
}

std::string ExportOptionsWindow::PageRangeTextField() const { return mWindow->RangeText(); }

bool ExportOptionsWindow::PrintOption(int index) const { return index == mPrintOption; }

void ExportOptionsWindow::SelectPrintOption(int index) {
  // An index outside 0 to 3 keeps the previous target, so one is selected at all times.
  if (index >= 0 && index < kTargetCount) mPrintOption = index;
}

void ExportOptionsWindow::ShowModalWithin(plat::DesktopWindow* parent) {
  mWindow->ShowModalWithin(parent);
}

bool ExportOptionsWindow::PageRangeTextField_KeyDown(const std::string& key) {
  for (char c : key) {
    // One refused byte swallows the whole key; an empty key passes.
    if (!passesRangeFilter(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

bool ExportOptionsWindow::PageRangeTextField_MouseDown(int, int) {
  SelectPageRangeOption1(1);
  return false;
}

void ExportOptionsWindow::PageRangeTextField_TextChange() { SelectPageRangeOption1(1); }

void ExportOptionsWindow::ExportButton_Action() {
  // Set before hiding, because the caller reads it once the modal call returns.
  Continued = true;
  mWindow->Hide();
}

void ExportOptionsWindow::CancelButton_Action() {
  Continued = false;
  mWindow->Hide();
}
