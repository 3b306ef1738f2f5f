#include "sharing/PostToFacebookPopup.h"

#include <exception>
#include <optional>

#include "foundation/Debug.h"
#include "platform/Cursor.h"
#include "platform/HttpsRequest.h"
#include "platform/MessageBox.h"
#include "platform/WaitCancelArea.h"
#include "sharing/IFacebookDataAccess.h"
#include "sharing/SocialAccountsPanel.h"
#include "sharing/SocialOpsWorker.h"
#include "sharing/UsersFacebook.h"
#include "shell/AppTexts.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUIMultiLineTextField.h"
#include "toolkit/KorvoPushButton.h"

namespace {

static_assert(IFacebookDataAccess::kMaxAccounts == 25 && IFacebookDataAccess::kMaxPages == 50,
              "the cut list's text names the caps");

constexpr const char* kSender = "PostToFacebookPopup";
constexpr int kButtonWidth = 100;
constexpr int kButtonsFromBottom = 60;
constexpr int kShareFromRight = 115;
constexpr int kCancelFromRight = 215;
constexpr plat::Rect kPanelBox{5, 130, 300, 530};
constexpr plat::Rect kCommentLabelBox{300, 465, 0, 40};  // its width follows its text
constexpr plat::Rect kListCutBox{300, 95, 0, 40};        // beside the header, over the preview
constexpr plat::Rect kCommentBox{300, 500, 500, 80};
constexpr double kCommentLabelSize = 12;
constexpr double kCommentTextSize = 14;

// The loading text after the given one: one more dot up to three, then none again.
std::string NextLoadingStep(const std::string& current) {
  const std::string base = PostToFacebookPopup::kLoading;
  if (current == base) return base + ".";
  if (current == base + ".") return base + "..";
  if (current == base + "..") return base + "...";
  return base;
}

// Puts the widget's cursor back when the scope ends, however it ends.
class CursorRestore {
 public:
  explicit CursorRestore(FlatUIObject& widget) : mWidget(widget), mSaved(widget.MouseCursor) {}
  ~CursorRestore() { mWidget.MouseCursor = mSaved; }
  CursorRestore(const CursorRestore&) = delete;
  CursorRestore& operator=(const CursorRestore&) = delete;

 private:
  FlatUIObject& mWidget;
  plat::CursorPtr mSaved;
};

}  // namespace

// ---- texts

std::string PostToFacebookPopup::kNoAccountsSelected() {
  return AppTexts::Localized(std::string(kSender) + ".kNoAccountsSelected",
                             "Please ensure that one or more Facebook accounts are selected for "
                             "sharing.",
                             {});
}

// ---- construction

PostToFacebookPopup::PostToFacebookPopup(ConstructKey key, std::shared_ptr<UsersFacebook> facebook,
                                         std::shared_ptr<SocialOpsWorker> socialOps,
                                         GlobalDefs::GetImageDelegate getImageToShare)
    : KorvoPopup(key),
      Facebook(std::move(facebook)),
      SocialOps(std::move(socialOps)),
      GetImageToShareDelegate(std::move(getImageToShare)) {}

std::weak_ptr<PostToFacebookPopup> PostToFacebookPopup::Weak() {
  return std::static_pointer_cast<PostToFacebookPopup>(shared_from_this());
}

void PostToFacebookPopup::Constructor() {
  KorvoPopup::Constructor();
  auto weak = Weak();
  OnPaint.Bind([weak](plat::Graphics& g, const std::vector<plat::Rect>&) {
    if (auto self = weak.lock()) self->PaintHandler(g);
  });

  mInitTimer = plat::TimerService::Instance().CreateTimer();
  mInitTimer->Action = [weak] {
    if (auto self = weak.lock()) self->InitTimerAction();
  };
  mLoadingIndicator = kLoading;
  mLoadAnimationTimer = plat::TimerService::Instance().CreateTimer();
  mLoadAnimationTimer->Action = [weak] {
    if (auto self = weak.lock()) self->LoadTimerAction();
  };
  mLoadAnimationTimer->Start(kLoadingStepMs, true);
  InitControls();
}

void PostToFacebookPopup::InitControls() {
  SetHeight(kPopupHeight);
  SetWidth(kPopupWidth);
  Header->SetText(kHeaderText);
  Body->SetText("");
  auto weak = Weak();

  PostButton = AddButton(kShareCaption, kButtonWidth);
  PostButton->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->PostButtonPressed();
  });
  PostButton->SetTop(Height() - kButtonsFromBottom);
  PostButton->SetLeft(Width() - kShareFromRight);

  CancelButton = AddButton(kCancelCaption, kButtonWidth);
  CancelButton->OnAction.Bind([weak] {
    if (auto self = weak.lock()) self->CancelButtonPressed();
  });
  CancelButton->SetTop(Height() - kButtonsFromBottom);
  CancelButton->SetLeft(Width() - kCancelFromRight);

  // Opening gives a side panel its standard width and the popup's height; the frame is set
  // once it is a child.
  mAccountsPanel = SocialAccountsPanel::Create(Facebook);
  AddChild(mAccountsPanel);
  mAccountsPanel->Reposition(kPanelBox.Left, kPanelBox.Top, kPanelBox.Width, kPanelBox.Height);

  CommentLabel = addCaption(kCommentCaption, kCommentLabelBox);
  ListCutLabel = addCaption(kListCut, kListCutBox);
  ListCutLabel->SetVisible(false);

  CommentEditBox = std::make_shared<FlatUIMultiLineTextField>();
  AddChild(CommentEditBox);
  CommentEditBox->Reposition(kCommentBox.Left, kCommentBox.Top, kCommentBox.Width,
                             kCommentBox.Height);
  CommentEditBox->Alignment = 1;
  CommentEditBox->TextSize = kCommentTextSize;
  CommentEditBox->SetText(kDefaultComment);
}

