// The file-name setting as canvases paint it: every canvas shares the value last read, and a
// write of the setting, a reset of the settings or another application database is seen by
// the next paint of any canvas, new or old.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "CanvasTestSupport.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "persistence/SqlConnection.h"

namespace {

namespace fs = std::filesystem;
using canvastest::AddFrame;
using canvastest::AddZone;

constexpr plat::Color kRed{0xFF0000u};

struct FileNameSetting : canvastest::ManualClock {
  FileNameSetting() {
    FreshSettings();
    mZone = AddZone(*mPage, 0, 0, 0.5, 0.6);  // (0, 0, 100, 60), covered by the frame
    AddFrame(mZone, 0, 0, 100, 60, canvastest::SolidImage(100, 60, kRed));
  }
  ~FileNameSetting() override {
    SettingsManager::ResetInstance();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    DatabaseManager::SetTemplateFile({});
  }

  // A home of its own with a new application database, where the setting is off.
  static void FreshSettings() {
    SettingsManager::ResetInstance();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
    AppData::Reset();
    const fs::path home = testsupport::FreshFolder("home");
    for (const fs::path& folder : {home / ".local/share", home / ".config"})
      fs::create_directories(folder);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                     "ApplicationDb.ksa");
  }

  // Whether a new paint of the page on that canvas shows the caption band along the
  // frame's foot (half-black over the red frame).
  bool ShowsBand(KorvoCanvas& canvas) {
    canvas.SetPage(mPage);
    canvas.ScaleToOriginal();
    mZone->DropPictureCaches();
    for (const auto& frame : mZone->ImageFrames) frame->ImageCache.reset();
    auto pic = plat::Picture::Create(canvas.Width(), canvas.Height());
    auto g = plat::Graphics::ForPicture(pic);
    canvas.Draw(g);
    return pic->Pixel(10, 58) != kRed;
  }

  std::shared_ptr<canvastest::SizedPage> mPage = canvastest::MakePage(200, 100);
  DropZonePtr mZone;
};

TEST_F(FileNameSetting, EveryWriteOrResetIsSeenByTheNextPaintOfAnyCanvas) {
  auto first = KorvoCanvas::Create();
  EXPECT_FALSE(ShowsBand(*first));
  auto settings = SettingsManager::Instance();
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(true));
  EXPECT_TRUE(ShowsBand(*first));
  EXPECT_TRUE(ShowsBand(*KorvoCanvas::Create()));
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(false));
  EXPECT_FALSE(ShowsBand(*first));
  EXPECT_FALSE(ShowsBand(*KorvoCanvas::Create()));

  settings->SetPreference(SettingsManager::kViewFileNames, Variant(true));
  EXPECT_TRUE(ShowsBand(*first));
  // Another application database, where the setting was never written: off again.
  FreshSettings();
  EXPECT_FALSE(ShowsBand(*first));
  EXPECT_FALSE(ShowsBand(*KorvoCanvas::Create()));
}

}  // namespace

// A caption may end in an ellipsis: while names show, the pointer over a frame gives the
// frame's whole file name as the canvas's tooltip, and nothing while they do not.
TEST_F(FileNameSetting, WhileNamesShowThePointerOverAFrameGivesItsWholeName) {
  const std::string name = "a_wedding_on_the_lighthouse_island_at_dusk.jpg";
  mZone->ImageFrames.clear();
  AddFrame(mZone, 0, 0, 100, 60, canvastest::SolidImage(100, 60, kRed, name));
  plat::FakeHostSurface surface{400, 300};
  auto host = FlatUIRoot::Create(surface);
  auto canvas = KorvoCanvas::Create();
  host->FlatUI->AddChild(canvas);
  canvas->SetPage(mPage);
  canvas->ScaleToOriginal();
  surface.PaintAreas({});  // binds the page's zones to the canvas
  auto settings = SettingsManager::Instance();
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    settings->SetPreference(SettingsManager::kViewFileNames, Variant(shown));
    surface.MouseMove(150, 80);  // the page beside the zone
    EXPECT_EQ(canvas->ToolTip, "");
    surface.MouseMove(50, 30);
    EXPECT_EQ(canvas->ToolTip, shown ? name : std::string());
  }
  // The home's settings outlive the test: the setting goes back off.
  settings->SetPreference(SettingsManager::kViewFileNames, Variant(false));
  canvas->Close();
}
