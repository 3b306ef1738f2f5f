#include "sharing/SocialOpsWorker.h"

#include <utility>

#include "sharing/ShareOutcome.h"

SocialOpsWorker::SocialOpsWorker(UsersFacebookPtr facebook, std::string comment,
                                 plat::PicturePtr image)
    : Comment(std::move(comment)), Facebook(std::move(facebook)), Image(std::move(image)) {}

void SocialOpsWorker::OnRun() {
  if (Facebook) ShareResults = Facebook->Post(Comment, Image);
  Task::OnRun();
}

void SocialOpsWorker::OnFinished() {
  ShareOutcome::Show(Facebook, ShareResults);
  Task::OnFinished();
}
