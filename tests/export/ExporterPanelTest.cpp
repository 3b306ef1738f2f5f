// The album export panel: how typed page numbers become pages of the album, the messages it
// shows, the writer and window settings of each target, the remembered folder and the
// autosave put back as it was found on every way out of an export.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WriterFixtures.h"
#include "common/HomeScope.h"
#include "album/Album.h"
#include "album/AlbumPage.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/TestSupport.h"
#include "database/SettingsManager.h"
#include "export/ExporterPanel.h"
#include "export/JpgExporter.h"
#include "foundation/AppServices.h"
#include "foundation/EventCode.h"
#include "foundation/EventListener.h"
#include "foundation/EventManager.h"
#include "images/Image.h"
#include "persistence/Date.h"
#include "persistence/PersistentObject.h"
#include "platform/ExportWindowsFake.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolders.h"
#include "platform/imaging/ColorProfile.h"
#include "projects/ProjectManager.h"
#include "shell/ModuleManager.h"

namespace {

using Options = plat::ExportWindowsFake::Options;
using Indexes = std::vector<std::int32_t>;

// ---- typed page numbers

TEST(ExporterPanelPagesTest, PageNumbersGiveTheIndexOfTheirAlbumPage) {
  struct Case {
    bool cover, single;
    std::int32_t page, index;
  };
  // The rows fit a rounded-down half in each kind of album: (page + 1) / 2 with a cover alone,
  // page / 2 + 1 from page 1 on with cover and single, page / 2 with a single alone, and (page -
  // 1) / 2 with neither. For page -2 and a cover, -1 / 2 must go down to -1; cut towards zero it
  // would give 0, the cover.
  const Case cases[] = {
      {true, false, 0, 0},   {true, false, 1, 1},  {true, false, 2, 1},  {true, false, 3, 2},
      {true, true, 1, 1},    {true, true, 2, 2},   {true, true, 3, 2},   {true, true, 4, 3},
      {false, true, 0, 0},   {false, true, 1, 0},  {false, true, 2, 1},  {false, true, 3, 1},
      {false, false, 0, -1}, {false, false, 1, 0}, {false, false, 2, 0}, {false, false, 3, 1},
      {true, false, -2, -1},  // floor, not truncation, below zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExporterPanel::IndexFromPage(c.page, c.cover, c.single), c.index)
        << c.cover << c.single << " page " << c.page;
}

TEST(ExporterPanelPagesTest, RangeTextGivesEachNamedPageOnceInTheOrderFirstNamed) {
  struct Case {
    const char* text;
    bool cover, single;
    std::size_t pages;
    Indexes indexes;
  };
  // Two numbers of one spread give its index once, so "3,2" is just 2. In "9-10,1" both 9 and 10
  // fall on index 4, and 1 on index 0, in the order typed and not sorted. A falling range and a
  // piece with two dashes name nothing, and page 0 of an album without cover or single has index
  // -1 and is dropped.
  const Case cases[] = {
      {"0-3", true, true, 6, {0, 1, 2}},
      {"3,2", true, true, 6, {2}},
      {"0", true, false, 4, {0}},
      {"1,2", true, false, 4, {1}},
      {"0", false, false, 4, {}},
      {"0,1", false, true, 4, {0}},
      {"5-3", false, false, 10, {}},
      {"2-4-6", false, false, 10, {}},
      {"9-10,1", false, false, 10, {4, 0}},
      {"1 - 3", false, false, 10, {0, 1}},  // blanks around a number are read past
      {" 2, 4", false, false, 10, {0, 1}},
      {"1,,3", false, false, 10, {0, 1}},
      {"", false, false, 10, {}},
      {" ", false, false, 10, {}},
      {"19-30", false, false, 10, {9}},  // numbers past the album are dropped
      {"1-2000000000", false, false, 3, {0, 1, 2}},
      {"99999999999", false, false, 3, {}},  // too large to be a page number
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExporterPanel::ReadPageRange(c.text, c.cover, c.single, c.pages), c.indexes)
        << '"' << c.text << '"';
}

TEST(ExporterPanelPagesTest, APieceThatIsNotAllNumbersYieldsNothing) {
  // An empty part once counted as page 0, so "-3" exported the cover and "3-" page 0 to 3.
  for (const char* text : {"-3", "3-", "-", "a", "2a", "1-b", "1.5", "+2"}) {
    EXPECT_EQ(ExporterPanel::ReadPageRange(text, true, true, 8), Indexes{}) << text;
    // A bad piece is dropped by itself and does not spoil the rest: page 4 with cover and single
    // is 4 / 2 + 1 = 3.
    EXPECT_EQ(ExporterPanel::ReadPageRange(std::string(text) + ",4", true, true, 8), Indexes{3})
        << text;
  }
}

// ---- messages

TEST(ExporterPanelMessagesTest, MissingImagesListAtMostSixPaths) {
  const std::string head =
      "Cancelling Album Export.  Please update image paths using Manage Images -> ReSync from "
      "the Edit Menu\n\n";
  EXPECT_EQ(ExporterPanel::MissingImagesText({"/a.jpg"}),
            head + "Could not find (1) original images:\n  --/a.jpg\n");
  // Eight paths against a limit of six: the heading counts all eight, six are listed, and the
  // closing line accounts for the other two.
  std::vector<std::string> paths;
  std::string listed;
  for (int i = 1; i <= 8; ++i) {
    paths.push_back("/p" + std::to_string(i) + ".jpg");
    if (i <= 6) listed += "  --/p" + std::to_string(i) + ".jpg\n";
  }
  EXPECT_EQ(ExporterPanel::MissingImagesText(paths),
            head + "Could not find (8) original images:\n" + listed + "  ...and (2) more.");
  // Exactly six is the edge case: the whole list fits and no closing line may follow.
  paths.resize(6);
  EXPECT_EQ(ExporterPanel::MissingImagesText(paths),
            head + "Could not find (6) original images:\n" + listed);
}

TEST(ExporterPanelMessagesTest, TheClosingMessageNamesAProfileOnlyWhenItHasAName) {
  const auto working = plat::ColorProfile::Working();
  const std::string name = working->Name().toStdString();
  // With an empty name the text looked for below would not tell a named profile from an unknown
  // one, so the test stops here.
  ASSERT_FALSE(name.empty());
  // Built from the profile's bytes alone, so the name has to be read back out of them. The rfind
  // from position 0 checks that the text starts with the expected words.
  const std::string named = ExporterPanel::DisclaimerText(working->Bytes());
  EXPECT_EQ(named.rfind("Export Complete\n\nWe've exported your album for printing using the " +
                            name + " color profile. If this profile",
                        0),
            0u)
      << named;
  EXPECT_NE(named.find("\n\nRemember, always double check"), std::string::npos);
  // No bytes at all and bytes that are no profile are treated alike: the message still comes, with
  // neutral words in place of a name.
  for (const QByteArray& unknown : {QByteArray(), QByteArray("not a profile")})
    EXPECT_NE(ExporterPanel::DisclaimerText(unknown).find("using an unknown color profile."),
              std::string::npos);
}

// ---- the export

// A panel whose progress window only records what it was given.
class RecordingPanel final : public ExporterPanel {
 public:
  // Quality and profile are copied out when the run is made, because the request merely points to
  // its writer, which could be changed later.
  struct Run {
    ExportRequest request;
    int quality = 0;
    QByteArray profile;
    bool autosaveRunning = false;
  };
  std::vector<Run> Runs;
  bool ThrowInRun = false;

 protected:
  // Stands in for the progress window and the writing of pages. The empty summary it returns is
  // why the messages in these tests speak of 0 files.
  ExportSummary RunExport(const ExportRequest& request) override {
    // Recorded before the throw, so a run that fails is still in Runs, along with the state the
    // autosave was in while it went on.
    Runs.push_back({request, request.Writer->Quality, request.Writer->ColorProfile,
                    ProjectManager::Instance()->AutosaveTimer().IsRunning()});
    if (ThrowInRun) throw std::runtime_error("render failed");
    return {};
  }
};

class ExporterPanelExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProjectStore();
    fakes = testsupport::InstallFakeServices();
    testsupport::OpenProjectStore();
    // The options dialog is answered by OptionsStep. The progress side stays empty, since
    // RunExport is overridden and opens no progress window.
    plat::ExportWindowsFake::Install({}, [this](Options& dialog) { OptionsStep(dialog); });
    // The autosave timer and the current album both belong to the project manager, so a project is
    // needed before the album is set.
    ASSERT_TRUE(Manager().AddProject("Export"));
    exportFolder = testsupport::FreshFolder("export");
    album = std::make_shared<Album>();
    // A cover, a single first page, three spreads and a single last page.
    for (const char* type : {AlbumPage::kCover, AlbumPage::kSingle, AlbumPage::kDouble,
                             AlbumPage::kDouble, AlbumPage::kDouble, AlbumPage::kSingle}) {
      auto page = PersistentObject::New<AlbumPage>();
      page->PageType = type;
      album->Pages.push_back(page);
    }
    // Comes after the last page is added, because the positions depend on the complete list: cover
    // 0, single 1, spreads 2 to 4, single 5.
    album->SetPageIndexProperties();
    Manager().SetCurrentAlbum(album);
    // The application database outlives a test: no folder chosen in another one is proposed.
    SettingsManager::Instance()->SetPreference("AlbumExportFolder", Variant(std::string()));
    started = std::make_shared<std::vector<bool>>();
    // The listener holds the list through its own shared pointer, so an event that came after the
    // fixture is gone would still write to living memory.
    auto journal = started;
    AppServices::GetEventManager()->AddEventListener(
        EventListener::Create(EventCode::ExportStarting,
                              EventDelegate(
                                  [journal](const EventObjectPtr&) {
                                    // Read inside the event, so the list shows whether the
                                    // autosave was already paused when the export was announced,
                                    // not merely when pages were written.
                                    journal->push_back(
                                        ProjectManager::Instance()->AutosaveTimer().IsRunning());
                                  },
                                  nullptr),
                              journal),
        false);
  }

