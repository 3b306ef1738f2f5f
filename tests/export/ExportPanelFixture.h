#pragma once
// The export panels on a real project store: a project "Trip", scripted message boxes,
// folder dialogs and progress windows on the manual clock, images with in-memory proxies
// whose original files exist (written here as small JPEGs), and stored export sizes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../collage/CollageFixture.h"
#include "common/FakeServices.h"
#include "common/ProjectStoreSupport.h"
#include "common/TestSupport.h"
#include "database/BatchExportSize.h"
#include "database/SettingsManager.h"
#include "export/JpgExporter.h"
#include "platform/Desktop.h"
#include "platform/ExportWindowsFake.h"
#include "platform/FolderItem.h"
#include "projects/ProjectManager.h"
#include "shell/IProjectManager.h"

class ExportPanelFixture : public CollageFixture {
 protected:
  void SetUp() override {
    testsupport::ResetProjectStore();
    mFakes = testsupport::InstallFakeServices();
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    testsupport::OpenProjectStore();
    CollageFixture::SetUp();
    IProjectManager::SetInstance(ProjectManager::Instance());
    plat::ExportWindowsFake::Install([this](plat::ExportWindowsFake::Progress& w) { Shown(w); },
                                     nullptr);
    ASSERT_TRUE(Manager().AddProject("Trip"));
    // The application database outlives a test: start from no stored sizes and no folders.
    for (const auto& size : Stored()) size->Delete();
    for (const char* key : {"StampraExportFolder", "CollageExportFolder"})
      SettingsManager::Instance()->SetPreference(key, Variant(""));
    mOriginals = testsupport::FreshFolder("originals");
    mTarget = testsupport::FreshFolder("target");
  }
  void TearDown() override {
    plat::ExportWindowsFake::Uninstall();
    CollageFixture::TearDown();
    IProjectManager::SetInstance(nullptr);
    testsupport::CloseProjectStore();
    plat::Desktop::SetResourcesFolder({});
    testsupport::RemoveFakeServices();
  }

  static ProjectManager& Manager() { return *ProjectManager::Instance(); }

  // An image whose original is a real grey JPEG of that size, with the same grey as proxy.
  std::shared_ptr<Image> Original(int width, int height, const std::string& name) {
    auto picture = plat::Picture::Create(width, height);
    picture->Fill(plat::Color{0x00808080u});
    const auto file = mOriginals / (name + ".jpg");
    JpgExporter writer;
    EXPECT_TRUE(writer.SaveFile(plat::FolderItem(file), picture, 72));
    auto image = Photo(width, height, file.string());
    image->SetFileName(name + ".jpg");
    Manager().AddImage(image);
    return image;
  }

  // A stored size, last used `age` seconds after a fixed moment.
  static BatchExportSizePtr StoredSize(int maxSize, int quality, int age,
                                       const std::string& format = "public.jpeg") {
    auto size = BatchExportSize::Create();
    size->MaxSize = maxSize;
    size->Quality = quality;
    size->Format = format;
    size->LastUsed = Date::FromTotalSeconds(1'700'000'000LL + age);
    size->Save();
    return size;
  }
  static std::vector<BatchExportSizePtr> Stored() {
    return SettingsManager::Instance()->GetBatchExportSizes();
  }

  // The modal event loop of a progress window: time passes until it closes itself.
  void Shown(plat::ExportWindowsFake::Progress& window) {
    mAutosaveDuringExport = Manager().AutosaveTimer().IsRunning();
    for (int ms = 0; window.IsVisible() && ms < 20000; ms += 5) mFakes.clock->Advance(5);
    mShownItems = window.Shown.barMaximum;
    ++mWindowsShown;
  }

  testsupport::FakeServices mFakes;
  std::filesystem::path mOriginals;  // the images' original files
  std::filesystem::path mTarget;     // the folder the tests choose for exports
  bool mAutosaveDuringExport = true;
  int mShownItems = 0;    // items of the last progress window
  int mWindowsShown = 0;  // progress windows shown
};
