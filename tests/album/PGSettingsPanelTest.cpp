/*
 * Drives the album settings panel through its fields, pickers and buttons, and compares three
 * views of each setting: the text shown, the value the open album uses and the row in the project
 * file. Most tests store the album with a chosen print size, open the panel on it, edit, then
 * close or save. Edits reach the open album at once, so cancelling has to put the old values back,
 * while OK writes them to the file. File checks go through a separate connection or a freshly
 * loaded album, so values held only in memory cannot satisfy them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FullDisk.h"
#include "PGFormFixture.h"
#include "album/AlbumPage.h"
#include "album/PGSettingsPanel.h"
#include "database/DatabaseKeys.h"
#include "persistence/SqlConnection.h"
#include "platform/ColorDialogFake.h"
#include "platform/Keys.h"
#include "shell/UserSave.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The page settings in name order. StoredSettings spells out the same names in its SQL, so a
// setting added here must be added there too, as well as to the expected list in the first test.
constexpr const char* kSettings[] = {"BackgroundColor", "ImageSpacing", "KeyLineColor",
                                     "KeyLineWidth",    "MarginLine",   "PageBuffer",
                                     "TrimLine"};

// Adds a scripted colour dialog and readers of the project file to the form fixture, which
// supplies the album, the project folder, the recorded message boxes and the simulated input.
class PGSettingsPanelTest : public PGFormFixture {
 protected:
  // The fake must be in place before a test clicks a colour picker, as the test answers the dialog
  // through it.
  void SetUp() override {
    PGFormFixture::SetUp();
    mColors = std::make_shared<plat::ColorDialogFake>();
    plat::ColorDialog::SetInstance(mColors);
  }
  // The dialog instance is set through a static call and so outlasts the fixture object; it is
  // reset here to keep one test's fake from reaching the next.
  void TearDown() override {
    plat::ColorDialog::SetInstance(nullptr);
    PGFormFixture::TearDown();
  }

  // The album gets the size, is stored as it stands, and the panel opens on it.
  std::shared_ptr<PGSettingsPanel> OpenSettings(const PrintSizePtr& size) {
    // The size comes first because it carries the DPI and the unit by which the panel converts
    // lengths. Rows a test wants present at opening must be set before this call.
    mAlbum->SetPrintSize(size);
    mAlbum->Save(false);
    return ShowAlone(PGSettingsPanel::Create());
  }

  // The names of the album's stored item-data rows that are page settings, read from the
  // project file on a connection of the test's own.
  std::vector<std::string> StoredSettings() {
    auto db = SqlConnection::Make(mProjects / "Panels.ksd", DatabaseKeys::ProjectKey());
    EXPECT_TRUE(db->Connect());
    // Sorted by name, so that callers can compare the result with ElementsAre, which depends on
    // order.
    auto rs = db->Select(
        "SELECT Name FROM ProjectItemData WHERE Name IN ('BackgroundColor', "
        "'ImageSpacing', 'KeyLineColor', 'KeyLineWidth', 'MarginLine', "
        "'PageBuffer', 'TrimLine') ORDER BY Name");
    std::vector<std::string> names;
    // A null result gives an empty list, just as a query without rows does.
    for (; rs && !rs->AtEnd(); rs->MoveNext()) names.push_back(rs->Value(0).AsText());
    return names;
  }

  // The album as the project file holds it, loaded anew.
  AlbumPtr StoredAlbum() {
    // A new object with the same Id takes its values from the file; reading mAlbum instead would
    // also show edits that were not saved.
    auto album = PersistentObject::New<Album>(mAlbum->Id);
    album->Load(false);
    return album;
  }

  static std::string TextOf(const std::shared_ptr<FlatUITextField>& field) { return field->Text; }

  // Kept by the fixture so that a test can set the dialog's next answer.
  std::shared_ptr<plat::ColorDialogFake> mColors;
};

}  // namespace

// With no rows stored, the fields show the defaults in inches. Page buffer and image spacing are
// held in pixels, so at 300 DPI 150 px shows as 0.5 and 15 px as 0.05; margin and trim line are
// held in inches and show unchanged.
TEST_F(PGSettingsPanelTest, ANewAlbumShowsTheValuesItUsesAndOkStoresAllSevenInTheirFormat) {
  auto panel = OpenSettings(Size(10, 5));
  EXPECT_EQ(panel->UnitsLabel()->Text(), "Inches");
  EXPECT_EQ(TextOf(panel->PageBufferField()), "0.5");
  EXPECT_EQ(TextOf(panel->MarginLineField()), "0.5");
  EXPECT_EQ(TextOf(panel->TrimLineField()), "0.125");
  EXPECT_EQ(TextOf(panel->ImageSpacingField()), "0.05");
  EXPECT_EQ(TextOf(panel->KeyLineWidthField()), "0");
  EXPECT_THAT(StoredSettings(), IsEmpty()) << "opening writes nothing";

  Click(panel->OkButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_THAT(StoredSettings(),
              ElementsAre("BackgroundColor", "ImageSpacing", "KeyLineColor", "KeyLineWidth",
                          "MarginLine", "PageBuffer", "TrimLine"));
  const AlbumPtr stored = StoredAlbum();
  // The expected kind matters as well as the text: an untouched key line width is an Int32 zero,
  // while the four lengths are Doubles.
  struct Case {
    const char* name;
    Variant::Kind kind;
    std::string text;
  } cases[] = {
      {"PageBuffer", Variant::Kind::Double, "150"},
      {"ImageSpacing", Variant::Kind::Double, "15"},
      {"MarginLine", Variant::Kind::Double, "0.5"},
      {"TrimLine", Variant::Kind::Double, "0.125"},
      {"KeyLineWidth", Variant::Kind::Int32, "0"},
      {"KeyLineColor", Variant::Kind::Color, "&h00000000"},
      {"BackgroundColor", Variant::Kind::Color, "&h00FFFFFF"},
  };
  // The album holds each value in its type; the file keeps it in its text form.
  for (const Case& c : cases) {
    EXPECT_EQ(mAlbum->GetItemData(c.name, Variant()).GetKind(), c.kind) << c.name;
    EXPECT_EQ(mAlbum->GetItemData(c.name, Variant()).ToText(), c.text) << c.name;
    EXPECT_EQ(stored->GetItemData(c.name, Variant()).ToText(), c.text) << c.name;
  }
}

TEST_F(PGSettingsPanelTest, CancelAndOtherClosesWriteNothing) {
  auto panel = OpenSettings(Size(10, 5));
  Enter(panel->PageBufferField(), "2");
  // The answer has to be set before the click that opens the dialog.
  mColors->ConfirmNext(plat::Color(0x123456u));
  Click(panel->BackgroundColorPicker());
  Click(panel->CancelButton());
  EXPECT_FALSE(IsOpen(*panel));
  // The typed 2 inches would be 600 px, so 150 shows that the edit was undone in the open album
  // too.
  EXPECT_EQ(mAlbum->PageBuffer(), 150);
  EXPECT_EQ(mAlbum->BackgroundColor(), plat::Color(0x00FFFFFFu));
  EXPECT_THAT(StoredSettings(), IsEmpty());

  // The second round closes the panel directly, without the Cancel button, and expects the same
  // undo.
  panel = ShowAlone(PGSettingsPanel::Create());
  Enter(panel->PageBufferField(), "2");
  panel->Close();
  EXPECT_EQ(mAlbum->PageBuffer(), 150);
  EXPECT_THAT(StoredSettings(), IsEmpty());
}

TEST_F(PGSettingsPanelTest, ASaveWhileOpenStoresWhatThePanelShowsAndCancelPutsItBack) {
  // Page buffer gets a row and image spacing does not, so that Cancel is tested both for a setting
  // with a stored value and for one that falls back to its default.
  mAlbum->SetItemData("PageBuffer", 90.0);
  auto panel = OpenSettings(Size(10, 5));
  Enter(panel->ImageSpacingField(), "0.15");  // no row yet: 15 px without one
  Enter(panel->PageBufferField(), "1");
  EXPECT_EQ(mAlbum->ImageSpacing(), 45) << "the album uses what the panel shows";
  // The project save runs while the panel is still open, so the edits reach the file without OK:
  // 0.15 in is 45 px and 1 in is 300 px.
  ASSERT_TRUE(UserSave::SaveProject("Saving"));
  EXPECT_EQ(StoredAlbum()->ImageSpacing(), 45);
  EXPECT_EQ(StoredAlbum()->PageBuffer(), 300);

  // Cancel: the album is as it was, and the next save stores that over the edit.
  Click(panel->CancelButton());
  EXPECT_EQ(mAlbum->ImageSpacing(), 15);
  EXPECT_EQ(mAlbum->PageBuffer(), 90);
  // Cancel restores only the album in memory; this second save is what replaces the 45 and 300
  // already in the file.
  ASSERT_TRUE(UserSave::SaveProject("Saving"));
  EXPECT_EQ(StoredAlbum()->ImageSpacing(), 15);
  EXPECT_EQ(StoredAlbum()->PageBuffer(), 90);
}

// Tab goes through the number fields from the top of the panel down and back to the first;
// what is typed after it goes into the field it reached.
TEST_F(PGSettingsPanelTest, TabMovesThroughTheFieldsInTheirOrderOnScreen) {
  auto panel = OpenSettings(Size(10, 5));
  const std::vector<PGSettingsPanel::NumberFieldPtr> order = {
      panel->PageBufferField(), panel->MarginLineField(),   panel->TrimLineField(),
      panel->ImageSpacingField(), panel->KeyLineWidthField(), panel->PageBufferField()};
  Click(order.front());
  // Starts at 1 because the click has already focused the first field. The list ends with that
  // field again, so the last step checks the wrap-around.
  for (std::size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    Type(std::string(1, plat::KeyCode::Tab));
    EXPECT_TRUE(order[i]->HasFocus());
    EXPECT_FALSE(order[i - 1]->HasFocus());
  }
  // One more Tab leads from the page buffer to the margin line. The typed 25 is added after the
  // existing 0.5, giving 0.525, so reaching a field by Tab neither selects nor clears its text.
  Type(std::string(1, plat::KeyCode::Tab));
  Type("25");
  EXPECT_EQ(TextOf(panel->PageBufferField()), "0.5");
  EXPECT_EQ(TextOf(panel->MarginLineField()), "0.525");
}

// Each key of a number being typed gives the album the value (so a save stores it), but the
// pages are laid out again when the edit ends, not once for every key.
TEST_F(PGSettingsPanelTest, ANumberBeingTypedLaysThePagesOutOnceItsEditEnds) {
  auto page = AlbumPage::Create(mAlbum->Id);
  mAlbum->Pages.push_back(page);
  auto panel = OpenSettings(Size(10, 5));
  // The picture serves as a marker: laying out the page drops its thumbnail, so a thumbnail still
  // present means no layout has happened.
  const plat::PicturePtr drawn = plat::Picture::Create(10, 10);
  struct Case {
    const char* name;
    std::string endKey;
    const char* typed;
    double pixels;
  } cases[] = {{"Return", std::string(1, plat::KeyCode::Return), "0.15", 45},
               {"Tab", std::string(1, plat::KeyCode::Tab), "0.2", 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again in each round, since the end of the previous edit cleared it.
    page->SetThumbnail(drawn);
    Enter(panel->ImageSpacingField(), c.typed);
    EXPECT_EQ(mAlbum->ImageSpacing(), c.pixels);
    EXPECT_EQ(page->Thumbnail(), drawn) << "not laid out while typing";
    Type(c.endKey);
    EXPECT_FALSE(page->Thumbnail()) << "laid out when the edit ends";
  }
}

TEST_F(PGSettingsPanelTest, AbsentSettingsStartFromWhatTheAlbumUsesAtAnyDpi) {
  // 0.5 in of page buffer would be 127 px at 254 DPI; the pages use 150 px without a row.
  auto panel = OpenSettings(Size(10, 5, 254));
  // 150 px / 254 gives 0.5905512 after rounding for display. OK must still store exactly 150, so
  // an untouched field keeps its original value and is not read back from the rounded text.
  EXPECT_EQ(TextOf(panel->PageBufferField()), "0.5905512");
  EXPECT_EQ(TextOf(panel->ImageSpacingField()), "0.05905512");
  Click(panel->OkButton());
  EXPECT_EQ(mAlbum->PageBuffer(), 150);
  EXPECT_EQ(mAlbum->ImageSpacing(), 15);
  EXPECT_EQ(StoredAlbum()->PageBuffer(), 150);
}

TEST_F(PGSettingsPanelTest, LengthsShowInTheAlbumsUnitAndAreStoredInPixelsOrInches) {
  // Page buffer and image spacing are stored in pixels, margin and trim line in inches, whatever
  // unit is shown. For example, 2 mm of image spacing is 2 / 25.4 * 300, about 23.62 px, while 30
  // px of trim line at 150 DPI is 0.2 in. Unit names match in any letter case, and a DPI of zero
  // or below converts at 300.
  struct Case {
    const char* units;
    std::int32_t dpi;
    const char* name;
    double stored;
    const char* shown;
    const char* typed;
    double storedAfter;
  } cases[] = {
      {"Millimeters", 300, "ImageSpacing", 15, "1.27", "2", 2 / 25.4 * 300},
      {"mm", 300, "PageBuffer", 150, "12.7", "25.4", 300},
      {"Millimeters", 300, "TrimLine", 0.125, "3.175", "5", 5 / 25.4},
      {"MILLIMETERS", 300, "MarginLine", 0.5, "12.7", "6.35", 0.25},
      {"Pixels", 300, "MarginLine", 0.5, "150", "75", 0.25},
      {"pixels", 300, "PageBuffer", 150, "150", "90", 90},
      {"Pixels", 150, "TrimLine", 0.125, "18.75", "30", 0.2},
      {"Inches", 300, "PageBuffer", 150, "0.5", "1", 300},
      {"inches", 300, "ImageSpacing", 30, "0.1", "0.2", 60},
      {"Inches", 300, "TrimLine", 0.125, "0.125", "0.25", 0.25},
      {"Inches", 0, "PageBuffer", 150, "0.5", "1", 300},  // DPI 0 converts at 300
      {"Pixels", -5, "MarginLine", 0.5, "150", "300", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " " + c.name + " at " + std::to_string(c.dpi));
    // The cases share one album, so each sets its own row before the panel opens and does not
    // depend on what an earlier case stored.
    mAlbum->SetItemData(c.name, c.stored);
    auto panel = OpenSettings(Size(10, 5, c.dpi, c.units));
    std::shared_ptr<FlatUITextField> field;
    const std::string name = c.name;
    if (name == "PageBuffer") field = panel->PageBufferField();
    if (name == "ImageSpacing") field = panel->ImageSpacingField();
    if (name == "MarginLine") field = panel->MarginLineField();
    if (name == "TrimLine") field = panel->TrimLineField();
    EXPECT_EQ(TextOf(field), c.shown);
    Enter(field, c.typed);
    // Compared with a tolerance because conversions such as the one by 25.4 are not exact in
    // floating point.
    EXPECT_NEAR(panel->WorkingValue(c.name).ToDouble(), c.storedAfter, 1e-9);
    EXPECT_EQ(panel->WorkingValue(c.name).GetKind(), Variant::Kind::Double);
    Click(panel->OkButton());
    EXPECT_NEAR(StoredAlbum()->GetItemData(c.name, 0.0).ToDouble(), c.storedAfter, 1e-9);
  }
}

TEST_F(PGSettingsPanelTest, TheStrokeShowsInThousandthsAndTheColoursAsChosen) {
  // The key line width is shown multiplied by 1000 and divided again on input: 0.002 shows as 2,
  // and a typed 3 becomes 0.003.
  mAlbum->SetItemData("KeyLineWidth", 0.002);
  auto panel = OpenSettings(Size(10, 5));
  EXPECT_EQ(TextOf(panel->KeyLineWidthField()), "2");
  Enter(panel->KeyLineWidthField(), "3");
  EXPECT_DOUBLE_EQ(panel->WorkingValue("KeyLineWidth").ToDouble(), 0.003);
  mColors->ConfirmNext(plat::Color(0x00FF0000u));
  Click(panel->KeyLineColorPicker());
  mColors->ConfirmNext(plat::Color(0x00336699u));
  Click(panel->BackgroundColorPicker());
  Click(panel->OkButton());
  EXPECT_DOUBLE_EQ(mAlbum->KeyLineWidth(), 0.003);
  const AlbumPtr stored = StoredAlbum();
  EXPECT_DOUBLE_EQ(stored->KeyLineWidth(), 0.003);
  EXPECT_EQ(stored->KeyLineColor(), plat::Color(0x00FF0000u));
  EXPECT_EQ(stored->BackgroundColor(), plat::Color(0x00336699u));
}

// Without a known unit a length cannot be converted, so those four fields are locked and OK leaves
// their values alone. The key line width does not depend on the unit and stays editable: 1 is
// stored as 0.001.
TEST_F(PGSettingsPanelTest, AnUnknownUnitDisablesTheLengthsAndKeepsWhatIsStored) {
  mAlbum->SetItemData("PageBuffer", 90.0);
  auto panel = OpenSettings(Size(10, 5, 300, "Points"));
  EXPECT_EQ(panel->UnitsLabel()->Text(), "");
  EXPECT_EQ(panel->GetUnits(), "");
  for (const auto& field : {panel->PageBufferField(), panel->MarginLineField(),
                            panel->TrimLineField(), panel->ImageSpacingField()})
    EXPECT_FALSE(field->Enabled());
  EXPECT_TRUE(panel->KeyLineWidthField()->Enabled());
  Enter(panel->KeyLineWidthField(), "1");
  Click(panel->OkButton());
  const AlbumPtr stored = StoredAlbum();
  EXPECT_EQ(stored->PageBuffer(), 90);
  EXPECT_EQ(stored->ImageSpacing(), 15);
  EXPECT_DOUBLE_EQ(stored->KeyLineWidth(), 0.001);
}

TEST_F(PGSettingsPanelTest, OkWritesOnlyTheItemDataAndHasThePagesDrawnAnew) {
  mAlbum->SetItemData("Custom", std::string("kept"));
  auto page = AlbumPage::Create(mAlbum->Id);
  mAlbum->Pages.push_back(page);
  auto panel = OpenSettings(Size(10, 5));
  page->SetThumbnail(plat::Picture::Create(10, 10));
  // The rename must follow OpenSettings, which saves the album. The new name then exists only in
  // memory, and would turn up in the file if OK saved the whole album.
  const std::string storedName = mAlbum->Name;
  mAlbum->Name = "Renamed but not saved";
  Enter(panel->MarginLineField(), "1");
  Click(panel->OkButton());
  EXPECT_FALSE(page->Thumbnail());
  const AlbumPtr stored = StoredAlbum();
  EXPECT_EQ(stored->Name, storedName);
  EXPECT_EQ(stored->MarginLine(), 1);
  EXPECT_EQ(stored->GetItemData("Custom", "").ToText(), "kept");
}

TEST_F(PGSettingsPanelTest, ARowThatCannotBeStoredLeavesNoSettingWritten) {
  // Gives each setting a value, so there are seven rows that could be written before the one that
  // fails.
  for (const char* name : kSettings) mAlbum->SetItemData(name, std::int32_t{1});
  // No column can hold an object: the save of this row fails after the seven before it.
  // A page of its own, not the album: the album inside its own data would never be freed.
  mAlbum->ItemData.push_back(ProjectItemData::Create(
      mAlbum->Id, "Broken", Variant(IntrospectablePtr(AlbumPage::Create(mAlbum->Id)))));
  // Opened without OpenSettings, so the test itself saves nothing before OK. The empty result then
  // shows that the rows written ahead of the failing one were taken back with it.
  auto panel = ShowAlone(PGSettingsPanel::Create());
  Click(panel->OkButton());
  EXPECT_THAT(StoredSettings(), IsEmpty());
  // An ASSERT, because the next check reads the first box and must not run when there is none.
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0],
              ::testing::StartsWith("The album settings could not be saved: it could not be "
                                    "written to the disk."));
  EXPECT_TRUE(IsOpen(*panel));
}

TEST_F(PGSettingsPanelTest, OkOnAFullDiskTellsTheUserAndKeepsTheValuesUntilASaveWorks) {
  auto panel = OpenSettings(Size(10, 5));
  Enter(panel->PageBufferField(), "2");
  {
    // The disk counts as full only while this object lives; the block ends it before the second
    // OK.
    FullDisk full;
    Click(panel->OkButton());
  }
  // Told, not crashed: the panel stays with the values, the album uses them, none is stored.
  ASSERT_EQ(mBoxes->Texts().size(), 1u);
  EXPECT_THAT(mBoxes->Texts()[0],
              ::testing::StartsWith("The album settings could not be saved: the disk is full."));
  EXPECT_EQ(mBoxes->ShownBoxes()[0].icon, plat::MessageBox::Icon::Warning);
  EXPECT_TRUE(IsOpen(*panel));
  // 2 in at 300 DPI is 600 px. The failed OK does not undo the edit as Cancel would, so the same
  // panel can be confirmed again.
  EXPECT_EQ(mAlbum->PageBuffer(), 600);
  EXPECT_THAT(StoredSettings(), IsEmpty());

  Click(panel->OkButton());
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_EQ(StoredAlbum()->PageBuffer(), 600);
  // Still the one box from the failed attempt: the successful OK shows no message.
  EXPECT_EQ(mBoxes->Texts().size(), 1u);
}
