// The keyed hash under page MACs and key derivations: a hash function that fails on the way
// fails the MAC, whose output is then no MAC at all, never a value a page is written or
// accepted with.

// The plain hash functions, which the keyed hash is built on, are marked deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <string>

#include "persistence/KeyedHash.h"

namespace {

enum class Step { None, Init, Update, Final };

// Which call of which hash function fails; counted from the case's start.
Step gFailing = Step::None;
int gFailAt = 0;
int gCalls[4] = {};

bool Fails(Step step) { return ++gCalls[int(step)] == gFailAt && step == gFailing; }

int Init(SHA_CTX* c) { return Fails(Step::Init) ? 0 : SHA1_Init(c); }
int Update(SHA_CTX* c, const void* data, size_t n) {
  return Fails(Step::Update) ? 0 : SHA1_Update(c, data, n);
}
int Final(unsigned char* out, SHA_CTX* c) { return Fails(Step::Final) ? 0 : SHA1_Final(out, c); }

using FailingSha1 = keyed_hash::Hash<SHA_CTX, Init, Update, Final, SHA_DIGEST_LENGTH, SHA_CBLOCK>;

TEST(KeyedHashTest, AFailingHashFunctionFailsTheMac) {
  const std::string shortKey = "page key";
  const std::string longKey(100, 'k');  // longer than a block: hashed first
  const unsigned char page[] = "the page's bytes";
  const unsigned char number[] = {0, 0, 0, 7};
  const struct {
    const char* what;
    const std::string& key;
    Step failing;
    int at;        // the call of that function that fails
    bool keyMade;  // the key's states were made
  } cases[] = {
      {"nothing fails", shortKey, Step::None, 0, true},
      {"nothing fails, long key", longKey, Step::None, 0, true},
      {"hashing the long key", longKey, Step::Final, 1, false},
      {"starting the outer state", shortKey, Step::Init, 2, false},
      {"adding the outer pad", shortKey, Step::Update, 2, false},
      {"adding the page", shortKey, Step::Update, 3, true},
      {"adding the page number", shortKey, Step::Update, 4, true},
      {"finishing the inner hash", shortKey, Step::Final, 1, true},
      {"finishing the outer hash", shortKey, Step::Final, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gFailing = c.failing;
    gFailAt = c.at;
    for (int& n : gCalls) n = 0;
    KeyedHash<FailingSha1> mac(c.key.data(), c.key.size());
    EXPECT_EQ(mac.Ok(), c.keyMade);
    std::array<unsigned char, SHA_DIGEST_LENGTH> out{};
    out.fill(0xAA);
    const bool made = mac.Mac(page, sizeof page, number, sizeof number, out.data());
    gFailing = Step::None;
    EXPECT_EQ(made, c.failing == Step::None);
    if (made) {
      // The library's own HMAC of the same input.
      std::string input(reinterpret_cast<const char*>(page), sizeof page);
      input.append(reinterpret_cast<const char*>(number), sizeof number);
      std::array<unsigned char, SHA_DIGEST_LENGTH> expected{};
      unsigned int length = 0;
      HMAC(EVP_sha1(), c.key.data(), int(c.key.size()),
           reinterpret_cast<const unsigned char*>(input.data()), input.size(), expected.data(),
           &length);
      EXPECT_EQ(out, expected);
    } else {
      EXPECT_EQ(out, (std::array<unsigned char, SHA_DIGEST_LENGTH>{}));  // wiped, not half made
    }
  }
}

}  // namespace
