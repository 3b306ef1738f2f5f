#include "toolkit/ListItem.h"

#include "foundation/Theme.h"

ListItem::ListItem(FlatUIControlPtr content, const FlatUIObjectPtr& container,
                   UIConstants::Orientation mode)
    : Item(std::move(content)), Container(container), LayoutMode(mode) {
  SizeComponents();
}

void ListItem::SetIsSelected(bool value) {
  if (value != mIsSelected) {
    mIsSelected = value;
    OnSelectedChanged.Raise();
  }
  ApplyRowColor();
  Invalidate();
}

void ListItem::ApplyRowColor() {
  BackColor =
      mIsSelected ? GlobalDefs::Theme::mListItemSelectionBG : GlobalDefs::Theme::mListItemBg;
}

void ListItem::Draw() { SizeComponents(); }

void ListItem::SizeComponents() {
  if (LayoutMode == UIConstants::Orientation::Vertical) {
    SizeComponentsVertically();
  } else {
    SizeComponentsHorizontally();
  }
  Invalidate();
}

// A horizontal list has no layout: its rows keep their size.
void ListItem::SizeComponentsHorizontally() {}

void ListItem::SizeComponentsVertically() {
  if (!Item) return;
  const int contentMargin = Item->Margin;
  if (Item->HorizontalAlignment == UIConstants::HorizontalAlignment::Stretch) {
    const auto container = Container.lock();
    const int containerWidth = container ? container->Width() : 0;
    Item->SetWidth(containerWidth - 2 * Padding - 2 * Margin - 2 * contentMargin);
  }
  SetWidth(Item->Width() + 2 * contentMargin + 2 * Padding);
  SetHeight(Item->Height() + 2 * contentMargin + 2 * Padding);
  Item->SetLeft(Padding);
  Item->SetTop(Padding);
}

bool ListItem::HandleMouseDown(int, int) { return true; }

void ListItem::HandleMouseUp(int, int) {
  SetIsSelected(!mIsSelected);
  Invalidate();
}

void ListItem::HandlePaint(plat::Graphics&, const std::vector<plat::Rect>&) { ApplyRowColor(); }
