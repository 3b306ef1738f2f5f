#pragma once
// The client of the maker's web service. Every operation makes one synchronous HTTPS
// request and turns the reply into a Boolean, a JSON value, a picture or nothing; the
// object holds no state, so one instance serves every thread.
//
// Threads: any. A request blocks its thread until the reply is complete or the operation's
// time-out has passed since it was sent (health 3 s, pictures from storage 5 s, the photo
// post 720 s, the rest 30 s), however slowly the reply trickles in; a JSON reply gets one
// second more for every 32 KB that arrived (the slowest line waited for, about 256 kbit/s),
// so a large catalogue on a slow line finishes while a trickle still ends on time. On the main thread the
// wait keeps paints, timers and other replies going but lets no click or key reach a
// handler, except the user's close or quit (see HttpsRequest).
//
// Safety: the certificate is always verified (the system's CAs plus the PEM file the
// setting "ExtraCaCertificates" names); redirects are not followed; JSON replies are capped
// at 16 MB, pictures at 20 MB and to JPEG and PNG within the pixel cap. The API token (the
// setting "ApiToken") goes only to the service's own https host and port. A host setting
// that is not a plain host name or address (user information, a path, a query) sends
// nothing. Query values are percent-encoded. The log never receives a URL's query, a body,
// a password, the token or a whole reply (see RestLogText).
//
// JSON queries fail, with a log line and no result, on no answer, a status outside 2xx, a
// reply that is not JSON, or a top-level "error".

#include <QJsonObject>
#include <QJsonValue>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "persistence/Date.h"
#include "platform/HttpsRequest.h"
#include "platform/Picture.h"
#include "shell/IWebService.h"
#include "webservice/RoSocialShareResult.h"
#include "webservice/RoUserSocial.h"

class RestConnector : public IWebService {
 public:
  static constexpr int kTimeoutSeconds = 30;
  static constexpr int kHealthTimeoutSeconds = 3;
  static constexpr int kStorageTimeoutSeconds = 5;
  // The post uploads the picture and the service posts it to every target within it.
  static constexpr int kPostTimeoutSeconds = 720;
  static constexpr int64_t kMaxJsonBytes = 16 * 1024 * 1024;
  static constexpr int64_t kMaxPictureBytes = 20 * 1024 * 1024;
  static constexpr int64_t kMaxPicturePixels = 100'000'000;
  static constexpr const char* kApiTokenSetting = "ApiToken";
  static constexpr const char* kExtraCaSetting = "ExtraCaCertificates";

  // Describes every record class of the service at start-up, on the main thread: the sync
  // thread and the post worker then only read the class registry, never add to it.
  static void RegisterRecords();

  // ---- addresses and headers ----
  // The service address followed by the path and query, every space made "%20".
  static std::string BuildUrl(const std::string& pathAndQuery);
  // A query value percent-encoded; ":" stays as it is.
  static std::string Encode(const std::string& value);
  // The header step: "access_token" and "Host" when the request goes to the service's own
  // https host and port, nothing otherwise; always the trusted CAs.
  static void SetAuthHeader(plat::HttpsRequest& request);

  // ---- health and account ----
  bool IsOnline() override;
  // The user object; nothing when the service refused; {"korvoError":"connection"} when
  // it did not answer.
  std::optional<QJsonObject> LogIn(const std::string& email, const std::string& password);
  // The new user object; the reply with "korvoError" "email" when the address is taken,
  // "connection" without an answer; nothing on another refusal.
  std::optional<QJsonObject> RegisterNewUser(const std::string& email, const std::string& password,
                                             const std::string& firstName,
                                             const std::string& lastName);
  bool RequestPasswordReset(const std::string& email);
  void UpdateLastLogin(const std::string& userId);
  std::optional<std::string> SendUserLog(const std::string& userId, const std::string& version,
                                         const std::string& category,
                                         const std::string& data) override;
  // The "UserID" setting.
  std::string UserId() override;
  // The user's targeted campaign; nothing for an empty id (nobody is asked).
  std::optional<QJsonObject> GetUserAd(const std::string& userId) override;

  // ---- catalogue ----
  std::optional<QJsonValue> GetAllCompanies();
  std::optional<QJsonValue> GetCompaniesNewerThan(const Date& since);
  std::optional<QJsonValue> GetProductsByOwnerNewerThan(const Guid& vendor, const Date& since);
  std::optional<QJsonValue> GetProductSizeByOwnerNewerThan(const Guid& vendor, const Date& since);

  // ---- social accounts ----
  // True on 200, false on 404; raises an FException on any other status or no answer.
  bool HasFacebookAccounts(const std::string& userId);
  bool IsFacebookAuthorized(const std::string& socialId);
  std::optional<QJsonValue> GetFacebookUsers(const std::string& userId);
  std::optional<QJsonValue> GetFacebookPages(const std::string& socialId);
  // Opens the service's connection page in the browser; sends nothing itself.
  void ConnectToFacebook(const std::string& userId);
  // Posts the picture (as Base64 JPEG) with the comment to every chosen target of the
  // accounts, in one request. The per-target results in the reply's order; empty when the
  // post failed (no answer, time-out, empty reply, "error"). An FException for a missing or
  // unencodable picture (nothing is sent) and for a reply that is neither a list of
  // objects nor an error.
  std::vector<std::shared_ptr<RoSocialShareResult>> ShareOnFacebookJson(
      const std::vector<std::shared_ptr<RoUserSocial>>& accounts, const std::string& comment,
      const std::string& fileName, const plat::PicturePtr& picture);

  // The compact JSON text of a photo post: the picture as one line of Base64 over its JPEG,
  // the caption, the file name and "socialIdMap" (each account's id to its chosen targets).
  // An FException for a missing or unencodable picture.
  static std::string PhotoPostBody(const std::vector<std::shared_ptr<RoUserSocial>>& accounts,
                                   const std::string& comment, const std::string& fileName,
                                   const plat::PicturePtr& picture);

  // ---- pictures ----
  // A picture from an https address, headers only on the service's own host; null when
  // it failed (logged). With a side above 0 a larger picture is decoded straight to fit a
  // square of that side, so its full size is never held.
  plat::PicturePtr GetWebImage(const std::string& address, int maxSide = 0);
  // A picture from cloud storage, without the service's headers; null when it failed.
  plat::PicturePtr DownloadS3(const std::string& address) override;

  // Tests: every time-out becomes this one; zero brings back the real ones.
  static void SetTimeoutForTests(std::chrono::milliseconds timeout);

 private:
  static std::chrono::milliseconds timeout(int seconds);
  static plat::HttpsReply send(plat::HttpsRequest::Method method, const std::string& pathAndQuery,
                               int timeoutSeconds, std::string jsonBody = {});
  // A catalogue or social list query: the JSON value, or nothing after logging the line.
  static std::optional<QJsonValue> listQuery(const std::string& pathAndQuery,
                                             const std::string& failureLine);
  static plat::PicturePtr decodePicture(const std::string& bytes, int maxSide = 0);
};
