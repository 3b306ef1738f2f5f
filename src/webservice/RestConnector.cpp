/*
 * Talks to the web service over HTTPS and turns its replies into values the callers can use.
 * Requests for a service path go through send, which refuses an address that is not plain, builds
 * the URL, adds the headers and sets the limits; readAccountReply or readListReply then judges
 * most of the replies. The two picture downloads take a full address instead, set up their own
 * request and meet again in decodePicture. The only state is the test time-out, an atomic, so
 * calls from several threads do not disturb each other.
 */
#include "webservice/RestConnector.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <atomic>
#include <memory>

#include "database/SettingsManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "foundation/FException.h"
#include "persistence/Registry.h"
#include "platform/Desktop.h"
#include "platform/ExchangeDeadline.h"
#include "platform/NoCase.h"
#include "webservice/RestLogText.h"
#include "webservice/RoCampaign.h"
#include "webservice/RoHealth.h"
#include "webservice/RoImage.h"
#include "webservice/RoProduct.h"
#include "webservice/RoProductInfo.h"
#include "webservice/RoUser.h"
#include "webservice/RoUserLog.h"

namespace {

using Method = plat::HttpsRequest::Method;

// Atomic because a test may set it while other threads send. Zero or a negative value leaves the
// real time-outs in force.
std::atomic<int64_t> gTestTimeoutMs{0};

bool isSuccess(int status) { return status >= 200 && status < 300; }

bool isBlank(const std::string& text) {
  return QByteArray::fromStdString(text).trimmed().isEmpty();
}

// A reply as the account and health requests read it: blank or non-JSON text is an empty
// object. Failed when it did not come with a 2xx status, was empty, or holds "error".
struct AccountReply {
  QJsonObject object;
  bool failed = true;
};

// Text that is not JSON parses to a null document, neither object nor array, and so fails. A
// top-level array counts as content but leaves the object empty. The object is filled even when
// the reply failed, because LogIn and RegisterNewUser add "korvoError" to it and hand it on.
AccountReply readAccountReply(const plat::HttpsReply& reply) {
  AccountReply read;
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(reply.Body));
  if (json.isObject()) read.object = json.object();
  const bool hasContent = json.isObject() || json.isArray();
  read.failed = !reply.Answered || !isSuccess(reply.Status) || !hasContent ||
                read.object.contains(QStringLiteral("error"));
  return read;
}

// A list query's reply: the JSON value, or nothing when it failed. Blank text is an empty
// object; an empty text, non-JSON text, a top-level "error" or a status outside 2xx fail.
std::optional<QJsonValue> readListReply(const plat::HttpsReply& reply) {
  // The order matters: a body of no bytes fails here, while one of only spaces or line ends
  // reaches the next line and becomes {}.
  if (!reply.Answered || !isSuccess(reply.Status) || reply.Body.empty()) return std::nullopt;
  if (isBlank(reply.Body)) return QJsonValue(QJsonObject());
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(reply.Body));
  // An array has no top-level keys, so it is accepted before the "error" test, which needs an
  // object.
  if (json.isArray()) return QJsonValue(json.array());
  if (!json.isObject() || json.object().contains(QStringLiteral("error"))) return std::nullopt;
  return QJsonValue(json.object());
}

// Compares just the opening bytes, so other formats are turned away before QImageReader sees them.
// Bytes shorter than the signature are refused too.
bool isJpegOrPng(const std::string& bytes) {
  static const std::string kJpeg("\xFF\xD8\xFF", 3);
  static const std::string kPng("\x89PNG\r\n\x1A\n", 8);
  return bytes.starts_with(kJpeg) || bytes.starts_with(kPng);
}

// The picture as one line of Base64 over its JPEG bytes at the encoder's default quality.
QByteArray jpegBase64(const plat::PicturePtr& picture) {
  // Both checks throw while the body is still being built, so a picture that cannot be encoded
  // never leads to a request.
  if (!picture || picture->Image().isNull()) throw FException("Nil object: no picture to post");
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!picture->Image().save(&buffer, "JPEG")) {
    throw FException("Nil object: the picture cannot be encoded as JPEG");
  }
  // toBase64 adds no line breaks by default. The text is about a third longer than the bytes:
  // 3,000,000 bytes of JPEG become 4,000,000 characters.
  return jpeg.toBase64();
}