  void TearDown() override {
    // The panel goes first, while the store and the fake services are still there. The rest is
    // taken down in the reverse order of SetUp.
    panel.reset();
    plat::ExportWindowsFake::Uninstall();
    testsupport::CloseProjectStore();
    testsupport::RemoveFakeServices();
  }

  void OptionsStep(Options& dialog) {
    // An empty rangeText types nothing and so leaves the dialog's own choice, which exports the
    // whole album.
    if (!rangeText.empty()) dialog.TypeText(rangeText);
    if (cancelOptions)
      dialog.PressCancel();
    else
      dialog.PressExport();
  }

  ProjectManager& Manager() { return *ProjectManager::Instance(); }
  std::string StoredFolder() {
    return SettingsManager::Instance()->GetPreference("AlbumExportFolder").ToText();
  }
  // A fresh panel exports the target into the chosen folder.
  void Export(const std::string& target) {
    // A new panel for each export, so Runs holds the runs of the latest one alone. Tests that need
    // to set up the panel beforehand, as with ThrowInRun, must build it themselves.
    panel = std::make_shared<RecordingPanel>();
    // The answer has to be queued before ExportJpg, which opens the folder dialog.
    fakes.dialogs->ChooseNext(exportFolder);
    panel->ExportJpg(target);
  }

