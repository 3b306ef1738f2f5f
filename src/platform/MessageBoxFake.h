#pragma once
// Message boxes for tests: answers from a script instead of asking a user, and records
// every text shown. An OK/Cancel or Yes/No box with no scripted answer left is answered
// Cancel or No, so a forgotten script never confirms a destructive question.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace plat {

class MessageBoxFake final : public MessageBox {
 public:
  struct Shown {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
    std::string actionCaption;  // the confirming button's caption; empty for standard buttons
    std::string otherCaption;   // a choice's second caption; empty for other boxes
  };

  // The next box with two buttons or more gets this answer (boxes with one button take none).
  void AnswerNext(Answer answer) { mAnswers.push_back(answer); }

  Answer Show(const std::string& text, Buttons buttons, Icon icon,
              const std::string& title) override;
  // Recorded as an OK/Cancel box with the caption; answered from the script like one.
  Answer ShowAction(const std::string& text, const std::string& actionCaption) override;
  // Recorded with both captions; answered Yes, No or Cancel from the script, Cancel when
  // none is left (the user stays).
  Answer ShowChoice(const std::string& text, const std::string& firstCaption,
                    const std::string& secondCaption) override;

  // Runs while each box is up, as the user would look at the screen then.
  std::function<void(const Shown& box)> WhileShown;

  const std::vector<Shown>& ShownBoxes() const { return mShown; }
  // The texts shown, in order.
  std::vector<std::string> Texts() const;

 private:
  std::deque<Answer> mAnswers;  // answers for two-button boxes, oldest first
  std::vector<Shown> mShown;    // every box, in order
};

}  // namespace plat
