#pragma once
// The post popup of one share on a popup layer in a fake window, as the share flow shows
// it: a model over the fake data access with a scripted listing, an unstarted worker and a
// picture delegate the case scripts. Time runs on a manual clock, message boxes are recorded
// and the built-in pictures come from the source tree, so the screen can be looked at.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeFacebookDataAccess.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "platform/Desktop.h"
#include "platform/FakeHostSurface.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "sharing/PostToFacebookPopup.h"
#include "sharing/SocialAccountDataTemplate.h"
#include "sharing/SocialAccountsPanel.h"
#include "sharing/SocialOpsWorker.h"
#include "sharing/UsersFacebook.h"
#include "shell/Pictures.h"
#include "toolkit/FlatUIListBox.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/KorvoPopupLayer.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/ToolkitPictures.h"

class PostPopupHost : public testing::Test {
 protected:
  static constexpr const char* kUserId = "user-7";

  void SetUp() override {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    ToolkitPictures::SetProvider([](const std::string& name) { return Pictures::Named(name); });
    plat::MessageBox::SetInstance(mMessages);
    mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
    mData->Listing = {
        {"acc-1",
         "pu-1",
         "Ann Photo",
         {{"pg-11", "Ann's Weddings"}, {"pg-12", "Ann's Babies"}},
         true},
        {"acc-2", "pu-2", "Bo Studio", {}, false},
    };
  }
  void TearDown() override {
    if (mPopup) mPopup->OnClose.Unbind();
    mHost.reset();
    plat::MessageBox::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
    ToolkitPictures::SetProvider({});
    plat::Desktop::SetResourcesFolder({});
  }

  // Creates the popup and shows it on a layer, as the share flow does.
  void Show() {
    mPopup = KorvoPopup::Create<PostToFacebookPopup>(mModel, mWorker, [this] {
      ++mDelegateCalls;
      if (DelegateAction) DelegateAction();
      return mPicture;
    });
    mPopup->OnClose.Bind([this] {
      ++mCloses;
      mAtClose = mPopup->ValueDictionary;
    });
    mHost->AddChild(KorvoPopupLayer::Create(mPopup));
  }
  // The first paint, then the deferred load.
  void ShowAndLoad() {
    Show();
    mSurface.PaintPending();
    mClock->Advance(PostToFacebookPopup::kInitDelayMs);
    mSurface.PaintPending();
  }

  // A press and release in the middle of the widget, with the screen painted first.
  void Click(const FlatUIObjectPtr& widget) {
    mSurface.PaintPending();
    const int x = widget->AbsoluteLeft() + widget->Width() / 2;
    const int y = widget->AbsoluteTop() + widget->Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }

  bool Open() const { return mPopup->Parent() != nullptr; }

  // The rows of the accounts panel, top to bottom.
  std::vector<SocialAccountDataTemplatePtr> Rows() const {
    std::vector<SocialAccountDataTemplatePtr> rows;
    for (const auto& item : mPopup->AccountsPanel()->AccountsList()->Items())
      rows.push_back(std::dynamic_pointer_cast<SocialAccountDataTemplate>(item));
    return rows;
  }

  // The colour on the screen at a point of the popup.
  plat::Color ScreenAt(int popupX, int popupY) const {
    return mSurface.Screen()->Pixel(mPopup->AbsoluteLeft() + popupX,
                                    mPopup->AbsoluteTop() + popupY);
  }

  // The log lines written since the case began.
  std::vector<std::string> NewLogLines() const {
    auto lines = testsupport::ReadLines(Debug::AppLog());
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(mLogStart));
    return lines;
  }

  // Waits for the worker's thread, then lets its notices through.
  void FinishWorker() {
    for (int i = 0; i < 2000 && mWorker->IsRunning(); ++i) {
      mClock->Advance(Task::kDispatchPeriodMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    mClock->Advance(100);
  }

  static plat::PicturePtr Filled(int width, int height, plat::Color color) {
    auto picture = plat::Picture::Create(width, height);
    picture->Fill(color);
    return picture;
  }

  // First, so the host's, the popup's and the worker's timers run on it.
  std::shared_ptr<plat::ManualTimerService> mClock = plat::ManualTimerService::Install();
  std::shared_ptr<plat::MessageBoxFake> mMessages = std::make_shared<plat::MessageBoxFake>();
  plat::FakeHostSurface mSurface{1000, 760};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  std::shared_ptr<FakeFacebookDataAccess> mData = std::make_shared<FakeFacebookDataAccess>();
  UsersFacebookPtr mModel = std::make_shared<UsersFacebook>(kUserId, mData);
  SocialOpsWorkerPtr mWorker = std::make_shared<SocialOpsWorker>();
  plat::PicturePtr mPicture = Filled(2000, 1200, plat::Color(0xC03020u));
  std::function<void()> DelegateAction;  // runs inside the delegate before it answers
  int mDelegateCalls = 0;
  PostToFacebookPopupPtr mPopup;
  int mCloses = 0;
  KorvoPopup::Dictionary mAtClose;  // the dictionary as the owner reads it
  size_t mLogStart = 0;
};
