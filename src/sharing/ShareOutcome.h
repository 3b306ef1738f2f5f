#pragma once
// How the user hears how a post went, once the post worker has finished: with results the
// share status window lists them row by row; without any (the post failed, or the service
// answered with nothing) a message box says the outcome is not known. Main thread only.

#include <string>

#include "sharing/IFacebookDataAccess.h"
#include "sharing/UsersFacebook.h"

class ShareOutcome {
 public:
  static constexpr const char* kNotVerified =
      "Could not verify Facebook sharing status.  An error may have occurred.";

  // Opens a status window over the main window (not modal) for the accounts and pages of
  // the model that have a result, or shows the message box when there are no results.
  static void Show(const UsersFacebookPtr& facebook, const IFacebookDataAccess::Results& results);
};
