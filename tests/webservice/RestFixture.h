#pragma once
// A web-service client pointed at the tests' own HTTPS server, with short time-outs and a
// view of the log lines written since the case began.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "TestHttpsServer.h"
#include "common/TestSupport.h"
#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "webservice/RestConnector.h"

// A small one-colour picture's file bytes in the format, as a server would send them.
inline std::string EncodedPicture(const char* format, int width = 3, int height = 2) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// A connection closed before any byte of reply.
inline testnet::ScriptedReply Dropped() {
  testnet::ScriptedReply r;
  r.Drop = true;
  return r;
}

// A reply that comes after the fixture's time-out.
inline testnet::ScriptedReply Late(const std::string& body) {
  testnet::ScriptedReply r{200, {}, body};
  r.Delay = std::chrono::milliseconds(4000);
  return r;
}

// A reply whose every byte comes 400 ms after the one before, so it never pauses for the
// fixture's time-out yet takes longer than it in all (its bodies have ten bytes or more).
inline testnet::ScriptedReply Trickle(const std::string& body) {
  testnet::ScriptedReply r{200, {}, body};
  r.Chunks = static_cast<int>(body.size());
  r.ChunkPause = std::chrono::milliseconds(400);
  return r;
}

class RestFixture : public testing::Test {
 protected:
  static constexpr const char* kToken = "0123456789abcdef";

  void SetUp() override {
    mServer.PointClientHere();
    AppSettings::Override(RestConnector::kApiTokenSetting, kToken);
    // Long enough that a handshake on a machine loaded by a checked build never passes it.
    RestConnector::SetTimeoutForTests(std::chrono::milliseconds(2000));
    mLogStart = testsupport::ReadLines(Debug::AppLog()).size();
  }
  void TearDown() override {
    RestConnector::SetTimeoutForTests(std::chrono::milliseconds(0));
    AppSettings::ClearOverrides();
    AppConfig::SetConfiguration(AppConfig::EnumConfiguration::Development);
  }

  std::vector<std::string> newLogLines() const {
    auto lines = testsupport::ReadLines(Debug::AppLog());
    lines.erase(lines.begin(), lines.begin() + std::min(mLogStart, lines.size()));
    return lines;
  }
  std::string newLog() const {
    std::string all;
    for (const auto& line : newLogLines()) all += line + "\n";
    return all;
  }
  std::string address(const std::string& host, const std::string& target) const {
    return "https://" + host + ":" + std::to_string(mServer.Port()) + target;
  }
  static std::string text(const QJsonValue& value) {
    if (value.isArray())
      return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
  }
  testnet::TestHttpsServer mServer;
  RestConnector mClient;
  size_t mLogStart = 0;
};
