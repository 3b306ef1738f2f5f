#include "AccountFixture.h"

#include <filesystem>

#include "common/ApplicationReset.h"
#include "common/TestSupport.h"
#include "database/DatabaseManager.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "shell/MainFrame.h"
#include "webservice/AccountSession.h"

namespace fs = std::filesystem;

namespace {

void resetSingletons() {
  testsupport::ResetApplicationSingletons();
  AccountSession::SetLoggedIn(false);
}

}  // namespace

void AccountFixture::SetUp() {
  resetSingletons();
  testsupport::UseFreshHome("account");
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
