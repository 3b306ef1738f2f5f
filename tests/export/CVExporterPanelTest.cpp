// The collage export panel on a real project store: the width checks (4000 passes, above it
// asks Yes or No, above 15000 and past the pixel cap refused), the quality fallback, the
// stored size and its reuse, the file named after the collage as one safe name inside the
// chosen folder, the writer's answer in the message, and the autosave put back as found.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExportPanelFixture.h"
#include "collage/Collage.h"
#include "export/CVExporterPanel.h"
#include "platform/MessageBox.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIPushButton.h"

namespace {

using Answer = plat::MessageBox::Answer;

class CVExporterPanelTest : public ExportPanelFixture {
 protected:
  void SetUp() override {
    ExportPanelFixture::SetUp();
    Manager().AddSubProject(GlobalDefs::EnumSubProjects::Collage);
    mCollage = std::dynamic_pointer_cast<Collage>(Manager().CurrentCollage());
    ASSERT_TRUE(mCollage);
    mCollage->Name = "Summer";
  }
  void TearDown() override {
    mPanel.reset();
    mCollage.reset();
    ExportPanelFixture::TearDown();
  }

  CVExporterPanel& Panel() {
    if (!mPanel) mPanel = CVExporterPanel::Create();
    return *mPanel;
  }
  void WithImages(int count = 2) {
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < count; ++i) images.push_back(Original(300, 200, "P" + std::to_string(i)));
    AddZone(*mCollage->Page, images);
  }
  // Types the values, presses Export with the scripted answers and returns the boxes shown.
  std::vector<std::string> Export(const std::string& width, const std::string& quality = "90") {
    Panel().SizeField()->Text = width;
    Panel().QualityField()->Text = quality;
    Panel().ExportButton()->OnAction.Raise();
    return mFakes.boxes->Texts();
  }
  std::string Success(const std::string& file, int width, int height) const {
    std::string text = "Export Complete\n    \nCollage exported as " + file + " at " +
                       std::to_string(width) + "x" + std::to_string(height) + " pixels.";
    return text;
  }

  std::shared_ptr<Collage> mCollage;
  std::shared_ptr<CVExporterPanel> mPanel;
};

TEST_F(CVExporterPanelTest, WidthChecks) {
  struct Case {
    const char* width;
    std::vector<Answer> answers;  // to the question, when one comes
    bool asked;
    const char* refusal;  // the message that stops the export, or none
    bool written;
  };
  const std::string none;
  const Case cases[] = {
      {"", {}, false, "Please specify a width for the exported collage.", false},
      {"0", {}, false, "Please specify a width for the exported collage.", false},
      {"4000", {}, false, nullptr, true},
      {"4001", {Answer::No}, true, nullptr, false},
      {"15000", {Answer::Yes}, true, nullptr, true},
      {"15001", {}, false, "The selected width is too large to be exported.", false},
  };
  WithImages(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    mPanel.reset();
    mFakes.boxes = std::make_shared<plat::MessageBoxFake>();
    plat::MessageBox::SetInstance(mFakes.boxes);
    for (Answer a : c.answers) mFakes.boxes->AnswerNext(a);
    std::filesystem::remove_all(mTarget);
    std::filesystem::create_directories(mTarget);
    mFakes.dialogs->ChooseNext(mTarget);
    const size_t storedBefore = Stored().size();
    const auto texts = Export(c.width);

    ASSERT_FALSE(texts.empty());
    if (c.refusal) {
      EXPECT_EQ(texts, std::vector<std::string>{c.refusal});
    }
    EXPECT_EQ(mFakes.boxes->ShownBoxes().front().buttons == plat::MessageBox::Buttons::YesNo,
              c.asked);
    if (c.asked) {
      EXPECT_EQ(texts.front(), CVExporterPanel::LargeMaxSizeTxt());
    }
    EXPECT_EQ(std::filesystem::exists(mTarget / "Summer.jpg"), c.written);
    if (!c.written) {
      EXPECT_EQ(Stored().size(), storedBefore);  // refused: nothing stored
    }
    mFakes.dialogs = std::make_shared<plat::DialogsFake>();
    plat::Dialogs::SetInstance(mFakes.dialogs);
  }
}

TEST_F(CVExporterPanelTest, TallCollagePastThePixelCapIsRefusedBeforeAnythingHappens) {
  // One very tall picture: at 15000 pixels wide the collage is far beyond the cap.
  AddZone(*mCollage->Page, {Original(20, 400, "Tall")});
  mFakes.boxes->AnswerNext(Answer::Yes);
  mFakes.dialogs->ChooseNext(mTarget);
  const auto texts = Export("15000");
  EXPECT_EQ(texts, std::vector<std::string>{CVExporterPanel::HugeMaxSizeTxt()});
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(mFakes.dialogs->OpenedDialogs().empty());
  EXPECT_TRUE(std::filesystem::is_empty(mTarget));
}

TEST_F(CVExporterPanelTest, NoImagesInTheCollageStopsWithItsMessage) {
  Export("1200");  // a new collage's page has no zone
  AddZone(*mCollage->Page, {});
  mPanel.reset();
  Export("1200");
  EXPECT_EQ(mFakes.boxes->Texts(), std::vector<std::string>(2, CVExporterPanel::NoImagesTxt()));
  EXPECT_TRUE(Stored().empty());
}

