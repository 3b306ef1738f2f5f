/*
 * Plays the user for message boxes: each box is recorded, shown to the WhileShown hook and then
 * answered from the queue. The captioned boxes go through Show as OK/Cancel boxes and add their
 * captions to the last record.
 */
#include "platform/MessageBoxFake.h"

namespace plat {

MessageBox::Answer MessageBoxFake::Show(const std::string& text, Buttons buttons, Icon icon,
                                        const std::string& title) {
  mShown.push_back({text, buttons, icon, title, {}, {}});
  if (WhileShown) WhileShown(mShown.back());
  // Returns before the queue is touched, so an alert between two questions does not use up an
  // answer.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (mAnswers.empty()) return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  Answer answer = mAnswers.front();
  mAnswers.pop_front();
  return answer;
}

MessageBox::Answer MessageBoxFake::ShowAction(const std::string& text,
                                              const std::string& actionCaption) {
  const Answer answer = Show(text, Buttons::OkCancel, Icon::None, "");
  mShown.back().actionCaption = actionCaption;
  return answer;
}

MessageBox::Answer MessageBoxFake::ShowChoice(const std::string& text,
                                              const std::string& firstCaption,
                                              const std::string& secondCaption) {
  const Answer answer = Show(text, Buttons::OkCancel, Icon::None, "");
  mShown.back().actionCaption = firstCaption;
  mShown.back().otherCaption = secondCaption;
  // A scripted Ok counts as the first choice, while Yes, No and Cancel pass through unchanged.
  return answer == Answer::Ok ? Answer::Yes : answer;
}

std::vector<std::string> MessageBoxFake::Texts() const {
  std::vector<std::string> texts;
  for (const auto& s : mShown) texts.push_back(s.text);
  return texts;
}

}  // namespace plat
