// The three export panels as the navigation bar opens them with its EXPORT button: every
// way out of a panel (Cancel, an export that ran, a stop before it) leaves the bar without
// an open panel and with the button idle, so the next press opens a new panel at once; the
// heading stands inside the panel; and missing source images stop an export with their message
// before anything is chosen, announced or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExportPanelFixture.h"
#include "WriterFixtures.h"
#include "album/Album.h"
#include "album/AlbumPage.h"
#include "branding/Stampra.h"
#include "branding/StampraPage.h"
#include "collage/Collage.h"
#include "export/CVExporterPanel.h"
#include "export/ExporterPanel.h"
#include "export/SMExporterPanel.h"
#include "foundation/AppServices.h"
#include "foundation/EventCode.h"
#include "foundation/EventManager.h"
#include "foundation/events/SubProjectLoadedEvent.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/FakeHostSurface.h"
#include "shell/MainBar.h"
#include "shell/ModuleManager.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"
#include "toolkit/FlatUIRoot.h"

namespace {

using Kind = GlobalDefs::EnumSubProjects;

// Drives the real export panels through a real navigation bar on a fake window surface, with
// message boxes, folder dialogs and progress windows scripted by the base fixture. Load makes a
// one-page sub-project current, PressExport clicks the bar's button, and Export or Cancel then
// works the panel the bar holds open. A folder answer has to be queued before Export, because the
// dialog takes its answer while the export runs. The tests then read back what is left: the open
// panel, the button's state, the message texts, the start counter and the files below the target
// folder. Dialog and box records add up over the cases of a test, so cases compare counts or reset
// them.
class ExportPanelBarTest : public ExportPanelFixture {
 protected:
  void SetUp() override {
    ExportPanelFixture::SetUp();
    // Replaces the handlers the base fixture installed, which passed no callback for the options
    // dialog. Here that dialog is confirmed at once, so an album export runs on without a user.
    plat::ExportWindowsFake::Install(
        [this](plat::ExportWindowsFake::Progress& w) { Shown(w); },
        [](plat::ExportWindowsFake::Options& dialog) { dialog.PressExport(); });
    // The bar asks for panels by class name. The names must agree with ClassOf below, and an
    // unknown name yields no panel.
    MainBar::SetPanelFactory([](const std::string& panelClass, Kind) -> FlatUIObjectPtr {
      if (panelClass == "SMExporterPanel") return SMExporterPanel::Create();
      if (panelClass == "CVExporterPanel") return CVExporterPanel::Create();
      if (panelClass == "ExporterPanel") return ExporterPanel::Create();
      return nullptr;
    });
    // Settings outlive a test, and the base fixture empties just the branding and collage folders,
    // so the album's folder is emptied here.
    SettingsManager::Instance()->SetPreference("AlbumExportFolder", Variant(""));
    // As at start-up: an export draws from the originals themselves.
    ProjectManager::LinkImages();
    mHost = FlatUIRoot::Create(mSurface);
    mSurface.Open();
    mBar = MainBar::Create();
    MainBar::SetInstance(mBar);
    mHost->FlatUI->AddChild(mBar);

    // The counter is shared rather than a plain member: the listener holds its own reference, so a
    // late event still writes to a living integer even after the fixture is gone.
    mStarted = std::make_shared<int>(0);
    auto started = mStarted;
    AppServices::GetEventManager()->AddEventListener(
        EventListener::Create(
            EventCode::ExportStarting,
            EventDelegate([started](const EventObjectPtr&) { ++*started; }, nullptr), started),
        false);
  }
  // Takes down in reverse: the bar leaves the host and the static hooks are cleared before the
  // base fixture closes the project store. The hooks are process-wide, so one left set would reach
  // into the next test.
  void TearDown() override {
    if (mHost) mHost->FlatUI->ClearChildren();
    mBar.reset();
    MainBar::SetInstance(nullptr);
    MainBar::SetPanelFactory(nullptr);
    Image::SetProjectLink({});
    ExportPanelFixture::TearDown();
  }

