#pragma once
// What the web-service client may write to the log about a request: never a URL with its
// query, a body, a password, the API token or a whole reply. E-mail addresses are masked,
// and a reply is told only by its "error" text (cut short) or by its status.

#include <string>

#include "platform/HttpsRequest.h"

class RestLogText {
 public:
  static constexpr size_t kMaxErrorText = 200;

  // Every e-mail address in the text reduced to its first letter and its domain
  // ("a***@example.com").
  static std::string MaskEmails(const std::string& text);
  // The reply's top-level "error" text when it has one (at most kMaxErrorText characters),
  // else a word on how it ended ("status 500", "not JSON", "no answer", "timed out").
  static std::string Summary(const plat::HttpsReply& reply);
  // An address without its query and fragment, for the picture downloads' error lines.
  static std::string AddressWithoutQuery(const std::string& address);
};