TEST_F(CVExporterPanelTest, WritesTheCollageAtTheWidthAndReportsItsSize) {
  WithImages();
  mFakes.dialogs->ChooseNext(mTarget);
  const auto texts = Export("1200", "");
  const auto file = mTarget / "Summer.jpg";
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = plat::Picture::Load(QString::fromStdString(file.string()));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->Width(), 1200);
  EXPECT_EQ(texts, std::vector<std::string>{Success("Summer.jpg", 1200, written->Height())});
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored().front()->Quality, 100);  // an empty quality
  EXPECT_EQ(Stored().front()->Format, "public.jpeg");
  EXPECT_EQ(SettingsManager::Instance()->GetPreference("CollageExportFolder").ToText(),
            mTarget.string());
  const auto& asked = mFakes.dialogs->OpenedDialogs().back().folder;
  EXPECT_EQ(asked.title, "Select Export Folder");
  EXPECT_EQ(asked.prompt, "Select the folder for exported image");
  EXPECT_EQ(asked.acceptCaption, "Select");
}

TEST_F(CVExporterPanelTest, QualityOutsideTheRangeBecomesOneHundred) {
  WithImages(1);
  for (const char* quality : {"", "0", "101", "55"}) {
    mPanel.reset();
    mFakes.dialogs->CancelNext();
    Export("800", quality);
    EXPECT_EQ(Stored().back()->Quality, std::string(quality) == "55" ? 55 : 100) << quality;
  }
}

TEST_F(CVExporterPanelTest, TheSameSizeTwiceKeepsOneStoredRowWithTheLaterDate) {
  WithImages(1);
  mFakes.dialogs->ChooseNext(mTarget);
  Export("640", "80");
  const auto first = *Stored().front()->LastUsed;
  mPanel.reset();
  mFakes.dialogs->ChooseNext(mTarget);
  Export("640", "80");
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_GE(Stored().front()->LastUsed->TotalSeconds(), first.TotalSeconds());

  // While one panel stays open its list does not show a size stored by it.
  mPanel.reset();
  mFakes.dialogs->CancelNext();
  Export("320", "80");
  mFakes.dialogs->CancelNext();
  Export("320", "80");
  EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(CVExporterPanelTest, RecentSizeFillsTheFieldsAndTheExportStaysJpeg) {
  StoredSize(900, 70, 1, "public.png");
  Panel().RecentList()->OnSizeClicked.Raise(Panel().RecentList()->ListEntries.front()->Size);
  EXPECT_EQ(Panel().SizeField()->Text, "900");
  EXPECT_EQ(Panel().QualityField()->Text, "70");
  WithImages(1);
  mFakes.dialogs->CancelNext();
  Panel().ExportButton()->OnAction.Raise();
  ASSERT_EQ(Stored().size(), 2u);  // a JPEG size is not the stored PNG one
  EXPECT_EQ(Stored().back()->Format, "public.jpeg");
}

TEST_F(CVExporterPanelTest, CollageNameBecomesOneSafeFileNameInsideTheFolder) {
  const std::string longAscii(300, 'a');
  std::string longAccented;
  for (int i = 0; i < 300; ++i) longAccented += "\xC3\xA9";  // e acute, two bytes each
  struct Case {
    std::string name;
    std::string file;
  };
  const Case cases[] = {
      {"Summer", "Summer.jpg"},
      {"../../escape", "_.._escape.jpg"},
      {"a/b\\c", "a_b_c.jpg"},
      {"line\nbreak\x7f", "line_break_.jpg"},
      {"..", "Collage.jpg"},
      {".", "Collage.jpg"},
      {"", "Collage.jpg"},
      {"   ", "Collage.jpg"},
      {longAscii, std::string(251, 'a') + ".jpg"},
      {longAccented, longAccented.substr(0, 250) + ".jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(CVExporterPanel::FileName(c.name), c.file);

  WithImages(1);
  mCollage->Name = "../outside";
  mFakes.dialogs->ChooseNext(mTarget);
  Export("300");
  EXPECT_TRUE(std::filesystem::exists(mTarget / "_outside.jpg"));
  EXPECT_FALSE(std::filesystem::exists(mTarget.parent_path() / "outside.jpg"));
}

TEST_F(CVExporterPanelTest, ALongCollageNameIsWrittenUnderItsCutName) {
  WithImages(1);
  mCollage->Name = std::string(300, 'x');
  mFakes.dialogs->ChooseNext(mTarget);
  const auto texts = Export("300");
  const std::string file = std::string(251, 'x') + ".jpg";
  EXPECT_TRUE(std::filesystem::exists(mTarget / file));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front().rfind("Export Complete", 0), 0u);
}

TEST_F(CVExporterPanelTest, AutosaveIsPutBackAsItWasFound) {
  WithImages(1);
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "off");
    mPanel.reset();
    if (running)
      Manager().AutosaveTimer().Start(ProjectManager::kAutosavePeriodMs, true);
    else
      Manager().AutosaveTimer().Stop();
    mFakes.dialogs->ChooseNext(mTarget);
    Export("300");
    EXPECT_EQ(Manager().AutosaveTimer().IsRunning(), running);
  }
}

TEST_F(CVExporterPanelTest, AnUnwritableFolderReportsTheFailure) {
  WithImages(1);
  mFakes.dialogs->ChooseNext(mTarget / "missing" / "deeper");
  const auto texts = Export("300");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front().rfind("Export Failed\n\nWe were unable to create Summer.jpg", 0), 0u);
  EXPECT_TRUE(Manager().AutosaveTimer().IsRunning());
}

}  // namespace