  testsupport::FakeServices fakes;
  std::filesystem::path exportFolder;
  AlbumPtr album;
  std::shared_ptr<RecordingPanel> panel;
  // Stays in force for later exports in the same test until it is changed, as does cancelOptions.
  std::string rangeText;
  bool cancelOptions = false;
  // Whether the autosave ran when each export announced its start.
  std::shared_ptr<std::vector<bool>> started;
};

TEST_F(ExporterPanelExportTest, EachTargetSetsTheWriterAndTheWindowAndPrintsEndWithTheMessage) {
  struct Case {
    const char* target;
    bool split;
    std::int32_t height;
    bool proofer;
    int quality;
    const char* message;  // the start of the closing message
  };
  // Print and splits go out at quality 100 and end with the profile message; web and proofer use
  // quality 85 and a height of 1000 and end with the file count. The height -1 leaves pages at
  // their own size.
  const Case cases[] = {
      {"", false, -1, false, 100, "Export Complete\n\nWe've exported your album for printing"},
      {"Web", false, 1000, false, 85, "Export Complete\n\n0 files were written."},
      {"Splits", true, -1, false, 100, "Export Complete\n\nWe've exported your album for printing"},
      {"Proofer", false, 1000, true, 85, "Export Complete\n\n0 files were written."},
  };
  for (const Case& c : cases) {
    // The boxes pile up over the four targets, so the count before each export is needed to show
    // that it brings exactly one message.
    const std::size_t boxesBefore = fakes.boxes->Texts().size();
    Export(c.target);
    ASSERT_EQ(panel->Runs.size(), 1u) << c.target;
    const auto& run = panel->Runs[0];
    EXPECT_EQ(run.request.SplitSpreads, c.split) << c.target;
    EXPECT_EQ(run.request.FixedHeight, c.height) << c.target;
    EXPECT_EQ(run.request.ProoferAdjustments, c.proofer) << c.target;
    EXPECT_EQ(run.quality, c.quality) << c.target;
    // No images in the project: the pages are written in the working RGB profile.
    EXPECT_EQ(run.profile, plat::ColorProfile::Working()->Bytes()) << c.target;
    EXPECT_EQ(run.request.Folder, exportFolder);
    EXPECT_TRUE(run.request.HasCover && run.request.HasSingle);
    // No range was typed, so each page of the album has to be in the request.
    EXPECT_EQ(run.request.Pages.size(), album->Pages.size());
    const auto texts = fakes.boxes->Texts();
    ASSERT_EQ(texts.size(), boxesBefore + 1) << c.target;
    EXPECT_EQ(texts.back().rfind(c.message, 0), 0u) << texts.back();
    if (c.quality == 100) {
      EXPECT_NE(texts.back().find("using the sRGB built-in color profile"), std::string::npos);
    }
  }
}

