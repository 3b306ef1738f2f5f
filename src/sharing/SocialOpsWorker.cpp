#include "sharing/SocialOpsWorker.h"

#include <utility>

SocialOpsWorker::SocialOpsWorker(UsersFacebookPtr facebook, std::string comment,
                                 plat::PicturePtr image)
    : Comment(std::move(comment)), Facebook(std::move(facebook)), Image(std::move(image)) {}

void SocialOpsWorker::OnRun() {
  if (Facebook) ShareResults = Facebook->Post(Comment, Image);
  Task::OnRun();
}
