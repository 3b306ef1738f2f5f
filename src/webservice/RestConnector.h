#pragma once
// The client of the maker's web service as the application uses it today: the health
// check, the crash-report upload, the home view's campaign, the stored account and the
// catalogue synchroniser. There is no connection to the web service yet, so the client is
// always offline: the health check fails, an upload is not sent (both logged as the
// service's client logs them), no campaign or picture comes back, and nobody is signed in.

#include <optional>
#include <string>

#include "shell/IWebService.h"

class RestConnector : public IWebService {
 public:
  bool IsOnline() override;
  std::optional<std::string> SendUserLog(const std::string& userId, const std::string& version,
                                         const std::string& category,
                                         const std::string& data) override;
  // The "UserID" setting.
  std::string UserId() override;
};
