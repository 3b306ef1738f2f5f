#pragma once
// The platform's modal message boxes, behind an interface so that code which asks the
// user can be driven by tests. The process has one service: the Qt one unless a test
// installed another (MessageBoxFake). Main thread only; Show returns once the user has
// answered.

#include <memory>
#include <string>

namespace plat {

class MessageBox {
 public:
  enum class Buttons { Ok, OkCancel, YesNo };
  enum class Icon { None, Warning };
  enum class Answer { Ok, Cancel, Yes, No };

  virtual ~MessageBox() = default;
  // Shows the text (line feeds break lines) and waits; closing the box counts as Cancel
  // for OK/Cancel, as No for Yes/No and as Ok for a lone OK button.
  virtual Answer Show(const std::string& text, Buttons buttons = Buttons::Ok,
                      Icon icon = Icon::None, const std::string& title = "") = 0;
  // A question whose confirming button carries its own caption beside a Cancel button of the
  // platform's caption; Ok when the user chose the action, Cancel otherwise (closing too).
  // A service that has no captioned buttons asks it as an OK/Cancel box.
  virtual Answer ShowAction(const std::string& text, const std::string& actionCaption) {
    (void)actionCaption;
    return Show(text, Buttons::OkCancel);
  }

  // A question with two choices that carry their own captions beside a Cancel button of the
  // platform's caption: Yes for the first, No for the second, Cancel otherwise (closing
  // too). A service that has no captioned buttons offers the first choice beside Cancel.
  virtual Answer ShowChoice(const std::string& text, const std::string& firstCaption,
                            const std::string& secondCaption) {
    (void)secondCaption;
    return ShowAction(text, firstCaption) == Answer::Ok ? Answer::Yes : Answer::Cancel;
  }

  // A plain message with one OK button.
  static void Alert(const std::string& text) { Instance().Show(text); }
  // True when the user chose OK.
  static bool Confirm(const std::string& text, Icon icon = Icon::None) {
    return Instance().Show(text, Buttons::OkCancel, icon) == Answer::Ok;
  }

  static MessageBox& Instance();
  // Installs the service every later Instance() returns; null brings back the Qt one.
  static void SetInstance(std::shared_ptr<MessageBox> box);
};

}  // namespace plat
