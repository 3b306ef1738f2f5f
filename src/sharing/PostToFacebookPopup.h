#pragma once
// The popup in which the user prepares one post: the accounts and pages to post to (ticked
// in the embedded accounts panel), a preview of the picture, the comment ("#KorvoSoftware"
// to begin with), then "Share" or "Cancel". 820 by 680 pixels on the popup layer.
//
// The popup is on screen at once with an animated "Loading" text in its preview area
// (a step every 350 ms). 32 ms after its first paint it loads the accounts through the
// model and then asks the view's delegate for the picture; the first paint with the picture
// stops the animation. The load waits for the web service the way the client waits, in a
// loop that keeps timers and painting going but holds back the user's input, so the text
// keeps moving meanwhile; between two accounts that input is handed on, so a Cancel ends
// the load there. A Cancel released during a request ends that request at once. A list the service gave longer than the caps is cut, and a line beside
// the header says so. A failed load, or an error of the delegate, is logged, told in a
// message box, and closes the popup with nothing under "action".
//
// "Share" with no target ticked says so and leaves the popup open; without a picture yet
// it does nothing, so no post ever leaves without its picture. Otherwise it writes "action"
// = "post", hands comment, picture and model to the worker, starts it and closes. "Cancel"
// writes "action" = "cancel" and closes; the worker is never started.
//
// The owner binds OnClose before showing the popup and reads ValueDictionary there. Made
// with KorvoPopup::Create<PostToFacebookPopup>(model, worker, delegate). Main thread only.

#include <memory>
#include <string>

#include "foundation/GetImageDelegate.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "sharing/SharePreview.h"
#include "toolkit/KorvoPopup.h"

class FlatUILabel;
class FlatUIMultiLineTextField;
class KorvoPushButton;
class SocialAccountsPanel;
class SocialOpsWorker;
class UsersFacebook;

class PostToFacebookPopup final : public KorvoPopup {
 public:
  static constexpr int kPopupWidth = 820;
  static constexpr int kPopupHeight = 680;
  static constexpr int kInitDelayMs = 32;
  static constexpr int kLoadingStepMs = 350;
  static constexpr plat::Color kPreviewBackColor{0xEDEEF1u};
  static constexpr plat::Color kLoadingColor{0x555555u};
  static constexpr double kLoadingSize = 36;
  static constexpr int kLoadingLeft = 475;
  static constexpr int kLoadingBaseline = 320;
  static constexpr const char* kLoading = "Loading";
  static constexpr const char* kHeaderText = "Share on Facebook";
  static constexpr const char* kShareCaption = "Share";
  static constexpr const char* kCancelCaption = "Cancel";
  static constexpr const char* kCommentCaption = "Enter a comment for the selected spread:";
  static constexpr const char* kDefaultComment = "#KorvoSoftware";
  static constexpr const char* kLoadFailure =
      "Could not retrieve Facebook accounts.  Please ensure that you are connected to the "
      "Internet or try again later.";
  static constexpr const char* kListCut =
      "Only the first 25 accounts, with up to 50 pages each, are listed.";

  // ---- texts
  static std::string kNoAccountsSelected();

  // ---- construction
  PostToFacebookPopup(ConstructKey key, std::shared_ptr<UsersFacebook> facebook,
                      std::shared_ptr<SocialOpsWorker> socialOps,
                      GlobalDefs::GetImageDelegate getImageToShare);

  // ---- the share
  std::shared_ptr<UsersFacebook> Facebook;     // the accounts model
  std::shared_ptr<SocialOpsWorker> SocialOps;  // started on Share
  GlobalDefs::GetImageDelegate GetImageToShareDelegate;
  plat::PicturePtr ImageToShare;  // from the delegate; null until the deferred load ran
  bool Initialized = false;       // the first paint has armed the deferred load
  std::string Comment;            // the comment as taken when Share was pressed

  // ---- widgets
  std::shared_ptr<FlatUILabel> CommentLabel;
  std::shared_ptr<FlatUILabel> ListCutLabel;  // shown when the list was cut
  std::shared_ptr<FlatUIMultiLineTextField> CommentEditBox;
  std::shared_ptr<KorvoPushButton> PostButton;
  std::shared_ptr<KorvoPushButton> CancelButton;
  const std::shared_ptr<SocialAccountsPanel>& AccountsPanel() const { return mAccountsPanel; }

  // The text the preview area shows while there is no picture.
  const std::string& LoadingIndicator() const { return mLoadingIndicator; }
  // The preview as last drawn (its scaled copy).
  const SharePreview& Preview() const { return mPreview; }

 protected:
  void Constructor() override;
  void HandleClosed() override;

 private:
  void InitControls();
  std::shared_ptr<FlatUILabel> addCaption(const std::string& text, const plat::Rect& box);
  void PaintHandler(plat::Graphics& g);
  void LoadTimerAction();
  void InitTimerAction();
  // The model's accounts and the panel's rows, then the picture; false after a failure,
  // which has been logged and told.
  bool LoadAccountsAndPicture();
  void PostButtonPressed();
  void CancelButtonPressed();
  // True when the host point lies on the Cancel button, shown and enabled.
  bool CancelButtonHolds(int x, int y) const;
  std::weak_ptr<PostToFacebookPopup> Weak();

  std::shared_ptr<SocialAccountsPanel> mAccountsPanel;  // the accounts and pages
  std::unique_ptr<plat::Timer> mInitTimer;              // the deferred load, once
  std::unique_ptr<plat::Timer> mLoadAnimationTimer;     // the loading text's steps
  std::string mLoadingIndicator = kLoading;             // drawn while there is no picture
  SharePreview mPreview;                                // the picture, fitted and cached
  bool mClosed = false;                                 // closed, also during the load
};

using PostToFacebookPopupPtr = std::shared_ptr<PostToFacebookPopup>;
