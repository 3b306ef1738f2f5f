#pragma once
// The drop-down row that offers a zone's line type, "Rows" or "Columns", in a popup and
// reports the user's pick with its text (owners compare it with kRowsRow). SetRows and
// SetColumns select a row of the popup and raise nothing; every pick by the user raises
// OnLineTypeChanged, also a pick of the row already shown.
//
// The owner sets Width, binds the event and adds the row to its panel, which builds the
// popup; the setters may be called only after that. Main thread only.

#include <memory>
#include <string>

#include "canvas/SubMenuItem.h"
#include "toolkit/FlatUIPopupMenu.h"

class LineTypeMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kLayoutTypeText = "Layout";
  static constexpr const char* kToolTip = "Change layout concept between rows and columns.";
  // The popup's rows, index 0 and 1; fixed texts that owners compare with.
  static constexpr const char* kRowsRow = "Rows";
  static constexpr const char* kColumnsRow = "Columns";

  // ---- construction
  LineTypeMenuItem() = default;

  // ---- the shown type
  virtual void SetColumns();
  virtual void SetRows();

  // ---- events that owners bind
  Event<void(const std::string& lineType)> OnLineTypeChanged;

 protected:
  void HandleOpen() override;

 private:
  void PopupChange(const std::string& text);
  void Select(int index);

  FlatUIPopupMenuPtr PopupMenu;  // the two line types
};

using LineTypeMenuItemPtr = std::shared_ptr<LineTypeMenuItem>;
