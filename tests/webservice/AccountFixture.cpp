#include "AccountFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "foundation/AppData.h"
#include "persistence/SqlConnection.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "shell/MainFrame.h"
#include "webservice/AccountSession.h"

namespace fs = std::filesystem;

namespace {

// A home of its own per test, so each starts with a fresh application database.
void freshHome() {
  static const std::string runHome = std::getenv("HOME");
  setenv("HOME", runHome.c_str(), 1);
  const fs::path home = testsupport::FreshFolder("account");
  fs::create_directories(home / "data");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
}

void resetSingletons() {
  MainFrame::ResetInstance();
  SettingsManager::ResetInstance();
  DatabaseManager::ResetInstance();
  SqlConnection::ReleaseCachedHandles();
  AppData::Reset();
  Debug::Reset();
  AccountSession::SetLoggedIn(false);
}

}  // namespace

void AccountFixture::SetUp() {
  resetSingletons();
  freshHome();
  DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" /
                                   "ApplicationDb.ksa");
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
  plat::MessageBox::SetInstance(mMessages);
  RestFixture::SetUp();
  DatabaseManager::Instance();
}

void AccountFixture::TearDown() {
  resetSingletons();
  plat::MessageBox::SetInstance(nullptr);
  DatabaseManager::SetTemplateFile({});
  RestFixture::TearDown();
}

KorvoPopupPtr AccountFixture::ShownPopup() const {
  MainFrame* frame = MainFrame::Existing();
  if (!frame || !frame->PopupLayer) return nullptr;
  return frame->PopupLayer->CurrentPanel();
}

void AccountFixture::Answer(const KorvoPopup::Dictionary& values) {
  KorvoPopupPtr popup = ShownPopup();
  ASSERT_NE(popup, nullptr) << "no popup to answer";
  popup->ValueDictionary = values;
  popup->Close();
}