TEST_F(ExporterPanelExportTest, TheProfileComesFromTheFirstImportedImageWhateverTheGridsSort) {
  // Two photographs, one with a wide RGB profile and one without; the grid sorts them by
  // name and by date, which puts each of them first once. Without a profile the pages are
  // written in the working one.
  const auto srgb = plat::ColorProfile::Working()->Bytes();
  const auto wide = exporttest::WideGamutProfile();
  // Writes a real JPG, so the profile is found in a file as it would be in an imported photograph.
  // Empty bytes give the one without a profile.
  auto photo = [&](const std::string& name, const QByteArray& profile, int day) {
    JpgExporter writer;
    writer.ColorProfile = profile;
    const auto file = exportFolder / name;
    // An EXPECT, since the ASSERT macros of GoogleTest return without a value and cannot be used
    // in a function that returns the image.
    EXPECT_TRUE(writer.SaveFile(plat::FolderItem(file), plat::Picture::Create(8, 8), 72));
    auto image = PersistentObject::New<Image>();
    image->SetFolderPath(file.string());
    image->SetFileName(name);
    // Days 2 and 1 set the dates against the names: "a-profiled" leads by name, "b-plain" by date.
    // Either sort therefore puts the wrong photograph first in one of the two cases.
    image->SetCaptureDate(Date::FromTotalSeconds(1'700'000'000LL + day * 86'400LL));
    return image;
  };
  struct Case {
    bool profiledFirst;  // imported first
    QByteArray expected;
  } cases[] = {{true, wide}, {false, srgb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profiledFirst);
    // The images of the case before must go, or the first imported one would still be theirs.
    Manager().Images.clear();
    auto profiled = photo("a-profiled.jpg", wide, 2);
    auto plain = photo("b-plain.jpg", QByteArray(), 1);
    // The import stores each photograph as it comes, then lists it.
    const ImagePtr first = c.profiledFirst ? profiled : plain;
    // The chosen photograph is stored first and the other second, so the order of import differs
    // between the cases while names and dates stay the same.
    for (const ImagePtr& image : {first, first == plain ? profiled : plain}) {
      ASSERT_TRUE(image->Save());
      Manager().AddImage(image);
    }
    // The sort runs before each pair of exports and rearranges what the grid shows; the expected
    // profile does not change with it.
    for (auto sort : {&ProjectManager::SortedImagesByFilename, &ProjectManager::SortedImagesByDate}) {
      (Manager().*sort)();
      for (const char* target : {"", "Splits"}) {
        Export(target);
        ASSERT_EQ(panel->Runs.size(), 1u) << target;
        EXPECT_EQ(panel->Runs[0].profile, c.expected) << target;
      }
    }
  }
}

