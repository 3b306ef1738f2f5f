#include "toolkit/FlatUIListBox.h"

#include <algorithm>

#include "foundation/Debug.h"
#include "toolkit/FlatUIScrollbar.h"
#include "toolkit/ISelectable.h"

namespace {

template <typename T>
int IndexOf(const std::vector<std::shared_ptr<T>>& list, const T* item) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == item) return int(i);
  }
  return -1;
}

}  // namespace

std::shared_ptr<FlatUIListBox> FlatUIListBox::Create() {
  auto list = std::make_shared<FlatUIListBox>(ConstructKey());
  list->InitControls();
  return list;
}

// ---- content

void FlatUIListBox::Add(const FlatUIControlPtr& control) {
  mItems.push_back(control);
  Invalidate();
}

void FlatUIListBox::Remove(const FlatUIControlPtr& control) {
  auto found = std::find(mItems.begin(), mItems.end(), control);
  if (found != mItems.end()) mItems.erase(found);
  Invalidate();
}

void FlatUIListBox::Clear() { mItems.clear(); }

// ---- construction of the parts

void FlatUIListBox::InitControls() {
  ConstrainChildren = true;
  mItems.clear();
  ItemsPanel = GenerateItemsPanel();
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<FlatUIListBox>(weakSelf.lock()); };

  // The list is still 0 by 0: the bars reach their places through their anchors.
  VerticalScrollbar =
      MakeBar(plat::Rect{Width() - kScrollBarThickness - 2, 2, kScrollBarThickness, Height() - 2},
              false, true, true, true);
  VerticalScrollbar->OnValueChanged.Bind([self](int value) {
    if (auto list = self()) list->VerticalScrollValueChanged(value);
  });
  HorizontalScrollbar =
      MakeBar(plat::Rect{2, Height() - kScrollBarThickness - 2, Width() - 2, kScrollBarThickness},
              true, false, true, true);
  HorizontalScrollbar->OnValueChanged.Bind([self](int value) {
    if (auto list = self()) list->HorizontalScrollValueChanged(value);
  });
}

std::shared_ptr<FlatUIScrollbar> FlatUIListBox::MakeBar(const plat::Rect& box, bool lockLeft,
                                                        bool lockTop, bool lockRight,
                                                        bool lockBottom) {
  auto bar = std::make_shared<FlatUIScrollbar>();
  bar->SetWidth(box.Width);
  bar->SetHeight(box.Height);
  bar->SetLeft(box.Left);
  bar->SetTop(box.Top);
  bar->LockLeft = lockLeft;
  bar->LockTop = lockTop;
  bar->LockRight = lockRight;
  bar->LockBottom = lockBottom;
  bar->SetVisible(false);
  AddChild(bar);
  return bar;
}

FlatUIObjectPtr FlatUIListBox::GenerateItemsPanel() {
  if (ItemsPanel) {
    // Detach the old rows and their contents first: closing the panel must not reach the
    // content controls, which live on into the new rows with their own child widgets.
    const FlatUIObjectPtr old = ItemsPanel;
    for (const FlatUIObjectPtr& row : old->Children) row->ClearChildren();
    old->ClearChildren();
    RemoveChild(old);
  }
  auto panel = std::make_shared<FlatUIObject>();
  panel->SetWidth(Width() - 2 * Padding);
  panel->SetHeight(Height() - 2 * Padding);
  panel->SetLeft(Padding);
  panel->SetTop(Padding);
  panel->ConstrainChildren = true;
  return panel;
}

// ---- rebuilding

void FlatUIListBox::DeferRefresh() { RefreshDefered = true; }

void FlatUIListBox::ResumeRefresh() {
  RefreshDefered = false;
  Invalidate();
  Draw();
}

void FlatUIListBox::Draw() {
  if (Orientation == UIConstants::Orientation::Vertical) {
    DrawVertical();
  } else {
    DrawHorizontal();
  }
}

void FlatUIListBox::HandlePaint(plat::Graphics&, const std::vector<plat::Rect>&) { Draw(); }

void FlatUIListBox::DrawHorizontal() {
  // Painting must never stop for a message box: tell the log, once per list.
  if (mHorizontalReported) return;
  mHorizontalReported = true;
  Debug::Error("FlatUIListBox", kHorizontalNotImplemented);
}

ListItemPtr FlatUIListBox::MakeRow(const FlatUIControlPtr& content) {
  auto row = std::make_shared<ListItem>(content, ItemsPanel, Orientation);
  ItemsPanel->AddChild(row);
  row->AddChild(content);
  if (ItemContainerStyle) {
    row->Padding = ItemContainerStyle->Padding;
    row->Margin = ItemContainerStyle->Margin;
    row->BackColor = ItemContainerStyle->SelectionColor;
    row->BorderColor = ItemContainerStyle->BorderColor;
    row->BorderThickness = ItemContainerStyle->BorderThickness;
  }
  if (auto selectable = dynamic_cast<ISelectable*>(content.get()))
    row->SetIsSelected(selectable->IsItemSelected());
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  std::weak_ptr<ListItem> weakRow = row;
  row->OnSelectedChanged.Bind([weakSelf, weakRow] {
    auto self = std::static_pointer_cast<FlatUIListBox>(weakSelf.lock());
    if (self) self->ItemPressed(weakRow.lock());
  });
  return row;
}

