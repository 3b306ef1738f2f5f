// The post worker: the post runs on its own thread, and when the main thread hears
// Finished the results are there and their outcome is shown.

#include <gtest/gtest.h>

#include <thread>

#include "FakeFacebookDataAccess.h"
#include "ShareOutcomeFixture.h"
#include "platform/Timer.h"
#include "sharing/SocialOpsWorker.h"

using plat::ResultsWindowFake;

namespace {

// Runs the post worker on its real thread over a fake data access, with a timer service that moves
// only when the test advances it. The thread does the post, and Finished reaches the main thread
// once the clock has advanced, so runToEnd does the two in that order. ShareOutcomeFixture
// supplies the recorded message boxes, and the status window is found through its fake.
class SocialOpsWorkerTest : public ShareOutcomeFixture {
 protected:
  void SetUp() override {
    // Installed before the base set-up and removed after the base tear-down, so that whatever the
    // fixture creates or drops in between meets the same clock.
    plat::TimerService::SetInstance(mClock);
    ShareOutcomeFixture::SetUp();
  }
  void TearDown() override {
    ShareOutcomeFixture::TearDown();
    plat::TimerService::SetInstance(nullptr);
  }

  void runToEnd(const Task& task) {
    while (task.IsRunning()) std::this_thread::yield();
    // The end of the thread alone tells the main thread nothing. One dispatch period lets the
    // waiting Finished through, and advancing before the thread has ended could miss it.
    mClock->Advance(Task::kDispatchPeriodMs);
  }
  UsersFacebookPtr model() {
    auto facebook = std::make_shared<UsersFacebook>("u1", mData);
    mData->Listing = {{"a1", "fb-1", "Ann", {{"p1", "Studio"}}}};
    // Loads the accounts from the listing, which therefore has to be set first; without accounts
    // there would be nothing to post.
    facebook->Initialize();
    return facebook;
  }

  std::shared_ptr<plat::ManualTimerService> mClock = std::make_shared<plat::ManualTimerService>();
  std::shared_ptr<FakeFacebookDataAccess> mData = std::make_shared<FakeFacebookDataAccess>();
};

TEST_F(SocialOpsWorkerTest, PostsOffTheMainThreadAndHandsTheResultsToFinished) {
  auto result = std::make_shared<RoSocialShareResult>();
  result->PageId = "p1";
  mData->PostReply = {result};
  plat::PicturePtr picture = plat::Picture::Create(20, 10);

  // As the popup does it: a worker made empty, filled in, then started.
  auto worker = std::make_shared<SocialOpsWorker>();
  worker->Facebook = model();
  worker->Comment = "Look";
  worker->Image = picture;
  std::vector<std::string> heard;
  // Reads the result count inside the handler, which proves that the results are in place when
  // Finished is heard and not just afterwards. Capturing by reference also keeps the worker from
  // owning itself through its own event.
  worker->FinishedEvent = [&] {
    heard.push_back("Finished with " + std::to_string(worker->ShareResults.size()));
  };
  worker->Start("SocialOpsWorker");
  runToEnd(*worker);

  EXPECT_EQ(heard, std::vector<std::string>{"Finished with 1"});
  ASSERT_EQ(mData->Posts.size(), 1u);
  EXPECT_NE(mData->PostThread, std::this_thread::get_id());
  EXPECT_EQ(mData->Posts[0].comment, "Look");
  EXPECT_EQ(mData->Posts[0].picture, picture);
  EXPECT_EQ(worker->ShareResults, mData->PostReply);
  ASSERT_NE(ResultsWindowFake::Last(), nullptr) << "the status window";
  EXPECT_TRUE(ResultsWindowFake::Last()->IsVisible());
  EXPECT_TRUE(mBoxes->Texts().empty());
}

TEST_F(SocialOpsWorkerTest, AFailedPostFinishesWithoutResults) {
  // No PostReply is set, so the post is made but brings nothing back. Finished must still be
  // heard, or a caller would wait for ever.
  auto worker = std::make_shared<SocialOpsWorker>(model(), "Look", plat::Picture::Create(2, 2));
  bool finished = false;
  worker->FinishedEvent = [&] { finished = true; };
  worker->Start();
  runToEnd(*worker);
  EXPECT_TRUE(finished);
  EXPECT_EQ(mData->Posts.size(), 1u);
  EXPECT_TRUE(worker->ShareResults.empty());
  EXPECT_EQ(mBoxes->Texts(),
            std::vector<std::string>{"Could not verify Facebook sharing status.  An error may have "
                                     "occurred."});
  EXPECT_EQ(ResultsWindowFake::Last(), nullptr);
}

TEST_F(SocialOpsWorkerTest, AWorkerNeverStartedShowsNothing) {
  { auto worker = std::make_shared<SocialOpsWorker>(model(), "Look", plat::Picture::Create(2, 2)); }
  // The worker is already gone here; the advance would deliver anything it had left waiting.
  mClock->Advance(Task::kDispatchPeriodMs);
  EXPECT_TRUE(mData->Posts.empty());
  EXPECT_TRUE(mBoxes->Texts().empty());
  EXPECT_EQ(ResultsWindowFake::Last(), nullptr);
}

}  // namespace
