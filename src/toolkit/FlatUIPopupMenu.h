#pragma once
// The toolkit's drop-down list. Closed, it is a bevelled box with the selected row's text
// and an up-down arrows mark. A press opens a panel of rows over the whole widget tree so
// that one row lies exactly over the control: the first row, or the last one when the
// panel would run past the bottom of the host (then the panel opens upward). The panel
// never leaves the host: a list taller than the host is cut to the host's height and its
// rows scroll with the wheel, shifted at opening so that the highlighted row is in view.
// The row under the pointer, or the one the arrow keys moved to, is highlighted; the
// selected row carries a check mark. Only a press on a row, or Return on the highlighted
// one, chooses it and raises Change; any loss of the control's focus (a click outside the
// rows, another widget taking the focus) closes the panel and chooses nothing, so no row
// the user did not point at is ever picked. The closed control has no keyboard handling;
// the open panel takes every key but Tab, so none reaches the widgets beneath: Up and Down
// move the highlight (the panel scrolls to keep it in view), Return chooses it, and Escape
// closes the panel choosing nothing.
//
// Owners fill List with AddRow, set ListIndex, bind OnChange and add the control to their
// widget. They do not change the list while the panel is open. The open panel hangs in the
// root's tree, not in the control's, so closing the control closes its panel too (nothing
// is chosen); so does a move of the control on the screen (its own, or an ancestor's, as when
// the window is resized), which would leave the panel off its control. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/FlatUIObject.h"

class FlatUILabel;

class FlatUIPopupMenu : public FlatUIObject {
 public:
  static constexpr int kRowTextLeft = 16;  // left edge of a row's text
  static constexpr int kTextLeft = 4;      // left edge of the closed control's text

  FlatUIPopupMenu() = default;
  ~FlatUIPopupMenu() override;

  // ---- rows
  plat::PicturePtr Icon;          // the arrows mark, built by the paint for the control's height
  std::vector<std::string> List;  // the rows' texts in display order
  std::string TextFont;           // font of the text and the rows; "System" when not installed
  double TextSize = 0;            // points; 0 is the default size

  // The selected row; -1 (stored so) when the stored number lies outside the list.
  int ListIndex();
  // Stored unchecked: no event, no repaint.
  void SetListIndex(int value) { mListIndex = value; }
  // The selected row's text; empty when no row is selected.
  std::string Text();

  // None of these touches the selection number, repaints, raises Change or changes an open
  // panel. InsertRow and RemoveRow throw FException for an index outside the list.
  virtual void AddRow(const std::string& text);
  virtual void AddRows(const std::vector<std::string>& texts);
  virtual void DeleteAllRows();
  virtual void InsertRow(int index, const std::string& text);
  virtual void RemoveRow(int index);
  // Closes the open panel without choosing anything.
  virtual void DeletePopup();

  // The open panel (null while closed) and its rows, for owners that look at them.
  const FlatUIObjectPtr& Popup() const { return mPopup; }
  const std::vector<FlatUIObjectPtr>& PopupRows() const { return mPopupRows; }
  int MouseOverIndex() const { return mMouseOverIndex; }

  // ---- events that owners bind
  Event<void(const std::string& text)> OnChange;

 protected:
  void HandleAncestorMoved() override;
  void HandleClose() override;
  void HandleFocusLost() override;
  bool HandleKeyDown(const std::string& key) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void MakePopup();
  // Height, top and scrolling of the new panel; absTop is the control's absolute top.
  void PlacePopup(int absTop, int rowHeight);
  // Shifts the rows up by offset pixels, kept within the rows the panel cannot show.
  void ScrollRows(int offset);
  // Up (-1) or Down (+1) from the highlighted row, kept in view; the list does not wrap.
  void MoveHighlight(int step);
  void PopupPaint(plat::Graphics& g);
  bool RowMouseDown(const FlatUIObject* row);
  void RowMouseEnter(const FlatUIObject* row);
  void RowMouseExit(const FlatUIObject* row);
  void RowPaint(const FlatUIObject* row, plat::Graphics& g);
  int RowIndex(const FlatUIObject* row) const;
  void BuildIcon(int size);
  void BindRow(const FlatUIObjectPtr& row);

  int mListIndex = -1;                                   // stored behind ListIndex
  int mMouseOverIndex = -1;                              // highlighted row of the open panel
  int mScrollOffset = 0;                                 // pixels of rows scrolled above the panel
  FlatUIObjectPtr mPopup;                                // the open row panel
  std::vector<FlatUIObjectPtr> mPopupRows;               // its rows; row i shows List[i]
  std::vector<std::shared_ptr<FlatUILabel>> mPopupText;  // the label of each row
};

using FlatUIPopupMenuPtr = std::shared_ptr<FlatUIPopupMenu>;