TEST_F(ExporterPanelExportTest, ARangeExportsTheNamedPagesInTheOrderNamed) {
  // With cover and single, pages 4 and 5 both lie on index 4 / 2 + 1 = 3 and page 0 is the cover,
  // so three numbers give two pages, the spread ahead of the cover.
  rangeText = "4-5,0";
  Export("Web");
  ASSERT_EQ(panel->Runs.size(), 1u);
  const auto& pages = panel->Runs[0].request.Pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], album->Pages[3]);
  EXPECT_EQ(pages[1], album->Pages[0]);
}

TEST_F(ExporterPanelExportTest, ARangeThatNamesNoPageStopsWithItsMessage) {
  // Three ways to name nothing: a malformed piece, a number whose index 40 / 2 + 1 = 21 is past
  // the six pages, and empty pieces.
  for (const char* text : {"-3", "40", ","}) {
    rangeText = text;
    Export("");
    EXPECT_TRUE(panel->Runs.empty()) << text;
    EXPECT_EQ(fakes.boxes->Texts().back(), ExporterPanel::InvalidRangeTxt()) << text;
  }
  // The start event was never raised, so the range is checked before the export is announced.
  EXPECT_TRUE(started->empty());
}

TEST_F(ExporterPanelExportTest, TheAutosaveIsPausedWhileWritingAndPutBackAsFound) {
  ASSERT_TRUE(Manager().AutosaveTimer().IsRunning());
  // The period is kept as well, since restarting the timer with another one would pass a check of
  // IsRunning alone.
  const int period = Manager().AutosaveTimer().Period();
  Export("Web");
  ASSERT_EQ(panel->Runs.size(), 1u);
  EXPECT_FALSE(panel->Runs[0].autosaveRunning);
  // Already off when the start is announced, so listeners to that event find the autosave paused.
  EXPECT_EQ(*started, std::vector<bool>{false});
  EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());
  EXPECT_EQ(Manager().AutosaveTimer().Period(), period);

  // A run that fails still gives the autosave back.
  panel = std::make_shared<RecordingPanel>();
  panel->ThrowInRun = true;
  fakes.dialogs->ChooseNext(exportFolder);
  // The exception reaches the caller, and the autosave has to be restored on that way out too.
  EXPECT_THROW(panel->ExportJpg(""), std::runtime_error);
  EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());

  // One that was off stays off.
  Manager().AutosaveTimer().Stop();
  // Putting it back as found also means not starting a timer that was off before the export.
  Export("");
  EXPECT_EQ(panel->Runs.size(), 1u);
  EXPECT_FALSE(Manager().AutosaveTimer().IsRunning());
}

