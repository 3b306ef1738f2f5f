#pragma once
// List content that keeps its own selected state, so that the state outlives the list
// items that show it: the list box reads it back whenever it rebuilds its rows and updates
// it when the user toggles a row.

class ISelectable {
 public:
  virtual ~ISelectable() = default;
  virtual void DeselectItem() = 0;
  virtual bool IsItemSelected() = 0;
  virtual void SelectItem() = 0;
};
