#pragma once
// The Facebook share button of a canvas module view and the share that one click on it
// starts: the service's health check first (offline: one message box and nothing else),
// then a fresh accounts model over the web-service data access, an unstarted post worker
// and the post popup on the main window's popup layer. The popup loads the accounts, gets
// the picture from the view's delegate, and on Share starts the worker; whatever the
// popup's choice, its closing closes the popup layer. The worker tells the outcome itself.
//
// An error while the share is prepared is logged and told with the offline message, so a
// click never ends in silence. The integration keeps nothing of a share: each click makes
// new objects, which belong to the popup and, once started, to the worker.
//
// Install() makes it the flow every canvas view creates through IShareIntegration. Main
// thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/GetImageDelegate.h"
#include "sharing/SocialOpsWorker.h"
#include "shell/IShareIntegration.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/KorvoPopup.h"

class FacebookIntegration final : public IShareIntegration,
                                  public std::enable_shared_from_this<FacebookIntegration> {
 public:
  static constexpr int kDefaultMaxImageSide = 960;

  // ---- texts
  static std::string kUnableToConnectToServer();
  static std::string kTryLater();
  // What a click tells when the share cannot go ahead: the two texts, an empty line between.
  static std::string OfflineMessage();

  // ---- construction
  // The integration with its button, bound to this integration's share.
  static std::shared_ptr<FacebookIntegration> Create(GlobalDefs::GetImageDelegate delegate);
  // Installs Create as the share flow of every canvas module view made from now on.
  static void Install();

  FlatUIObjectPtr ShareButton() const override { return mShareButton; }

  // ---- the share
  // Handler of the button's click: runs one share.
  void ShareOnFacebook();
  // Handler of the post popup's close: unbinds itself and closes the popup layer.
  void OnFacebookDialogClosed(const KorvoPopupPtr& popup);

  bool ConstrainImage = false;                           // passed on to each share's model
  GlobalDefs::GetImageDelegate GetImageToShareDelegate;  // the view's picture
  int MaxImageHeight = kDefaultMaxImageSide;
  int MaxImageWidth = kDefaultMaxImageSide;

 private:
  FacebookIntegration() = default;
  void Constructor(GlobalDefs::GetImageDelegate delegate);
  // The health check, then the share's objects and the popup; raises what they raise.
  void PrepareShare();

  FlatUIImageButtonPtr mShareButton;  // the button the view shows
  // The shares' workers: a post outlives its popup, and a task lives only while its owner
  // holds it. One that has raised all its notices (or never started) goes at the next share.
  std::vector<SocialOpsWorkerPtr> mShares;
};
