#pragma once
// The list of the user's connected social accounts inside the post popup: one row per
// account, each directly followed by one row per page of that account, with a check mark
// on every row that is a target of the next post; a click on a row switches it. Below the
// list "Refresh" fetches the accounts again and "Add Account" sends the user to the
// browser to connect a further account (the list changes only at the next refresh).
//
// The rows keep the choice on the records, and the model's Refresh keeps the choices of the
// accounts and pages it already had, so a refresh leaves the user's ticks as they were and
// only new accounts and pages come in ticked.
//
// A navigation panel by descent, but the popup owns it: the popup adds it, sets its frame
// and calls BuildAccountsList once the model has loaded. Errors of an add or a refresh are
// shown and logged; the panel stays usable. Made with Create(). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "shell/NavPanelBase.h"
#include "toolkit/ListItem.h"

class FlatUIListBox;
class KorvoPushButton;
class UsersFacebook;

class SocialAccountsPanel final : public NavPanelBase {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr plat::Color kListBackColor{0xE9EAEDu};
  static constexpr int kItemSpacing = 3;  // margin and padding of every row
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonHeight = 36;

  // ---- texts
  static std::string AddAccountButtonText();
  static std::string FacebookLogIn();
  static constexpr const char* kAddAccountInstructions =
      "After granting Korvo Software the required permissions for sharing to Facebook from "
      "within Korvo Vovovoda, press the 'Refresh' button below the account list to show the "
      "account that was just authorized.";
  static constexpr const char* kRefreshCaption = "Refresh";
  static constexpr const char* kAddAccountToolTip =
      "Authorize another social account for use with Korvo Software";
  static constexpr const char* kRefreshToolTip =
      "Reload the account list to display newly added accounts.";
  static constexpr const char* kAddFailure = "An error occurred while adding a new social account.";
  static constexpr const char* kRefreshFailure =
      "An error occurred while refreshing the social accounts list.";

  // ---- construction
  static std::shared_ptr<SocialAccountsPanel> Create(std::shared_ptr<UsersFacebook> facebook);
  SocialAccountsPanel(ConstructKey, std::shared_ptr<UsersFacebook> facebook);

  std::shared_ptr<UsersFacebook> Facebook;  // the accounts model of the share

  // ---- the list
  // One row per account of the model, each followed by its pages, in the model's order.
  void BuildAccountsList();

  // The widgets, for the popup and for tests.
  const std::shared_ptr<FlatUIListBox>& AccountsList() const { return mAccountsList; }
  const std::shared_ptr<KorvoPushButton>& AddAccountButton() const { return mAddAccountButton; }
  const std::shared_ptr<KorvoPushButton>& RefreshButton() const { return mRefreshButton; }

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  void InitControls();
  void SizeComponents();
  // ---- handlers of the buttons
  void AddAccountButtonPressed();
  void RefreshButtonPressed();
  // Shows and logs a failure: the first line, a line end and the error's message.
  void ReportFailure(const std::string& firstLine, const std::string& message);

  std::shared_ptr<FlatUIListBox> mAccountsList;        // the rows
  std::shared_ptr<KorvoPushButton> mAddAccountButton;  // "Add Account"
  std::shared_ptr<KorvoPushButton> mRefreshButton;     // "Refresh"
};

using SocialAccountsPanelPtr = std::shared_ptr<SocialAccountsPanel>;
