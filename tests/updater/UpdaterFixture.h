#pragma once
// An updater engine pointed at a local HTTPS server that serves the update feed, with
// message boxes recorded, the proxy variables cleared and the two preferences removed.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestHttpsServer.h"
#include "common/ScopedEnv.h"
#include "common/TestSupport.h"
#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "updater/UpdaterEngine.h"

namespace updatertest {

using testsupport::ScopedEnv;

inline void SetPreference(const char* key, std::optional<std::string> value) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "KorvoSoftware",
                     "KorvoVovovoda");
  if (value)
    settings.setValue(key, QString::fromStdString(*value));
  else
    settings.remove(key);
  settings.sync();
}

inline std::string ReadPreference(const char* key) {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "KorvoSoftware",
                           "KorvoVovovoda");
  return settings.value(key).toString().toStdString();
}

inline std::string FeedWith(const std::string& items) {
  return "<?xml version=\"1.0\"?>\n<rss xmlns:sparkle=\"urn:example:updates\"><channel>" + items +
         "</channel></rss>\n";
}

inline std::string FeedItem(const std::string& version) {
  return "<item><enclosure sparkle:version=\"" + version +
         "\" urlWin32=\"https://127.0.0.1/setup.msi\" lengthWin32=\"10\" MD5Win32=\"ab\"/>"
         "</item>";
}

// A feed whose first item holds depth elements, each inside the one before, never closed.
inline std::string DeeplyNestedFeed(size_t depth) {
  std::string content = "<rss><channel><item>";
  content.reserve(content.size() + depth * 3);
  for (size_t i = 0; i < depth; ++i) content += "<a>";
  return content;
}

class UpdaterFixture : public testing::Test {
 protected:
  static constexpr const char* kRunning = "1.2";

  void SetUp() override {
    plat::MessageBox::SetInstance(mBoxes);
    mServer.PointClientHere();
    AppSettings::Override(AppConfig::kUpdateFeedHostSetting,
                          "127.0.0.1:" + std::to_string(mServer.Port()));
    SetPreference(UpdaterEngine::kAutomaticChecksKey, std::nullopt);
    SetPreference(UpdaterEngine::kSecondLaunchKey, std::nullopt);
  }

  void TearDown() override {
    mEngine.reset();
    plat::MessageBox::SetInstance(nullptr);
    AppSettings::ClearOverrides();
  }

  // The feed's path on the server, as the engine will ask for it.
  static std::string FeedPath() {
    return QUrl(QString::fromStdString(AppConfig::UpdaterAddress())).path().toStdString();
  }

  void ServeFeed(const std::string& body, int status = 200) {
    testnet::ScriptedReply reply;
    reply.Status = status;
    reply.Body = body;
    mServer.Script(FeedPath(), reply);
  }

  UpdaterEngine& MakeEngine(std::filesystem::path programFolder = {}) {
    UpdaterEngine::Options options;
    options.Present = [this](const UpdateOffer& offer, const std::string& appName) {
      mOffers.emplace_back(offer, appName);
    };
    options.ProgramFolder =
        programFolder.empty() ? testsupport::FreshFolder("program") : programFolder;
    options.RunningVersion = kRunning;
    mEngine = std::make_unique<UpdaterEngine>(std::move(options));
    return *mEngine;
  }

  // Waits until the search has offered something or said something.
  bool WaitForOutcome() {
    return QTest::qWaitFor([&] { return !mOffers.empty() || !mBoxes->ShownBoxes().empty(); },
                           10000);
  }

  testnet::TestHttpsServer mServer;
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  std::unique_ptr<UpdaterEngine> mEngine;
  std::vector<std::pair<UpdateOffer, std::string>> mOffers;
  ScopedEnv mNoProxy{"http_proxy", std::nullopt};
  ScopedEnv mNoUpperProxy{"HTTP_PROXY", std::nullopt};
};

}  // namespace updatertest
