#include "persistence/Pbkdf2.h"

// The plain hash functions are the only ones that work on a state the caller owns and
// copies freely; the library marks them deprecated in favour of its provider layer.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>

namespace {

template <class Ctx, int (*Init)(Ctx*), int (*Update)(Ctx*, const void*, size_t),
          int (*Final)(unsigned char*, Ctx*), size_t kDigestBytes, size_t kBlockBytes>
struct Hash {
  using State = Ctx;
  static constexpr size_t kDigest = kDigestBytes;
  static constexpr size_t kBlock = kBlockBytes;
  static void Start(Ctx& c) { Init(&c); }
  static void Add(Ctx& c, const void* data, size_t n) { Update(&c, data, n); }
  static void Finish(Ctx& c, unsigned char* out) { Final(out, &c); }
};

using Sha1 = Hash<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final, SHA_DIGEST_LENGTH, SHA_CBLOCK>;
using Sha256 = Hash<SHA256_CTX, SHA256_Init, SHA256_Update, SHA256_Final, SHA256_DIGEST_LENGTH,
                    SHA256_CBLOCK>;
using Sha512 = Hash<SHA512_CTX, SHA512_Init, SHA512_Update, SHA512_Final, SHA512_DIGEST_LENGTH,
                    SHA512_CBLOCK>;

// HMAC with the key's inner and outer states made once.
template <class H>
class KeyedHash {
 public:
  explicit KeyedHash(const std::string& key) {
    std::array<unsigned char, H::kBlock> pad{};
    if (key.size() > H::kBlock) {
      typename H::State c;
      H::Start(c);
      H::Add(c, key.data(), key.size());
      H::Finish(c, pad.data());
      OPENSSL_cleanse(&c, sizeof c);
    } else {
      std::copy(key.begin(), key.end(), pad.begin());
    }
    for (auto& b : pad) b ^= 0x36;
    H::Start(mInner);
    H::Add(mInner, pad.data(), pad.size());
    for (auto& b : pad) b ^= 0x36 ^ 0x5c;
    H::Start(mOuter);
    H::Add(mOuter, pad.data(), pad.size());
    OPENSSL_cleanse(pad.data(), pad.size());
  }
  ~KeyedHash() {
    OPENSSL_cleanse(&mInner, sizeof mInner);
    OPENSSL_cleanse(&mOuter, sizeof mOuter);
  }
  KeyedHash(const KeyedHash&) = delete;
  KeyedHash& operator=(const KeyedHash&) = delete;

  // The MAC of the two parts one after the other (the second may be empty).
  void Mac(const unsigned char* a, size_t na, const unsigned char* b, size_t nb,
           unsigned char* out) const {
    typename H::State c = mInner;
    H::Add(c, a, na);
    if (nb) H::Add(c, b, nb);
    H::Finish(c, out);
    c = mOuter;
    H::Add(c, out, H::kDigest);
    H::Finish(c, out);
    OPENSSL_cleanse(&c, sizeof c);
  }

 private:
  typename H::State mInner;
  typename H::State mOuter;
};

template <class H>
void DeriveWith(const std::string& passphrase, const std::uint8_t* salt, size_t saltLength,
                int rounds, std::uint8_t* out, size_t length) {
  const KeyedHash<H> mac(passphrase);
  std::array<unsigned char, H::kDigest> u{}, t{};
  for (std::uint32_t block = 1; length > 0; ++block) {
    const unsigned char index[4] = {static_cast<unsigned char>(block >> 24),
                                    static_cast<unsigned char>(block >> 16),
                                    static_cast<unsigned char>(block >> 8),
                                    static_cast<unsigned char>(block)};
    mac.Mac(salt, saltLength, index, sizeof index, u.data());
    t = u;
    for (int r = 1; r < rounds; ++r) {
      mac.Mac(u.data(), u.size(), nullptr, 0, u.data());
      for (size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
    }
    const size_t n = std::min(length, t.size());
    std::copy_n(t.begin(), n, out);
    out += n;
    length -= n;
  }
  OPENSSL_cleanse(u.data(), u.size());
  OPENSSL_cleanse(t.data(), t.size());
}

}  // namespace

bool Pbkdf2::Derive(Digest digest, const std::string& passphrase, const std::uint8_t* salt,
                    size_t saltLength, int rounds, std::uint8_t* out, size_t length) {
  if (rounds < 1) return false;
  switch (digest) {
    case Digest::Sha1: DeriveWith<Sha1>(passphrase, salt, saltLength, rounds, out, length); break;
    case Digest::Sha256:
      DeriveWith<Sha256>(passphrase, salt, saltLength, rounds, out, length);
      break;
    case Digest::Sha512:
      DeriveWith<Sha512>(passphrase, salt, saltLength, rounds, out, length);
      break;
  }
  return true;
}
