// The branded-image collection panel as the navigation bar opens it from STAMPRA, on a real
// project store with one branding batch: its fields, and every way it closes (Save, Cancel,
// the bar opening another panel) with what each stores, the project map and the bar's
// buttons afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "branding/SMPanel.h"
#include "common/NamePanelFixture.h"
#include "platform/MessageBoxFake.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIPushButton.h"

namespace {

// A project "Trip" with one branding batch named "Wedding", loaded, and the bar of a fake
// window that makes the collection panel for STAMPRA (placeholders for the other panels).
class SMPanelTest : public testsupport::NamePanelFixture<SMPanel> {
 public:
  SMPanelTest() : NamePanelFixture(GlobalDefs::EnumSubProjects::Branding, "STAMPRA", "SMPanel") {}
  void SetUp() override {
    NamePanelFixture::SetUp();
    if (!mItem) return;
    mItem->Name = "Wedding";
    mItem->Save(false);
  }

 protected:
  ProjectItemPtr CurrentItem(ProjectManager& manager) const override {
    return manager.CurrentStampra();
  }
};

TEST_F(SMPanelTest, ThePanelShowsTheBatchsNameUnderItsHeaderOverTwoBands) {
  auto panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Width(), 250);
  EXPECT_EQ(panel->Header()->Text(), "Image Stampra");
  EXPECT_EQ(panel->NameLabel()->Text(), "Collection Name");
  EXPECT_EQ(panel->NameField()->Text, "Wedding");
  EXPECT_EQ(panel->CancelButton()->Text(), "Cancel");
  EXPECT_EQ(panel->SaveButton()->Text(), "Save");
  EXPECT_EQ(panel->SaveButton()->Left(), 160);
  EXPECT_EQ(panel->SaveButton()->Top(), 140);
  mSurface.PaintAreas({});
  const auto& screen = *mSurface.Screen();
  const int x = panel->AbsoluteLeft() + 245;  // right of every child
  EXPECT_EQ(screen.Pixel(x, panel->AbsoluteTop() + 70), plat::Color(0x272C33u));
  EXPECT_EQ(screen.Pixel(x, panel->AbsoluteTop() + 73), plat::Color(0x484F5Au));
  EXPECT_EQ(screen.Pixel(x, panel->AbsoluteTop() + 700), plat::Color(0x484F5Au));
}

TEST_F(SMPanelTest, OnlyCancelDiscardsATypedNameAndNoButtonStaysHighlighted) {
  struct Case {
    const char* name;
    const char* typed;  // null: the field is left alone
    std::function<void(SMPanelTest&, SMPanel&)> close;
    const char* stored;  // the name in the project file afterwards
    bool mapRebuilt;
    const char* openPanel;  // the bar's panel afterwards; null: not asked
  };
  const Case cases[] = {
      {"Save after typing", "Beach Day",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "Beach Day", true,
       "ImageBrowserPanel"},
      {"Save without typing", nullptr, [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); },
       "Wedding", true, "ImageBrowserPanel"},
      {"Save of an empty name keeps the old one", "",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "Wedding", true,
       "ImageBrowserPanel"},
      {"Save of spaces keeps the old one", "   ",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "Wedding", true,
       "ImageBrowserPanel"},
      {"Save keeps quotes and slashes", "Ann's \"best\" / ../50%",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.SaveButton()); }, "Ann's \"best\" / ../50%", true,
       "ImageBrowserPanel"},
      {"another panel after typing", "Beach Day",
       [](SMPanelTest& t, SMPanel&) { t.mBar->OpenSubPanel("IMAGES"); }, "Beach Day", true,
       "ImageBrowserPanel"},
      {"Cancel after typing", "Beach Day",
       [](SMPanelTest& t, SMPanel& p) { t.Click(p.CancelButton()); }, "Wedding", false, nullptr},
      {"its button again, untouched", nullptr,
       [](SMPanelTest& t, SMPanel&) { t.Click(t.Button("STAMPRA"), 30, 30); }, "Wedding", false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mItem->Name = "Wedding";
    mItem->Save(false);
    mBar->CloseSubPanels();
    ProjectManager::Instance()->UpdateProjectMap(ProjectManager::Instance()->CurrentProject());
    const ProjectPreviewPtr entry = MapEntry();
    ASSERT_TRUE(entry);

    auto panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"STAMPRA"});
    if (c.typed) Retype(*panel, c.typed);
    c.close(*this, *panel);

    ExpectClosed(*panel, c.stored, c.mapRebuilt, entry, c.openPanel);
  }
}

// A save stores the name the field shows, never a blank one; Cancel puts the old name back
// in the file too when a save stored another.
TEST_F(SMPanelTest, CancelAfterASaveStoresTheOldNameAndABlankNameIsNeverStored) {
  auto panel = OpenPanel();
  ASSERT_TRUE(panel);
  Retype(*panel, "Beach Day");
  mItem->Save(false);  // as Ctrl+S or the autosave store it
  EXPECT_EQ(StoredName(), std::vector<std::string>{"Beach Day"});
  Retype(*panel, " ");
  EXPECT_EQ(mItem->Name, "Wedding") << "while the field is blank";
  mItem->Save(false);
  EXPECT_EQ(StoredName(), std::vector<std::string>{"Wedding"});
  Retype(*panel, "Beach Day");
  mItem->Save(false);
  Click(panel->CancelButton());
  EXPECT_EQ(mItem->Name, "Wedding");
  EXPECT_EQ(StoredName(), std::vector<std::string>{"Wedding"});
}

TEST_F(SMPanelTest, ANameSavedOntoAFullDiskIsToldAndKeptInMemory) {
  auto panel = OpenPanel();
  ASSERT_TRUE(panel);
  Retype(*panel, "Beach Day");
  {
    FullDisk full;
    EXPECT_NO_THROW(Click(panel->SaveButton()));
  }
  auto& boxes = dynamic_cast<plat::MessageBoxFake&>(plat::MessageBox::Instance());
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_THAT(boxes.Texts()[0],
              ::testing::StartsWith("The name Beach Day could not be saved: the disk is full."));
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_EQ(StoredName(), std::vector<std::string>{"Wedding"});
  EXPECT_EQ(mItem->Name, "Beach Day");
}

}  // namespace
