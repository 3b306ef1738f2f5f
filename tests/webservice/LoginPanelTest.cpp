// The log-in popup as the user drives it: its layout and Tab order, the check of its two
// fields (red captions, nothing stored), the values it leaves for its owner, Return
// submitting as the button does, and the reset link, which asks the service and leaves the popup open.

#include <ostream>

#include "AccountPopupHost.h"
#include "webservice/LoginPanel.h"

namespace {

// Types, clicks and presses keys in the log-in popup and then looks at caption colours, the values
// left for the owner, the number of closes and the requests sent. The accessors of LoginPanelTest
// find widgets by position, so the layout test also guards the order on which the other tests
// depend. A submit either closes the popup with its values or leaves it open with red captions;
// mAtClose holds the values as they were at the close.
constexpr plat::Color kGrey{0x808080u};
constexpr plat::Color kRed{0xC02020u};
constexpr plat::Color kYellow{0xFFFF80u};

// The positions follow the popup's child order. A widget added in between shifts them, and at()
// then raises for a missing one instead of reading past the end.
class LoginPanelTest : public AccountPopupHost<LoginPanel> {
 protected:
  FlatUITextFieldPtr Email() const { return Fields().at(0); }
  FlatUITextFieldPtr Password() const { return Fields().at(1); }
  KorvoPushButtonPtr Submit() const { return Buttons().at(0); }
  LinkTextPtr RegisterLink() const { return Links().at(0); }
  LinkTextPtr ForgotLink() const { return Links().at(1); }
};

// Left, top, width and height in this order, so one comparison covers the whole place of a widget.
plat::Rect boxOf(const FlatUIObjectPtr& widget) {
  return {widget->Left(), widget->Top(), widget->Width(), widget->Height()};
}

TEST_F(LoginPanelTest, LaysOutItsFieldsButtonAndLinks) {
  EXPECT_EQ(mPopup->Height(), 390);
  EXPECT_EQ(mPopup->Header->Text(), "READY TO ROCK");
  // The checks below index up to 6, so a wrong count has to end the test first.
  ASSERT_EQ(mPopup->Children.size(), 7u);  // header, body, two fields, button, two links
  EXPECT_EQ(mPopup->Children[2], Email());
  EXPECT_EQ(mPopup->Children[4], Submit());
  EXPECT_EQ(mPopup->Children[6], ForgotLink());

  EXPECT_EQ(boxOf(Email()), (plat::Rect{20, 230, 406, 30}));
  EXPECT_EQ(boxOf(Password()), (plat::Rect{20, 266, 406, 30}));
  // The button ends at 295 + 131 = 426, the same right edge as the fields at 20 + 406, and its
  // bottom at 334 + 36 = 370 stays 20 above the popup's height of 390.
  EXPECT_EQ(boxOf(Submit()), (plat::Rect{295, 334, 131, 36}));
  EXPECT_EQ(boxOf(RegisterLink()), (plat::Rect{20, 182, 406, 30}));
  EXPECT_EQ(ForgotLink()->Left(), 20);
  EXPECT_EQ(ForgotLink()->Top(), 302);

  EXPECT_EQ(Email()->CueText, "EMAIL ADDRESS");
  EXPECT_EQ(Password()->CueText, "PASSWORD");
  EXPECT_FALSE(Email()->Password);
  EXPECT_TRUE(Password()->Password);
  for (const auto& link : Links()) {
    EXPECT_EQ(link->TextColor, kYellow);
    EXPECT_EQ(link->TextAlign, 0);
  }
  EXPECT_TRUE(RegisterLink()->Multiline);
}

TEST_F(LoginPanelTest, TabGoesFromTheAddressToThePasswordAndBack) {
  // No field has the focus at first; the first Tab is what gives it to the address.
  EXPECT_FALSE(Email()->HasFocus() || Password()->HasFocus());
  Press("\t");
  EXPECT_TRUE(Email()->HasFocus());
  Press("\t");
  EXPECT_TRUE(Password()->HasFocus());
  // Back to the address straight from the password: the button and the links do not take part in
  // the round.
  Press("\t");
  EXPECT_TRUE(Email()->HasFocus());
}

// If either flag is set, the submit is refused and the popup has to stay open; with both clear it
// closes.
struct SubmitCase {
  const char* name;
  std::string email;
  std::string password;
  bool emailRed;
  bool passwordRed;
};

void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.name; }

class LoginPanelSubmit : public LoginPanelTest, public testing::WithParamInterface<SubmitCase> {};

