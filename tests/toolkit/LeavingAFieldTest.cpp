// Leaving a focused field, every way a user or its owner can: a press elsewhere (also one
// that closes the field's panel), Tab, closing, hiding or removing the field. Each way
// commits what was typed exactly once, before the press or the close takes effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "toolkit/FlatUIMultiLineTextField.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/FocusChain.h"

using namespace texttest;

namespace {

using Log = std::vector<std::string>;

// A page (0, 0, 1000, 700) under a panel (100, 100, 400, 100) holding a field at
// (10, 10, 200, 30) with Tab stop 1 and a second field at (10, 50, 200, 30) with stop 2.
// The page's press runs whatever the case puts into onPagePress, as the design canvas
// deselects and closes the editing controls.
struct LeavingAField : HostTest {
  Log log;
  std::function<void()> onPagePress;
  FlatUIObjectPtr page = std::make_shared<FlatUIObject>();
  FlatUIObjectPtr panel = std::make_shared<FlatUIObject>();
  std::shared_ptr<FlatUITextField> field = std::make_shared<FlatUITextField>();
  std::shared_ptr<FlatUITextField> second = std::make_shared<FlatUITextField>();

  LeavingAField() {
    page->Reposition(0, 0, 1000, 700);
    page->OnMouseDown.Bind([this](int, int) {
      log.push_back("page pressed");
      if (onPagePress) onPagePress();
      return true;
    });
    root->AddChild(page);
    panel->Reposition(100, 100, 400, 100);
    panel->OnClose.Bind([this] { log.push_back("panel closing"); });
    panel->OnClosed.Bind([this] { log.push_back("panel closed"); });
    panel->OnHidden.Bind([this] { log.push_back("panel hidden"); });
    root->AddChild(panel);
    AddField(field, 10, 1);
    AddField(second, 50, 2);
    field->OnTextChanged.Bind([this](const std::string& text) {
      log.push_back("commit " + text + (field->Parent() ? "" : " (detached)"));
    });
  }

  // The host closes its tree as it goes, which runs the handlers above: let it go while the
  // log they write to is still here.
  ~LeavingAField() override { host.reset(); }

  void AddField(const std::shared_ptr<FlatUITextField>& f, int top, int tabStop) {
    f->Reposition(10, top, 200, 30);
    f->TabStop = tabStop;
    panel->AddChild(f);
  }

