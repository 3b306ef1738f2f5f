#pragma once
// The export options dialog over a QDialog of stock controls: a group box holding the
// "Pages" heading, the radio buttons "All" and "Range" and the range field, then the Cancel
// and Export push buttons. Typed keys and presses of the range field go to the owner's
// handlers before the field sees them. Only Hide ends the modal display: Escape presses
// Cancel, and the window system's close requests are ignored.

#include <memory>

#include "platform/ExportWindows.h"

class QLineEdit;
class QRadioButton;

namespace plat {

class QtExportOptions final : public ExportWindows::Options {
 public:
  QtExportOptions();
  ~QtExportOptions() override;

  bool RangeSelected() const override;
  void SelectRange(bool range) override;
  std::string RangeText() const override;
  void ShowModalWithin(DesktopWindow* parent) override;
  void Hide() override;
  bool IsVisible() const override;

 private:
  class Frame;
  class FieldFilter;

  std::unique_ptr<Frame> mDialog;  // the dialog
  QRadioButton* mAll = nullptr;    // owned by the dialog, like the controls below
  QRadioButton* mRange = nullptr;  // "Range"
  QLineEdit* mField = nullptr;     // the range field
  FieldFilter* mFilter = nullptr;  // hands the field's keys and presses to the owner
};

}  // namespace plat