std::shared_ptr<FlatUILabel> PostToFacebookPopup::addCaption(const std::string& text,
                                                             const plat::Rect& box) {
  auto label = std::make_shared<FlatUILabel>("", kCommentLabelSize, "");
  AddChild(label);
  label->SetText(text);
  label->SetTop(box.Top);
  label->SetLeft(box.Left);
  label->SetHeight(box.Height);
  return label;
}

void PostToFacebookPopup::HandleClosed() {
  // A closed popup may still be held a while (by its worker's owner or a test); its
  // timers have nothing left to do, and a listing still running stops at its next account.
  mClosed = true;
  mInitTimer->Stop();
  mLoadAnimationTimer->Stop();
  KorvoPopup::HandleClosed();
}

// ---- painting and the loading text

void PostToFacebookPopup::PaintHandler(plat::Graphics& g) {
  if (!Initialized) {
    mInitTimer->Start(kInitDelayMs, false);
    Initialized = true;
  }
  const plat::Rect area = SharePreview::kArea;
  g.SetForeColor(kPreviewBackColor);
  g.FillRect(area.Left, area.Top, area.Width, area.Height);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(SharePreview::kFrameColor);
  g.DrawRect(area.Left - 1, area.Top - 1, area.Width + 2, area.Height + 2);

  if (ImageToShare) {
    mPreview.Draw(g, ImageToShare);
    mLoadAnimationTimer->Stop();
  } else {
    g.SetForeColor(kLoadingColor);
    g.SetTextFont(kFont);
    g.SetTextSize(kLoadingSize);
    g.DrawString(mLoadingIndicator, kLoadingLeft, kLoadingBaseline);
  }
}

void PostToFacebookPopup::LoadTimerAction() {
  mLoadingIndicator = NextLoadingStep(mLoadingIndicator);
  Invalidate();
}

// ---- the deferred load

void PostToFacebookPopup::InitTimerAction() {
  auto keepAlive = shared_from_this();  // closing on a failure releases the popup's owner
  CursorRestore cursor(*this);
  CommentEditBox->SetHasFocus(true);
  MouseCursor = plat::Cursor::Wait();
  mInitTimer->Stop();
  Initialized = true;
  const bool loaded = LoadAccountsAndPicture();
  if (mClosed) return;  // cancelled while the accounts came
  if (!loaded) {
    Close();
    return;
  }
  Invalidate();
}

bool PostToFacebookPopup::LoadAccountsAndPicture() {
  std::string what = "The Facebook accounts could not be loaded.";
  std::string message = "unknown error";
  try {
    if (Facebook) {
      // A Cancel released while a request waits ends that request, and the requests after
      // it, until the click reaches the button between two accounts, which ends the listing
      // there; the other clicks held back meanwhile reach their buttons there too.
      auto weak = Weak();
      std::optional<plat::WaitCancelArea> cancelArea;
      if (const auto host = ParentHostCanvas(); host && host->HasSurface()) {
        cancelArea.emplace(host->Canvas1(), [weak](int x, int y) {
          const auto self = weak.lock();
          return self && self->CancelButtonHolds(x, y);
        });
      }
      Facebook->StopListing = [weak] {
        plat::HttpsRequest::DeliverHeldInput();
        auto self = weak.lock();
        return !self || self->mClosed || plat::HttpsRequest::LeaveRequested();
      };
      Facebook->Initialize();
      Facebook->StopListing = nullptr;
      plat::HttpsRequest::DeliverHeldInput();  // a Cancel during the last request
      if (mClosed) return true;
    }
    mAccountsPanel->BuildAccountsList();
    ListCutLabel->SetVisible(Facebook && Facebook->ListCut);
    // The view renders its page here; whatever goes wrong there must not escape into the
    // timer that called us, which would leave the popup loading for ever.
    what = "The picture to share could not be made.";
    ImageToShare = GetImageToShareDelegate ? GetImageToShareDelegate() : nullptr;
    return true;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    // Not a standard exception: the message stays "unknown error".
  }
  Debug::Error(kSender, what + "\n\n" + message);
  plat::MessageBox::Alert(kLoadFailure);
  return false;
}

// ---- the buttons

void PostToFacebookPopup::PostButtonPressed() {
  if (!Facebook || !Facebook->HasShareTargets()) {
    plat::MessageBox::Alert(kNoAccountsSelected());
    return;
  }
  // Until the picture is there, there is nothing to post.
  if (!ImageToShare) return;
  ValueDictionary["action"] = "post";
  Comment = CommentEditBox->TextUnix();
  if (SocialOps) {
    SocialOps->Comment = Comment;
    SocialOps->Image = ImageToShare;
    SocialOps->Facebook = Facebook;
    SocialOps->Start("SocialOpsWorker");
  }
  Close();
}

bool PostToFacebookPopup::CancelButtonHolds(int x, int y) const {
  if (!CancelButton || !CancelButton->Visible() || !CancelButton->Enabled()) return false;
  const int left = CancelButton->AbsoluteLeft();
  const int top = CancelButton->AbsoluteTop();
  return x >= left && x < left + CancelButton->Width() && y >= top &&
         y < top + CancelButton->Height();
}

void PostToFacebookPopup::CancelButtonPressed() {
  ValueDictionary["action"] = "cancel";
  Close();
}
