// The web service the end-to-end flows talk to: one account, one print lab with one product
// and its size record, one social account with one page that takes every post, and an update
// feed that offers nothing newer. It listens on 127.0.0.1 with its own CA certificate, prints
// "port=" and "ca=" lines once it is ready, and runs until it is killed.
//
// Records are read by their field names (case aside), so the replies use those names.
//
// Every request it saw goes to the log file named on the command line, one line each:
// method, path and query (a password's value masked). A photo post also gets the fields of
// its JSON body, and its picture is decoded from Base64 into a file beside the log, so the
// flow can check what the application sent.
//
// Usage: FlowService LOG_FILE

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestHttpsServer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAccountId = "5a1c0e7e-0000-4000-8000-00000000e2e1";
constexpr const char* kLabId = "1ab0c0de-0000-4000-8000-00000000e2e2";
constexpr const char* kProductId = "9d0d0c70-0000-4000-8000-00000000e2e3";
constexpr const char* kSocialId = "50c1a100-0000-4000-8000-00000000e2e4";
constexpr const char* kPageId = "9a9e0000-0000-4000-8000-00000000e2e5";
constexpr qint64 kCatalogueDateMs = 1700000000000;  // November 2023

std::string compact(const QJsonValue& value) {
  const QJsonDocument document =
      value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
  return document.toJson(QJsonDocument::Compact).toStdString();
}

testnet::ScriptedReply json(const QJsonValue& value) {
  testnet::ScriptedReply reply;
  reply.Headers = {{"Content-Type", "application/json"}};
  reply.Body = compact(value);
  return reply;
}

QJsonObject account() {
  return {{"id", kAccountId},
          {"email", "e2e@example.com"},
          {"firstName", "Erin"},
          {"lastName", "Tester"},
          {"userType", "USER"},
          {"active", true},
          {"createdDate", kCatalogueDateMs},
          {"lastModified", kCatalogueDateMs}};
}

QJsonArray labs() {
  return {QJsonObject{{"id", kLabId},
                      {"companyName", "Lumen Lab"},
                      {"userType", "PARTNER"},
                      {"active", true},
                      {"direct", true},
                      {"createdDate", kCatalogueDateMs},
                      {"lastModified", kCatalogueDateMs}}};
}

QJsonArray products() {
  return {
      QJsonObject{{"id", kProductId},
                  {"vendorId", kLabId},
                  {"name", "Lumen Flush Mount 10x8"},
                  {"Active", true},
                  {"direct", false},  // the set-up panel lists the sizes ordered through the lab
                  {"productType", "ALBUM"},
                  {"lastModified", kCatalogueDateMs}}};
}

QJsonArray sizes() {
  return {QJsonObject{{"id", "51ze0000-0000-4000-8000-00000000e2e6"},
                      {"productId", kProductId},
                      {"width", 10},
                      {"height", 8},
                      {"dpi", 300},
                      {"units", "Inches"},
                      {"innerBleed", 0},
                      {"outerBleed", 0.125},
                      {"colorSpace", "sRGB"},
                      {"printType", 1},
                      {"singleFirstLast", false},
                      {"minPages", 10},
                      {"maxPages", 80}}};
}

// The account's picture is served here too, as a real account has one.
QJsonArray socialAccounts(uint16_t port) {
  const QString avatar = QStringLiteral("https://127.0.0.1:%1/avatar.png").arg(port);
  return {QJsonObject{{"id", kSocialId},
                      {"userId", kAccountId},
                      {"displayName", "Erin Tester"},
                      {"imageUrl", avatar},
                      {"providerType", "facebook"},
                      {"providerUserId", "100000000000001"},
                      {"rank", 1}}};
}

std::string avatarPng() {
  QImage picture(48, 48, QImage::Format_RGB32);
  picture.fill(QColor(0x3b, 0x59, 0x98));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png.toStdString();
}

QJsonArray socialPages() {
  return {QJsonObject{{"id", kPageId}, {"name", "Erin's Studio"}, {"canPost", true}}};
}

QJsonArray shareResults() {
  return {QJsonObject{{"socialId", kSocialId},
                      {"pageId", kPageId},
                      {"httpStatus", 200},
                      {"entityFound", true},
                      {"entityAuthorized", true},
                      {"PostUri", "https://www.example.com/posts/1"}}};
}

// An appcast whose only item is older than any build of the application.
std::string feed() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Korvo Vovovoda</title>
    <item>
      <title>Version 0.0.1</title>
      <sparkle:releaseNotesLink>https://127.0.0.1/notes-0.0.1.html</sparkle:releaseNotesLink>
      <enclosure sparkle:version="0.0.1" sparkle:shortVersionString="0.0.1"
                 urlWin32="https://127.0.0.1/korvo-0.0.1.bin" lengthWin32="1"
                 MD5Win32="93b885adfe0da089cdf634904fd59f71" type="application/octet-stream"/>
    </item>
  </channel>