  // A sub-project of the kind, current and loaded, whose one page shows the image.
  void Load(Kind kind, const std::shared_ptr<Image>& image) {
    // The album is put together by hand with one double page, which is why its exported file is
    // called 001-002.jpg. One zone fills the whole page (0, 0, 1, 1) and holds the image.
    if (kind == Kind::Album) {
      auto album = std::make_shared<Album>();
      auto page = PersistentObject::New<AlbumPage>();
      page->PageType = AlbumPage::kDouble;
      DropZonePtr zone = DropZone::Create(0, 0, 1, 1, page->Id);
      zone->ImageFrames.push_back(ImageFrame::Create(image, zone));
      page->Children.push_back(zone);
      album->Pages.push_back(page);
      album->SetPageIndexProperties();
      Manager().SetCurrentAlbum(album);
    } else if (kind == Kind::Branding) {
      // An album set up above lives in memory only, for its panel, and is not a stored item a
      // switch could save: it goes as the switch would drop it.
      Manager().SetCurrentAlbum(nullptr);
      Manager().AddSubProject(Kind::Branding);
      auto batch = std::dynamic_pointer_cast<Stampra>(Manager().CurrentStampra());
      ASSERT_TRUE(batch);
      batch->Pages.push_back(StampraPage::Create(batch->Id, image));
    } else {
      // As in the branding branch, the in-memory album has to go before AddSubProject switches to
      // the new sub-project.
      Manager().SetCurrentAlbum(nullptr);
      Manager().AddSubProject(Kind::Collage);
      auto collage = std::dynamic_pointer_cast<Collage>(Manager().CurrentCollage());
      ASSERT_TRUE(collage);
      // The collage's name becomes its file name: the tests expect Summer.jpg.
      collage->Name = "Summer";
      AddZone(*collage->Page, {image});
    }
    // Fired after the page has its image, so listeners find the finished sub-project.
    AppServices::GetEventManager()->FireEvent(std::make_shared<SubProjectLoadedEvent>(kind));
    // The album's choices are offered only while its module is the one in use.
    if (kind == Kind::Album)
      ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumDesigner);
  }

  // Searches by caption on each call and returns null when the bar shows no such button, so
  // callers hold no pointer from an earlier state of the bar.
  MainButtonPtr ExportButton() const {
    for (const auto& b : mBar->SubMenuButtons())
      if (b->BtnTxt == "EXPORT") return b;
    return nullptr;
  }
  // Presses EXPORT as the user does.
  void PressExport() {
    MainButtonPtr button = ExportButton();
    ASSERT_TRUE(button);
    // The click goes through the surface, so the host's own hit testing has to find the button.
    // The point 30 pixels in from its corner must therefore stay inside the button.
    const int x = button->AbsoluteLeft() + 30, y = button->AbsoluteTop() + 30;
    mSurface.MouseMove(x, y);
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  // Types a size into the open branding or collage panel, as its fields take it.
  template <typename Panel>
  std::shared_ptr<Panel> Typed(const std::string& size, const std::string& quality) {
    // Returns null when another panel, or none, is open. EXPECT_TRUE with a manual return stands
    // here because ASSERT_TRUE works only in functions that return void.
    auto panel = std::dynamic_pointer_cast<Panel>(mBar->OpenPanel());
    EXPECT_TRUE(panel);
    if (!panel) return nullptr;
    panel->SizeField()->Text = size;
    panel->QualityField()->Text = quality;
    return panel;
  }
  // Covers the two panels with a Cancel button. With the album panel open, or none, it does
  // nothing, so an album case leaves by a cancelled folder dialog instead.
  void Cancel() {
    if (auto sm = std::dynamic_pointer_cast<SMExporterPanel>(mBar->OpenPanel()))
      sm->CancelButton()->OnAction.Raise();
    else if (auto cv = std::dynamic_pointer_cast<CVExporterPanel>(mBar->OpenPanel()))
      cv->CancelButton()->OnAction.Raise();
  }
  // The open panel's export, up to the point where it runs or stops.
  void Export(Kind kind) {
    if (kind == Kind::Album) {
      auto panel = std::dynamic_pointer_cast<ExporterPanel>(mBar->OpenPanel());
      ASSERT_TRUE(panel);
      // The size is checked before the entry is taken by position: a menu with entries added or
      // removed fails here instead of clicking the wrong export.
      ASSERT_EQ(panel->MenuItems().size(), 4u);
      panel->MenuItems()[2]->OnClick.Raise();  // Export for Web
    } else if (kind == Kind::Branding) {
      // Quality and size both show in the branding output folder: 80 and 64 give jpg-80-64px.
      // Changing them means changing the messages the tests expect.
      auto panel = Typed<SMExporterPanel>("64", "80");
      ASSERT_TRUE(panel);
      // The typed size goes into the batch before the export starts. The handler's true result is
      // checked too, as it tells that the press was taken.
      EXPECT_TRUE(panel->AddToBatchLabel()->OnMouseDown.Raise(3, 3));
      panel->ExportButton()->OnAction.Raise();
    } else {
      auto panel = Typed<CVExporterPanel>("300", "80");
      ASSERT_TRUE(panel);
      panel->ExportButton()->OnAction.Raise();
    }
  }
  // Looks into subfolders because branding writes into one per size, and counts regular files so
  // that an empty subfolder is no output. The target folder must exist, or the iterator throws.
  // The order of the result is unspecified, so callers rely on it only for a single file.
  std::vector<std::filesystem::path> Written() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mTarget))
      if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
  }

  // Declared before the host created on it: members are destroyed in reverse order, so the surface
  // outlives the host and the bar.
  plat::FakeHostSurface mSurface{1400, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  MainBarPtr mBar;
  std::shared_ptr<int> mStarted;  // export-started events seen
};