TEST_P(LoginPanelSubmit, StoresBothFieldsAsTypedOrMarksTheEmptyOnes) {
  const SubmitCase& c = GetParam();
  Type(Email(), c.email);
  Type(Password(), c.password);
  Click(Submit());
  EXPECT_EQ(Email()->CueColor, c.emailRed ? kRed : kGrey);
  EXPECT_EQ(Password()->CueColor, c.passwordRed ? kRed : kGrey);
  // The red caption is the only sign of a refusal: no message appears, no value is stored and the
  // button stays for another try.
  if (c.emailRed || c.passwordRed) {
    EXPECT_TRUE(Open());
    EXPECT_EQ(mCloses, 0);
    EXPECT_TRUE(mPopup->ValueDictionary.empty());
    EXPECT_TRUE(Submit()->Visible());
    EXPECT_TRUE(mMessages->Texts().empty());
    return;
  }
  EXPECT_FALSE(Open());
  EXPECT_EQ(mCloses, 1);
  // The expected values are the typed texts themselves, so trimming or changing case would fail.
  const KorvoPopup::Dictionary expected = {
      {"action", "login"}, {"email", c.email}, {"password", c.password}};
  EXPECT_EQ(mAtClose, expected);
  // The button is already hidden when the popup closes.
  EXPECT_FALSE(mButtonVisibleAtClose);
}

// OnlySpaces counts as filled, since only a field without any character is refused. Filled has
// capitals, a space and symbols, to show that the values are handed over unencoded.
INSTANTIATE_TEST_SUITE_P(
    Fields, LoginPanelSubmit,
    testing::Values(SubmitCase{"BothEmpty", "", "", true, true},
                    SubmitCase{"NoPassword", "ann@example.com", "", false, true},
                    SubmitCase{"NoAddress", "", "pw", true, false},
                    SubmitCase{"OnlySpaces", "  ", " ", false, false},
                    SubmitCase{"Filled", "Ann+1@Example.com", "Pa ss&1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginPanelTest, TheNextSubmitTurnsRedCaptionsGreyAgain) {
  // Both fields are still empty, so this submit turns both captions red.
  Click(Submit());
  ASSERT_EQ(Email()->CueColor, kRed);
  Type(Email(), "ann@example.com");
  Type(Password(), "pw");
  EXPECT_EQ(Email()->CueColor, kRed);  // until the next submit
  Click(Submit());
  EXPECT_EQ(mCloses, 1);
  EXPECT_EQ(Email()->CueColor, kGrey);
  EXPECT_EQ(Password()->CueColor, kGrey);
  // Only the colour changes; the captions keep their words.
  EXPECT_EQ(Email()->CueText, "EMAIL ADDRESS");
  EXPECT_EQ(Password()->CueText, "PASSWORD");
}

// Return is the button: with a field still empty it only marks it, with both filled it
// submits what was typed, in the field it was pressed in too.
TEST_F(LoginPanelTest, ReturnSubmitsAsTheButtonDoes) {
  Type(Email(), "ann@example.com");
  EXPECT_TRUE(Press("\r"));
  EXPECT_TRUE(Open());
  EXPECT_EQ(mCloses, 0);
  EXPECT_EQ(Password()->CueColor, kRed);
  EXPECT_TRUE(mPopup->ValueDictionary.empty());
  Type(Password(), "pw");
  EXPECT_TRUE(Press("\r"));
  EXPECT_EQ(mCloses, 1);
  // The exact values also show that Return itself was not added to the password.
  EXPECT_EQ(mAtClose, (KorvoPopup::Dictionary{
                          {"action", "login"}, {"email", "ann@example.com"}, {"password", "pw"}}));
}

TEST_F(LoginPanelTest, TheCreateAccountLinkClosesWithOnlyItsAction) {
  // Both fields are filled so that a value passed on by mistake would show in the comparison
  // below.
  Type(Email(), "ann@example.com");
  Type(Password(), "pw");
  Click(RegisterLink());
  EXPECT_EQ(mCloses, 1);
  EXPECT_EQ(mAtClose, (KorvoPopup::Dictionary{{"action", "register"}}));
}

TEST_F(LoginPanelTest, TheResetLinkWithoutAnAddressOnlyMarksIt) {
  Click(ForgotLink());
  EXPECT_EQ(Email()->CueColor, kRed);
  // A reset needs only the address, so the empty password is not marked.
  EXPECT_EQ(Password()->CueColor, kGrey);
  EXPECT_TRUE(mServer.Requests().empty());
  EXPECT_TRUE(mMessages->Texts().empty());
  EXPECT_TRUE(Open());
}

TEST_F(LoginPanelTest, TheResetLinkAsksForTheTypedAddressAndStaysOpen) {
  mServer.Script("/users/requestPasswordReset", {200, {}, ""});
  Click(ForgotLink());  // marks the empty address first
  Type(Email(), "ann+1@example.com");
  Click(ForgotLink());
  const auto sent = mServer.RequestsTo("/users/requestPasswordReset");
  // Just one: the click with the empty address sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  // The plus sign goes out as %2B, because a bare plus in a query is commonly read as a space and
  // would name another address.
  EXPECT_EQ(sent[0].Query, "email=ann%2B1%40example.com");
  ASSERT_EQ(mMessages->Texts().size(), 1u);
  // Finding the text at position 0 means that the message begins with it; its remainder is left
  // open.
  EXPECT_EQ(mMessages->Texts()[0].rfind("Your request has been submitted.", 0), 0u);
  EXPECT_TRUE(Open());
  EXPECT_EQ(mCloses, 0);
  EXPECT_TRUE(mPopup->ValueDictionary.empty());
  EXPECT_EQ(Email()->CueColor, kRed);  // only a submit resets the captions
}

}  // namespace
