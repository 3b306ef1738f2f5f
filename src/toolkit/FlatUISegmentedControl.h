#pragma once
// A row of push-button segments that share the control's width and report the caption of
// the segment clicked. The pressed state lives only in the segments' Depressed flags;
// SelectionType says how a click changes them:
//   0      the clicked segment is pressed, every other released (one choice);
//   2      no pressed state is kept: each segment is a plain push button;
//   other  the clicked segment is pressed, the others keep their state.
// Segments are never removed. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIPushButton.h"

class FlatUISegmentedControl : public FlatUIObject {
 public:
  // ---- construction
  FlatUISegmentedControl() = default;

  // ---- segments
  // Appends a segment with the caption and lays the segments out again.
  virtual void AddItem(const std::string& text);

  std::vector<FlatUIPushButtonPtr> Items;  // the segments, left to right; also children
  int SelectionType = 0;                   // see the class comment

  // ---- events that owners bind
  // The caption of the clicked segment, raised after the pressed states were updated.
  Event<void(const std::string& caption)> OnAction;

 protected:
  void HandleResized() override;

 private:
  // A segment's Action: updates the pressed states, tells the owner, repaints.
  void ButtonAction(const FlatUIPushButtonPtr& segment);
  // Shares the width among the segments, the first ones a pixel wider for the remainder.
  void SizeToFit();
};

using FlatUISegmentedControlPtr = std::shared_ptr<FlatUISegmentedControl>;
