#include "shell/IUnappliedEdits.h"

#include <memory>
#include <vector>

#include "platform/MessageBox.h"
#include "shell/MainFrame.h"
#include "shell/ModuleView.h"
#include "toolkit/FocusChain.h"

bool IUnappliedEdits::SettleAll(Leaving leaving) {
  FocusChain::CommitFocusedFields();
  MainFrame* frame = MainFrame::Existing();
  if (!frame) return true;
  // Applying or discarding rebuilds parts of a view: the views are held for the loop.
  std::vector<std::shared_ptr<ModuleView>> views;
  for (const auto& [type, view] : frame->ModuleViews) views.push_back(view);
  for (const auto& view : views) {
    auto* holder = dynamic_cast<IUnappliedEdits*>(view.get());
    if (!holder || !holder->HasUnappliedEdits()) continue;
    if (leaving == Leaving::SessionEnd) {
      holder->ApplyEdits();
      continue;
    }
    switch (plat::MessageBox::Instance().ShowChoice(holder->UnappliedEditsQuestion(leaving),
                                                    holder->ApplyCaption(), kDiscard)) {
      case plat::MessageBox::Answer::Yes: holder->ApplyEdits(); break;
      case plat::MessageBox::Answer::No: holder->DiscardEdits(); break;
      default: return false;
    }
  }
  return true;
}