// The panel class the bar should open for a kind. Album falls under the default.
const char* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Branding: return "SMExporterPanel";
    case Kind::Collage: return "CVExporterPanel";
    default: return "ExporterPanel";
  }
}

TEST_F(ExportPanelBarTest, EveryWayOutLeavesTheButtonIdleAndTheNextPressOpensANewPanel) {
  enum class Way { Cancel, FolderCancelled, Exported };
  struct Case {
    Kind kind;
    Way way;
    const char* name;
  };
  const Case cases[] = {
      {Kind::Branding, Way::Cancel, "branding, Cancel"},
      {Kind::Branding, Way::Exported, "branding, exported"},
      {Kind::Collage, Way::Cancel, "collage, Cancel"},
      {Kind::Collage, Way::Exported, "collage, exported"},
      {Kind::Album, Way::FolderCancelled, "album, folder cancelled"},
      {Kind::Album, Way::Exported, "album, exported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.kind, Original(120, 80, "IMG"));
    PressExport();
    ASSERT_EQ(mBar->OpenPanelClass(), ClassOf(c.kind));
    // Holding the first panel keeps it alive after the bar lets go of it. A new panel can then not
    // reuse its address, which makes the later comparison with the second panel meaningful.
    const FlatUIObjectPtr first = mBar->OpenPanel();
    ASSERT_TRUE(ExportButton()->Active());

    if (c.way == Way::Cancel) {
      Cancel();
    } else {
      if (c.way == Way::Exported)
        mFakes.dialogs->ChooseNext(mTarget);
      else
        mFakes.dialogs->CancelNext();
      Export(c.kind);
    }
    // The counter is zeroed right after this check, so it tells about this case alone. A cancelled
    // panel or folder dialog must not announce an export.
    EXPECT_EQ(*mStarted > 0, c.way == Way::Exported);
    *mStarted = 0;
    EXPECT_FALSE(mBar->OpenPanel());
    EXPECT_FALSE(ExportButton()->Active());

    PressExport();
    EXPECT_EQ(mBar->OpenPanelClass(), ClassOf(c.kind));
    EXPECT_TRUE(mBar->OpenPanel() && mBar->OpenPanel() != first);
    EXPECT_TRUE(ExportButton()->Active());
    // Closes the second panel, so the next case's press opens one instead of meeting one already
    // open.
    mBar->CloseSubPanels();
  }
}

TEST_F(ExportPanelBarTest, EveryExportEndsWithWhatItWroteAndWhyAFileIsMissing) {
  enum class Fault { None, OriginalNoLongerJpeg, FolderGone };
  struct Case {
    Kind kind;
    Fault fault;
    const char* said;  // in the closing message
    const char* written;
  };
  // An empty file name marks a case that must fail. The expected text is a part of the closing
  // message, so a failure case names just the line for its file and reason.
  const Case cases[] = {
      {Kind::Album, Fault::None, "Export Complete\n\n1 file was written.", "001-002.jpg"},
      {Kind::Branding, Fault::None, "Export Complete\n\n1 file was written.", "IMG.jpg"},
      {Kind::Collage, Fault::None, "Export Complete", "Summer.jpg"},
      {Kind::Album, Fault::OriginalNoLongerJpeg,
       "--001-002.jpg: the original IMG.jpg cannot be read", ""},
      {Kind::Branding, Fault::OriginalNoLongerJpeg,
       "--jpg-80-64px/IMG.jpg: the original IMG.jpg cannot be read", ""},
      {Kind::Collage, Fault::OriginalNoLongerJpeg,
       "--Summer.jpg: the original IMG.jpg cannot be read", ""},
      {Kind::Album, Fault::FolderGone, "--001-002.jpg: the folder no longer exists", ""},
      {Kind::Branding, Fault::FolderGone, "--jpg-80-64px/IMG.jpg: the folder no longer exists",
       ""},
      {Kind::Collage, Fault::FolderGone, "--Summer.jpg: the folder no longer exists", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassOf(c.kind)) + " " + c.said);
    // Emptied for each case, so that the files found later come from this export. It is created
    // again at once because Written needs an existing folder.
    std::filesystem::remove_all(mTarget);
    std::filesystem::create_directories(mTarget);
    const std::size_t shown = mFakes.boxes->Texts().size();
    const auto image = Original(120, 80, "IMG");
    Load(c.kind, image);
    PressExport();
    // The checks before the export only look for the file: a replaced one passes them.
    if (c.fault == Fault::OriginalNoLongerJpeg)
      std::ofstream(image->FolderPath(), std::ios::trunc) << "a text now, no photograph";
    // The subfolder "gone" is never created, so the dialog hands over a folder that does not
    // exist, while mTarget itself stays there to be searched.
    mFakes.dialogs->ChooseNext(c.fault == Fault::FolderGone ? mTarget / "gone" : mTarget);
    Export(c.kind);

    const std::vector<std::string> texts = mFakes.boxes->Texts();
    // Texts of earlier cases are still in the list. Without a new one, back() would show an old
    // message and could pass by accident.
    ASSERT_GT(texts.size(), shown);
    EXPECT_NE(texts.back().find(c.said), std::string::npos) << texts.back();
    const auto files = Written();
    if (*c.written) {
      ASSERT_EQ(files.size(), 1u);
      EXPECT_EQ(files.front().filename(), c.written);
    } else {
      // rfind with position 0 can match only at the very start, so this asks whether the message
      // begins with these words.
      EXPECT_EQ(texts.back().rfind("Export Failed", 0), 0u) << texts.back();
      EXPECT_TRUE(files.empty());
    }
    mBar->CloseSubPanels();
  }
}

