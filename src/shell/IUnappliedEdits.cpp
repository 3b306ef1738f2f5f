#include "shell/IUnappliedEdits.h"

#include <memory>
#include <vector>

#include "platform/MessageBox.h"
#include "shell/MainFrame.h"
#include "shell/ModuleView.h"
#include "toolkit/FocusChain.h"

namespace {

struct Settled {
  bool goOn = true;    // nothing is left unapplied
  bool asked = false;  // some view asked
};

// Asks every view holding unapplied work, the first one's question led by `lead` if any.
Settled settle(IUnappliedEdits::Leaving leaving, std::string lead) {
  Settled settled;
  FocusChain::CommitFocusedFields();
  MainFrame* frame = MainFrame::Existing();
  if (!frame) return settled;
  // Applying or discarding rebuilds parts of a view: the views are held for the loop.
  std::vector<std::shared_ptr<ModuleView>> views;
  for (const auto& [type, view] : frame->ModuleViews) views.push_back(view);
  for (const auto& view : views) {
    auto* holder = dynamic_cast<IUnappliedEdits*>(view.get());
    if (!holder || !holder->HasUnappliedEdits()) continue;
    if (leaving == IUnappliedEdits::Leaving::SessionEnd) {
      holder->ApplyEdits();
      continue;
    }
    const std::string question = holder->UnappliedEditsQuestion(leaving);
    const std::string text = lead.empty() ? question : lead + "\n\n" + question;
    lead.clear();
    settled.asked = true;
    switch (plat::MessageBox::Instance().ShowChoice(text, holder->ApplyCaption(),
                                                    IUnappliedEdits::kDiscard)) {
      case plat::MessageBox::Answer::Yes: holder->ApplyEdits(); break;
      case plat::MessageBox::Answer::No: holder->DiscardEdits(); break;
      default: settled.goOn = false; return settled;
    }
  }
  return settled;
}

}  // namespace

bool IUnappliedEdits::SettleAll(Leaving leaving) { return settle(leaving, {}).goOn; }

bool IUnappliedEdits::ConfirmAction(const std::string& question) {
  const Settled settled = settle(Leaving::Change, question);
  if (!settled.goOn) return false;
  return settled.asked || plat::MessageBox::Confirm(question, plat::MessageBox::Icon::Warning);
}
