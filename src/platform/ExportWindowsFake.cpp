/*
 * Stands in for the export windows: showing one runs a test's step instead of an event loop, and
 * the step plays the user or inspects the view while it counts as visible. Install puts the steps
 * into the factory, and the newest view of each kind stays reachable through LastProgress and
 * LastOptions until it is destroyed. Typed keys pass the owner's key handler first, then edit the
 * text or press a button.
 */
#include "platform/ExportWindowsFake.h"

#include "platform/Keys.h"

namespace plat {

namespace {

ExportWindowsFake::Progress* gLastProgress = nullptr;  // main thread only
ExportWindowsFake::Options* gLastOptions = nullptr;

}  // namespace

ExportWindowsFake::Progress::Progress(WhileShown whileShown) : mWhileShown(std::move(whileShown)) {
  gLastProgress = this;
}

ExportWindowsFake::Progress::~Progress() {
  // An older view may be destroyed after a newer one was made; only the registered view clears the
  // pointer.
  if (gLastProgress == this) gLastProgress = nullptr;
}

void ExportWindowsFake::Progress::SetBar(int maximum, int value) {
  Shown.barMaximum = maximum;
  Shown.barValue = value;
}

void ExportWindowsFake::Progress::ShowModalWithin(DesktopWindow*) {
  // A view closed earlier, even before its first show, runs no step and counts no show.
  if (mClosed) return;
  ++ShowCount;
  mVisible = true;
  if (mWhileShown) mWhileShown(*this);
  // Still visible here means the step returned without calling Close.
  if (mVisible) ReturnedClosed = false;
  mVisible = false;
}

void ExportWindowsFake::Progress::Close() {
  // Set even when the window is not shown, which blocks a later show without counting a close.
  mClosed = true;
  if (!mVisible) return;
  ++CloseCount;
  mVisible = false;
}

ExportWindowsFake::Options::Options(WhileShown whileShown) : mWhileShown(std::move(whileShown)) {
  gLastOptions = this;
}

ExportWindowsFake::Options::~Options() {
  if (gLastOptions == this) gLastOptions = nullptr;
}

// Unlike the progress view, this one may be shown again after it was hidden; each show runs the
// step anew.
void ExportWindowsFake::Options::ShowModalWithin(DesktopWindow*) {
  ++ShowCount;
  mVisible = true;
  if (mWhileShown) mWhileShown(*this);
  if (mVisible) ReturnedHidden = false;
  mVisible = false;
}

void ExportWindowsFake::Options::Type(const std::vector<std::string>& keys) {
  for (const auto& key : keys) TypeKey(key);
}

void ExportWindowsFake::Options::TypeText(const std::string& text) {
  for (char c : text) TypeKey(std::string(1, c));
}

void ExportWindowsFake::Options::TypeKey(const std::string& key) {
  // A handler that returns true swallows the key, so it neither changes the text nor presses a
  // button.
  if (RangeKeyDown && RangeKeyDown(key)) return;
  // Keys longer than one byte and single bytes from 32 up are text; the cast keeps bytes above 127
  // from comparing as negative.
  if (key.size() != 1 || static_cast<unsigned char>(key[0]) >= 32) {
    if (key != std::string(1, KeyCode::Delete)) EditText(mText + key);
    return;
  }
  switch (key[0]) {
    case KeyCode::Backspace:
      // On an empty text nothing changes, so RangeTextChange is not called.
      if (!mText.empty()) EditText(mText.substr(0, mText.size() - 1));
      break;
    case KeyCode::Return: PressExport(); break;
    case KeyCode::Escape: PressCancel(); break;
    default: break;
  }
}

void ExportWindowsFake::Options::EditText(std::string text) {
  // Stored before the handler runs, so the handler finds the new text in place.
  mText = std::move(text);
  if (RangeTextChange) RangeTextChange();
}

void ExportWindowsFake::Options::ClickRangeField(int x, int y) {
  if (RangeMouseDown) RangeMouseDown(x, y);
}

void ExportWindowsFake::Options::PressExport() {
  if (ExportAction) ExportAction();
}

void ExportWindowsFake::Options::PressCancel() {
  if (CancelAction) CancelAction();
}

void ExportWindowsFake::Install(Progress::WhileShown progressStep,
                                Options::WhileShown optionsStep) {
  // The lambdas keep their own copies of the steps, so every view made until the next SetFactory
  // gets the same step.
  ExportWindows::SetFactory({[progressStep]() -> std::unique_ptr<ExportWindows::Progress> {
                               return std::make_unique<Progress>(progressStep);
                             },
                             [optionsStep]() -> std::unique_ptr<ExportWindows::Options> {
                               return std::make_unique<Options>(optionsStep);
                             }});
}

void ExportWindowsFake::Uninstall() { ExportWindows::SetFactory({}); }

ExportWindowsFake::Progress* ExportWindowsFake::LastProgress() { return gLastProgress; }

ExportWindowsFake::Options* ExportWindowsFake::LastOptions() { return gLastOptions; }

}  // namespace plat
