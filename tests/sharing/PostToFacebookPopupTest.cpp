// The post popup as the user meets it: its layout, the loading text stepping on the clock
// (also while the accounts load), the deferred load after the first paint, the preview
// fitted into its box, a failed load or picture closing it with nothing chosen, and what
// Share and Cancel hand on.

#include <ostream>

#include "PostPopupHost.h"
#include "foundation/FException.h"
#include "platform/Cursor.h"
#include "platform/WaitCancelArea.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIMultiLineTextField.h"

namespace {

// Runs the popup on a hand-driven clock and a surface painted on request, so that a case decides
// when the first paint, the loading steps and the deferred load come. The usual order is Show,
// PaintPending, then an advance past the delay; without the paint no load begins. Hooks in mData
// and DelegateAction run code or throw in the middle of the load, which is how a cancel or a
// failure is brought about there. PreviewFit checks the scaling arithmetic by itself, without a
// popup.
constexpr plat::Color kPreviewBack{0xEDEEF1u};
constexpr plat::Color kBlack{0x000000u};
// Expected for a failed account listing and for a failed picture alike; the user is not told which
// step broke, only the log is.
constexpr const char* kLoadFailure =
    "Could not retrieve Facebook accounts.  Please ensure that you are connected to the "
    "Internet or try again later.";
constexpr const char* kNoTargets =
    "Please ensure that one or more Facebook accounts are selected for sharing.";

// Left and Top count from the parent widget, so a child's expected box holds wherever the popup
// itself lies; checks against the screen need absolute positions instead.
plat::Rect BoxOf(const FlatUIObjectPtr& widget) {
  return {widget->Left(), widget->Top(), widget->Width(), widget->Height()};
}

using PostToFacebookPopupTest = PostPopupHost;

TEST_F(PostToFacebookPopupTest, LaysOutPanelPreviewCommentAndButtons) {
  Show();
  // These margins imply a layer of 1000 x 760: (1000 - 820) / 2 = 90 and (760 - 680) / 2 = 40.
  EXPECT_EQ(BoxOf(mPopup), (plat::Rect{90, 40, 820, 680})) << "centred on the layer";
  EXPECT_EQ(mPopup->Header->Text(), "Share on Facebook");
  EXPECT_EQ(mPopup->Body->Text(), "");
  EXPECT_EQ(BoxOf(mPopup->AccountsPanel()), (plat::Rect{5, 130, 300, 530}));
  // Cancel ends at 605 + 100 = 705, exactly where Share begins, so the two buttons touch without
  // overlapping.
  EXPECT_EQ(BoxOf(mPopup->CancelButton), (plat::Rect{605, 620, 100, 36}));
  EXPECT_EQ(BoxOf(mPopup->PostButton), (plat::Rect{705, 620, 100, 36}));
  EXPECT_EQ(mPopup->CancelButton->Text(), "Cancel");
  EXPECT_EQ(mPopup->PostButton->Text(), "Share");
  EXPECT_EQ(mPopup->CommentLabel->Text(), "Enter a comment for the selected spread:");
  EXPECT_EQ(mPopup->CommentLabel->Left(), 300);
  EXPECT_EQ(mPopup->CommentLabel->Top(), 465);
  EXPECT_EQ(mPopup->CommentLabel->Height(), 40);
  EXPECT_EQ(BoxOf(mPopup->CommentEditBox), (plat::Rect{300, 500, 500, 80}));
  EXPECT_EQ(mPopup->CommentEditBox->Text(), "#KorvoSoftware");
  EXPECT_EQ(mPopup->CommentEditBox->TextSize, 14);
  EXPECT_TRUE(mPopup->AccountsPanel()->AccountsList()->Items().empty())
      << "nothing is loaded before the first paint";
}

TEST_F(PostToFacebookPopupTest, TheLoadingTextStepsEvery350MsUntilThePictureIsDrawn) {
  mPicture = nullptr;  // the view has nothing to share: the text keeps cycling
  Show();
  const std::vector<std::string> steps = {"Loading.", "Loading..", "Loading...", "Loading",
                                          "Loading."};
  EXPECT_EQ(mPopup->LoadingIndicator(), "Loading");
  mSurface.PaintPending();
  // One millisecond short of the period, so that the next advance of 1 pins the step to exactly
  // 350 ms.
  mClock->Advance(349);
  EXPECT_EQ(mPopup->LoadingIndicator(), "Loading");
  mClock->Advance(1);
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    // The first step was already reached by the advance of 1 above; advancing again for it would
    // put every later expectation one step off.
    if (i > 0) mClock->Advance(350);
    EXPECT_EQ(mPopup->LoadingIndicator(), step);
    EXPECT_TRUE(mSurface.PaintPending()) << "each step repaints: " << step;
  }
}

