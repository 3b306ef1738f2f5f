/*
 * Turns a click on the share button into a post popup and a worker that can outlast it. Create
 * builds the object in two steps; the click then runs through ShareOnFacebook, which catches
 * errors, into PrepareShare, which joins a model, a worker and a popup. The popup's close event
 * comes back to OnFacebookDialogClosed, which removes the popup layer. Event handlers hold weak
 * references, while mShares holds the workers strongly until a later share prunes them.
 */
#include "sharing/FacebookIntegration.h"

#include <exception>
#include <utility>

#include "foundation/Debug.h"
#include "platform/MessageBox.h"
#include "sharing/FacebookRestDataAccess.h"
#include "sharing/PostToFacebookPopup.h"
#include "sharing/SocialOpsWorker.h"
#include "sharing/UsersFacebook.h"
#include "shell/AppTexts.h"
#include "shell/IWebService.h"
#include "shell/MainFrame.h"
#include "shell/Pictures.h"
#include "webservice/AccountSession.h"

namespace {

constexpr const char* kSender = "FacebookIntegration";

std::string text(const std::string& name, const std::string& english) {
  // The key is the sender, a dot and the name, so text("kTryLater", ...) asks for
  // "FacebookIntegration.kTryLater".
  return AppTexts::Localized(std::string(kSender) + "." + name, english, {});
}

}  // namespace

std::string FacebookIntegration::kUnableToConnectToServer() {
  return text("kUnableToConnectToServer",
              "Unable to connect to Korvo servers at this time. This could be because there is "
              "no Internet connection, or because Korvo servers are temporarily unavailable.");
}

std::string FacebookIntegration::kTryLater() {
  return text("kTryLater", "Please try again later.");
}

std::string FacebookIntegration::OfflineMessage() {
  return kUnableToConnectToServer() + "\n\n" + kTryLater();
}

// ---- construction

std::shared_ptr<FacebookIntegration> FacebookIntegration::Create(
    GlobalDefs::GetImageDelegate delegate) {
  // Constructor() must wait until a shared_ptr owns the object: it calls weak_from_this, which
  // would give an empty pointer before that, and the button would then do nothing.
  std::shared_ptr<FacebookIntegration> integration(new FacebookIntegration());
  integration->Constructor(std::move(delegate));
  return integration;
}

void FacebookIntegration::Install() {
  IShareIntegration::SetFactory([](PictureDelegate delegate) -> std::shared_ptr<IShareIntegration> {
    return Create(std::move(delegate));
  });
}

void FacebookIntegration::Constructor(GlobalDefs::GetImageDelegate delegate) {
  mShareButton =
      std::make_shared<FlatUIImageButton>(Pictures::FBfLogo(), Pictures::FBfLogo_Mouseover());
  mShareButton->UseOverlay = false;
  mShareButton->SetTop(kButtonInset);
  mShareButton->SetLeft(kButtonInset);
  mShareButton->SetHeight(kButtonSide);
  mShareButton->SetWidth(kButtonSide);
  // The view's widget tree holds the button too, so the button may outlive the integration.
  std::weak_ptr<FacebookIntegration> self = weak_from_this();
  mShareButton->OnClicked.Bind([self] {
    if (auto integration = self.lock()) integration->ShareOnFacebook();
  });
  GetImageToShareDelegate = std::move(delegate);
}

// ---- the share

void FacebookIntegration::ShareOnFacebook() {
  try {
    PrepareShare();
  } catch (const std::exception& e) {
    Debug::Error(kSender, e.what());
    plat::MessageBox::Alert(OfflineMessage());
  }
}

void FacebookIntegration::PrepareShare() {
  if (!IWebService::Instance().IsOnline()) {
    plat::MessageBox::Alert(OfflineMessage());
    return;
  }
  // Both conditions matter: a worker that has stopped running may still have notices to raise.
  // Pruning comes before the new worker is added, because an unstarted worker also meets both
  // conditions and would be dropped at once.
  std::erase_if(mShares, [](const SocialOpsWorkerPtr& share) {
    return !share->IsRunning() && share->PendingNotices() == 0;
  });
  auto worker = std::make_shared<SocialOpsWorker>();
  mShares.push_back(worker);
  auto facebook = std::make_shared<UsersFacebook>(AccountSession::UserId(),
                                                  std::make_shared<FacebookRestDataAccess>());
  // The limits are copied at the click, so changing these fields later affects only the next
  // share.
  facebook->ConstrainImage = ConstrainImage;
  facebook->MaxImageHeight = MaxImageHeight;
  facebook->MaxImageWidth = MaxImageWidth;
  auto popup = KorvoPopup::Create<PostToFacebookPopup>(facebook, worker, GetImageToShareDelegate);
  std::weak_ptr<FacebookIntegration> self = weak_from_this();
  // The handler is stored in the popup's own OnClose, so a strong pointer here would be a cycle
  // that keeps the popup alive.
  std::weak_ptr<KorvoPopup> closing = popup;
  popup->OnClose.Bind([self, closing] {
    auto integration = self.lock();
    auto shown = closing.lock();
    if (integration && shown) integration->OnFacebookDialogClosed(shown);
  });
  MainFrame::Instance().AddPopup(popup);
}

void FacebookIntegration::OnFacebookDialogClosed(const KorvoPopupPtr& popup) {
  // Unbound before the layer closes, so another close event raised by that step would not come
  // back here. The calling handler's locals keep both the popup and the integration alive
  // meanwhile.
  popup->OnClose.Unbind();
  // Whatever the popup's "action" says, the layer goes: on "post" the popup has started
  // the worker already, and nothing else follows here. A window already gone (the run is
  // ending) has taken its layer with it.
  if (MainFrame* frame = MainFrame::Existing()) frame->ClosePopupLayer();
}
