/*
 * Ends a post by telling the user its outcome; the status window gets its own copy of the list, so
 * the caller's list need not outlive the call.
 */
#include "sharing/ShareOutcome.h"

#include <memory>

#include "platform/MessageBox.h"
#include "sharing/FacebookShareStatusWindow.h"
#include "sharing/ShareResults.h"

void ShareOutcome::Show(const UsersFacebookPtr& facebook,
                        const IFacebookDataAccess::Results& results) {
  if (results.empty()) {
    plat::MessageBox::Alert(kNotVerified);
    return;
  }
  auto window = FacebookShareStatusWindow::Create();
  window->Initialize(facebook, std::make_shared<ShareResults>(results));
  window->Show();
}
