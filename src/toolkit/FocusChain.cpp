/*
 * Moves the focus by flipping each widget's mHasFocus and running its hooks: gaining it climbs
 * parent by parent through SetFocus, while losing it goes down through Lose, children before their
 * parent. The flag changes before the matching hook runs, so handlers see the new state. Handlers
 * may close widgets or whole hosts in the middle of a walk, so the loops that raise FocusLost hold
 * shared pointers and work by index or on a copy. A registry of weak host pointers serves
 * CommitFocusedFields without keeping hosts alive.
 */
#include "toolkit/FocusChain.h"

#include <algorithm>
#include <vector>

#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextInputObject.h"

namespace {

// The visible, enabled widgets with a TabStop in the subtree, in tree order.
void collectTabStops(const FlatUIObject& widget, std::vector<FlatUIObjectPtr>& found) {
  for (const FlatUIObjectPtr& child : widget.Children) {
    // A hidden or disabled widget is skipped with its whole subtree.
    if (!child->Visible() || !child->Enabled()) continue;
    if (child->TabStop != -1) found.push_back(child);
    collectTabStops(*child, found);
  }
}

// Every host made and not yet gone.
std::vector<std::weak_ptr<FlatUIRoot>>& liveHosts() {
  static std::vector<std::weak_ptr<FlatUIRoot>> hosts;
  return hosts;
}

}  // namespace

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
    // Cleared first, so that a Lose reached again from the handler raises no second FocusLost.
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
  // With TabStops 0, 1 and 2 and the focus on 2, current falls back to -1 and 0 is picked; with
  // the focus on 0, current stays 0 and 1 is picked.
  if (candidates.back()->TabStop <= current) current = -1;
  for (const auto& candidate : candidates) {
    if (candidate->TabStop > current) {
      candidate->SetHasFocus(true);
      break;
    }
  }
  return true;
}

bool FocusChain::NextInGroup(FlatUIObject& group) {
  std::vector<FlatUIObjectPtr> stops;
  collectTabStops(group, stops);
  const auto current = std::find_if(stops.begin(), stops.end(),
                                    [](const FlatUIObjectPtr& w) { return w->HasFocus(); });
  if (current == stops.end()) return false;
  const FlatUIObjectPtr left = *current;
  const FlatUIObjectPtr next =
      std::next(current) == stops.end() ? stops.front() : *std::next(current);
  // The commit runs the owner's handler, which may rebuild or close the control.
  Lose(*left);
  // A next widget left without a host, as when the handler closed it, is not focused, yet the
  // result stays true.
  if (next->ParentHostCanvas()) next->SetHasFocus(true);
  return true;
}

void FocusChain::HostMade(const std::shared_ptr<FlatUIRoot>& host) {
  auto& hosts = liveHosts();
  // Dropping dead entries here keeps the list from growing as windows come and go.
  std::erase_if(hosts, [](const std::weak_ptr<FlatUIRoot>& h) { return h.expired(); });
  hosts.push_back(host);
}

void FocusChain::CommitFocusedFields() {
  // A commit may close windows and so hosts: the loop runs over a copy.
  const std::vector<std::weak_ptr<FlatUIRoot>> hosts = liveHosts();
  for (const auto& weak : hosts) {
    auto host = weak.lock();
    if (!host || !host->TextFieldHasFocus()) continue;
    if (auto field = host->TextInputObject()) field->SetHasFocus(false);
  }
}