// A composed page takes the profile of the project's first photograph if that is RGB and can be
// written in, and the working profile otherwise. For "RGB first, Print", the page shows the
// photograph with the working profile, yet the file must carry the wide one of the first
// photograph.
TEST_F(ExportPanelBarTest, ComposedPagesStayInColourWhateverTheFirstPhotographsProfile) {
  const QByteArray working = plat::ColorProfile::Working()->Bytes();
  const QByteArray wide = exporttest::WideGamutProfile();
  const QByteArray grey = exporttest::GreyProfile();
  const QByteArray damaged = exporttest::DamagedRgbProfile();
  const QByteArray scanner = exporttest::InputOnlyRgbProfile();
  enum class Target { Print, Web, Collage, Branding };
  struct Case {
    const char* name;
    QByteArray firstProfile;  // of the project's first photograph
    Target how;
    QByteArray written;  // the profile of the written file
    bool greyFile;
  };
  const Case cases[] = {
      {"grey first, Print", grey, Target::Print, working, false},
      {"grey first, Web", grey, Target::Web, working, false},
      {"grey first, collage", grey, Target::Collage, working, false},
      {"none first, Print", QByteArray(), Target::Print, working, false},
      {"none first, collage", QByteArray(), Target::Collage, working, false},
      {"RGB first, Print", wide, Target::Print, wide, false},
      {"RGB first, collage", wide, Target::Collage, wide, false},
      // A profile that opens as RGB but cannot be written in costs no page its file.
      {"damaged first, Print", damaged, Target::Print, working, false},
      {"damaged first, collage", damaged, Target::Collage, working, false},
      {"scanner's first, Web", scanner, Target::Web, working, false},
      {"scanner's first, collage", scanner, Target::Collage, working, false},
      // One photograph a file: a black-and-white photograph keeps its own grey.
      {"grey, branded", grey, Target::Branding, grey, true},
      {"damaged, branded", damaged, Target::Branding, working, false},
      {"scanner's, branded", scanner, Target::Branding, working, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(mTarget);
    std::filesystem::create_directories(mTarget);
    // Images left from the case before would stand ahead of this case's pair, and the first
    // photograph would then be the wrong one.
    Manager().Images.clear();
    // A photograph as a camera, scanner or editor saves it, its profile embedded as it is:
    // reddish, or grey in one channel when its profile is grey.
    auto photograph = [&](const std::string& name, const QByteArray& profile) {
      auto picture = plat::Picture::Create(120, 80);
      picture->Fill(plat::Color::RGB(0xC0, 0x30, 0x20));
      plat::JpegWriteOptions options;
      options.iccProfile = profile;
      // Decided by comparing profile bytes: just the grey profile gives a one-channel file. The
      // damaged and scanner profiles are embedded in ordinary colour files.
      const bool mono = profile == grey;
      const QByteArray bytes =
          mono ? plat::JpegCodec::EncodeGray(
                     picture->Image().convertToFormat(QImage::Format_Grayscale8), options)
               : plat::JpegCodec::Encode(*picture, options);
      const auto file = mOriginals / (name + ".jpg");
      std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
      auto image = Photo(120, 80, file.string());
      image->SetFileName(name + ".jpg");
      Manager().AddImage(image);
      return image;
    };
    // The order matters: the project's first image carries the profile under test. Composed pages
    // show the second image, so the profile can only come from the project's order, while branding
    // exports the first image itself.
    const auto first = photograph("first", c.firstProfile);
    const auto colour = photograph("colour", working);
    Load(c.how == Target::Collage    ? Kind::Collage
         : c.how == Target::Branding ? Kind::Branding
                                     : Kind::Album,
         c.how == Target::Branding ? first : colour);
    PressExport();
    mFakes.dialogs->ChooseNext(mTarget);
    if (c.how == Target::Print || c.how == Target::Web) {
      auto panel = std::dynamic_pointer_cast<ExporterPanel>(mBar->OpenPanel());
      ASSERT_TRUE(panel);
      ASSERT_EQ(panel->MenuItems().size(), 4u);
      // Entry 0 is the print export and entry 2 the web export. Export() knows only the latter, so
      // album cases click here directly.
      panel->MenuItems()[c.how == Target::Print ? 0 : 2]->OnClick.Raise();
    } else {
      Export(c.how == Target::Collage ? Kind::Collage : Kind::Branding);
    }

    const auto files = Written();
    ASSERT_EQ(files.size(), 1u);
    plat::JpegReadOptions header;
    // Colour space and profile stand in the file's header, so the pixels need not be decoded.
    header.decodePixels = false;
    const auto read = plat::JpegCodec::Read(QString::fromStdString(files.front().string()), header);
    EXPECT_EQ(read.colorSpace == plat::JpegColorSpace::Gray, c.greyFile);
    EXPECT_EQ(read.iccProfile, c.written);
    if (c.how == Target::Print) {
      // The closing note names the profile the files were written in.
      const std::string named = plat::ColorProfile::FromIcc(c.written)->Name().toStdString();
      EXPECT_NE(mFakes.boxes->Texts().back().find("using the " + named + " color profile"),
                std::string::npos)
          << mFakes.boxes->Texts().back();
    }
    mBar->CloseSubPanels();
  }
}

TEST_F(ExportPanelBarTest, TheHeadingStandsInTheTopLeftCornerOfEachPanel) {
  for (const Kind kind : {Kind::Album, Kind::Branding, Kind::Collage}) {
    SCOPED_TRACE(ClassOf(kind));
    Load(kind, Original(120, 80, "IMG"));
    PressExport();
    const FlatUIObjectPtr panel = mBar->OpenPanel();
    ASSERT_TRUE(panel);
    std::shared_ptr<FlatUILabel> heading;
    // Only direct children are searched, and the text must match exactly. If several labels
    // matched, the last would be the one measured.
    for (const auto& child : panel->Children)
      if (auto label = std::dynamic_pointer_cast<FlatUILabel>(child);
          label && label->Text() == "Export")
        heading = label;
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->AbsoluteLeft(), panel->AbsoluteLeft() + 10);
    EXPECT_EQ(heading->AbsoluteTop(), panel->AbsoluteTop() + 21);
    mBar->CloseSubPanels();
  }
}

