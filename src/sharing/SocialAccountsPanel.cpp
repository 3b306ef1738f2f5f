/*
 * Shows the model's accounts and pages as rows and lets the user add or refresh them. Create
 * builds the widgets, but the list stays empty until BuildAccountsList reads the model. A refresh
 * updates the model first and then replaces the rows, while adding an account only starts the
 * authorization and leaves the rows alone. Both button handlers turn a std::exception into a
 * message and a log entry.
 */
#include "sharing/SocialAccountsPanel.h"

#include <exception>

#include "foundation/Debug.h"
#include "platform/MessageBox.h"
#include "sharing/SocialAccountDataTemplate.h"
#include "sharing/UsersFacebook.h"
#include "shell/AppTexts.h"
#include "toolkit/FlatUIListBox.h"
#include "toolkit/ItemContainerProperties.h"
#include "toolkit/KorvoPushButton.h"

namespace {

constexpr const char* kSender = "SocialAccountsPanel";
constexpr int kListInset = 20;  // the list's left, and its right gap
constexpr int kListTop = 5;
constexpr int kListBottomGap = 85;  // below the list, for the buttons
constexpr int kButtonsFromBottom = 60;
constexpr int kAddFromRight = 120;
constexpr int kRefreshFromRight = 220;

std::string Localized(const std::string& name, const std::string& english) {
  // The log sender's name is also the prefix of the text keys, as in
  // "SocialAccountsPanel.FacebookLogIn", so changing it changes the keys looked up.
  return AppTexts::Localized(std::string(kSender) + "." + name, english, {});
}

// A row for the record, stretched across the list.
FlatUIControlPtr RowFor(std::shared_ptr<RoSocial> record) {
  auto row = SocialAccountDataTemplate::Create(std::move(record));
  row->HorizontalAlignment = UIConstants::HorizontalAlignment::Stretch;
  return row;
}

}  // namespace

// ---- texts

std::string SocialAccountsPanel::AddAccountButtonText() {
  return Localized("AddAccountButtonText", "Add Account");
}

std::string SocialAccountsPanel::FacebookLogIn() {
  return Localized("FacebookLogIn",
                   "Please go to your Internet browser and login to the Facebook account that "
                   "you wish to add, then click OK.");
}

// ---- construction

std::shared_ptr<SocialAccountsPanel> SocialAccountsPanel::Create(
    std::shared_ptr<UsersFacebook> facebook) {
  auto panel = std::make_shared<SocialAccountsPanel>(ConstructKey(), std::move(facebook));
  // The list and the buttons are children, which needs the panel to be owned already.
  panel->InitControls();
  return panel;
}

SocialAccountsPanel::SocialAccountsPanel(ConstructKey, std::shared_ptr<UsersFacebook> facebook)
    : NavPanelBase(true), Facebook(std::move(facebook)) {}

void SocialAccountsPanel::InitControls() {
  auto style = std::make_shared<ItemContainerProperties>();
  style->Margin = kItemSpacing;
  style->Padding = kItemSpacing;
  mAccountsList = FlatUIListBox::Create();
  mAccountsList->ItemContainerStyle = style;
  AddChild(mAccountsList);
  mAccountsList->BackColor = kListBackColor;
  mAccountsList->SetLeft(kListInset);
  mAccountsList->SetTop(kListTop);

  // The panel owns the buttons and the buttons hold these handlers, so a shared pointer captured
  // here would form a cycle and keep the panel alive for good. Locking keeps the panel alive while
  // a handler runs.
  std::weak_ptr<SocialAccountsPanel> weak =
      std::static_pointer_cast<SocialAccountsPanel>(shared_from_this());

  mAddAccountButton = KorvoPushButton::Create(AddAccountButtonText());
  AddChild(mAddAccountButton);
  mAddAccountButton->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->AddAccountButtonPressed();
  });
  mAddAccountButton->ToolTip = kAddAccountToolTip;
  mAddAccountButton->SetWidth(kButtonWidth);
  mAddAccountButton->SetHeight(kButtonHeight);

  mRefreshButton = KorvoPushButton::Create(kRefreshCaption);
  AddChild(mRefreshButton);
  mRefreshButton->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->RefreshButtonPressed();
  });
  mRefreshButton->ToolTip = kRefreshToolTip;
  mRefreshButton->SetWidth(kButtonWidth);
  mRefreshButton->SetHeight(kButtonHeight);
}

// ---- layout

void SocialAccountsPanel::SizeComponents() {
  // Before InitControls has made the widgets there is nothing to place.
  if (!mAccountsList) return;
  const int w = Width();
  const int h = Height();
  // In a panel of 400 by 300 the list is 360 wide and runs from 5 down to 220. The buttons start
  // at 240, Refresh spanning 180 to 280 and Add Account 280 to 380, level with the list's right
  // edge.
  mAccountsList->SetWidth(w - 2 * kListInset);
  mAccountsList->SetHeight(h - kListBottomGap);
  mAddAccountButton->SetTop(h - kButtonsFromBottom);
  mAddAccountButton->SetLeft(w - kAddFromRight);
  mRefreshButton->SetTop(h - kButtonsFromBottom);
  mRefreshButton->SetLeft(w - kRefreshFromRight);
}

void SocialAccountsPanel::HandlePaint(plat::Graphics&, const std::vector<plat::Rect>&) {
  SizeComponents();
}

void SocialAccountsPanel::HandleResized() { SizeComponents(); }

// ---- the list

void SocialAccountsPanel::BuildAccountsList() {
  mAccountsList->DeferRefresh();
  // Rows are made anew on each call, so without this a second call would list every account twice.
  mAccountsList->Clear();
  if (Facebook) {
    for (const auto& account : Facebook->Accounts) {
      // A null account is skipped along with its pages, a null page alone.
      if (!account) continue;
      mAccountsList->Add(RowFor(account));
      for (const auto& page : account->Pages) {
        if (page) mAccountsList->Add(RowFor(page));
      }
    }
  }
  mAccountsList->ResumeRefresh();
}

// ---- handlers of the buttons

void SocialAccountsPanel::AddAccountButtonPressed() {
  try {
    // The message must come first: it asks the user to log in in the browser before clicking OK,
    // and the authorization builds on that login.
    plat::MessageBox::Alert(FacebookLogIn() + "\n\n" + kAddAccountInstructions);
    if (Facebook && Facebook->FacebookData) {
      Facebook->FacebookData->AuthorizeNewAccount(Facebook->UserId);
    }
  } catch (const std::exception& error) {
    ReportFailure(kAddFailure, error.what());
  }
}

void SocialAccountsPanel::RefreshButtonPressed() {
  try {
    // The model must be updated before the rows are built from it. If Refresh throws, the rebuild
    // is skipped and the old rows stay.
    if (Facebook) Facebook->Refresh();
    BuildAccountsList();
  } catch (const std::exception& error) {
    ReportFailure(kRefreshFailure, error.what());
  }
}

void SocialAccountsPanel::ReportFailure(const std::string& firstLine, const std::string& message) {
  const std::string text = firstLine + "\n" + message;
  plat::MessageBox::Alert(text);
  Debug::Error(kSender, text + "\n");
}
