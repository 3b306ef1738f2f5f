// Tab in the fields of a drop-down: it commits what was typed and moves to the next field
// of the same drop-down, over its rows and wrapping; in a drop-down of one field it commits
// and keeps that field, so the next key starts a new value instead of adding to the old.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorRowHost.h"
#include "canvas/ShadowMenuItem.h"
#include "canvas/SpacingMenuItem.h"
#include "canvas/TextEntryPanel.h"

namespace {

const std::string kTab(1, plat::KeyCode::Tab);

struct DropDownTabTest : EditorRowHost {
  std::shared_ptr<SpacingMenuItem> spacing = AddRow<SpacingMenuItem>();
  std::shared_ptr<ShadowMenuItem> shadow = AddRow<ShadowMenuItem>();
  std::vector<double> spacings, opacities, distances;

  void SetUp() override {
    spacing->OnValueChanged.Bind([this](double v) { spacings.push_back(v); });
    shadow->OnOpacityChanged.Bind([this](double v) { opacities.push_back(v); });
    shadow->OnDistanceChanged.Bind([this](double v) { distances.push_back(v); });
  }
  FlatUITextField& Field(const FlatUIObject& row, int n = 0) {
    return *Child<FlatUITextField>(row, n);
  }
  void Keys(const std::string& keys) {
    for (char c : keys) surface.KeyDown(std::string(1, c));
  }
};

TEST_F(DropDownTabTest, TabCommitsTheFieldAndMovesToTheNextOneOverTheRows) {
  ClickAt(Field(*spacing), 5, 5);
  Keys("25");
  surface.KeyDown(kTab);
  EXPECT_EQ(spacings, std::vector<double>{25});
  EXPECT_FALSE(Field(*spacing).HasFocus());
  ASSERT_TRUE(Field(*shadow, 0).HasFocus()) << "the next row's first field";

  Keys("7");
  EXPECT_EQ(Field(*spacing).Text, "25") << "the key went to the next field";
  surface.KeyDown(kTab);
  EXPECT_EQ(opacities, std::vector<double>{0.07});
  EXPECT_TRUE(Field(*shadow, 1).HasFocus()) << "the next field of the same row";

  // From the last field back to the first; a field left unchanged reports nothing.
  surface.KeyDown(kTab);
  surface.KeyDown(kTab);
  EXPECT_TRUE(Field(*spacing).HasFocus());
  EXPECT_TRUE(distances.empty());
  EXPECT_EQ(spacings.size(), 1u);
}

TEST(TextEntryTabTest, TabCommitsTheTextAndKeepsTheFieldForTheNextKeys) {
  plat::FakeHostSurface surface{700, 200};
  auto host = FlatUIRoot::Create(surface);
  std::vector<std::string> entered;
  auto entry = TextEntryPanel::ForWording(
      10, [&](TextEntryPanel&, const std::string& text) { entered.push_back(text); });
  host->AddChild(entry);
  entry->StartTyping("Hello");
  surface.KeyDown("!");
  surface.KeyDown(kTab);
  EXPECT_EQ(entered, std::vector<std::string>{"Hello!"});
  EXPECT_TRUE(entry->TextField->HasFocus());
  surface.KeyDown("?");
  surface.KeyDown(std::string(1, plat::KeyCode::Return));
  EXPECT_EQ(entered, (std::vector<std::string>{"Hello!", "Hello!?"}));
}

}  // namespace
