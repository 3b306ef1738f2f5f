// The collage's name panel as the navigation bar opens it from COLLAGE, on a real project
// store with one collage: its captions, and what Save, Cancel and the bar opening another
// panel store as the collage's name.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collage/CVPanel.h"
#include "common/NamePanelFixture.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"

namespace {

// A project "Trip" with one collage, loaded, and the bar of a fake window that makes the
// name panel for COLLAGE (placeholders for the other panels).
class CVPanelTest : public testsupport::NamePanelFixture<CVPanel> {
 public:
  CVPanelTest() : NamePanelFixture(GlobalDefs::EnumSubProjects::Collage, "COLLAGE", "CVPanel") {}

 protected:
  ProjectItemPtr CurrentItem(ProjectManager& manager) const override {
    return manager.CurrentCollage();
  }
};

TEST_F(CVPanelTest, ThePanelNamesTheCurrentCollageUnderTheCollageCaptions) {
  mItem->Name = "Summer";
  auto panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Left(), 72);
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Header()->Text(), "Colvane");
  EXPECT_EQ(panel->NameLabel()->Text(), "Collage Name");
  EXPECT_EQ(panel->NameField()->Text, "Summer");
}

TEST_F(CVPanelTest, SaveAndAnotherPanelStoreTheNameAsTypedAndCancelDiscardsIt) {
  struct Case {
    const char* name;
    const char* typed;
    std::function<void(CVPanelTest&, CVPanel&)> close;
    const char* stored;  // the collage's name in the project file afterwards
    bool mapRebuilt;
    const char* openPanel;  // the bar's panel afterwards; null: not asked
  };
  // Far longer than the field shows: the whole name is kept, as typed.
  const std::string longName = "Summer at the lake with the whole family, " + std::string(260, 'x');
  const Case cases[] = {
      {"Save", "Beach Day", [](CVPanelTest& t, CVPanel& p) { t.Click(p.SaveButton()); },
       "Beach Day", true, "ImageBrowserPanel"},
      {"Save keeps quotes and slashes", "Ann's \"best\" / ../50%",
       [](CVPanelTest& t, CVPanel& p) { t.Click(p.SaveButton()); }, "Ann's \"best\" / ../50%", true,
       "ImageBrowserPanel"},
      {"Save keeps a long name whole", longName.c_str(),
       [](CVPanelTest& t, CVPanel& p) { t.Click(p.SaveButton()); }, longName.c_str(), true,
       "ImageBrowserPanel"},
      {"another panel", "Beach Day",
       [](CVPanelTest& t, CVPanel&) { t.mBar->OpenSubPanel("IMAGES"); }, "Beach Day", true,
       "ImageBrowserPanel"},
      {"Cancel", "Beach Day", [](CVPanelTest& t, CVPanel& p) { t.Click(p.CancelButton()); },
       "Summer", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mItem->Name = "Summer";
    mItem->Save(false);
    mBar->CloseSubPanels();
    ProjectManager::Instance()->UpdateProjectMap(ProjectManager::Instance()->CurrentProject());
    const ProjectPreviewPtr entry = MapEntry();
    ASSERT_TRUE(entry);

    auto panel = OpenPanel();
    ASSERT_TRUE(panel);
    Retype(*panel, c.typed);
    c.close(*this, *panel);

    ExpectClosed(*panel, c.stored, c.mapRebuilt, entry, c.openPanel);
  }
}

}  // namespace
