// The derivation gives what the crypto library's own PBKDF2 gives: keys of files written
// with a passphrase depend on it byte for byte.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "persistence/Pbkdf2.h"

namespace {

// Derives each key twice from the same passphrase, salt and round count, once with Pbkdf2::Derive
// and once with OpenSSL's PKCS5_PBKDF2_HMAC, and compares the bytes; a second test checks that
// zero rounds are refused. A row names its digest twice, as the enumerator Derive takes and as the
// function returning OpenSSL's EVP_MD, so both must mean the same hash.
struct Case {
  Pbkdf2::Digest digest;
  const EVP_MD* (*library)();
  std::string passphrase;
  int rounds;
  size_t length;
};

TEST(Pbkdf2Test, TheKeyIsTheLibrarysForEveryDigestPassphraseAndLength) {
  const std::string longPassphrase(200, 'k');  // longer than every digest's block: hashed first
  const Case cases[] = {
      {Pbkdf2::Digest::Sha1, EVP_sha1, "9E46DCEC-5DA0-49C2-A919-D73B737876DB", 4000, 32},
      {Pbkdf2::Digest::Sha1, EVP_sha1, longPassphrase, 3, 20},
      {Pbkdf2::Digest::Sha256, EVP_sha256, "pass", 1, 32},
      {Pbkdf2::Digest::Sha256, EVP_sha256, longPassphrase, 50, 70},  // three blocks, cut
      {Pbkdf2::Digest::Sha512, EVP_sha512, "9E46DCEC-5DA0-49C2-A919-D73B737876DB", 256, 32},
      {Pbkdf2::Digest::Sha512, EVP_sha512, "", 2, 100},
  };
  // The salt has a zero byte in fourth place and bytes above 0x7F: handled as text it would end
  // early and give another key.
  const std::vector<std::uint8_t> salt = {0x5a, 0x01, 0xff, 0x00, 0x10, 0x22, 0x8e, 0x73,
                                          0x44, 0x90, 0x0b, 0xc3, 0x17, 0x6d, 0xe2, 0x39};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passphrase.substr(0, 12) + " rounds " + std::to_string(c.rounds));
    // Each buffer has just the length asked for: 100 bytes of SHA-512 are one block of 64 and the
    // first 36 of the next.
    std::vector<std::uint8_t> mine(c.length), library(c.length);
    ASSERT_TRUE(Pbkdf2::Derive(c.digest, c.passphrase, salt.data(), salt.size(), c.rounds,
                               mine.data(), mine.size()));
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(c.passphrase.data(), static_cast<int>(c.passphrase.size()),
                                salt.data(), static_cast<int>(salt.size()), c.rounds, c.library(),
                                static_cast<int>(library.size()), library.data()),
              1);
    EXPECT_EQ(mine, library);
  }
}

TEST(Pbkdf2Test, NoRoundsIsRefused) {
  std::uint8_t out[32];
  const std::uint8_t salt[16] = {};
  EXPECT_FALSE(Pbkdf2::Derive(Pbkdf2::Digest::Sha1, "pass", salt, sizeof salt, 0, out, 32));
}

}  // namespace
