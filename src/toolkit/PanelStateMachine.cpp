#include "toolkit/PanelStateMachine.h"

#include <vector>

#include "foundation/FException.h"
#include "toolkit/KorvoPopup.h"

void PanelStateMachine::ShowPanel(const KorvoPopupPtr& panel) {
  if (!panel) throw FException("PanelStateMachine.ShowPanel: no panel was given.");
  if (mCurrentPanel) TakeDown(mCurrentPanel, panel);
  mCurrentPanel = panel;
  AddChild(panel);
  RecenterPanel();
}

void PanelStateMachine::Reset() { ShowPanel(StartingPanel); }

void PanelStateMachine::Close() {
  const KorvoPopupPtr kept = StartingPanel;
  FlatUIObject::Close();
  // The starting panel kept its widgets for a Reset that can no longer come; close them
  // now, so they run their Close handlers like the widgets of every other panel.
  if (!kept || kept->Parent()) return;
  const std::vector<FlatUIObjectPtr> widgets = kept->Children;
  for (const FlatUIObjectPtr& widget : widgets) widget->Close();
}

void PanelStateMachine::TakeDown(const KorvoPopupPtr& shown, const KorvoPopupPtr& next) {
  const bool comesBack = shown == next || shown == StartingPanel;
  if (!comesBack) {
    shown->Close();
    return;
  }
  // A panel that is shown again must come back with its widgets: it still raises Close
  // and Closed and leaves the machine, but its subtree is set aside instead of closed.
  // What it held of the focus goes now, as for any widget leaving the tree.
  shown->SetHasFocus(false);
  std::vector<FlatUIObjectPtr> widgets = shown->Children;
  shown->ClearChildren();
  shown->Close();
  shown->Children = std::move(widgets);
}

void PanelStateMachine::RecenterPanel() {
  if (!mCurrentPanel) return;
  // Halves are real numbers; the conversion to pixels drops the fraction toward zero.
  mCurrentPanel->SetLeft(int((Width() - mCurrentPanel->Width()) / 2.0));
  mCurrentPanel->SetTop(int((Height() - mCurrentPanel->Height()) / 2.0));
}
