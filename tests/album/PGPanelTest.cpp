/*
 * Drives the album's set-up panel as the main bar opens it, and checks the rows it stacks, the
 * second panel it opens beside itself and what reaches the album and the project file. Tests
 * change its state through SetLab, SetLabSize, SetCover and SetCustom or by clicking a row found
 * by its caption. The panel works on copies of sizes: Save writes them to the album and fires a
 * canvas-size-changed event, while closing it otherwise leaves the stored size alone. The layout
 * checks use fixed tops 30 apart, so a change of row height has to be carried into kActionRows and
 * the cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PGPanelFixture.h"
#include "album/PGCoverPanel.h"
#include "album/PGCustomPanel.h"
#include "album/PGSettingsPanel.h"
#include "album/PreviousAlbumSizes.h"
#include "foundation/AppServices.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "foundation/events/CanvasSizeChangedEvent.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/Keys.h"
#include "platform/Picture.h"
#include "projects/PrintSizeJson.h"
#include "projects/ProjectManager.h"
#include "shell/ModuleManager.h"

namespace {

// Records every canvas-size-changed event and runs an extra step on each.
struct SizeEvents {
  std::vector<EventObjectPtr> events;
  std::function<void()> onEvent;
};

// The delegate holds the record by a weak pointer, so the listener does not keep it alive. Once
// the test lets go of the returned pointer, a late event finds nothing and is ignored. The test
// must therefore keep the result for as long as it wants events recorded.
std::shared_ptr<SizeEvents> ListenForSizeEvents() {
  auto record = std::make_shared<SizeEvents>();
  std::weak_ptr<SizeEvents> weak = record;
  auto listener = EventListener::Create(EventCode::CanvasSizeChanged,
                                        EventDelegate(
                                            [weak](const EventObjectPtr& event) {
                                              if (auto r = weak.lock()) {
                                                // The event is stored before the extra step runs, so
                                                // the step can already see it in the list.
                                                r->events.push_back(event);
                                                if (r->onEvent) r->onEvent();
                                              }
                                            },
                                            nullptr),
                                        record);
  AppServices::GetEventManager()->AddEventListener(listener, false);
  return record;
}

using Rows = std::vector<std::pair<std::string, int>>;

// These rows are expected in each set-up state, whether or not a lab is chosen. With rows 30
// apart, the next one starts at 262, or at 292 when the lab's name takes that place.
const Rows kActionRows = {{"Select Lab", 172}, {"Custom Size", 202}, {"Previous Sizes", 232}};

Rows WithActionRows(Rows more) {
  Rows rows = kActionRows;
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// The summary lines of the size, between the action rows and "Change Cover Size".
std::vector<std::string> SizeLines(const PGPanel& panel) {
  std::vector<std::string> lines;
  for (const auto& [caption, top] : PGPanelFixture::Rows(panel.MenuItems())) {
    // 262 is the first top below "Previous Sizes" at 232, so the action rows fall out by position.
    // "Change Album Size" appears only together with a lab and is no summary line, so it is passed
    // over.
    if (top < 262 || caption == "Change Album Size") continue;
    if (caption == "Change Cover Size") break;
    lines.push_back(caption);
  }
  return lines;
}

class PGPanelTest : public PGPanelFixture {};

// ---------------------------------------------------------------- the three set-up states

struct StateCase {
  const char* name;
  // This brings a newly opened panel into the state under test; the first case leaves it as the
  // album filled it.
  std::function<void(PGPanel&, const CompanyPtr& lab)> choose;
  Rows rows;
  // The buttons stand 60 below the top of the last row: 322 gives 382, 292 gives 352 and 502 gives
  // 562.
  int buttonsTop;
  bool saveShown;
  const char* labName;  // null: the lab name is hidden
};

TEST_F(PGPanelTest, EachSetUpStateStacksItsRows) {
  const StateCase cases[] = {
      {"new album", [](PGPanel&, const CompanyPtr&) {},
       WithActionRows(
           {{"Spreads: 10 x 5 inches", 262}, {"DPI: 300", 292}, {"Change Cover Size", 322}}),
       382, true, nullptr},
      {"lab chosen, size pending", [](PGPanel& p, const CompanyPtr& lab) { p.SetLab(lab); },
       WithActionRows({{"Change Album Size", 292}}), 352, false, "Lab A"},
      {"lab size with single pages and a cover size",
       [](PGPanel& p, const CompanyPtr& lab) {
         auto size = Size(24, 12, 300, "Inches", 12, 12);
         // The lab is not set directly in this case. The size's company id is what makes the panel
         // find and show "Lab A".
         size->CompanyId = lab->Id;
         p.SetLabSize(size);
         p.SetCover(Size(25, 13));
       },
       WithActionRows({{"Change Album Size", 292},
                       {"Spreads: 24 x 12 inches", 322},
                       {"First/Last: 12 x 12 inches", 352},
                       {"DPI: 300", 382},
                       {"Change Cover Size", 412},
                       {"Cover Width: 25 Inches", 442},
                       {"Cover Height: 13 Inches", 472},
                       {"Cover Dpi: 300", 502}}),
       562, true, "Lab A"},
  };
  const CompanyPtr lab = AddLab("Lab A");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = OpenSetupPanel();
    ASSERT_TRUE(panel);
    c.choose(*panel, lab);
    EXPECT_EQ(Rows(panel->MenuItems()), c.rows);
    EXPECT_EQ(panel->CancelButton()->Top(), c.buttonsTop);
    EXPECT_TRUE(panel->CancelButton()->Visible());
    // Save is hidden while a lab is chosen but its size is still pending; Cancel can be used in
    // the three states.
    EXPECT_EQ(panel->SaveButton()->Visible(), c.saveShown);
    if (c.saveShown) {
      EXPECT_EQ(panel->SaveButton()->Top(), c.buttonsTop);
    }
    EXPECT_EQ(panel->LabLabel()->Visible(), c.labName != nullptr);
    if (c.labName) {
      EXPECT_EQ(panel->LabLabel()->Text(), c.labName);
      // The lab's name sits at 264, in the place of the row that would start at 262, which is why
      // "Change Album Size" begins at 292.
      EXPECT_EQ(panel->LabLabel()->Top(), 264);
    }
  }
}

TEST_F(PGPanelTest, ChoosingALabOpensItsSizesBesideThePanelEvenWhenTheSameLabWasShown) {
  const CompanyPtr lab = AddLab("Lab A");
  auto panel = OpenSetupPanel();
  panel->SetLab(lab);
  auto sizes = Second<PGSubPanel>();
  ASSERT_TRUE(sizes);
  EXPECT_EQ(sizes->PanelType(), "Lab A");
  // The list of a lab's sizes is a child of the bar, so its left edge is counted from the bar and
  // includes the panel's own Left. The panels opened by the action rows are children of the set-up
  // panel instead.
  EXPECT_EQ(sizes->Parent(), mBar);
  EXPECT_EQ(sizes->Left(), panel->Left() + panel->Width());

  // The very lab object held changes nothing; the same lab read again opens a new list.
  panel->SetLab(lab);
  EXPECT_EQ(Second<PGSubPanel>(), sizes);
  // This is a second object with the same id and name, as a fresh read from the catalogue would
  // give. SetLab compares objects and not ids, so it counts as a new choice, opens a new list and
  // leaves LabSize empty.
  auto again = Company::Create(std::make_shared<Guid>(*lab->Id));
  again->Name = lab->Name;
  panel->SetLab(again);
  EXPECT_NE(Second<PGSubPanel>(), sizes);
  EXPECT_EQ(panel->Lab, again);
  EXPECT_FALSE(panel->LabSize);
}

// ---------------------------------------------------------------- summaries

struct SummaryCase {
  const char* units;
  double width, height;
  std::int32_t dpi;
  // One number serves as both width and height of the single page; 0 means no single pages and
  // therefore no "First/Last" line.
  double single;
  std::vector<std::string> lines;
};

TEST_F(PGPanelTest, SizeSummariesWriteShortNumbersAndTheUnitOfTheSize) {
  // The units are written in mixed case and spelling on purpose: "MM" and "millimeters" both give
  // "mm", and "INCHES" gives "inches". The numbers show the short form, as 304.8 has no trailing
  // zeros and 11.81102 keeps its seven digits.
  const SummaryCase cases[] = {
      {"MM", 300, 304.8, 300, 0, {"Spreads: 300 x 304.8 mm", "DPI: 300"}},
      {"millimeters", 30.48, 11.81102, 254, 0, {"Spreads: 30.48 x 11.81102 mm", "DPI: 254"}},
      {"Pixels", 3000, 1500, 72, 0, {"Spreads: 3000 x 1500 pixels", "DPI: 72"}},
      {"INCHES", 10, 5, 300, 5, {"Spreads: 10 x 5 inches", "First/Last: 5 x 5 inches", "DPI: 300"}},
      // An unknown unit has no unit text.
      {"Points", 720, 360, 72, 0, {"Spreads: 720 x 360", "DPI: 72"}},
  };
  auto panel = OpenSetupPanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    // The same panel takes one size after another, so lines left behind by the previous size would
    // show up as a mismatch.
    panel->SetLabSize(Size(c.width, c.height, c.dpi, c.units, c.single, c.single));
    EXPECT_EQ(SizeLines(*panel), c.lines);
  }
}

TEST_F(PGPanelTest, ACoverTemplateIsSummedUpByItsFileAndPixelsEvenBesideACoverSize) {
  auto panel = OpenSetupPanel();
  panel->SetCover(Size(12, 6, 200, "Millimeters"));
  EXPECT_EQ(Rows(panel->MenuItems()).back(), std::make_pair(std::string("Cover Dpi: 200"), 412));
  // Index 6 follows the three action rows, the spread line, the DPI line and "Change Cover Size".
  // The cover's unit is written as the size spells it, unlike the short unit in the spread line.
  EXPECT_EQ(Caption(*panel->MenuItems()[6]), "Cover Width: 12 Millimeters");

  panel->CoverImage = plat::Picture::Create(40, 20);
  panel->CoverFileName = "cover.png";
  // The picture and its file name are plain fields, so SetCover is called after them, with the
  // size already held, before the rows are read again. The image lines then take the place of the
  // cover size lines.
  panel->SetCover(panel->CoverSize);
  EXPECT_EQ(Rows(panel->MenuItems()), WithActionRows({{"Spreads: 10 x 5 inches", 262},
                                                      {"DPI: 300", 292},
                                                      {"Change Cover Size", 322},
                                                      {"Image: cover.png", 352},
                                                      {"Image Width: 40 pixels", 382},
                                                      {"Image Height: 20 pixels", 412}}));
}

// ---------------------------------------------------------------- what the album brings

TEST_F(PGPanelTest, TheAlbumsStoredSizeNamesItsLabOrTheCustomPseudoLab) {
  const CompanyPtr lab = AddLab("Lab A");
  auto custom = Size(12, 8);
  // The empty id together with a name makes a custom size, whose own name is shown where a lab's
  // name would be.
  custom->CompanyId = std::make_shared<Guid>(Guid::EmptyGuid());
  custom->Name = "Custom 12 x 8";
  auto ofLab = Size(20, 10);
  ofLab->CompanyId = lab->Id;
  ofLab->Name = "20 x 10";
  auto ofGoneLab = Size(20, 10);
  // This id belongs to no lab that was saved. The panel then shows no lab name and no "Change
  // Album Size", but Save stays visible because there is a size to store.
  ofGoneLab->CompanyId = std::make_shared<Guid>();

  struct Case {
    const char* name;
    PrintSizePtr size;
    const char* labName;  // null: hidden, and no "Change Album Size"
  } cases[] = {{"custom", custom, "Custom 12 x 8"},
               {"a lab's", ofLab, "Lab A"},
               {"a lab the catalogue lacks", ofGoneLab, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The size has to be on the album before the panel opens, since the panel takes its size from
    // the album as it is set up.
    mAlbum->SetPrintSize(c.size);
    auto panel = OpenSetupPanel();
    EXPECT_EQ(panel->LabLabel()->Visible(), c.labName != nullptr);
    if (c.labName) {
      EXPECT_EQ(panel->LabLabel()->Text(), c.labName);
    }
    EXPECT_EQ(RowNamed(panel->MenuItems(), "Change Album Size") != nullptr, c.labName != nullptr);
    EXPECT_TRUE(panel->SaveButton()->Visible());
  }
}

TEST_F(PGPanelTest, ACustomSizesRowsOpenTheCustomPanelOnACopyOfTheSize) {
  auto panel = OpenSetupPanel();
  auto custom = Size(12, 8);
  custom->Name = "Custom 12 x 8";
  panel->SetCustom(custom);
  EXPECT_EQ(panel->LabLabel()->Text(), "Custom 12 x 8");
  EXPECT_EQ(panel->Lab->Name, "Custom");
  // The pseudo lab has the empty id and was not added to the catalogue; here it stands in memory
  // beside the custom size.
  EXPECT_TRUE(panel->Lab->Id->IsEmpty());
  for (const char* row : {"Change Album Size", "Custom Size"}) {
    SCOPED_TRACE(row);
    Click(RowNamed(panel->MenuItems(), row));
    auto editor = Second<PGCustomPanel>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Size()->Width, 12);
    // The editor changes its size while the user types, so it must not share the object with the
    // set-up panel, or Cancel could not undo the edits.
    EXPECT_NE(editor->Size(), panel->LabSize);
  }
}

// ---------------------------------------------------------------- copies and the lab of a size

TEST_F(PGPanelTest, ThePanelEditsCopiesNeverTheAlbumsOrTheCataloguesSize) {
  const CompanyPtr lab = AddLab("Lab A");
  const PrintSizePtr albums = mAlbum->GetPrintSize();
  // The text freezes the album's size before the panel opens, so a change to a value inside the
  // object shows up later, which comparing pointers alone would miss.
  const std::string albumsText = PrintSizeJson::ToText(*albums);
  auto panel = OpenSetupPanel();
  ASSERT_TRUE(panel->LabSize);
  EXPECT_NE(panel->LabSize, albums);
  // The id pointers are compared here, not the ids. A shared id object would let a new id written
  // through one size reach the other.
  EXPECT_NE(panel->LabSize->Id, albums->Id);

  const PrintSizePtr catalogue = AddLabSize(lab, "12 x 8");
  const std::string catalogueId = catalogue->Id->GuidString();
  panel->SetLabSize(catalogue);
  EXPECT_NE(panel->LabSize, catalogue);
  EXPECT_EQ(panel->LabSize->Id->GuidString(), catalogueId);

  // The custom panel makes the lab's size a custom one in place as it opens.
  Click(RowNamed(panel->MenuItems(), "Custom Size"));
  ASSERT_TRUE(Second<PGCustomPanel>());
  EXPECT_EQ(catalogue->Id->GuidString(), catalogueId);
  EXPECT_EQ(catalogue->CompanyId->GuidString(), lab->Id->GuidString());
  // The set-up panel's own size also keeps its id and lab. The change to a custom size happens in
  // the copy handed to the custom panel, and LabSize waits for OK.
  EXPECT_EQ(panel->LabSize->Id->GuidString(), catalogueId);
  EXPECT_EQ(panel->LabSize->CompanyId->GuidString(), lab->Id->GuidString());
  EXPECT_EQ(PrintSizeJson::ToText(*albums), albumsText);
  EXPECT_EQ(mAlbum->GetPrintSize(), albums);
}

TEST_F(PGPanelTest, ASizeBringsTheLabOfItsLabId) {
  const CompanyPtr labA = AddLab("Lab A");
  const CompanyPtr labB = AddLab("Lab B");
  const GuidPtr empty = std::make_shared<Guid>(Guid::EmptyGuid());
  // The empty id is not enough to make a size custom. With the name "Custom 12 x 8" it brings the
  // pseudo lab, while without a name, as in a new album, it brings no lab.
  struct Case {
    const char* name;
    GuidPtr companyId;
    const char* sizeName;
    const char* labName;  // null: no lab
  } cases[] = {
      {"another lab's size", labB->Id, "12 x 8", "Lab B"},
      {"a custom size", empty, "Custom 12 x 8", "Custom 12 x 8"},
      {"an unnamed size with the empty id, as a new album's", empty, "", nullptr},
      {"a lab the catalogue lacks", std::make_shared<Guid>(), "12 x 8", nullptr},
      {"no lab id", nullptr, "12 x 8", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = OpenSetupPanel();
    // Lab A is set first in each case, so the size has to replace it or clear it. A panel that
    // kept the old lab would fail the cases that expect none.
    panel->SetLab(labA);
    auto size = Size(12, 8);
    size->Name = c.sizeName;
    size->CompanyId = c.companyId;
    panel->SetLabSize(size);
    EXPECT_EQ(panel->LabLabel()->Visible(), c.labName != nullptr);
    if (c.labName) {
      EXPECT_EQ(panel->LabLabel()->Text(), c.labName);
    }
    EXPECT_EQ(panel->Lab != nullptr, c.labName != nullptr);
  }
}

// ---------------------------------------------------------------- second panels

TEST_F(PGPanelTest, ActionRowsOpenOneSecondPanelAtATimeBesideThePanel) {
  AddLab("Lab A");
  auto panel = OpenSetupPanel();
  Click(RowNamed(panel->MenuItems(), "Select Lab"));
  auto labs = Second<PGSubPanel>();
  ASSERT_TRUE(labs);
  EXPECT_EQ(labs->PanelType(), "Select Lab");
  // This panel is a child of the set-up panel, so its left edge is the set-up panel's width,
  // without the panel's own Left added.
  EXPECT_EQ(labs->Parent(), panel);
  EXPECT_EQ(labs->Left(), panel->Width());
  EXPECT_EQ(labs->Height(), panel->Height());

  Click(RowNamed(panel->MenuItems(), "Previous Sizes"));
  // The test still holds the closed list through labs, so its missing parent can be checked after
  // it has left the panel.
  EXPECT_FALSE(IsOpen(*labs));
  ASSERT_TRUE(Second<PGSubPanel>());
  EXPECT_EQ(Second<PGSubPanel>()->PanelType(), "Previous Sizes");
  EXPECT_FALSE(RowNamed(panel->MenuItems(), "Select Lab")->Active());
  EXPECT_TRUE(RowNamed(panel->MenuItems(), "Previous Sizes")->Active());

  Click(RowNamed(panel->MenuItems(), "Change Cover Size"));
  EXPECT_TRUE(Second<PGCoverPanel>());
  Click(RowNamed(panel->MenuItems(), "Custom Size"));
  EXPECT_TRUE(Second<PGCustomPanel>());
}

// ---------------------------------------------------------------- saving

TEST_F(PGPanelTest, SaveWritesTheSizeAndCoverOnceAndAnnouncesItOnce) {
  const CompanyPtr lab = AddLab("Lab A");
  const PrintSizePtr size = AddLabSize(lab, "12 x 8");
  auto events = ListenForSizeEvents();
  // A second save after the event would store this name.
  events->onEvent = [this] { mAlbum->Name = "Renamed after saving"; };
  auto panel = OpenSetupPanel();
  panel->SetLabSize(size);
  auto cover = Size(13, 9);
  cover->Name = "Cover";
  panel->SetCover(cover);

  Click(panel->SaveButton());

  ASSERT_EQ(events->events.size(), 1u);
  auto changed = EventObject::As<CanvasSizeChangedEvent>(events->events[0]);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->ModuleType, GlobalDefs::EnumModuleView::AlbumDesigner);
  EXPECT_EQ(StoredAlbumColumn("Name"), std::vector<std::string>{"Album 1"});
  // The album row stores the id of the catalogue's size. The panel's copy keeps that id, so the
  // saved album still points at the lab's entry.
  EXPECT_EQ(StoredAlbumColumn("PrintSizeId"), std::vector<std::string>{size->Id->GuidString()});
  // Comparing with a list of one text checks both the content and that a single row was written.
  EXPECT_EQ(StoredItemData("PrintSize"), std::vector<std::string>{PrintSizeJson::ToText(*size)});
  EXPECT_EQ(StoredItemData("CoverSize"), std::vector<std::string>{PrintSizeJson::ToText(*cover)});
  EXPECT_EQ(mAlbum->GetPrintSize()->Name, "12 x 8");
  // The project's map entry was made afresh, so lists of the projects' sizes show the new one.
  const ProjectPreviewPtr entry = ProjectManager::Instance()->ProjectMap().front().second;
  EXPECT_EQ(entry->Name, "Trip");
  EXPECT_EQ(entry->StoredPrintSizes.at(mAlbum->Id->GuidString()), PrintSizeJson::ToText(*size));
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_EQ(mBar->OpenPanelClass(), "ImageBrowserPanel");

  // At the next start the map is read from the projects folder: "Previous Sizes" still
  // lists the album's size.
  const std::string albumId = mAlbum->Id->GuidString();
  // Unloading and resetting drop the manager with its map in memory, so the next Instance call
  // starts a new one that has to read the entries from disk.
  ProjectManager::Instance()->UnloadProject();
  ProjectManager::ResetInstance();
  const auto entries = PreviousAlbumSizes::Collect(ProjectManager::Instance()->ProjectMap());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Size->Name, "12 x 8");
  EXPECT_EQ(ProjectManager::Instance()->ProjectMap().front().second->StoredPrintSizes.at(albumId),
            PrintSizeJson::ToText(*size));
}

TEST_F(PGPanelTest, AfterSaveTheImagesButtonTogglesTheBrowserItOpenedAtTheFirstClick) {
  MainButtonPtr images;
  for (const auto& button : mBar->MenuButtons())
    if (button->BtnTxt == MainBar::ImagesTxt()) images = button;
  ASSERT_TRUE(images);
  // The second round saves with a panel open beside the set-up panel, so closing has to take two
  // panels away. A round ends with the browser open, and the next one starts by replacing it.
  for (const bool withSecondPanel : {false, true}) {
    SCOPED_TRACE(withSecondPanel ? "with the custom panel open" : "alone");
    auto panel = OpenSetupPanel();
    if (withSecondPanel) Click(RowNamed(panel->MenuItems(), "Custom Size"));
    Click(panel->SaveButton());
    ASSERT_EQ(mBar->OpenPanelClass(), "ImageBrowserPanel");
    EXPECT_TRUE(images->Active());
    // The user moves from Save to the bar: one click closes the browser, the next opens it.
    Click(images, 30, 30);
    // The first click must already close the browser. If the bar did not know that Save had opened
    // it, this click would open it again and the button would stay highlighted.
    EXPECT_EQ(mBar->OpenPanelClass(), "");
    EXPECT_FALSE(images->Active());
    Click(images, 30, 30);
    EXPECT_EQ(mBar->OpenPanelClass(), "ImageBrowserPanel");
    EXPECT_TRUE(images->Active());
  }
}

TEST_F(PGPanelTest, SaveWithoutACoverRemovesTheCoverSizeAndTemplate) {
  // The album is stored with a template and a cover size first, so the test can tell a removal
  // from a cover that was not there to begin with.
  mAlbum->SetCoverImage(plat::Picture::Create(30, 20));
  mAlbum->SetCoverFileName("cover.png");
  mAlbum->SetCoverSize(Size(13, 9));
  mAlbum->Save(false);
  auto panel = OpenSetupPanel();
  ASSERT_TRUE(panel->CoverImage);
  panel->SetCover(nullptr);
  // SetCover(nullptr) takes away the cover size; the template is held in a field of its own and is
  // cleared separately.
  panel->CoverImage = nullptr;
  Click(panel->SaveButton());

  EXPECT_FALSE(mAlbum->GetCoverSize());
  EXPECT_FALSE(mAlbum->CoverImage());
  EXPECT_EQ(mAlbum->CoverFileName(), "");
  // The file name keeps its row with an empty value. For the cover size the loop below accepts
  // either no row or an empty one.
  EXPECT_EQ(StoredItemData("CoverFileName"), std::vector<std::string>{""});
  for (const std::string& value : StoredItemData("CoverSize")) EXPECT_EQ(value, "");
}

TEST_F(PGPanelTest, ClosingWithoutSaveKeepsOnlyTheTypedName) {
  struct Case {
    const char* name;
    std::function<void(PGPanelTest&, PGPanel&)> close;
  } cases[] = {
      {"Cancel", [](PGPanelTest& t, PGPanel& p) { t.Click(p.CancelButton()); }},
      {"the bar opens another panel",
       [](PGPanelTest& t, PGPanel&) { t.mBar->OpenSubPanel("IMAGES"); }},
  };
  // The stored size is read before any panel opens, as the value that both ways of closing have to
  // leave in place.
  const std::vector<std::string> stored = StoredItemData("PrintSize");
  auto events = ListenForSizeEvents();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = OpenSetupPanel();
    Click(panel->NameField());
    // Right is pressed once for each character of the name, which puts the caret at the end
    // wherever the click landed. The typed text is then appended, so "Album 1" becomes "Album 1 in
    // Cancel", and Return ends the edit.
    Type(std::string(mAlbum->Name.size(), plat::KeyCode::Right));
    Type(" in " + std::string(c.name));
    Type(std::string(1, plat::KeyCode::Return));
    // The new size reaches the panel's copy but not the album, which is why the width is still 10
    // after closing.
    panel->SetLabSize(Size(30, 20));
    c.close(*this, *panel);
    EXPECT_FALSE(IsOpen(*panel));
    EXPECT_EQ(mAlbum->Name, "Album 1 in " + std::string(c.name));
    EXPECT_EQ(mAlbum->GetPrintSize()->Width, 10);
    EXPECT_EQ(StoredItemData("PrintSize"), stored);
    EXPECT_TRUE(events->events.empty());
    // The expected names start with "Album 1", so the name is put back before the next case
    // appends to it.
    mAlbum->Name = "Album 1";
  }
}

// ---------------------------------------------------------------- the bar's buttons

TEST_F(PGPanelTest, NoBarButtonStaysHighlightedOnceTheSetUpOrSettingsPanelCloses) {
  // The fixture's factory makes the set-up panel alone. This one adds the settings panel, and
  // TearDown clears whichever factory is set.
  MainBar::SetPanelFactory(
      [](const std::string& panelClass, GlobalDefs::EnumSubProjects) -> FlatUIObjectPtr {
        if (panelClass == "PGPanel") return PGPanel::Create();
        if (panelClass == "PGSettingsPanel") return PGSettingsPanel::Create();
        return nullptr;
      });
  ModuleManager& modules = ModuleManager::Instance();
  // The module manager is a shared instance that outlives this test, so its active module is
  // remembered here and put back at the end.
  const GlobalDefs::EnumModuleView before = modules.ActiveModule();
  modules.SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);
  AppServices::GetEventManager()->FireEvent(
      std::make_shared<SubProjectLoadedEvent>(GlobalDefs::EnumSubProjects::Album));
  // The buttons are looked up after the module is set and the album event is fired, the steps that
  // prepare the bar's sub-menu. A missing caption gives null, which the assertion below stops.
  auto button = [this](const std::string& caption) -> MainButtonPtr {
    for (const auto& b : mBar->SubMenuButtons())
      if (b->BtnTxt == caption) return b;
    return nullptr;
  };
  // Both button lists are searched, so a highlight left on a main button is found as well as one
  // in the sub-menu.
  auto highlighted = [this] {
    std::vector<std::string> captions;
    for (const auto* list : {&mBar->MenuButtons(), &mBar->SubMenuButtons()})
      for (const auto& b : *list)
        if (b->Active()) captions.push_back(b->BtnTxt);
    return captions;
  };
  const MainButtonPtr settings = button("SETTINGS");
  const MainButtonPtr album = button("ALBUM");
  ASSERT_TRUE(settings && album);

  struct Case {
    const char* name;
    MainButtonPtr opener;
    // The panel comes as the base type because the cases open two classes. The static casts rely
    // on the opener: SETTINGS opens a PGSettingsPanel and ALBUM a PGPanel, so a case with a wrong
    // opener would cast to the wrong class.
    std::function<void(PGPanelTest&, const FlatUIObjectPtr&)> close;
  } cases[] = {
      {"settings: OK", settings,
       [](PGPanelTest& t, const FlatUIObjectPtr& p) {
         t.Click(std::static_pointer_cast<PGSettingsPanel>(p)->OkButton());
       }},
      {"settings: Cancel", settings,
       [](PGPanelTest& t, const FlatUIObjectPtr& p) {
         t.Click(std::static_pointer_cast<PGSettingsPanel>(p)->CancelButton());
       }},
      {"settings: its button again", settings,
       [&settings](PGPanelTest& t, const FlatUIObjectPtr&) { t.Click(settings, 30, 30); }},
      {"set-up: Cancel with the custom panel open", album,
       [](PGPanelTest& t, const FlatUIObjectPtr& p) {
         auto setup = std::static_pointer_cast<PGPanel>(p);
         t.Click(RowNamed(setup->MenuItems(), "Custom Size"));
         t.Click(setup->CancelButton());
       }},
      {"set-up: its button again with the custom panel open", album,
       [&album](PGPanelTest& t, const FlatUIObjectPtr& p) {
         t.Click(RowNamed(std::static_pointer_cast<PGPanel>(p)->MenuItems(), "Custom Size"));
         t.Click(album, 30, 30);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(c.opener, 30, 30);
    // Holding the panel here keeps the object alive after it closes, so that IsOpen can still ask
    // for its parent.
    const FlatUIObjectPtr panel = mBar->OpenPanel();
    ASSERT_TRUE(panel);
    // The whole list is compared, so the opener has to be highlighted and no other button may be.
    // After closing, the same list must be empty.
    EXPECT_EQ(highlighted(), std::vector<std::string>{c.opener->BtnTxt});
    c.close(*this, panel);
    EXPECT_FALSE(IsOpen(*panel));
    EXPECT_EQ(highlighted(), std::vector<std::string>{});
  }
  modules.SetActiveModule(before);
}

}  // namespace
