#pragma once
// The common form of the album size panels (custom size and cover): a module panel of the
// current album, 250 x 800, without saving on close, in the bar's hit area; a title band
// over the panel's ground; captions, number fields, Yes/No choices, buttons and a feedback
// line in one look and one column; and the tests every size must pass on OK.
//
// Fields are filled before their handlers are bound and a choice is shown before its
// Action is bound, so building a form raises none of its handlers. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "database/PrintSize.h"
#include "shell/ModulePanelBase.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUISegmentedControl.h"

class PGForm : public ModulePanelBase {
 public:
  using NumberFieldPtr = std::shared_ptr<FlatUINumberField>;

  static constexpr int kHeaderHeight = 72;
  static constexpr int kFieldLeft = 91;
  static constexpr int kFieldWidth = 144;
  static constexpr int kFieldHeight = 24;
  static constexpr int kButtonsBelowField = 48;  // the buttons' top under the last field's

  // What a size is worth on OK, in the order the tests run.
  enum class SizeCheck { Ok, Oversized, TooSmall, DpiTooHigh, OutOfProportion };

  // ---- texts
  static std::string YesTxt();
  static std::string NoTxt();
  static std::string SizeTooSmallTxt();
  static std::string DpiTooHighTxt();
  static std::string OutOfProportionTxt();

  // ---- the tests of a size
  // Oversized when a pixel side is above the longest page side (single sides only while
  // single pages are on); else too small when a side of the spread, a single side while
  // single pages are on, a page's side in pixels or the DPI is below 1; else the DPI may be
  // too high; else a page's longer side may be too many times its shorter one.
  static SizeCheck CheckSize(PrintSize& size);
  // A typed DPI as a whole number: the fraction dropped, beyond the 32-bit range the nearest
  // end of it.
  static std::int32_t ToDpi(double value);

  // ---- for inspection
  const FlatUILabelPtr& FeedbackLabel() const { return UserFeedbackLbl; }

 protected:
  PGForm();

  // ---- builders: each adds the widget as the form's topmost child
  FlatUILabelPtr AddTitle(const std::string& text);
  FlatUILabelPtr AddCaption(const std::string& text, int left, int top, int width, int height);
  // Shows the text without raising anything; the caller binds the handler afterwards.
  NumberFieldPtr AddField(const std::string& text, int top, int tabStop);
  // "Yes" then "No", the starting one shown pressed; Action is left to the caller.
  FlatUISegmentedControlPtr AddYesNo(bool yes, int left, int top);
  FlatUIPushButtonPtr AddButton(const std::string& text, int left, int top);
  FlatUILabelPtr AddFeedback(int left, int top, int width, int height);

  // ---- helpers of the handlers
  // Tells the user why OK refuses the size: a message box for a size too large (in the
  // panel's own text), too fine or out of proportion, the feedback line for one too small.
  // False, telling nothing, for a size that passes.
  bool RefuseSize(SizeCheck check, const std::string& oversizedText);
  // The live check of a typed side: the feedback shows the state of the field edited last.
  void ShowSideFeedback(double value);
  // Shows the text in a field, enables it or disables it.
  static void ShowField(const NumberFieldPtr& field, const std::string& text, bool enabled);
  // Presses the segment of the caption and releases the others, raising nothing.
  static void PressSegment(const FlatUISegmentedControlPtr& choice, const std::string& caption);

  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  FlatUILabelPtr UserFeedbackLbl;  // "Size is too small", or empty

 private:
  static bool SideOversized(PrintSize& size, double length, std::int32_t pixels);
};
