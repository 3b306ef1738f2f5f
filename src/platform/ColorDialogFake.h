#pragma once
// A colour dialog for tests: answers from a script instead of asking a user, and records
// what it was asked. An empty script answers "cancelled".

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ColorDialog.h"

namespace plat {

class ColorDialogFake final : public ColorDialog {
 public:
  // What the dialog was opened with.
  struct Request {
    Color initial;
    std::string prompt;
  };

  // The next opening confirms this colour.
  void ConfirmNext(Color color) { mAnswers.push_back(color); }
  // The next opening is cancelled.
  void CancelNext() { mAnswers.push_back(std::nullopt); }

  bool Select(Color& color, const std::string& prompt) override;

  const std::vector<Request>& Requests() const { return mRequests; }

 private:
  std::deque<std::optional<Color>> mAnswers;  // one answer per opening, oldest first
  std::vector<Request> mRequests;             // every opening, in order
};

}  // namespace plat
