#pragma once
// The fixture of the shell's tests: scripted message boxes, dialogs and desktop, a
// project manager whose state each test sets, the built-in pictures and the database
// template of this build, and for every test a home of its own (log, application
// database, settings, lock file) and fresh singletons, so the tests also pass when the
// executable runs them all in one process.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopFake.h"
#include "platform/DialogsFake.h"
#include "platform/MessageBoxFake.h"
#include "shell/IProjectManager.h"

// A project manager whose answers the test sets and whose calls it records.
class ProjectsFake : public IProjectManager {
 public:
  bool project = false;
  std::string name;
  std::filesystem::path file;
  bool album = false, collage = false, stampra = false, print = false;
  std::string albumName;
  std::map<std::string, std::vector<std::string>> albumStats;  // by property
  size_t stampraPages = 0;
  bool collageImage = false;
  bool disallowExport = false;
  std::string disallowMessage;
  std::vector<std::filesystem::path> map;
  std::map<std::string, ImageRecord> images;

  std::vector<std::string> saves;                 // captions of every save
  std::vector<std::filesystem::path> deleted;     // DeleteProject calls
  std::vector<std::filesystem::path> updated;     // UpdateProjectMap calls
  std::vector<std::shared_ptr<void>> savedItems;  // SaveCurrentItem calls
  // A readable project file starts with "KSDPROJECT".
  static bool LooksLikeProject(const std::filesystem::path& file);

  bool HasProject() const override { return project; }
  std::string ProjectName() const override { return name; }
  std::filesystem::path ProjectDbFile() const override { return file; }
  void SaveProject(const std::string& caption) override {
    if (!project) return;
    if (whileSaving) whileSaving(caption);
    saves.push_back(caption);
    if (saveFailure) std::rethrow_exception(saveFailure);
  }
  std::exception_ptr saveFailure;  // what every save raises, when set
  std::function<void(const std::string& caption)> whileSaving;  // runs in every save, when set
  std::vector<std::filesystem::path> ProjectMapFiles() override { return map; }
  void DeleteProject(const std::filesystem::path& f) override;
  void UpdateProjectMap(const std::filesystem::path& f) override { updated.push_back(f); }
  bool IsReadableProject(const std::filesystem::path& f) override {
    return readable ? readable(f) : LooksLikeProject(f);
  }
  std::function<bool(const std::filesystem::path&)> readable;  // replaces the content test when set
  bool HasAlbum() const override { return album; }
  bool HasCollage() const override { return collage; }
  bool HasStampra() const override { return stampra; }
  bool HasPrint() const override { return print; }
  std::string AlbumName() const override { return albumName; }
  std::vector<std::string> AlbumImageStats(const std::string& property) override {
    return albumStats[property];
  }
  size_t StampraPageCount() override { return stampraPages; }
  bool CollageHasImage() override { return collageImage; }
  void SaveCurrentItem(const std::shared_ptr<void>& item) override { savedItems.push_back(item); }
  std::map<std::string, ImageRecord> GetImagesByName() override { return images; }
  bool DisallowExport() const override { return disallowExport; }
  std::string DisallowExportMessage() const override { return disallowMessage; }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log file's lines, without line ends.
  static std::vector<std::string> LogLines();
  // Whether some log line ends with the text.
  static bool Logged(const std::string& text);
  // Writes a file with the text, making its folder.
  static void WriteFile(const std::filesystem::path& file, const std::string& text);

  std::shared_ptr<plat::MessageBoxFake> messages = std::make_shared<plat::MessageBoxFake>();
  std::shared_ptr<plat::DialogsFake> dialogs = std::make_shared<plat::DialogsFake>();
  std::shared_ptr<plat::DesktopFake> desktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<ProjectsFake> projects = std::make_shared<ProjectsFake>();
};
