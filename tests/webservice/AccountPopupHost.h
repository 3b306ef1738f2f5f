#pragma once
// An account popup shown on a popup layer in a fake window, driven as the user drives it:
// clicks on its widgets, keys typed into the focused field. The web service is the tests'
// HTTPS server (the log-in popup's reset link asks it), and message boxes are recorded.

#include <memory>
#include <string>
#include <vector>

#include "RestFixture.h"
#include "platform/FakeHostSurface.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/KorvoPopup.h"
#include "toolkit/KorvoPopupLayer.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/LinkText.h"

template <class Panel>
class AccountPopupHost : public RestFixture {
 protected:
  void SetUp() override {
    RestFixture::SetUp();
    plat::MessageBox::SetInstance(mMessages);
    mPopup = KorvoPopup::Create<Panel>();
    mPopup->OnClose.Bind([this] {
      ++mCloses;
      mAtClose = mPopup->ValueDictionary;
      for (const auto& button : Buttons()) mButtonVisibleAtClose = button->Visible();
    });
    mHost->AddChild(KorvoPopupLayer::Create(mPopup));
    mChildren = mPopup->Children;
  }
  void TearDown() override {
    mPopup->OnClose.Unbind();
    mHost.reset();
    plat::MessageBox::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
    RestFixture::TearDown();
  }

  // The popup's children of one kind, bottom to top (also once the popup has closed).
  template <class Widget>
  std::vector<std::shared_ptr<Widget>> ChildrenOf() const {
    std::vector<std::shared_ptr<Widget>> found;
    for (const auto& child : mChildren)
      if (auto widget = std::dynamic_pointer_cast<Widget>(child)) found.push_back(widget);
    return found;
  }
  std::vector<FlatUITextFieldPtr> Fields() const { return ChildrenOf<FlatUITextField>(); }
  std::vector<KorvoPushButtonPtr> Buttons() const { return ChildrenOf<KorvoPushButton>(); }
  std::vector<LinkTextPtr> Links() const { return ChildrenOf<LinkText>(); }

  // A press and release in the middle of the widget, a while after the last one and
  // with the screen painted, as the event loop would have it.
  void Click(const FlatUIObjectPtr& widget) {
    mClock->Advance(1000);
    mSurface.PaintPending();
    const int x = widget->AbsoluteLeft() + widget->Width() / 2;
    const int y = widget->AbsoluteTop() + widget->Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  // Clicks into the field and types the text, one key per character.
  void Type(const FlatUITextFieldPtr& field, const std::string& text) {
    Click(field);
    for (char c : text) mSurface.KeyDown(std::string(1, c));
  }
  bool Press(const std::string& key) { return mSurface.KeyDown(key); }
  bool Open() const { return mPopup->Parent() != nullptr; }

  // First, so the host's and the fields' timers run on it.
  std::shared_ptr<plat::ManualTimerService> mClock = plat::ManualTimerService::Install();
  std::shared_ptr<plat::MessageBoxFake> mMessages = std::make_shared<plat::MessageBoxFake>();
  plat::FakeHostSurface mSurface{1000, 700};
  std::shared_ptr<FlatUIRoot> mHost = FlatUIRoot::Create(mSurface);
  std::shared_ptr<Panel> mPopup;
  std::vector<FlatUIObjectPtr> mChildren;  // the popup's widgets as built
  int mCloses = 0;
  KorvoPopup::Dictionary mAtClose;    // the dictionary as the owner reads it
  bool mButtonVisibleAtClose = true;  // the submit button when the owner reads
};
