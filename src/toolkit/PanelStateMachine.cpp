#include "toolkit/PanelStateMachine.h"

#include "foundation/FException.h"
#include "toolkit/KorvoPopup.h"

void PanelStateMachine::ShowPanel(const KorvoPopupPtr& panel) {
  if (!panel) throw FException("PanelStateMachine.ShowPanel: no panel was given.");
  if (mCurrentPanel) mCurrentPanel->Close();
  mCurrentPanel = panel;
  AddChild(panel);
  RecenterPanel();
}

void PanelStateMachine::Reset() { ShowPanel(StartingPanel); }

void PanelStateMachine::RecenterPanel() {
  if (!mCurrentPanel) return;
  // Halves are real numbers; the conversion to pixels drops the fraction toward zero.
  mCurrentPanel->SetLeft(int((Width() - mCurrentPanel->Width()) / 2.0));
  mCurrentPanel->SetTop(int((Height() - mCurrentPanel->Height()) / 2.0));
}