TEST_F(PostToFacebookPopupTest, ThePictureStopsTheLoadingText) {
  ShowAndLoad();
  const std::string shown = mPopup->LoadingIndicator();
  // The text has four states, so three more steps could not bring a running text back to the one
  // shown. Four steps would, and the check would then pass with the timer still going.
  mClock->Advance(3 * 350);
  EXPECT_EQ(mPopup->LoadingIndicator(), shown);
}

TEST_F(PostToFacebookPopupTest, LoadsOnce32MsAfterTheFirstPaint) {
  Show();
  // Far longer than the 32 ms delay: the delay counts from the first paint, not from Show, so time
  // alone must not start the load.
  mClock->Advance(1000);
  EXPECT_EQ(mData->Listings, 0) << "not before the popup is on screen";
  mSurface.PaintPending();
  mClock->Advance(31);
  EXPECT_EQ(mData->Listings, 0);
  mClock->Advance(1);
  EXPECT_EQ(mData->Listings, 1);
  EXPECT_EQ(mData->ListedUsers, std::vector<std::string>{kUserId});
  EXPECT_EQ(mDelegateCalls, 1);
  EXPECT_TRUE(mPopup->CommentEditBox->HasFocus());
  EXPECT_EQ(mPopup->ImageToShare, mPicture);
  ASSERT_EQ(Rows().size(), 4u) << "two accounts, the first with two pages";
  // Five more paints and 500 ms in all: a load tied to every paint, rather than to the first one,
  // would list the accounts again here.
  for (int i = 0; i < 5; ++i) {
    mPopup->Invalidate();
    mSurface.PaintPending();
    mClock->Advance(100);
  }
  EXPECT_EQ(mData->Listings, 1);
  EXPECT_EQ(mDelegateCalls, 1);
}

TEST_F(PostToFacebookPopupTest, TheTextMovesAndThePopupRepaintsWhileTheAccountsLoad) {
  // The client's wait runs the timers and the painting, as the event loop would.
  std::string during;
  int paintsDuring = 0;
  plat::CursorPtr cursorDuring;
  // Runs inside the listing call, while the popup is still waiting for its accounts; the values
  // are copied out here because the load has ended by the time the checks run.
  mData->DuringListing = [&] {
    const int paintsBefore = mSurface.PaintCount();
    // Two periods take the text from "Loading" over "Loading." to "Loading..", the value expected
    // below.
    mClock->Advance(2 * 350);
    mSurface.PaintPending();
    paintsDuring = mSurface.PaintCount() - paintsBefore;
    during = mPopup->LoadingIndicator();
    cursorDuring = mPopup->MouseCursor;
  };
  ShowAndLoad();
  EXPECT_EQ(during, "Loading..");
  EXPECT_GE(paintsDuring, 1);
  EXPECT_EQ(cursorDuring, plat::Cursor::Wait());
  EXPECT_EQ(mPopup->MouseCursor, nullptr) << "the cursor is put back";
}

