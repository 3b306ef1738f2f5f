/*
 * Plays back scripted answers, one per opening.
 */
#include "platform/ColorDialogFake.h"

namespace plat {

bool ColorDialogFake::Select(Color& color, const std::string& prompt) {
  // Recorded before the answer overwrites color, so the request keeps the initial value.
  mRequests.push_back({color, prompt});
  if (mAnswers.empty()) return false;
  std::optional<Color> answer = mAnswers.front();
  mAnswers.pop_front();
  if (!answer) return false;
  color = *answer;
  return true;
}

}  // namespace plat
