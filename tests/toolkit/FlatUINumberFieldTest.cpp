// The number field: the typed-character filter, the rewrite on commit, ValueChanged, and a
// text that is no number keeping the previous value.

#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

#include "TextTestSupport.h"
#include "toolkit/FlatUINumberField.h"

using namespace texttest;

namespace {

struct NumberFieldTest : HostTest {
  NumberFieldTest() { QLocale::setDefault(QLocale::c()); }
  ~NumberFieldTest() override { QLocale::setDefault(QLocale::system()); }

  std::shared_ptr<FlatUINumberField> field = MakeField();
  std::shared_ptr<FlatUIObject> other = std::make_shared<FlatUIObject>();
  std::vector<double> values;

  std::shared_ptr<FlatUINumberField> MakeField() {
    auto f = std::make_shared<FlatUINumberField>();
    f->Reposition(10, 10, 120, 30);
    root->AddChild(f);
    f->OnValueChanged.Bind([this](double value) { values.push_back(value); });
    return f;
  }

  void FocusAtEnd(const std::string& text) {
    field->Text = text;
    field->SetHasFocus(true);
    field->SetSelStart(int(text.size()));
  }
};

TEST_F(NumberFieldTest, OnlyDigitsAndSeparatorsCanBeTyped) {
  FocusAtEnd("");
  for (const char* key : {"a", "e", "E", "-", "+", " ", "x"}) {
    EXPECT_TRUE(Press(key)) << key;
  }
  EXPECT_EQ("", field->Text);
  for (const char* key : {"1", ",", "5", ".", "0", "9"}) EXPECT_TRUE(Press(key));
  EXPECT_EQ("1,5.09", field->Text);
  // Home and End pass the filter but are no text: they stay with the menus and the owner.
  EXPECT_FALSE(Press(kHome));
  EXPECT_FALSE(Press(Code(plat::KeyCode::End)));
  EXPECT_EQ("1,5.09", field->Text);
}

TEST_F(NumberFieldTest, ReturnRewritesTheTextAndReportsTheValue) {
  root->AddChild(other);
  FocusAtEnd("1");
  Press(kBackspace);
  for (const char* key : {"1", "2", ".", "5", "0"}) Press(key);
  EXPECT_TRUE(values.empty());
  Press(kReturn);
  EXPECT_EQ("12.5", field->Text);
  EXPECT_EQ((std::vector<double>{12.5}), values);
  // The rewritten text still differs from the text at the focus gain, so leaving commits again.
  other->SetHasFocus(true);
  EXPECT_EQ((std::vector<double>{12.5, 12.5}), values);
}

TEST_F(NumberFieldTest, WithLiveUpdateEveryKeyReportsAndTheTextStaysAsTyped) {
  field->LiveUpdate = true;
  FocusAtEnd("");
  for (const char* key : {"1", "2", "."}) Press(key);
  EXPECT_EQ((std::vector<double>{1, 12, 12}), values);
  EXPECT_EQ("12.", field->Text);
}

// A live field reports every key, but when its edit ends (Return or leaving) it shows the
// number its owner last heard, in the standard form, as a field without LiveUpdate does.
TEST_F(NumberFieldTest, WithLiveUpdateTheEndOfAnEditShowsTheNumberLastReported) {
  root->AddChild(other);
  field->LiveUpdate = true;
  struct Case {
    const char* name;
    const char* typed;  // after "5" is selected
    const char* shown;
  } cases[] = {{"a number, tidied", "12.", "12"},
               {"more than one separator", "1.2.3", "1.2"},
               {"an emptied field", "", "5"},
               {"a separator alone", ".", "5"}};
  for (const bool byReturn : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (byReturn ? ", Return" : ", leaving"));
      FocusAtEnd("5");
      Press(kBackspace);
      for (const char ch : std::string(c.typed)) Press(std::string(1, ch));
      if (byReturn) {
        Press(kReturn);
      } else {
        other->SetHasFocus(true);
      }
      EXPECT_EQ(c.shown, field->Text);
      // Nothing reported leaves the owner with the 5 it had.
      EXPECT_EQ(FlatUINumberField::Convert(c.shown), values.empty() ? 5 : values.back());
      other->SetHasFocus(true);
      values.clear();
    }
  }
}

TEST_F(NumberFieldTest, ATextThatIsNoNumberKeepsThePreviousValueAndText) {
  root->AddChild(other);
  FocusAtEnd("7");
  plat::Clipboard::SetText("abc");
  field->SetSelStart(0);
  field->SetSelLength(1);
  Press(Cmd("v"));
  EXPECT_EQ("abc", field->Text) << "pasted text is not filtered";
  Press(kReturn);
  EXPECT_EQ("7", field->Text);
  EXPECT_TRUE(values.empty());
  other->SetHasFocus(true);
  EXPECT_TRUE(values.empty());
}

TEST_F(NumberFieldTest, AnEmptiedFieldPutsBackTheLastCommittedNumber) {
  FocusAtEnd("3");
  Press(kBackspace);
  Press("4");
  Press(kReturn);
  EXPECT_EQ("4", field->Text);
  Press(kBackspace);
  Press(kReturn);
  EXPECT_EQ("4", field->Text);
  EXPECT_EQ((std::vector<double>{4}), values);
}

TEST_F(NumberFieldTest, AnOwnerSettingTheTextHearsNothing) {
  field->Text = "42";
  EXPECT_TRUE(values.empty());
}

TEST_F(NumberFieldTest, TheStandardFormConvertsBackToTheSameNumber) {
  for (double value : {0.0, 12.5, 100.0, 0.1, 1234567.0, 1e20, -3.25}) {
    const std::optional<double> back =
        FlatUINumberField::Convert(FlatUINumberField::StandardForm(value));
    ASSERT_TRUE(back.has_value()) << value;
    EXPECT_EQ(value, *back);
  }
  EXPECT_FALSE(FlatUINumberField::Convert("").has_value());
  EXPECT_FALSE(FlatUINumberField::Convert("1.2.3").has_value());
}

}  // namespace