void FlatUIListBox::ShowBar(FlatUIScrollbar& bar, bool overflow, int maximum) {
  if (overflow) {
    bar.SetMaximum(maximum);
    bar.SetVisible(true);
  } else {
    // The content fits again: nothing may stay scrolled out of view.
    bar.SetMaximum(0);
    bar.SetVisible(false);
  }
}

void FlatUIListBox::DrawVertical() {
  if (RefreshDefered) return;
  ItemsPanel = GenerateItemsPanel();
  AddChild(ItemsPanel);

  int y = 0;
  ListItemPtr last;
  for (const FlatUIControlPtr& content : std::vector<FlatUIControlPtr>(mItems)) {
    if (!content) continue;
    last = MakeRow(content);
    y += last->Margin;
    last->SetTop(y);
    y += last->Height() + last->Margin;
  }
  const bool horizontalOverflow = last && Width() < last->Width();
  const bool verticalOverflow = last && Height() < y;

  if (horizontalOverflow) {
    ItemsPanel->SetHeight(Height() - HorizontalScrollbar->Height() - 4);
    HorizontalScrollbar->PageSize = ItemsPanel->Width();
    VerticalScrollbar->PageSize = ItemsPanel->Height();
    VerticalScrollbar->SetHeight(ItemsPanel->Height());
  } else {
    VerticalScrollbar->SetHeight(Height() - 2);
  }
  ShowBar(*HorizontalScrollbar, horizontalOverflow,
          last ? last->Width() + 2 * last->Margin + 10 - ItemsPanel->Width() : 0);

  if (verticalOverflow) {
    ItemsPanel->SetWidth(Width() - VerticalScrollbar->Width() - 4);
    VerticalScrollbar->PageSize = ItemsPanel->Height();
    HorizontalScrollbar->PageSize = ItemsPanel->Width();
    HorizontalScrollbar->SetWidth(ItemsPanel->Width());
  } else {
    HorizontalScrollbar->SetWidth(Width() - 2);
  }
  ShowBar(*VerticalScrollbar, verticalOverflow, y + 10 - ItemsPanel->Height());

  if (last) PlaceRows();
}

void FlatUIListBox::PlaceRows() {
  const int w = ItemsPanel->Width();
  const int s = HorizontalScrollValue;
  for (const FlatUIObjectPtr& child : std::vector<FlatUIObjectPtr>(ItemsPanel->Children)) {
    auto row = std::dynamic_pointer_cast<ListItem>(child);
    if (!row || !row->Item) continue;
    row->SetTop(row->Top() - VerticalScrollValue);
    switch (row->Item->HorizontalAlignment) {
      case UIConstants::HorizontalAlignment::Right:
        row->SetLeft(w - row->Width() - 2 * row->Margin - s);
        break;
      case UIConstants::HorizontalAlignment::Center:
        row->SetLeft(int(w / 2.0 - row->Width() / 2.0 - s));
        break;
      default: row->SetLeft(s != 0 ? -s : row->Margin); break;
    }
    row->Draw();
  }
}

// ---- scrolling

void FlatUIListBox::HorizontalScrollValueChanged(int value) {
  HorizontalScrollValue = value;
  Invalidate();
}

void FlatUIListBox::VerticalScrollValueChanged(int value) {
  VerticalScrollValue = value;
  Invalidate();
}

bool FlatUIListBox::HandleMouseWheel(int, int, int deltaX, int deltaY) {
  if (VerticalScrollbar->Visible()) VerticalScrollbar->ScrollByWheel(deltaY);
  if (HorizontalScrollbar->Visible()) HorizontalScrollbar->ScrollByWheel(deltaX);
  return false;
}

// ---- selection

void FlatUIListBox::ItemPressed(const ListItemPtr& item) {
  if (!item) return;
  const int a = IndexOf(SelectedItems, item.get());
  const int f = IndexOf(SelectedValues, item->Item.get());
  const std::vector<ListItemPtr> previous = SelectedItems;
  auto* selectable = dynamic_cast<ISelectable*>(item->Item.get());
  if (item->IsSelected()) {
    SelectedItem = item;
    SelectedValue = item->Item;
    if (selectable) selectable->SelectItem();
    if (a == -1) {
      SelectedItems.push_back(item);
      SelectedIndex = int(SelectedItems.size()) - 1;
    } else {
      SelectedIndex = a;
    }
    if (f == -1) SelectedValues.push_back(item->Item);
  } else {
    if (selectable) selectable->DeselectItem();
    if (a != -1) SelectedItems.erase(SelectedItems.begin() + a);
    if (f != -1) SelectedValues.erase(SelectedValues.begin() + f);
    SelectedIndex = int(SelectedItems.size()) - 1;
    if (SelectedIndex == -1) {
      SelectedItem.reset();
      SelectedValue.reset();
    } else {
      SelectedItem = SelectedItems[size_t(SelectedIndex)];
      SelectedValue = SelectedItem->Item;
    }
  }
  OnSelectionChanged.Raise(previous, SelectedItems);
}
