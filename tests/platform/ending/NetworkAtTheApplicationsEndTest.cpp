#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HoldingProxy.h"
#include "TestHttpsServer.h"
#include "platform/HttpsRequest.h"
#include "platform/HttpsStream.h"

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

// A stream ended while its handshake is still under way (an update download cancelled, then
// the application quit) leaves its manager to the event loop, which may not run again: the
// manager and its connection go with the application object all the same, not at the
// process's end, when its network thread looked for the TLS library of an application
// already gone. What the relay saw is read in the application's last teardown step.
std::unique_ptr<testnet::TestHttpsServer> gServer;
std::unique_ptr<testnet::HoldingProxy> gLine;
int gClosedAtTheEnd = -1;

void lookAtTheLineLast() {
  for (int i = 0; i < 300 && gLine->HeldClosed() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  gClosedAtTheEnd = gLine->HeldClosed();
  gLine.reset();
  gServer.reset();
}

TEST(NetworkAtTheEnd, AStreamEndedMidHandshakeLetsItsConnectionGoWithTheApplication) {
  {
    int argc = 1;
    char name[] = "platform_ending_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    gServer = std::make_unique<testnet::TestHttpsServer>();
    gServer->Script("/held", {200, {}, "ok"});
    gLine = std::make_unique<testnet::HoldingProxy>(gServer->Port(), 1);  // sends nothing on
    // Run after any routine added later, the stream's among them.
    qAddPostRoutine(lookAtTheLineLast);
    plat::HttpsStream stream;
    stream.SetExtraCaFile(testnet::TestHttpsServer::CertificateFile());
    stream.Get("https://127.0.0.1:" + std::to_string(gLine->Port()) + "/held");
    for (int i = 0; i < 500 && gLine->Connections() == 0; ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(gLine->Connections(), 1);
    stream.Abort();  // no event loop runs after this
    EXPECT_EQ(gLine->HeldClosed(), 0);
  }
  EXPECT_EQ(gClosedAtTheEnd, 1) << "the connection outlived the application";
}

}  // namespace
