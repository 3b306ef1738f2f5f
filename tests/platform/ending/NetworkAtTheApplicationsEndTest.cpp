#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <string>
#include <vector>

#include "TestHttpsServer.h"
#include "platform/HttpsRequest.h"

namespace {

std::vector<std::string> gWarnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) gWarnings.push_back(message.toStdString());
}

// The network a main-thread request leaves behind (its thread, its kept connection) ends while
// the application still exists: ended later, the secure socket's teardown looked for its TLS
// library without one, warned at every exit and now and then left its half-made lookup unfreed.
TEST(NetworkAtTheEnd, AConnectionLeftOpenClosesQuietlyWhenTheApplicationGoes) {
  {
    int argc = 1;
    char name[] = "platform_ending_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    testnet::TestHttpsServer server;
    server.Script("/kept", {200, {}, "ok"});
    plat::HttpsRequest request(plat::HttpsRequest::Method::Get,
                               "https://127.0.0.1:" + std::to_string(server.Port()) + "/kept");
    request.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
    ASSERT_EQ(request.Send().Body, "ok");
    qInstallMessageHandler(keepWarnings);
  }
  qInstallMessageHandler(nullptr);
  EXPECT_EQ(gWarnings, std::vector<std::string>{});
}

}  // namespace