  // A press and its release at a host point.
  void Click(int x, int y) {
    surface.MouseDown(x, y);
    surface.MouseUp(x, y);
  }
  // Clicks right of the field's text (the caret goes to its end) and types the keys.
  void TypeInto(const FlatUIObjectPtr& target, const std::string& keys) {
    surface.PaintAreas({});
    Click(target->AbsoluteLeft() + target->Width() - 5, target->AbsoluteTop() + 15);
    for (char c : keys) Press(std::string(1, c));
  }
};

struct Way {
  const char* name;
  std::function<void(LeavingAField&)> leave;
  Log after;  // what happens once " world" was typed after "Hello"
};
void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

struct EveryWayOut : LeavingAField, ::testing::WithParamInterface<Way> {};

TEST_P(EveryWayOut, CommitsTheTypedTextOnceAndFirst) {
  field->Text = "Hello";
  TypeInto(field, " world");
  ASSERT_EQ("Hello world", std::string(field->Text));
  ASSERT_TRUE(log.empty()) << "typing alone commits nothing";
  GetParam().leave(*this);
  EXPECT_EQ(GetParam().after, log);
  EXPECT_FALSE(field->HasFocus());
  EXPECT_NE(field, host->TextInputObject());
  // Whatever comes next, the text was committed already.
  panel->Close();
  Click(700, 500);
  EXPECT_EQ(1, std::count(log.begin(), log.end(), GetParam().after.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EveryWayOut,
    ::testing::Values(
        Way{"a press on the page", [](LeavingAField& t) { t.Click(700, 500); },
            {"commit Hello world", "page pressed"}},
        Way{"a press on the page that closes the panel",
            [](LeavingAField& t) {
              t.onPagePress = [&t] { t.panel->Close(); };
              t.Click(700, 500);
            },
            {"commit Hello world", "page pressed", "panel closing", "panel closed"}},
        Way{"a contextual press on the page",
            [](LeavingAField& t) { t.surface.MouseDown(700, 500, true); },
            {"commit Hello world"}},
        Way{"Tab to the next field", [](LeavingAField& t) { t.Press(kTab); },
            {"commit Hello world"}},
        Way{"closing the panel", [](LeavingAField& t) { t.panel->Close(); },
            {"commit Hello world", "panel closing", "panel closed"}},
        Way{"hiding the panel", [](LeavingAField& t) { t.panel->SetVisible(false); },
            {"commit Hello world", "panel hidden"}},
        Way{"a save, quit or switch committing every window's field",
            [](LeavingAField&) { FocusChain::CommitFocusedFields(); }, {"commit Hello world"}},
        Way{"removing the field", [](LeavingAField& t) { t.panel->RemoveChild(t.field); },
            {"commit Hello world"}},
        Way{"a commit that closes its own panel while the panel closes",
            [](LeavingAField& t) {
              t.field->OnTextChanged.Bind([&t](const std::string&) {
                t.log.push_back("commit");
                t.panel->Close();
              });
              t.panel->Close();
            },
            {"commit", "panel closing", "panel closed"}}));

// The owner's handler of the commit may let the panel go while it is being hidden.
TEST_F(LeavingAField, HidingAPanelWhoseCommitReleasesItKeepsThePanelUntilTheHideReturns) {
  field->Text = "Hello";
  TypeInto(field, "!");
  std::weak_ptr<FlatUIObject> weak = panel;
  field->OnTextChanged.Bind([this, weak](const std::string& text) {
    log.push_back("commit " + text);
    if (auto owner = weak.lock()) owner->Close();
  });
  FlatUIObject* hidden = panel.get();
  panel.reset();  // only the tree holds it now
  hidden->SetVisible(false);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ((Log{"commit Hello!", "panel closing", "panel closed"}),
            Log(log.begin(), log.begin() + 3));
  EXPECT_TRUE(weak.expired()) << "released once the hide returned";
  EXPECT_FALSE(host->TextFieldHasFocus());
}

// Every window's focused field commits once; a second call finds nothing to commit.
TEST_F(LeavingAField, CommittingTheFocusedFieldsReachesEveryWindowOnce) {
  plat::FakeHostSurface otherSurface{300, 100};
  auto other = FlatUIRoot::Create(otherSurface);
  auto otherField = std::make_shared<FlatUITextField>();
  otherField->Reposition(10, 10, 200, 30);
  other->AddChild(otherField);
  otherField->OnTextChanged.Bind(
      [this](const std::string& text) { log.push_back("other " + text); });
  otherField->SetHasFocus(true);
  otherSurface.KeyDown("x");
  TypeInto(field, "y");

  FocusChain::CommitFocusedFields();
  FocusChain::CommitFocusedFields();
  std::sort(log.begin(), log.end());
  EXPECT_EQ((Log{"commit y", "other x"}), log);
  EXPECT_FALSE(host->TextFieldHasFocus());
  EXPECT_FALSE(other->TextFieldHasFocus());
  other.reset();
}

// The owner's handler of the commit may show or hide the panel that is being hidden: the
// panel ends as the last of them left it, and says Hidden only when it is hidden.
struct CommitWhileHiding : LeavingAField, ::testing::WithParamInterface<bool> {};

TEST_P(CommitWhileHiding, LeavesThePanelConsistent) {
  const bool commitShows = GetParam();  // else the commit hides it
  field->Text = "Hello";
  TypeInto(field, "!");
  field->OnTextChanged.Bind([this, commitShows](const std::string&) {
    log.push_back("commit");
    panel->SetVisible(commitShows);
  });
  panel->SetVisible(false);
  const auto hiddenSaid = std::count(log.begin(), log.end(), "panel hidden");
  EXPECT_EQ(panel->Visible() ? 0 : 1, hiddenSaid) << ::testing::PrintToString(log);
  EXPECT_EQ("commit", log.front());
}

INSTANTIATE_TEST_SUITE_P(ShowsOrHides, CommitWhileHiding, ::testing::Bool());

TEST_F(LeavingAField, APressInsideTheFieldKeepsTypingGoing) {
  field->Text = "Hello";
  TypeInto(field, " w");
  Click(field->AbsoluteLeft() + 5, field->AbsoluteTop() + 15);
  EXPECT_TRUE(field->HasFocus());
  EXPECT_TRUE(host->TextFieldHasFocus());
  EXPECT_TRUE(log.empty());
}

TEST_F(LeavingAField, TheNumberAndMultiLineFieldsCommitOnAPressElsewhere) {
  auto number = std::make_shared<FlatUINumberField>();
  number->Reposition(250, 10, 100, 30);
  panel->AddChild(number);
  std::vector<double> values;
  number->OnValueChanged.Bind([&values](double v) { values.push_back(v); });
  TypeInto(number, "25");
  Click(700, 500);
  EXPECT_EQ(std::vector<double>{25}, values);

  auto lines = std::make_shared<FlatUIMultiLineTextField>();
  lines->Reposition(250, 50, 100, 40);
  panel->AddChild(lines);
  Log texts;
  lines->OnTextChanged.Bind([&texts](const std::string& text) { texts.push_back(text); });
  TypeInto(lines, "ab");
  panel->Close();
  EXPECT_EQ(Log{"ab"}, texts);
}

TEST_F(LeavingAField, AFieldGivenTheFocusAsItOpensTypesAfterItsText) {
  auto fresh = std::make_shared<FlatUITextField>();
  fresh->Reposition(10, 90, 200, 30);
  panel->AddChild(fresh);
  fresh->Text = "Alps";
  fresh->SetHasFocus(true);  // before any paint
  for (const char* key : {" ", "2", "0", "2", "6"}) Press(key);
  EXPECT_EQ("Alps 2026", std::string(fresh->Text));
}

}  // namespace
