// The create-account popup as the user drives it: every field checked on a submit (red
// captions, the address's and the confirmation's own error texts), the values it leaves
// for its owner (never the confirmation), Return submitting as the button does, and its
// log-in link.

#include <array>
#include <ostream>

#include "AccountPopupHost.h"
#include "webservice/CreateAccountPanel.h"

namespace {

// The cue colour of a field that has passed or has not been checked yet.
constexpr plat::Color kGrey{0x808080u};
constexpr plat::Color kRed{0xC02020u};

// What one field shows after a submit.
struct Caption {
  std::string text;
  bool red = false;
};

// In the order of Fields(), so that one index names a field, its caption and its typed text
// throughout the cases.
const char* const kCaptions[] = {"FIRST NAME", "LAST NAME", "EMAIL ADDRESS", "CREATE PASSWORD",
                                 "CONFIRM PASSWORD"};

Caption grey(int field) { return {kCaptions[field], false}; }
Caption red(int field) { return {kCaptions[field], true}; }

// Fields are reached by position, 0 to 4 from first name to confirmation, so a change in the
// panel's field order has to be followed in every table below.
class CreateAccountPanelTest : public AccountPopupHost<CreateAccountPanel> {
 protected:
  // Types first name, last name, address, password and confirmation.
  void Fill(const std::array<std::string, 5>& texts) {
    // Type() adds to what a field already holds, so this expects empty fields: a second call would
    // append its texts to the first ones.
    for (size_t i = 0; i < texts.size(); ++i) Type(Fields().at(i), texts[i]);
  }
  // Checks text and colour together, since a failing field may keep its caption and turn red, or
  // show an error text instead.
  void ExpectCaptions(const std::array<Caption, 5>& captions) const {
    for (size_t i = 0; i < captions.size(); ++i) {
      EXPECT_EQ(Fields().at(i)->CueText, captions[i].text) << "field " << i;
      EXPECT_EQ(Fields().at(i)->CueColor, captions[i].red ? kRed : kGrey) << "field " << i;
    }
  }
  KorvoPushButtonPtr Register() const { return Buttons().at(0); }
};

// The tops step by 36 from 250: 250, 286, 322, 358 and 394, with the button at 444. Tab stops
// count from 1 while the fields' indices start at 0, and only indices 3 and 4 hide their input.
TEST_F(CreateAccountPanelTest, LaysOutFiveFieldsInTabOrder) {
  EXPECT_EQ(mPopup->Height(), 500);
  EXPECT_EQ(mPopup->Header->Text(), "LET'S GET STARTED!");
  const std::vector<FlatUITextFieldPtr> fields = {mPopup->FirstNameField, mPopup->LastNameField,
                                                  mPopup->EmailField, mPopup->PasswordField,
                                                  mPopup->PasswordConfirmField};
  ASSERT_EQ(Fields(), fields);
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i]->Top(), 250 + 36 * int(i));
    EXPECT_EQ(fields[i]->TabStop, int(i) + 1);
    EXPECT_EQ(fields[i]->Password, i >= 3) << i;
  }
  ExpectCaptions({grey(0), grey(1), grey(2), grey(3), grey(4)});
  EXPECT_EQ(Register()->Top(), 444);
  EXPECT_EQ(Register()->Left(), 295);
  EXPECT_EQ(Links().at(0)->Top(), 198);
  EXPECT_EQ(Links().at(0)->TextColor, plat::Color(0xFFFF80u));

  // With no field focused yet, the first Tab goes to the first name; from the confirmation, Tab
  // wraps round to it again.
  Press("\t");
  EXPECT_TRUE(mPopup->FirstNameField->HasFocus());
  mPopup->PasswordConfirmField->SetHasFocus(true);
  Press("\t");
  EXPECT_TRUE(mPopup->FirstNameField->HasFocus());
}

struct ValidationCase {
  const char* name;
  std::array<std::string, 5> typed;
  std::array<Caption, 5> captions;
};

void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

// These two texts take the caption's place, whereas an empty field keeps its own caption and only
// turns red.
const Caption kInvalidEmail{"INVALID EMAIL ADDRESS", true};
const Caption kMustMatch{"PASSWORDS MUST MATCH", true};

class CreateAccountRefused : public CreateAccountPanelTest,
                             public testing::WithParamInterface<ValidationCase> {};

// A refusal must leave no trace for the owner: the popup stays open, no close is reported and the
// dictionary remains empty. The button stays visible for another try, and the captions are the
// only feedback, with no message box.
TEST_P(CreateAccountRefused, MarksEveryFailingFieldAndStoresNothing) {
  const ValidationCase& c = GetParam();
  Fill(c.typed);
  Click(Register());
  ExpectCaptions(c.captions);
  EXPECT_TRUE(Open());
  EXPECT_EQ(mCloses, 0);
  EXPECT_TRUE(mPopup->ValueDictionary.empty());
  EXPECT_TRUE(Register()->Visible());
  EXPECT_TRUE(mMessages->Texts().empty());
}

