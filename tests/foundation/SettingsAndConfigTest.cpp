/*
 * Checks the stored key and value settings, the overrides laid over them, and the configuration
 * whose file names, folders and addresses build on both. Settings, overrides and configuration are
 * static state of the process, so the fixture puts them back around each test. Calling Reset in
 * the middle of a test drops what is held in memory, so that the next Get shows what really
 * reached the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "common/TestSupport.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "platform/SpecialFolders.h"

namespace {

using Config = AppConfig::EnumConfiguration;

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The file goes before the Reset, so that the next load finds nothing from an earlier test.
    std::filesystem::remove(AppSettings::File());
    AppSettings::Reset();
    AppSettings::ClearOverrides();
  }
  void TearDown() override {
    AppSettings::ClearOverrides();
    // The configuration outlives a test, and AddressesComeFromSettings expects to start in
    // Development.
    AppConfig::SetConfiguration(Config::Development);
  }
};

TEST_F(SettingsTest, MissingKeyStoresItsDefaultAndKeepsIt) {
  EXPECT_EQ(AppSettings::Get("ApiToken", "abc"), "abc");
  EXPECT_EQ(AppSettings::Get("ApiToken", "other default"), "abc");
  AppSettings::Reset();  // read back from the file, as the next run would
  EXPECT_EQ(AppSettings::Get("ApiToken", "other default"), "abc");
  EXPECT_NE(testsupport::ReadFile(AppSettings::File()).find("ApiToken=abc\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(AppSettings::File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds keys: its owner's alone
}

TEST_F(SettingsTest, ValuesSurviveTheFileWhateverTheyHold) {
  // Each value would trip a plain line format: an empty one must not count as missing and yield
  // the default, an equals sign must not split the value again, a real line break must not end the
  // entry, a backslash followed by n must not turn into a line break, and outer spaces must not be
  // trimmed.
  const std::string values[] = {"", "a=b=c", "line one\nline two", "back\\slash\\n", " padded "};
  for (size_t i = 0; i < std::size(values); ++i)
    ASSERT_TRUE(AppSettings::Set("Key" + std::to_string(i), values[i]));
  AppSettings::Reset();
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(AppSettings::Get("Key" + std::to_string(i), "?"), values[i]) << i;
}

// A settings file that is there but cannot be read holds the user's keys and hosts all the
// same: the run goes on with the defaults and never writes over it.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  // Under the shared temporary folder, so that the user the child becomes can reach it.
  const std::filesystem::path data = testsupport::TemporaryFolder("settings");
  ASSERT_FALSE(data.empty());
  const std::string kept = "ServerHost=photos.example.org\nAppDatabaseKey=kept\n";
  // Changing the environment and giving up the user cannot easily be undone, so both happen in a
  // child process. It reports through its exit code: 0 when every step held, otherwise a number
  // that tells which step failed.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set before the two resets, so that the paths worked out after them lead to the new folder.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    AppData::Reset();
    AppSettings::Reset();
    const std::filesystem::path file = AppSettings::File();
    std::ofstream(file) << kept;
    // The superuser reads any file: the child gives that up, and the file is not its own.
    for (auto folder = file.parent_path(); folder != data.parent_path();
         folder = folder.parent_path())
      std::filesystem::permissions(folder, std::filesystem::perms::all);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // The group has to change first: once the user is given up, the process may no longer change
    // its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
    if (AppSettings::Get("ServerHost", "default.example.org") != "default.example.org") _exit(3);
    if (!AppSettings::Set("ApiToken", "in memory")) _exit(4);
    if (AppSettings::Get("ApiToken", "") != "in memory") _exit(5);
    // _exit leaves without running the exit handlers and static destructors the child inherited
    // from the test program.
    _exit(AppSettings::FileUnreadable() ? 0 : 6);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Spelled out by hand, because the child's change of data folder does not reach this process,
  // whose AppSettings::File() still names its own file.
  const auto file = data / "KorvoSoftware" / "KorvoVovovoda" / "Data" / AppSettings::kFileName;
  EXPECT_EQ(testsupport::ReadFile(file), kept);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
  std::filesystem::remove_all(data);
}

TEST_F(SettingsTest, InvalidKeysAreRefused) {
  for (const char* key : {"", "a=b", "two\nlines", "#comment"})
    EXPECT_FALSE(AppSettings::Set(key, "v")) << key;
  // A refused key still gets the caller's default, but that default is not stored: after the Reset
  // another default comes back.
  EXPECT_EQ(AppSettings::Get("a=b", "default"), "default");
  AppSettings::Reset();
  EXPECT_EQ(AppSettings::Get("a=b", "again"), "again");
}

TEST_F(SettingsTest, OverrideWinsAndIsNeverWritten) {
  AppSettings::Set("DbKey", "stored");
  // An override hides the stored value without replacing it, so clearing the overrides brings
  // "stored" back.
  AppSettings::Override("DbKey", "test value");
  EXPECT_EQ(AppSettings::Get("DbKey", "x"), "test value");
  EXPECT_EQ(testsupport::ReadFile(AppSettings::File()).find("test value"), std::string::npos);
  AppSettings::ClearOverrides();
  EXPECT_EQ(AppSettings::Get("DbKey", "x"), "stored");
}

TEST_F(SettingsTest, ValuesNeverReachTheLog) {
  std::filesystem::remove(Debug::AppLog());
  Debug::Reset();
  // Three ways a value could leak: a normal Set, a default stored by Get, and a refused Set. The
  // values share the start "hunter", so one search covers them.
  AppSettings::Set("Secret", "hunter2");
  AppSettings::Get("Other", "hunter3");
  AppSettings::Set("bad=key", "hunter4");
  const std::string log = testsupport::ReadFile(Debug::AppLog());
  EXPECT_EQ(log.find("hunter"), std::string::npos);
}

TEST_F(SettingsTest, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Every Get here meets a new key and so stores its default, which makes 100 competing writes
      // from four threads. A write based on an outdated copy of the settings would drop another
      // thread's key, and "missing" would come back below.
      for (int i = 0; i < 25; ++i)
        AppSettings::Get("K" + std::to_string(t) + "_" + std::to_string(i), "v");
    });
  for (auto& th : threads) th.join();
  AppSettings::Reset();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i)
      EXPECT_EQ(AppSettings::Get("K" + std::to_string(t) + "_" + std::to_string(i), "missing"),
                "v");
}

TEST_F(SettingsTest, ConfigurationValuesTable) {
  // Local uses the same database file, project folder and feed folder as Development.
  struct Case {
    Config config;
    const char* dbFile;
    const char* projectFolder;
    const char* feedFolder;
  } cases[] = {
      {Config::Development, "KSAppData-Dev.ksa", "KorvoSoftware/KorvoVovovoda/Develop",
       "kdd-develop/updater/"},
      {Config::Test, "KSAppData-Test.ksa", "KorvoSoftware/KorvoVovovoda/Test", "kdd-test/updater/"},
      {Config::Production, "KSAppData.ksa", "KorvoSoftware/KorvoVovovoda/Projects",
       "kdd-production/updater/"},
      {Config::Local, "KSAppData-Dev.ksa", "KorvoSoftware/KorvoVovovoda/Develop",
       "kdd-develop/updater/"},
  };
  for (const auto& c : cases) {
    AppConfig::SetConfiguration(c.config);
    const auto name = AppConfig::ConfigurationName(c.config);
    EXPECT_EQ(AppConfig::AppDbFIleName(), c.dbFile) << name;
    const auto folder = AppConfig::DefaultProjectFolder();
    EXPECT_EQ(folder, plat::SpecialFolders::Documents() / c.projectFolder) << name;
    // Asking for the folder is enough to have it exist; nothing in the test creates it.
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << name;
    const std::string address = AppConfig::ServerAddress();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(address.rfind("https://", 0), 0u) << name;
    EXPECT_EQ(address.substr(address.size() - 5), ":8443") << name;
    // Despite its name, the host name carries the port too.
    EXPECT_EQ("https://" + AppConfig::ServerHostName(), address) << name;
    const std::string feed = AppConfig::UpdaterAddress();
    EXPECT_EQ(feed.rfind("https://", 0), 0u) << name;
    const std::string tail = std::string("/") + c.feedFolder + "korvodesigner_mac.xml";
    EXPECT_EQ(feed.substr(feed.size() - tail.size()), tail) << name;
  }
}

TEST_F(SettingsTest, AddressesComeFromSettings) {
  EXPECT_EQ(AppConfig::Configuration(), Config::Development);  // until the application sets it
  AppConfig::SetConfiguration(Config::Local);
  EXPECT_EQ(AppConfig::ServerAddress(), "https://127.0.0.1:8443");
  // The key of the server host depends on the configuration, while the port and the feed host have
  // one key each. That is why this override no longer applies after the switch to Production.
  AppSettings::Override(AppConfig::ServerHostSetting(Config::Local), "localhost");
  AppSettings::Override(AppConfig::kServerPortSetting, "9443");
  AppSettings::Override(AppConfig::kUpdateFeedHostSetting, "feeds.test");
  EXPECT_EQ(AppConfig::ServerAddress(), "https://localhost:9443");
  EXPECT_EQ(AppConfig::ServerHostName(), "localhost:9443");
  EXPECT_EQ(AppConfig::UpdaterAddress(),
            "https://feeds.test/kdd-develop/updater/korvodesigner_mac.xml");
  AppConfig::SetConfiguration(Config::Production);  // each configuration has its own host
  EXPECT_NE(AppConfig::ServerHostName(), "localhost:9443");
}

TEST_F(SettingsTest, SettingTheConfigurationWritesNothingToTheLog) {
  std::filesystem::remove(Debug::AppLog());
  Debug::Reset();
  AppConfig::SetConfiguration(Config::Production);
  EXPECT_EQ(testsupport::ReadLines(Debug::AppLog()).size(), 2u);  // the header and its empty line
}

}  // namespace