// A picture's size and the rectangle it should be drawn in, in the popup's coordinates. The box
// that holds it starts at (305, 140) and measures 490 x 330.
struct FitCase {
  int width;
  int height;
  plat::Rect drawn;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class PreviewFit : public testing::TestWithParam<FitCase> {};

TEST_P(PreviewFit, KeepsTheProportionsInsideTheCentredBox) {
  const FitCase& c = GetParam();
  EXPECT_EQ(SharePreview::Fit(c.width, c.height), c.drawn);
}

// The smaller of the two ratios decides. For 2000 x 1200 they are 490 / 2000 = 0.245 and 330 /
// 1200 = 0.275, giving 490 x 294 with its top at 140 + (330 - 294) / 2 = 158. For 3000 x 7 the
// height comes to 1.14 and is drawn as 1. A width of 0 gives an empty rectangle instead of a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Pictures, PreviewFit,
                         testing::Values(FitCase{1000, 1000, {385, 140, 330, 330}},
                                         FitCase{2000, 1200, {305, 158, 490, 294}},
                                         FitCase{100, 50, {305, 182, 490, 245}},     // enlarged
                                         FitCase{1200, 2000, {451, 140, 198, 330}},  // tall
                                         FitCase{490, 330, {305, 140, 490, 330}},
                                         FitCase{3000, 7, {305, 304, 490, 1}},
                                         FitCase{7200, 3600, {305, 182, 490, 245}},
                                         FitCase{0, 10, {}}));

TEST_F(PostToFacebookPopupTest, DrawsThePictureFittedWithItsFrame) {
  ShowAndLoad();
  const plat::Color red = mPicture->Pixel(0, 0);
  // 2000 x 1200 lies at (305, 158), 490 x 294, framed one pixel outside.
  EXPECT_EQ(ScreenAt(305, 158), red);
  // The last pixel inside the picture: a width of 490 from 305 ends at 794, a height of 294 from
  // 158 ends at 451.
  EXPECT_EQ(ScreenAt(305 + 489, 158 + 293), red);
  EXPECT_EQ(ScreenAt(304, 157), kBlack);
  EXPECT_EQ(ScreenAt(305 + 490, 158 + 294), kBlack);
  // One pixel beyond the picture's frame the background shows again, so the frame is exactly one
  // pixel thick.
  EXPECT_EQ(ScreenAt(303, 156), kPreviewBack);
  EXPECT_EQ(ScreenAt(300, 135), kPreviewBack);
  EXPECT_EQ(ScreenAt(299, 134), kBlack) << "the frame of the preview area";
  ASSERT_NE(mPopup->Preview().Scaled(), nullptr);
  EXPECT_EQ(mPopup->Preview().Scaled()->Width(), 490);
  EXPECT_EQ(mPopup->Preview().Scaled()->Height(), 294);
}

TEST_F(PostToFacebookPopupTest, RepaintsReuseTheScaledCopyUntilThePixelsChange) {
  ShowAndLoad();
  const plat::PicturePtr first = mPopup->Preview().Scaled();
  mPopup->Invalidate();
  mSurface.PaintPending();
  // Compares the pointers, not the pixels: a repaint that scaled the same picture again would give
  // an equal image but another object.
  EXPECT_EQ(mPopup->Preview().Scaled(), first);
  // The picture object stays the same and only its content changes, so a cache keyed on the
  // pointer alone would keep showing the old colour.
  mPicture->Fill(plat::Color(0x2040C0u));
  mPopup->Invalidate();
  mSurface.PaintPending();
  EXPECT_NE(mPopup->Preview().Scaled(), first);
  EXPECT_EQ(ScreenAt(400, 200), plat::Color(0x2040C0u)) << "the changed picture is shown";
}

// ---- a load that fails