</rss>
)";
}

void scriptService(testnet::TestHttpsServer& server) {
  server.Script("/health", json(QJsonObject{{"status", "ok"}, {"database", "ok"}}));
  server.Script("/users/query", json(labs()));
  server.Script("/users/updateLastLogin", json(QJsonObject{{"id", kAccountId}}));
  server.Script("/users/requestPasswordReset", json(QJsonObject{}));
  server.Script("/userLog/insert", json(QJsonObject{{"id", "1"}}));
  server.Script("/product/query", json(products()));
  server.Script("/productSize/query", json(sizes()));
  // A campaign without a picture: the home screen shows its own teaser.
  server.Script("/campaign/userAd", json(QJsonObject{{"id", "0"}, {"name", "none"}}));
  server.Script("/social/facebook/hasSocialUsers", json(QJsonObject{{"count", 1}}));
  server.Script("/social/facebook/isAuthorized", json(QJsonObject{{"authorized", true}}));
  server.Script("/social/facebook/getSocialUsers", json(socialAccounts(server.Port())));
  testnet::ScriptedReply avatar;
  avatar.Headers = {{"Content-Type", "image/png"}};
  avatar.Body = avatarPng();
  server.Script("/avatar.png", avatar);
  server.Script("/social/facebook/getPages", json(socialPages()));
  server.Script("/social/facebook/postPhotoJson", json(shareResults()));
  testnet::ScriptedReply rss;
  rss.Headers = {{"Content-Type", "application/rss+xml"}};
  rss.Body = feed();
  server.Script("/kdd-production/updater/korvodesigner_mac.xml", rss);
}

// The log-in and the lab list share one path and differ by query only. The catalogue sync
// asks for the labs as soon as the service answers its health check, the user logs in
// later: so the path serves the labs until they were asked for, then the account until
// someone logged in, and so on.
void followUserQueries(testnet::TestHttpsServer& server, const testnet::LoggedRequest& request) {
  if (request.Path != "/users/query") return;
  const QUrlQuery query(QString::fromStdString(request.Query));
  if (query.hasQueryItem("userType")) {
    server.Script("/users/query", json(account()));
  } else if (query.hasQueryItem("email")) {
    server.Script("/users/query", json(labs()));
  }
}

std::string maskedQuery(const std::string& encoded) {
  QUrlQuery query(QString::fromStdString(encoded));
  if (query.hasQueryItem("password")) {
    query.removeAllQueryItems("password");
    query.addQueryItem("password", "***");
  }
  return query.toString(QUrl::FullyDecoded).toStdString();
}

// The post's fields; its picture is written to a file of its own, named in the line.
std::string describePost(const testnet::LoggedRequest& request, const fs::path& pictureFile) {
  const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.Body));
  if (!body.isObject()) return " body=not-json";
  const QJsonObject object = body.object();
  const QByteArray picture = QByteArray::fromBase64(object.value("base64").toString().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
  QFile out(QString::fromStdString(pictureFile.string()));
  if (out.open(QIODevice::WriteOnly)) out.write(picture);
  const QJsonDocument targets(object.value("socialIdMap").toObject());
  return " fileName=" + object.value("fileName").toString().toStdString() + " caption=" +
         QJsonDocument(QJsonArray{object.value("caption")})
             .toJson(QJsonDocument::Compact)
             .toStdString() +
         " socialIdMap=" + targets.toJson(QJsonDocument::Compact).toStdString() +
         " picture=" + pictureFile.filename().string() + " bytes=" + std::to_string(picture.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LOG_FILE\n", argv[0]);
    return 2;
  }
  QCoreApplication application(argc, argv);
  const fs::path logFile = fs::absolute(argv[1]);
  std::ofstream log(logFile, std::ios::app);
  if (!log) {
    std::fprintf(stderr, "cannot write %s\n", logFile.c_str());
    return 2;
  }

  testnet::TestHttpsServer server;
  scriptService(server);
  std::printf("port=%u\nca=%s\n", unsigned(server.Port()),
              testnet::TestHttpsServer::CertificateFile().c_str());
  std::fflush(stdout);

  size_t written = 0;
  int posts = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto requests = server.Requests();
    for (; written < requests.size(); ++written) {
      const testnet::LoggedRequest& request = requests[written];
      followUserQueries(server, request);
      std::string line = request.Method + " " + request.Path;
      if (!request.Query.empty()) line += "?" + maskedQuery(request.Query);
      if (request.Path == "/social/facebook/postPhotoJson") {
        const fs::path picture =
            logFile.parent_path() / ("post-" + std::to_string(++posts) + ".jpg");
        line += describePost(request, picture);
      }
      log << line << '\n' << std::flush;
    }
  });
  poll.start(10);
  return application.exec();
}
