// Picture downloads: https only, JPEG and PNG only, the service's headers only on its host.

#include <ostream>

#include "RestFixture.h"

using testnet::ScriptedReply;

namespace {

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct PictureCase {
  const char* name;
  ScriptedReply reply;
  bool picture;
  const char* storageLog;  // DownloadS3's error line; empty when none
};

// Cases print by name in test output.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class RestPictures : public RestFixture, public testing::WithParamInterface<PictureCase> {};

TEST_P(RestPictures, DownloadS3SendsNoServiceHeaders) {
  mServer.Script("/pic", GetParam().reply);
  const plat::PicturePtr picture = mClient.DownloadS3(address("127.0.0.1", "/pic?sig=abc"));
  EXPECT_EQ(picture != nullptr, GetParam().picture);
  if (picture) {
    EXPECT_EQ(picture->Width(), 3);
  }
  const auto sent = mServer.RequestsTo("/pic");
  if (!sent.empty()) {
    EXPECT_FALSE(sent[0].HasHeader("access_token"));
    EXPECT_NE(sent[0].Header("Host"), "");  // the client's own, never the service's step
  }
  const std::string log = newLog();
  if (std::string(GetParam().storageLog).empty()) {
    EXPECT_EQ(log, "");
  } else {
    EXPECT_NE(log.find(std::string("ERROR: ") + GetParam().storageLog), std::string::npos) << log;
  }
  EXPECT_EQ(log.find("sig=abc"), std::string::npos);
}

TEST_P(RestPictures, GetWebImageOnTheServiceHost) {
  mServer.Script("/pic", GetParam().reply);
  const plat::PicturePtr picture = mClient.GetWebImage(address("127.0.0.1", "/pic?sig=abc"));
  EXPECT_EQ(picture != nullptr, GetParam().picture);
  const auto sent = mServer.RequestsTo("/pic");
  if (!sent.empty()) {
    EXPECT_EQ(sent[0].Header("access_token"), kToken);
  }
  const std::string log = newLog();
  if (!GetParam().picture) {
    EXPECT_NE(log.find("There was an error retrieving an image from https://127.0.0.1:"),
              std::string::npos);
  }
  EXPECT_EQ(log.find("sig=abc"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RestPictures,
    testing::Values(PictureCase{"Png", {200, {}, EncodedPicture("PNG")}, true, ""},
                    PictureCase{"Jpeg", {200, {}, EncodedPicture("JPG")}, true, ""},
                    PictureCase{"Bmp", {200, {}, EncodedPicture("BMP")}, false, "Not a picture."},
                    PictureCase{"Text", {200, {}, "hello"}, false, "Not a picture."},
                    PictureCase{
                        "Missing", {404, {}, EncodedPicture("PNG")}, false, "HTTP Status: 404"},
                    PictureCase{"NoHeaders", Dropped(), false, "HTTP Status: 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestFixture, GetWebImageOnAnotherHostGoesWithoutTheServiceHeaders) {
  mServer.Script("/pic", {200, {}, EncodedPicture("PNG")});
  EXPECT_NE(mClient.GetWebImage(address("localhost", "/pic")), nullptr);
  const auto sent = mServer.RequestsTo("/pic");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].HasHeader("access_token"));
  EXPECT_NE(sent[0].Header("Host"), "127.0.0.1:" + std::to_string(mServer.Port()));
}

TEST_F(RestFixture, GetWebImageLogsTheStatus) {
  mServer.Script("/pic", {404, {}, ""});
  EXPECT_EQ(mClient.GetWebImage(address("127.0.0.1", "/pic")), nullptr);
  EXPECT_NE(newLog().find("/pic Http Status 404"), std::string::npos);
}

TEST_F(RestFixture, PicturesComeOnlyOverHttps) {
  const std::string plain = "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/pic";
  EXPECT_EQ(mClient.DownloadS3(plain), nullptr);
  EXPECT_EQ(mClient.GetWebImage(plain), nullptr);
  EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(RestFixture, APictureOverThePixelCapIsRefusedBeforeDecoding) {
  // A PNG header that claims 20000 x 20000 pixels: the size is read, the pixels never.
  std::string png = EncodedPicture("PNG", 1, 1);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
  };
  put32(16, 20000);
  put32(20, 20000);
  put32(29, crc32(png.substr(12, 17)));  // the header chunk's checksum over its new size
  mServer.Script("/big", {200, {}, png});
  EXPECT_EQ(mClient.DownloadS3(address("127.0.0.1", "/big")), nullptr);
  EXPECT_NE(newLog().find("Not a picture."), std::string::npos);
}

}  // namespace
