#include "toolkit/FocusChain.h"

#include <algorithm>
#include <vector>

#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIRoot.h"

void FocusChain::Take(FlatUIObject& widget) {
  widget.mHasFocus = true;
  widget.SetFocus(widget.shared_from_this());
  widget.HandleFocusGained();
}

void FocusChain::KeepOnly(FlatUIObject& widget, const std::shared_ptr<FlatUIObject>& target) {
  // Re-read the list at every step: a FocusLost handler may close children.
  for (size_t i = 0; i < widget.Children.size(); ++i) {
    const FlatUIObjectPtr child = widget.Children[i];
    if (child != target) Lose(*child);
  }
  if (auto parent = widget.mParent.lock()) {
    parent->SetFocus(widget.shared_from_this());
    return;
  }
  if (auto host = widget.ParentHostCanvas()) host->TakeFocus();
}

void FocusChain::Lose(FlatUIObject& widget) {
  for (size_t i = 0; i < widget.Children.size(); ++i) {
    const FlatUIObjectPtr child = widget.Children[i];
    Lose(*child);
  }
  if (widget.mHasFocus) {
    widget.mHasFocus = false;
    widget.HandleFocusLost();
  }
}

bool FocusChain::NextTab(FlatUIObject& parent) {
  std::vector<FlatUIObjectPtr> candidates;
  int current = -1;
  for (const FlatUIObjectPtr& child : parent.Children) {
    if (child->TabStop == -1 || !child->mVisible || !child->Enabled()) continue;
    candidates.push_back(child);
    if (child->mHasFocus) current = child->TabStop;
  }
  if (candidates.empty()) return false;
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const FlatUIObjectPtr& a, const FlatUIObjectPtr& b) { return a->TabStop < b->TabStop; });
  if (candidates.back()->TabStop <= current) current = -1;
  for (const auto& candidate : candidates) {
    if (candidate->TabStop > current) {
      candidate->SetHasFocus(true);
      break;
    }
  }
  return true;
}