// Emptiness is judged before the special rules: an empty confirmation turns red under its own
// caption, even beside a filled password. NoPassword marks two fields, as "pw" differs from the
// empty password. The comparison respects case, and all fields are checked in one submit, so
// NamesMissingAndAddressWrong marks three at once.
INSTANTIATE_TEST_SUITE_P(
    Fields, CreateAccountRefused,
    testing::Values(
        ValidationCase{"AllEmpty", {"", "", "", "", ""}, {red(0), red(1), red(2), red(3), red(4)}},
        ValidationCase{"NoAtSign",
                       {"Ann", "Lee", "ann.example.com", "pw", "pw"},
                       {grey(0), grey(1), kInvalidEmail, grey(3), grey(4)}},
        ValidationCase{"NothingBeforeTheAtSign",
                       {"Ann", "Lee", "@example.com", "pw", "pw"},
                       {grey(0), grey(1), kInvalidEmail, grey(3), grey(4)}},
        ValidationCase{"NoConfirmation",
                       {"Ann", "Lee", "ann@example.com", "pw", ""},
                       {grey(0), grey(1), grey(2), grey(3), red(4)}},
        ValidationCase{"NoPassword",
                       {"Ann", "Lee", "ann@example.com", "", "pw"},
                       {grey(0), grey(1), grey(2), red(3), kMustMatch}},
        ValidationCase{"ConfirmationDiffers",
                       {"Ann", "Lee", "ann@example.com", "Secret1", "Secret2"},
                       {grey(0), grey(1), grey(2), grey(3), kMustMatch}},
        ValidationCase{"ConfirmationDiffersInCase",
                       {"Ann", "Lee", "ann@example.com", "Secret", "secret"},
                       {grey(0), grey(1), grey(2), grey(3), kMustMatch}},
        ValidationCase{"NamesMissingAndAddressWrong",
                       {"", "", "ann", "pw", "pw"},
                       {red(0), red(1), kInvalidEmail, grey(3), grey(4)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptedCase {
  const char* name;
  std::array<std::string, 5> typed;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class CreateAccountAccepted : public CreateAccountPanelTest,
                              public testing::WithParamInterface<AcceptedCase> {};

// The dictionary is compared as a whole, so a confirmation stored by mistake would fail the case.
// Values and button are examined as they were at the moment of closing, when the button must
// already be hidden.
TEST_P(CreateAccountAccepted, StoresFourValuesAsTypedAndCloses) {
  const AcceptedCase& c = GetParam();
  Fill(c.typed);
  Click(Register());
  EXPECT_FALSE(Open());
  EXPECT_EQ(mCloses, 1);
  const KorvoPopup::Dictionary expected = {{"action", "create"},
                                           {"firstName", c.typed[0]},
                                           {"lastName", c.typed[1]},
                                           {"email", c.typed[2]},
                                           {"password", c.typed[3]}};
  EXPECT_EQ(mAtClose, expected);
  EXPECT_FALSE(mButtonVisibleAtClose);
}

// The address needs only an at sign with something before it: "ann@" and "a@b@c" pass, and so does
// " @". Blanks count as content and are stored untrimmed.
INSTANTIATE_TEST_SUITE_P(
    Fields, CreateAccountAccepted,
    testing::Values(AcceptedCase{"Plain", {"Ann", "Lee", "ann+1@example.com", "Pa ss", "Pa ss"}},
                    AcceptedCase{"NothingAfterTheAtSign", {"A", "L", "ann@", "pw", "pw"}},
                    AcceptedCase{"SeveralAtSigns", {"A", "L", "a@b@c", "pw", "pw"}},
                    AcceptedCase{"SpaceBeforeTheAtSign", {" ", " ", " @", " ", " "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing "@example.com" after "ann" makes the address valid, yet the red text stays, because
// fields are judged only on a submit. The second click then restores the caption and closes the
// popup.
TEST_F(CreateAccountPanelTest, AnErrorCaptionStaysUntilTheNextSubmit) {
  Fill({"Ann", "Lee", "ann", "pw", "pw"});
  Click(Register());
  Type(mPopup->EmailField, "@example.com");
  EXPECT_EQ(mPopup->EmailField->Text, "ann@example.com");
  ExpectCaptions({grey(0), grey(1), kInvalidEmail, grey(3), grey(4)});
  Click(Register());
  EXPECT_EQ(mCloses, 1);
  ExpectCaptions({grey(0), grey(1), grey(2), grey(3), grey(4)});
  EXPECT_EQ(mAtClose.at("email"), "ann@example.com");
}

// Return is the button, in whichever field it is pressed: a failing field is only marked,
// a passing form submits what was typed, the last field's text included.
TEST_F(CreateAccountPanelTest, ReturnSubmitsAsTheButtonDoes) {
  Fill({"Ann", "Lee", "ann@example.com", "pw", "px"});
  // Moves the focus to the first field, so Return is pressed away from both the button and the
  // last field.
  Click(mPopup->FirstNameField);
  EXPECT_TRUE(Press("\r"));
  EXPECT_TRUE(Open());
  EXPECT_TRUE(mPopup->ValueDictionary.empty());
  EXPECT_EQ(mPopup->PasswordConfirmField->CueColor, kRed);
  // The backspace removes the x from "px" and the w completes "pw", so the confirmation now
  // matches. Return is then pressed with the focus in this field, whose fresh text has to count.
  Type(mPopup->PasswordConfirmField, "\b" "w");
  EXPECT_TRUE(Press("\r"));
  EXPECT_EQ(mCloses, 1);
  EXPECT_EQ(mAtClose.at("action"), "create");
  EXPECT_EQ(mAtClose.at("firstName"), "Ann");
  EXPECT_EQ(mAtClose.at("email"), "ann@example.com");
}

// The form is filled in validly on purpose: even then the link must pass on none of the typed
// values.
TEST_F(CreateAccountPanelTest, TheLogInLinkClosesWithOnlyItsAction) {
  Fill({"Ann", "Lee", "ann@example.com", "pw", "pw"});
  Click(Links().at(0));
  EXPECT_EQ(mCloses, 1);
  EXPECT_EQ(mAtClose, (KorvoPopup::Dictionary{{"action", "login"}}));
}

}  // namespace
