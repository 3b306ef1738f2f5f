#pragma once
// An ordered list of content controls shown one under another inside a clipped items
// panel, with scroll bars that appear while the content overflows. Every click on a row
// toggles it; any number of rows may be selected, and each change is reported through
// SelectionChanged with the selection before and after it.
//
// The list box keeps its content controls, not its rows: every paint builds a new items
// panel with new rows (ListItem) from Items. What lasts is the content controls, the item
// style, the scroll values and, for content that implements ISelectable, the selected
// state the content keeps itself. To fill it: DeferRefresh, Clear, Add per control,
// ResumeRefresh. Only the vertical layout exists; a horizontal list shows nothing.
//
// Made with Create(): its scroll bars are child widgets. Main thread only.

#include <memory>
#include <vector>

#include "toolkit/FlatUIControl.h"
#include "toolkit/ItemContainerProperties.h"
#include "toolkit/ListItem.h"

class FlatUIScrollbar;

class FlatUIListBox : public FlatUIControl {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kScrollBarThickness = 10;
  static constexpr const char* kHorizontalNotImplemented =
      "Draw horizontal has not yet been implemented.";

  // ---- construction
  static std::shared_ptr<FlatUIListBox> Create();
  explicit FlatUIListBox(ConstructKey) {}

  // ---- content and style
  // Appends a control and asks for a repaint.
  virtual void Add(const FlatUIControlPtr& control);
  // Removes the first entry that is this very control; always asks for a repaint.
  virtual void Remove(const FlatUIControlPtr& control);
  // Empties Items; no repaint, the selection stays as it is.
  virtual void Clear();
  const std::vector<FlatUIControlPtr>& Items() const { return mItems; }

  ItemContainerPropertiesPtr ItemContainerStyle;  // copied onto each row at each rebuild
  UIConstants::Orientation Orientation = UIConstants::Orientation::Vertical;

  // ---- rebuilding
  // Rebuilds are skipped, and the current rows painted unchanged, until ResumeRefresh.
  virtual void DeferRefresh();
  // Asks for a repaint and rebuilds at once.
  virtual void ResumeRefresh();
  virtual void DrawHorizontal();
  virtual void DrawVertical();
  // The scroll bars and a first, not yet shown, items panel.
  virtual void InitControls();
  bool RefreshDefered = false;  // rebuilds are skipped while set

  std::shared_ptr<FlatUIScrollbar> HorizontalScrollbar;
  std::shared_ptr<FlatUIScrollbar> VerticalScrollbar;
  FlatUIObjectPtr ItemsPanel;  // the container of the current rows

  // ---- selection
  // Runs when a row's selected state changes: keeps the selection lists in step and raises
  // SelectionChanged. Nothing happens without a row.
  virtual void ItemPressed(const ListItemPtr& item);

  int SelectedIndex = 0;     // position of SelectedItem in SelectedItems; -1 when none
  ListItemPtr SelectedItem;  // the row selected last
  std::vector<ListItemPtr> SelectedItems;        // selected rows, in the order selected
  FlatUIControlPtr SelectedValue;                // the content of SelectedItem
  std::vector<FlatUIControlPtr> SelectedValues;  // selected contents, in the order selected

  // ---- events that owners bind
  // The selection before the change (a copy) and after it (the list box's own list).
  Event<void(const std::vector<ListItemPtr>& before, const std::vector<ListItemPtr>& after)>
      OnSelectionChanged;

 protected:
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void HandleOpen() override {}
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void Draw();
  FlatUIObjectPtr GenerateItemsPanel();
  void HorizontalScrollValueChanged(int value);
  void VerticalScrollValueChanged(int value);
  ListItemPtr MakeRow(const FlatUIControlPtr& content);
  // A hidden bar in the box with the given anchors, added as a child.
  std::shared_ptr<FlatUIScrollbar> MakeBar(const plat::Rect& box, bool lockLeft, bool lockTop,
                                           bool lockRight, bool lockBottom);
  // Shows a bar for an overflow, or hides it and brings it back to 0.
  static void ShowBar(FlatUIScrollbar& bar, bool overflow, int maximum);
  void PlaceRows();

  std::vector<FlatUIControlPtr> mItems;  // the content controls, in display order
  int HorizontalScrollValue = 0;         // the horizontal bar's last reported value
  int VerticalScrollValue = 0;           // the vertical bar's last reported value
  bool mHorizontalReported = false;      // the missing horizontal layout was logged
};

using FlatUIListBoxPtr = std::shared_ptr<FlatUIListBox>;