TEST_F(ExportPanelBarTest, MissingImagesStopTheExportWithTheirMessage) {
  struct Case {
    Kind kind;
    const char* what;     // the export the message cancels
    bool panelStaysOpen;  // the album panel closes before its checks
  };
  const Case cases[] = {
      {Kind::Album, "Album", false},
      {Kind::Branding, "Image", true},
      {Kind::Collage, "Image", true},
  };
  // This path is never written to. Photo, unlike Original, creates no file, so the image has a
  // proxy to show but no original.
  const std::string gone = (mOriginals / "gone.jpg").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(ClassOf(c.kind));
    Load(c.kind, Photo(120, 80, gone));
    PressExport();
    const std::size_t boxes = mFakes.boxes->Texts().size();
    const std::size_t dialogs = mFakes.dialogs->OpenedDialogs().size();
    // With an answer waiting, an export that wrongly went on would not halt at the dialog but run
    // through, and the checks on events, windows and files below would catch it.
    mFakes.dialogs->ChooseNext(mTarget);  // never asked for
    Export(c.kind);

    const auto texts = mFakes.boxes->Texts();
    // Exactly one more box: the message about the images, with no closing message of an export
    // after it.
    ASSERT_EQ(texts.size(), boxes + 1);
    EXPECT_EQ(texts.back(), std::string("Cancelling ") + c.what +
                                " Export.  Please update image paths using Manage Images -> "
                                "ReSync from the Edit Menu\n\nCould not find (1) original "
                                "images:\n  --" +
                                gone + "\n");
    EXPECT_EQ(mFakes.dialogs->OpenedDialogs().size(), dialogs);
    // Neither this counter nor the window count is reset in the loop, so a start in any earlier
    // case would show here too.
    EXPECT_EQ(*mStarted, 0);
    EXPECT_EQ(mWindowsShown, 0);
    EXPECT_TRUE(Written().empty());
    // A stopped export must leave autosaving on, or the project would no longer be saved in the
    // background.
    EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());
    EXPECT_EQ(mBar->OpenPanel() != nullptr, c.panelStaysOpen);
    EXPECT_EQ(ExportButton()->Active(), c.panelStaysOpen);
    EXPECT_TRUE(Stored().empty());  // the check comes before any size is stored
    mBar->CloseSubPanels();
    mFakes.dialogs->SelectFolder("", {});  // uses up the answer nobody asked for
  }
}

}  // namespace
