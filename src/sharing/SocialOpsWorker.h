#pragma once
// The background task that runs the post of one share, so that the upload (up to the
// post's long time-out) never blocks the window. The popup fills in Facebook, Comment and
// Image and starts it; on its thread it stores the result of Facebook->Post in
// ShareResults. Back on the main thread, Finished shows the outcome (the status window
// with results, a message box without), then raises FinishedEvent.
//
// Threads: created, filled in and started on the main thread, which touches nothing of it
// until Finished; ShareResults is written before the Finished notice is posted.

#include <memory>
#include <string>

#include "foundation/Task.h"
#include "platform/Picture.h"
#include "sharing/IFacebookDataAccess.h"
#include "sharing/UsersFacebook.h"

class SocialOpsWorker : public Task {
 public:
  SocialOpsWorker() = default;
  SocialOpsWorker(UsersFacebookPtr facebook, std::string comment, plat::PicturePtr image);

  std::string Comment;
  UsersFacebookPtr Facebook;
  plat::PicturePtr Image;
  IFacebookDataAccess::Results ShareResults;  // filled by the run

 protected:
  void OnRun() override;
  void OnFinished() override;
};

using SocialOpsWorkerPtr = std::shared_ptr<SocialOpsWorker>;
