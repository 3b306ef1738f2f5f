#pragma once
// Work a module view holds apart from what a save stores: a look designed in the branding
// designer and not yet applied to any page lives only in the view. Quitting and switching
// to another item or project ask first, for each view that holds such work, whether to
// apply it, discard it or stay, so that none of it is dropped without a word; an action on
// the open project that asks a question of its own (deleting an item) asks it together with
// the first view's, so the user answers once. A module view implements this beside its
// base; the shell finds it among the main window's views.
// Main thread only (it shows message boxes).

#include <string>

class IUnappliedEdits {
 public:
  // SessionEnd: the session ends the program (a logout), with nobody there to answer.
  // Change: the open project stays, for an action that asks its own question first.
  enum class Leaving { Quit, Switch, SessionEnd, Change };

  static constexpr const char* kDiscard = "Discard";

  virtual ~IUnappliedEdits() = default;

  virtual bool HasUnappliedEdits() const = 0;
  // What the user is asked, in the words of the view's own work.
  virtual std::string UnappliedEditsQuestion(Leaving leaving) const = 0;
  // The caption of the button that applies the work, saying where it goes.
  virtual std::string ApplyCaption() const = 0;
  virtual void ApplyEdits() = 0;
  virtual void DiscardEdits() = 0;

  // Commits the focused fields (typing belongs to the work), then asks for every view of
  // the main window that holds unapplied work and applies or discards it as answered.
  // True when nothing is left unapplied; false when the user chose to stay. At the
  // session's end nothing is asked: the work is applied, as keeping it is what the apply
  // button does.
  static bool SettleAll(Leaving leaving);
  // For an action on the open project and its OK or Cancel question: the question is asked
  // with the first view's unapplied work and answered by applying or discarding it (the
  // action goes on) or by staying; without unapplied work, the question alone. True when
  // the action goes on.
  static bool ConfirmAction(const std::string& question);
};
