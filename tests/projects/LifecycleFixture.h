#pragma once
// The real project store over a fresh projects folder: the database manager's project
// files, the first-save hook that creates them, a manual clock for the timers, scripted
// message boxes, a recording busy overlay and a journal of the project events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "projects/ProjectManager.h"

class LifecycleFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProjectManager& Manager() { return *ProjectManager::Instance(); }
  std::filesystem::path Folder() const { return mFolder; }
  std::filesystem::path FileOf(const std::string& name) const { return mFolder / (name + ".ksd"); }
  // The names of the project map's previews, in map order.
  std::vector<std::string> MapNames();
  // "unloading Alpha", "unloading none", "loaded Beta", "sub-project 0", "images changed".
  std::vector<std::string> TakeJournal();
  // Texts the busy overlay showed since the last call.
  std::vector<std::string> TakeOverlays();
  // The first column of every row of a query on a project file, on a connection of its own.
  static std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql);
  static void Exec(const std::filesystem::path& file, const std::string& sql);
  // Log messages of the project manager since the test started.
  std::vector<std::string> ManagerLog() const;

  std::shared_ptr<plat::ManualTimerService> mClock;
  std::shared_ptr<plat::MessageBoxFake> mBoxes;

 private:
  std::filesystem::path mFolder;
  std::shared_ptr<std::vector<std::string>> mJournal;
  std::shared_ptr<std::vector<std::string>> mOverlays;
  size_t mLogStart = 0;
};
