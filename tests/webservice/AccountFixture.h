#pragma once
// The account tests' world: the tests' HTTPS server as the web service, an application
// database of its own for the stored account, the main window with its popup layer, and
// message boxes that record what the user was told. A popup is "answered" as the user's
// click would leave it: its dictionary filled, then closed.

#include <memory>
#include <string>
#include <vector>

#include "RestFixture.h"
#include "platform/MessageBoxFake.h"
#include "toolkit/KorvoPopup.h"

class AccountFixture : public RestFixture {
 protected:
  static constexpr const char* kHealthy = "{\"status\":\"ok\"}";

  void SetUp() override;
  void TearDown() override;

  // The popup on the main window's layer; null when no layer is open.
  KorvoPopupPtr ShownPopup() const;
  // Fills the shown popup's dictionary and closes it, as its button or link would.
  void Answer(const KorvoPopup::Dictionary& values);
  // The texts of the message boxes shown so far.
  std::vector<std::string> Told() const { return mMessages->Texts(); }
  void ScriptOnline() { mServer.Script("/health", {200, {}, kHealthy}); }
  // Requests that reached the server at the path.
  size_t Sent(const std::string& path) const { return mServer.RequestsTo(path).size(); }

  std::shared_ptr<plat::MessageBoxFake> mMessages = std::make_shared<plat::MessageBoxFake>();
};

// The popup's class name, for comparing which popup is shown.
template <class Panel>
bool Shows(const KorvoPopupPtr& popup) {
  return std::dynamic_pointer_cast<Panel>(popup) != nullptr;
}