// Each account's id to the ids of its chosen targets; a repeated account keeps its last.
QJsonObject shareTargets(const std::vector<std::shared_ptr<RoUserSocial>>& accounts) {
  QJsonObject targets;
  for (const auto& account : accounts) {
    // Null entries are skipped; an empty list gives {}.
    if (!account) continue;
    targets.insert(QString::fromStdString(account->Id),
                   QString::fromStdString(account->GetShareTarget()));
  }
  return targets;
}

// True when the service address is "https://" + a plain host (a name or an address) + ":" +
// a port and nothing else. A host setting that carries user information, a path or a
// query ("evil.example@127.0.0.1") would otherwise reach one host while the Host header
// and the token's check read another.
bool isPlainServiceAddress(const std::string& address) {
  static const std::string kScheme = "https://";
  // StrictMode rejects a malformed address, where the tolerant mode would mend it and so hide the
  // difference this function looks for.
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
      !url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery() ||
      url.hasFragment() || url.port() <= 0 || !address.starts_with(kScheme)) {
    return false;
  }
  // Nothing was dropped or mended on the way: the host as written is the host read.
  const QString written = QString::fromStdString(address.substr(kScheme.size()));
  const QString port = QStringLiteral(":") + QString::number(url.port());
  // An international host name may be written in its ASCII form or in Unicode; the two formats
  // cover both spellings.
  for (const QUrl::ComponentFormattingOption form : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
    const QString host = url.host(form);
    // QUrl returns an IPv6 host without its square brackets, so they are put back before the
    // comparison. A colon cannot occur in a host name, which makes it the mark of such an address.
    const QString shown = host.contains(':') ? "[" + host + "]" : host;
    if (written.compare(shown + port, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The service address when it is plain; otherwise a log line and nothing.
std::optional<std::string> plainServiceAddress() {
  std::string address = AppConfig::ServerAddress();
  if (isPlainServiceAddress(address)) return address;
  Debug::Error("RestConnector", "The web service address \"" + address +
                                    "\" does not name a plain host name or address and port; "
                                    "no request was sent to it");
  return std::nullopt;
}

std::string compact(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

// A new record class of the service needs its line here, since the registry is only read once
// start-up is over.
void RestConnector::RegisterRecords() {
  Registry& registry = Registry::Instance();
  RoHealth::Register(registry);
  RoUser::Register(registry);
  RoProduct::Register(registry);
  RoProductInfo::Register(registry);
  RoCampaign::Register(registry);
  RoUserLog::Register(registry);
  RoUserSocial::Register(registry);
  RoUserSocialPage::Register(registry);
  RoImage::Register(registry);
  RoSocialShareResult::Register(registry);
}

// ---- addresses and headers ----

std::string RestConnector::BuildUrl(const std::string& pathAndQuery) {
  std::string url = AppConfig::ServerAddress() + pathAndQuery;
  // Resumes three characters on, just past the inserted "%20". "x y z" has a space at 1 and
  // becomes "x%20y z"; the search from 4 finds the next at 5 and gives "x%20y%20z". Nothing but
  // spaces is changed, so other special characters in a value must have gone through Encode
  // before.
  for (size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at + 3)) {
    url.replace(at, 1, "%20");
  }
  return url;
}

// Works on the UTF-8 bytes, so "10:30 a&b" becomes "10:30%20a%26b". With "&" encoded, a value
// cannot end early or start another parameter. The spaces are already gone, so BuildUrl finds none
// left to replace in it.
std::string RestConnector::Encode(const std::string& value) {
  return QUrl::toPercentEncoding(QString::fromStdString(value), ":").toStdString();
}

void RestConnector::SetAuthHeader(plat::HttpsRequest& request) {
  // Set before the host test, so a request to a foreign host also gets the extra CA file.
  const std::string extraCa = AppSettings::Get(kExtraCaSetting, "");
  if (!extraCa.empty()) request.SetExtraCaFile(extraCa);
  const QUrl target(QString::fromStdString(request.Url()));
  const std::string serviceAddress = AppConfig::ServerAddress();
  const QUrl service(QString::fromStdString(serviceAddress));
  // The token goes out only if scheme, host and port all match. A missing port counts as 443: with
  // the service on port 8443, a URL on the same host that names no port gets no token. An address
  // that is not plain matches nothing.
  const bool toService = isPlainServiceAddress(serviceAddress) &&
                         target.scheme() == QLatin1String("https") &&
                         service.scheme() == QLatin1String("https") && !target.host().isEmpty() &&
                         target.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
                         target.port(443) == service.port(443);
  if (!toService) return;
  request.SetHeader("access_token", AppSettings::Get(kApiTokenSetting, ""));
  // Host takes the configured name and not the host in the URL, so the two may differ, for example
  // when the address is numeric.
  request.SetHeader("Host", AppConfig::ServerHostName());
}

// ---- requests ----

void RestConnector::SetTimeoutForTests(std::chrono::milliseconds timeout) {
  gTestTimeoutMs.store(timeout.count());
}

// A positive test value replaces whatever number of seconds the caller asked for.
std::chrono::milliseconds RestConnector::timeout(int seconds) {
  const int64_t override = gTestTimeoutMs.load();
  return override > 0 ? std::chrono::milliseconds(override) : std::chrono::seconds(seconds);
}

plat::HttpsReply RestConnector::send(Method method, const std::string& pathAndQuery,
                                     int timeoutSeconds, std::string jsonBody) {
  // A refused address comes back as a reply with Error set, not as an exception, so callers deal
  // with it on their usual failure path. plainServiceAddress has already logged the reason.
  if (!plainServiceAddress()) {
    plat::HttpsReply refused;
    refused.Error = plat::HttpsReply::Failure::NotHttps;
    return refused;
  }
  plat::HttpsRequest request(method, BuildUrl(pathAndQuery));
  SetAuthHeader(request);
  // An empty text means no body and no content type; UpdateLastLogin posts in this way.
  if (!jsonBody.empty()) request.SetBody(std::move(jsonBody), "application/json");
  request.SetTimeout(timeout(timeoutSeconds));
  // A catalogue may be 16 MB: the time-out alone would fail it on any line below 4 Mbit/s.
  request.SetSlowestRate(plat::ExchangeDeadline::kSlowLineBytesPerSecond);
  // The cap also limits how far the deadline can stretch: at one more second for every 32 KB, 16
  // MB add at most 512 seconds to the base time-out.
  request.SetMaxReplyBytes(kMaxJsonBytes);
  return request.Send();
}

// The summary is joined straight onto failureLine, so that text should end in ": ". Callers get
// the same empty result for no answer, a bad status and an unusable reply; only the log tells them
// apart.
std::optional<QJsonValue> RestConnector::listQuery(const std::string& pathAndQuery,
                                                   const std::string& failureLine) {
  const plat::HttpsReply reply = send(Method::Get, pathAndQuery, kTimeoutSeconds);
  std::optional<QJsonValue> value = readListReply(reply);
  if (!value) Debug::Info("", failureLine + RestLogText::Summary(reply));
  return value;
}

// ---- health and account ----

bool RestConnector::IsOnline() {
  const AccountReply reply = readAccountReply(send(Method::Get, "/health", kHealthTimeoutSeconds));
  RoHealth health;
  try {
    health.FromJSON(reply.object);
  } catch (const FException&) {
    // A number the record cannot hold: a reply this client does not understand.
    health.status.clear();
  }
  // Needs both a reply that passed and the status "ok" in any letter case; a bare 2xx is not
  // enough.
  if (!reply.failed && plat::SameNoCase(health.status, "ok")) return true;
  Debug::Info("", "Unable check online status via /health");
  return false;
}

std::optional<QJsonObject> RestConnector::LogIn(const std::string& email,
                                                const std::string& password) {
  const plat::HttpsReply reply =
      send(Method::Get, "/users/query?password=" + Encode(password) + "&email=" + Encode(email),
           kTimeoutSeconds);
  AccountReply read = readAccountReply(reply);
  if (!read.failed) return read.object;
  // No answer and a refusal are kept apart: the first returns an object holding "korvoError", the
  // second returns nothing. A caller must therefore look for "korvoError" before it takes a
  // returned object for a user.
  if (!reply.Answered) {
    read.object.insert("korvoError", "connection");
    return read.object;
  }
  Debug::Info("", "Unable to log in with email " + RestLogText::MaskEmails(email) + ": " +
                      RestLogText::Summary(reply));
  return std::nullopt;
}

std::optional<QJsonObject> RestConnector::RegisterNewUser(const std::string& email,
                                                          const std::string& password,
                                                          const std::string& firstName,
                                                          const std::string& lastName) {
  RoUser user;
  user.EMail = email;
  user.Password = password;
  user.FirstName = firstName;
  user.LastName = lastName;
  user.UserType = "USER";
  user.profileImage = std::make_shared<RoFile>();  // the service expects the nested object
  const plat::HttpsReply reply =
      send(Method::Post, "/users/insert", kTimeoutSeconds, compact(user.ToJSON()));
  AccountReply read = readAccountReply(reply);
  if (!read.failed) return read.object;
  // Tested before the headers are searched, because a reply that never came has none to search.
  if (!reply.Answered) {
    read.object.insert("korvoError", "connection");
    return read.object;
  }
  // The sign of a taken address is looked for in the reply's headers, not in its body. They are
  // lower-cased first, so "Email_Unique" is found as well. The service's own object is kept and
  // "korvoError" is added to it.
  const std::string headers = plat::LowerAscii(reply.HeaderText());
  if (headers.find("email_unique") != std::string::npos) {
    read.object.insert("korvoError", "email");
    return read.object;
  }
  return std::nullopt;
}

bool RestConnector::RequestPasswordReset(const std::string& email) {
  const plat::HttpsReply reply =
      send(Method::Get, "/users/requestPasswordReset?email=" + Encode(email), kTimeoutSeconds);
  // Only 200 counts here, not the whole 2xx range: a 204 would be logged and reported as false.
  if (reply.Status == 200) return true;
  Debug::Info("", "Unable to reset password with email " + RestLogText::MaskEmails(email));
  return false;
}

void RestConnector::UpdateLastLogin(const std::string& userId) {
  // An empty id would ask the service to update nobody, so no request is made.
  if (userId.empty()) return;
  // The caller relies on nothing, and the service's answer changes nothing here.
  send(Method::Post, "/users/updateLastLogin?userId=" + Encode(userId), kTimeoutSeconds);
}

std::optional<std::string> RestConnector::SendUserLog(const std::string& userId,
                                                      const std::string& version,
                                                      const std::string& category,
                                                      const std::string& data) {
  RoUserLog log;
  log.Category = category;
  log.Data = data;
  log.UserId = userId;
  log.Version = version;
  const plat::HttpsReply reply =
      send(Method::Post, "/userLog/insert", kTimeoutSeconds, compact(log.ToJSON()));
  // Any JSON reply of a 2xx answer is handed back, even one holding "error": the crash
  // path only records what the service said.
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(reply.Body));
  // isNull is true only for text that did not parse, so {} and [] are handed back too. The result
  // is written anew in compact form and may differ from the received text in its spacing.
  if (reply.Answered && isSuccess(reply.Status) && !json.isNull()) {
    return json.toJson(QJsonDocument::Compact).toStdString();
  }
  Debug::Info("",
              "Unable to submit error log for user " + userId + ": " + RestLogText::Summary(reply));
  return std::nullopt;
}

std::string RestConnector::UserId() {
  return SettingsManager::Instance()->GetPreference(SettingsManager::kUserID).ToText();
}

std::optional<QJsonObject> RestConnector::GetUserAd(const std::string& userId) {
  if (userId.empty()) return std::nullopt;
  const plat::HttpsReply reply =
      send(Method::Get, "/campaign/userAd?userId=" + Encode(userId), kTimeoutSeconds);
  const AccountReply read = readAccountReply(reply);
  // A missing answer gives nothing, just like a refusal; unlike LogIn, no "korvoError" object is
  // returned.
  if (!read.failed) return read.object;
  Debug::Info("",
              "Unable to acquire user ad for user " + userId + ": " + RestLogText::Summary(reply));
  return std::nullopt;
}

// ---- catalogue ----

std::optional<QJsonValue> RestConnector::GetAllCompanies() {
  return listQuery("/users/query?userType=PARTNER", "Unable to retrieve full company list: ");
}

std::optional<QJsonValue> RestConnector::GetCompaniesNewerThan(const Date& since) {
  return listQuery("/users/query?userType=PARTNER&lastModified=" + Encode(since.SqlDateTime()),
                   "Unable to retrieve company list: ");
}

std::optional<QJsonValue> RestConnector::GetProductsByOwnerNewerThan(const Guid& vendor,
                                                                     const Date& since) {
  return listQuery("/product/query?vendorId=" + Encode(vendor.GuidString()) +
                       "&lastModified=" + Encode(since.SqlDateTime()),
                   "Unable to retrieve product list: ");
}

// Judges the reply as listQuery does, but logs a line of its own that names the vendor and leaves
// out the reply's summary.
std::optional<QJsonValue> RestConnector::GetProductSizeByOwnerNewerThan(const Guid& vendor,
                                                                        const Date& since) {
  const std::string id = vendor.GuidString();
  const plat::HttpsReply reply = send(
      Method::Get,
      "/productSize/query?vendorId=" + Encode(id) + "&lastModified=" + Encode(since.SqlDateTime()),
      kTimeoutSeconds);
  std::optional<QJsonValue> value = readListReply(reply);
  if (!value) Debug::Info("", "Unable to retrieve productSizes for vendorId: " + id);
  return value;
}

// ---- social accounts ----

bool RestConnector::HasFacebookAccounts(const std::string& userId) {
  const plat::HttpsReply reply = send(
      Method::Get, "/social/facebook/hasSocialUsers?userId=" + Encode(userId), kTimeoutSeconds);
  // 404 is the service's way of saying "none". Any other status throws, so an outage cannot pass
  // for a user without accounts.
  if (reply.Status == 200) return true;
  if (reply.Status == 404) return false;
  throw FException("Could not connect to social accounts service.");
}

// False covers a refusal, a server error and no answer alike; a caller that must tell them apart
// cannot do so from this result.
bool RestConnector::IsFacebookAuthorized(const std::string& socialId) {
  return send(Method::Get, "/social/facebook/isAuthorized?socialId=" + Encode(socialId),
              kTimeoutSeconds)
             .Status == 200;
}

std::optional<QJsonValue> RestConnector::GetFacebookUsers(const std::string& userId) {
  return listQuery("/social/facebook/getSocialUsers?userId=" + Encode(userId),
                   "Unable to acquire Facebook account list for user " + userId + ": ");
}

std::optional<QJsonValue> RestConnector::GetFacebookPages(const std::string& socialId) {
  return listQuery("/social/facebook/getPages?socialId=" + Encode(socialId),
                   "Unable to acquire Facebook page list for social id " + socialId + ": ");
}

void RestConnector::ConnectToFacebook(const std::string& userId) {
  // The browser opens the address without passing through send, so the check for a plain address
  // is made here. The browser's request does not carry the access_token header either.
  if (!plainServiceAddress()) return;
  plat::Desktop::Instance().OpenUrl(
      BuildUrl("/social/facebook/OAuth/connect?userId=" + Encode(userId)));
}

std::string RestConnector::PhotoPostBody(const std::vector<std::shared_ptr<RoUserSocial>>& accounts,
                                         const std::string& comment, const std::string& fileName,
                                         const plat::PicturePtr& picture) {
  // Encoding comes first, so a missing picture throws before any other work is done.
  const QByteArray base64 = jpegBase64(picture);
  RoImage image;
  image.Caption = comment;
  image.FileName = fileName;
  QJsonObject fields = image.ToJSON();
  // The record's own "base64" field is taken out because the text is written by hand below; left
  // in, the key would appear twice.
  fields.remove(QStringLiteral("base64"));
  fields.insert(QStringLiteral("socialIdMap"), shareTargets(accounts));
  const QByteArray rest = QJsonDocument(fields).toJson(QJsonDocument::Compact);

  // Base64 needs no JSON escape, so the picture's text is put in as it is: carried through
  // the JSON object it would be widened to UTF-16 and copied twice more.
  std::string body;
  // The 16 spare characters cover the fixed parts: 11 for {"base64":", one closing quote and one
  // comma, less the opening brace of rest that is dropped, 12 in all. The string therefore grows
  // only once.
  body.reserve(size_t(base64.size() + rest.size()) + 16);
  body += "{\"base64\":\"";
  body.append(base64.constData(), size_t(base64.size()));
  body += '"';
  // A rest of two characters is {}, and a comma before its closing brace would not be valid JSON.
  if (rest.size() > 2) body += ',';
  // Starts at index 1 to skip the opening brace of rest. With the picture text QUJD and a rest of
  // {"socialIdMap":{}}, the body becomes {"base64":"QUJD","socialIdMap":{}}.
  body.append(rest.constData() + 1, size_t(rest.size() - 1));  // the other fields and "}"
  return body;
}

std::vector<std::shared_ptr<RoSocialShareResult>> RestConnector::ShareOnFacebookJson(
    const std::vector<std::shared_ptr<RoUserSocial>>& accounts, const std::string& comment,
    const std::string& fileName, const plat::PicturePtr& picture) {
  const plat::HttpsReply reply =
      send(Method::Post, "/social/facebook/postPhotoJson", kPostTimeoutSeconds,
           PhotoPostBody(accounts, comment, fileName, picture));

  // The sharing flow shows the outcome, so a failed post logs nothing here.
  std::vector<std::shared_ptr<RoSocialShareResult>> results;
  // An empty result stands for a failed post, and a reply of [] gives the same, so an empty vector
  // does not tell the caller which of them happened.
  if (!reply.Answered || !isSuccess(reply.Status) || isBlank(reply.Body)) return results;
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(reply.Body));
  if (json.isNull()) return results;  // not JSON: counts as empty
  if (json.isObject()) {
    if (json.object().isEmpty() || json.object().contains(QStringLiteral("error"))) return results;
    // An object with content but no "error" fits neither outcome. It throws, so it is not shown as
    // a plain failure when the photo may have been posted.
    throw FException("The photo post's reply is not a list of results");
  }
  for (const QJsonValue& element : json.array()) {
    // One bad element discards the results read so far: if the third is not an object, the first
    // two are lost with the exception.
    if (!element.isObject()) throw FException("A result of the photo post is not an object");
    auto result = std::make_shared<RoSocialShareResult>();
    result->FromJSON(element.toObject());
    results.push_back(std::move(result));
  }
  return results;
}

// ---- pictures ----

plat::PicturePtr RestConnector::decodePicture(const std::string& bytes, int maxSide) {
  if (!isJpegOrPng(bytes)) return nullptr;
  // The buffer reads from this array without owning it, so the array must outlive both buffer and
  // reader.
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Takes the size from the picture's header, before any pixels are decoded, so an oversized
  // picture is refused without its memory being claimed.
  const QSize size = reader.size();
  // Widened to 64 bits before multiplying, since 50,000 x 50,000 is 2,500,000,000 and overflows a
  // 32-bit int. 10,000 x 10,000 is exactly the cap and still passes.
  if (!size.isValid() || int64_t(size.width()) * size.height() > kMaxPicturePixels) return nullptr;
  if (maxSide > 0 && (size.width() > maxSide || size.height() > maxSide)) {
    // Shrinks only and keeps the proportions: with a side of 200, 4000 x 3000 becomes 200 x 150. A
    // very flat picture would lose a whole side, 5000 x 10 giving 200 x 0, so each side is raised
    // to at least 1.
    reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
  }
  QImage image = reader.read();
  // A sound header does not promise sound data; a cut-off or damaged picture can still fail here.
  if (image.isNull()) return nullptr;
  return plat::Picture::FromImage(std::move(image));
}

plat::PicturePtr RestConnector::GetWebImage(const std::string& address, int maxSide) {
  plat::HttpsRequest request(Method::Get, address);
  // The address may belong to any host; SetAuthHeader decides whether the token goes with it.
  SetAuthHeader(request);
  request.SetTimeout(timeout(kTimeoutSeconds));
  request.SetMaxReplyBytes(kMaxPictureBytes);
  const plat::HttpsReply reply = request.Send();
  // Comes before the status test, so a cancelled download leaves no error in the log.
  if (reply.Error == plat::HttpsReply::Failure::Cancelled) return nullptr;  // the user's wish
  const std::string where =
      "There was an error retrieving an image from " + RestLogText::AddressWithoutQuery(address);
  // Redirects are not followed, so a 301 or 302 ends here as a failure.
  if (reply.Status != 200) {
    Debug::Error("", where + " Http Status " + std::to_string(reply.Status));
    return nullptr;
  }
  plat::PicturePtr picture = decodePicture(reply.Body, maxSide);
  if (!picture) Debug::Error("", where + ": not a JPEG or PNG picture within the limits");
  return picture;
}

plat::PicturePtr RestConnector::DownloadS3(const std::string& address) {
  plat::HttpsRequest request(Method::Get, address);
  // Storage gets none of the service's headers, only the same trust.
  const std::string extraCa = AppSettings::Get(kExtraCaSetting, "");
  if (!extraCa.empty()) request.SetExtraCaFile(extraCa);
  request.SetTimeout(timeout(kStorageTimeoutSeconds));
  request.SetMaxReplyBytes(kMaxPictureBytes);
  const plat::HttpsReply reply = request.Send();
  if (reply.Status != 200) {
    Debug::Error("", "HTTP Status: " + std::to_string(reply.Status));
    return nullptr;
  }
  // No side is passed, so the picture is decoded at full size, up to the pixel cap.
  plat::PicturePtr picture = decodePicture(reply.Body);
  if (!picture) Debug::Error("", "Not a picture.");
  return picture;
}