TEST_F(ExporterPanelExportTest, StopsBeforeTheExportLeaveTheAutosaveAlone) {
  // Folder dialog cancelled: the stored folder is left as it was.
  panel = std::make_shared<RecordingPanel>();
  // Cancelling ends the export before anything is stored, so the preference still has the empty
  // text from SetUp.
  fakes.dialogs->CancelNext();
  panel->ExportJpg("");
  EXPECT_EQ(StoredFolder(), "");
  // Options cancelled: the folder chosen is already stored and proposed next time.
  cancelOptions = true;
  Export("");
  // The folder is stored as soon as it is chosen, not when the export succeeds, so giving up in
  // the options dialog does not lose it.
  EXPECT_EQ(StoredFolder(), exportFolder.string());
  panel = std::make_shared<RecordingPanel>();
  fakes.dialogs->CancelNext();
  panel->ExportJpg("");
  ASSERT_FALSE(fakes.dialogs->OpenedDialogs().empty());
  // The fake keeps the settings of a dialog even when it is cancelled, so the proposed folder can
  // be checked without another export.
  EXPECT_EQ(fakes.dialogs->OpenedDialogs().back().initial, exportFolder);
  EXPECT_EQ(fakes.dialogs->OpenedDialogs().back().title, "Select Export Folder");
  EXPECT_EQ(fakes.dialogs->OpenedDialogs().back().folder.prompt,
            "Select the folder for exported album pages");
  EXPECT_EQ(fakes.dialogs->OpenedDialogs().back().folder.acceptCaption, "Select");
  // An album without pages.
  cancelOptions = false;
  // The folder choice is answered as usual; what stops this export is the empty album, with a
  // message of its own.
  album->Pages.clear();
  Export("");
  EXPECT_EQ(fakes.boxes->Texts().back(), ExporterPanel::NoPagesTxt());

  // This looks at the last panel alone, while the list of start events covers every attempt made
  // in this test.
  EXPECT_TRUE(panel->Runs.empty());
  EXPECT_TRUE(started->empty());
  EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());
}

TEST_F(ExporterPanelExportTest, AStoredFolderThatIsGoneProposesThePicturesFolder) {
  HomeScope home(true);
  // A folder that was never created below the export folder, so the stored text is not empty but
  // leads nowhere.
  SettingsManager::Instance()->SetPreference("AlbumExportFolder",
                                             Variant((exportFolder / "gone").string()));
  panel = std::make_shared<RecordingPanel>();
  fakes.dialogs->CancelNext();
  panel->ExportJpg("");
  EXPECT_EQ(fakes.dialogs->OpenedDialogs().back().initial, home.Pictures());
}

TEST_F(ExporterPanelExportTest, OnlyTheAlbumModuleOffersTheChoices) {
  // The module is set before the panel exists and is placed under a root, so its rows are those
  // for the album module.
  ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);
  panel = std::make_shared<RecordingPanel>();
  panel->Reposition(0, 0, 250, 600);
  auto root = std::make_shared<FlatUIObject>();
  root->AddChild(panel);
  std::vector<std::string> captions;
  // The captions are read from the rows in their order, so the comparison also fixes the order in
  // which the choices are shown.
  for (const auto& row : panel->MenuItems()) captions.push_back(row->MenuLbl->Text());
  EXPECT_EQ(captions, (std::vector<std::string>{"Export for Print", "Export for Proofer",
                                                "Export for Web", "Export as Splits"}));

  ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::Collage);
  // A second panel, made after the switch, so the test covers panels created in another module and
  // not one that lives through the change.
  auto other = std::make_shared<RecordingPanel>();
  root->AddChild(other);
  EXPECT_TRUE(other->MenuItems().empty());
}

}  // namespace
