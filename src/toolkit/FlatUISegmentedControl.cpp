#include "toolkit/FlatUISegmentedControl.h"

namespace {
constexpr int kNoSelectionKept = 2;
constexpr int kSingleChoice = 0;
}  // namespace

void FlatUISegmentedControl::AddItem(const std::string& text) {
  auto segment = FlatUIPushButton::Create(text);
  // Weak on both sides: the segment's own event must not keep it or the control alive.
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  std::weak_ptr<FlatUIPushButton> weakSegment = segment;
  segment->OnAction.Bind([weakSelf, weakSegment] {
    auto self = std::static_pointer_cast<FlatUISegmentedControl>(weakSelf.lock());
    auto clicked = weakSegment.lock();
    if (self && clicked) self->ButtonAction(clicked);
  });
  Items.push_back(segment);
  AddChild(segment);
  SizeToFit();
}

void FlatUISegmentedControl::ButtonAction(const FlatUIPushButtonPtr& segment) {
  if (SelectionType != kNoSelectionKept) segment->Depressed = true;
  if (SelectionType == kSingleChoice)
    for (const auto& other : Items)
      if (other != segment) other->Depressed = false;
  OnAction.Raise(segment->Text());
  Invalidate();
}

void FlatUISegmentedControl::HandleResized() { SizeToFit(); }

void FlatUISegmentedControl::SizeToFit() {
  if (Items.empty()) return;
  const int count = int(Items.size());
  const int base = int(double(Width()) / count);
  const int remainder = Width() % count;
  int left = 0;
  for (int i = 0; i < count; ++i) {
    const auto& segment = Items[size_t(i)];
    const int width = i < remainder ? base + 1 : base;
    segment->SetLeft(left);
    segment->SetWidth(width);
    segment->SetHeight(Height());
    left += width;
  }
}