struct FailureCase {
  const char* name;
  bool listingFails;
  std::string logged;  // part of the error line
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// PostPopupHost is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class PostPopupLoadFailure : public PostPopupHost,
                             public testing::WithParamInterface<FailureCase> {};

TEST_P(PostPopupLoadFailure, IsLoggedToldAndClosesWithNothingChosen) {
  const FailureCase& c = GetParam();
  if (c.listingFails) {
    mData->DuringListing = [] { throw FException("service gone"); };
  } else {
    DelegateAction = [] { throw FException("render failed"); };
  }
  ShowAndLoad();
  // The whole list is compared, so a second message for the same failure would fail the case too.
  EXPECT_EQ(mMessages->Texts(), std::vector<std::string>{kLoadFailure});
  EXPECT_FALSE(Open());
  EXPECT_EQ(mCloses, 1);
  EXPECT_TRUE(mAtClose.empty());
  // The listing comes first: when it throws, the picture is never asked for. When rendering
  // throws, the one call has already been counted.
  EXPECT_EQ(mDelegateCalls, c.listingFails ? 0 : 1);
  EXPECT_FALSE(mWorker->IsRunning());
  EXPECT_EQ(mPopup->MouseCursor, nullptr);
  bool logged = false;
  for (const auto& line : NewLogLines())
    logged |= line.find("ERROR: PostToFacebookPopup") != std::string::npos;
  // The exception's text is looked for anywhere in the log, not necessarily on the line that
  // carries the popup's prefix.
  const std::string log = testsupport::ReadFile(Debug::AppLog());
  EXPECT_TRUE(logged);
  EXPECT_NE(log.find(c.logged), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, PostPopupLoadFailure,
                         testing::Values(FailureCase{"accounts", true, "service gone"},
                                         FailureCase{"picture", false, "render failed"}));

// ---- Share and Cancel

TEST_F(PostToFacebookPopupTest, ShareWithNothingTickedSaysSoAndStaysOpen) {
  Show();
  // There is no PaintPending in this case, so the load that follows relies on Click having painted
  // the popup.
  Click(mPopup->PostButton);  // while loading: no accounts yet
  mClock->Advance(PostToFacebookPopup::kInitDelayMs);
  ASSERT_EQ(Rows().size(), 4u);
  // Rows start ticked, so one click on each clears it. The refusal now comes from the user's
  // choice and no longer from the missing accounts.
  for (const auto& row : Rows()) Click(row);  // untick everything
  Click(mPopup->PostButton);
  EXPECT_EQ(mMessages->Texts(), (std::vector<std::string>{kNoTargets, kNoTargets}));
  EXPECT_TRUE(Open());
  EXPECT_EQ(mPopup->ValueDictionary.count("action"), 0u);
  EXPECT_FALSE(mWorker->IsRunning());
}

TEST_F(PostToFacebookPopupTest, ShareWaitsForThePicture) {
  // The accounts still load and stay ticked, so the missing picture is the only thing that can
  // hold Share back; it does so without a message.
  mPicture = nullptr;
  ShowAndLoad();
  Click(mPopup->PostButton);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(mMessages->Texts().empty());
  EXPECT_EQ(mPopup->ValueDictionary.count("action"), 0u);
  EXPECT_FALSE(mWorker->IsRunning());
  EXPECT_TRUE(mData->Posts.empty());
}

TEST_F(PostToFacebookPopupTest, ShareHandsCommentPictureAndModelToTheWorkerAndCloses) {
  ShowAndLoad();
  Click(Rows().at(1));  // the first page is left out
  // The carriage return is expected back as a line feed and the run of four spaces as one tab,
  // while the quotes pass unchanged.
  mPopup->CommentEditBox->SetText("Our day\r    \"by the lake\"");
  Click(mPopup->PostButton);
  EXPECT_EQ(mCloses, 1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(mAtClose.at("action"), "post");
  const std::string comment = "Our day\n\t\"by the lake\"";
  EXPECT_EQ(mPopup->Comment, comment);
  EXPECT_EQ(mWorker->Comment, comment);
  EXPECT_EQ(mWorker->Image, mPicture);
  EXPECT_EQ(mWorker->Facebook, mModel);
  // The post is made on the worker's thread, so Posts is read only once the worker has finished.
  FinishWorker();
  ASSERT_EQ(mData->Posts.size(), 1u);
  EXPECT_EQ(mData->Posts[0].comment, comment);
  EXPECT_EQ(mData->Posts[0].picture, mPicture);
  ASSERT_EQ(mData->Posts[0].accounts.size(), 2u);
  // The targets of one account travel as a single comma-separated string, and the page whose row
  // was clicked is missing from it.
  EXPECT_EQ(mData->Posts[0].accounts[0]->GetShareTarget(), "pg-12,pu-1");
}

// A Cancel that reaches the popup while the accounts come (between two of them) ends the
// listing there: no further account is fetched and no picture is made.
TEST_F(PostToFacebookPopupTest, CancelDuringTheLoadEndsIt) {
  mData->DuringListing = [&] { Click(mPopup->CancelButton); };
  ShowAndLoad();
  EXPECT_EQ(mCloses, 1);
  EXPECT_EQ(mAtClose.at("action"), "cancel");
  EXPECT_TRUE(mModel->Accounts.empty());
  EXPECT_EQ(mDelegateCalls, 0);
  // A load ended by Cancel is not a failure, so the failure message must not appear.
  EXPECT_TRUE(mMessages->Texts().empty());
}

// While the accounts load, a click released on Cancel ends the request in flight (the
// platform's cancel area does that): the area lies on the Cancel button of this popup's
// surface, not on Share, and goes with the load.
TEST_F(PostToFacebookPopupTest, CancelEndsTheRequestInFlightDuringTheLoad) {
  const auto centre = [](const FlatUIObjectPtr& widget) {
    return std::pair(widget->AbsoluteLeft() + widget->Width() / 2,
                     widget->AbsoluteTop() + widget->Height() / 2);
  };
  // Both flags start at the opposite of what is expected, so the case also fails if the listing
  // hook never runs.
  bool onCancel = false;
  bool onShare = true;
  mData->DuringListing = [&] {
    const auto [cancelX, cancelY] = centre(mPopup->CancelButton);
    const auto [shareX, shareY] = centre(mPopup->PostButton);
    onCancel = plat::WaitCancelArea::Claims(mSurface, cancelX, cancelY);
    onShare = plat::WaitCancelArea::Claims(mSurface, shareX, shareY);
  };
  ShowAndLoad();
  EXPECT_TRUE(onCancel);
  EXPECT_FALSE(onShare);
  // The popup is still open and the button still in place, but the same point is no longer claimed
  // once the load is over.
  const auto [x, y] = centre(mPopup->CancelButton);
  EXPECT_FALSE(plat::WaitCancelArea::Claims(mSurface, x, y));
}

// A list the service gave longer than the popup takes says so beside the header; a whole
// list says nothing.
TEST_F(PostToFacebookPopupTest, ACutListIsToldBesideTheHeader) {
  Show();
  EXPECT_FALSE(mPopup->ListCutLabel->Visible());
  EXPECT_EQ(mPopup->ListCutLabel->Text(), PostToFacebookPopup::kListCut);
  // Set before the paint that starts the load, since the flag has to be in place when the listing
  // is made.
  mData->CutListing = true;
  mSurface.PaintPending();
  mClock->Advance(PostToFacebookPopup::kInitDelayMs);
  EXPECT_TRUE(mPopup->ListCutLabel->Visible());
  // A cut list is still used: the accounts that did arrive are kept.
  EXPECT_EQ(mModel->Accounts.size(), 2u);
}

TEST_F(PostToFacebookPopupTest, CancelClosesWithoutStartingTheWorker) {
  ShowAndLoad();
  Click(mPopup->CancelButton);
  EXPECT_EQ(mCloses, 1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(mAtClose.at("action"), "cancel");
  // Gives any timer left over from the popup time to fire before the worker is checked.
  mClock->Advance(1000);
  EXPECT_FALSE(mWorker->IsRunning());
  EXPECT_TRUE(mData->Posts.empty());
}

}  // namespace
