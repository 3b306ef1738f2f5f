#pragma once
// A row of a list box: it wraps one content control, insets it by the item padding, paints
// the row background in the selection colours and turns a click into a change of its
// selected state. The list box builds new rows at every rebuild; the content controls last.

#include <memory>

#include "toolkit/FlatUIControl.h"

class ListItem : public FlatUIControl {
 public:
  // ---- construction
  // Sizes the row for the container (whose width Stretch content fills); it does not add
  // the content as its child, the list box does.
  ListItem(FlatUIControlPtr content, const FlatUIObjectPtr& container,
           UIConstants::Orientation mode);

  // ---- state
  bool IsSelected() const { return mIsSelected; }
  // Raises SelectedChanged when the value changes; always sets the row colour and repaints.
  void SetIsSelected(bool value);

  FlatUIControlPtr Item;                  // the content control
  std::weak_ptr<FlatUIObject> Container;  // the container the row was made for

  // ---- layout
  // The same as SizeComponents.
  virtual void Draw();
  // Sizes the content and the row for the layout mode, then repaints the row.
  virtual void SizeComponents();

  // ---- events that owners bind
  Event<void()> OnSelectedChanged;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void SizeComponentsHorizontally();
  void SizeComponentsVertically();
  void ApplyRowColor();

  UIConstants::Orientation LayoutMode = UIConstants::Orientation::Vertical;  // which sizing applies
  bool mIsSelected = false;  // stored behind IsSelected
};

using ListItemPtr = std::shared_ptr<ListItem>;
