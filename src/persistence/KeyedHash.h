#pragma once
// HMAC whose key's inner and outer hash states are made once, and each MAC starts from plain
// copies of them. The crypto library's own HMAC sets up its digest through its provider layer
// on every call (an allocation, a key schedule and a shared reference count), which costs
// more than hashing a short input.
//
// A hash function that fails fails the MAC: its output is then no MAC at all, so the caller
// must not write or accept anything made with it.
//
// Threads: one thread at a time for each KeyedHash (it hashes in a scratch state of its own,
// wiped once when it goes rather than after every MAC).

// The plain hash functions are the only ones that work on a state the caller owns and
// copies freely; the library marks them deprecated in favour of its provider layer.
#ifndef OPENSSL_SUPPRESS_DEPRECATED
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace keyed_hash {

template <class Ctx, int (*Init)(Ctx*), int (*Update)(Ctx*, const void*, size_t),
          int (*Final)(unsigned char*, Ctx*), size_t kDigestBytes, size_t kBlockBytes>
struct Hash {
  using State = Ctx;
  static constexpr size_t kDigest = kDigestBytes;
  static constexpr size_t kBlock = kBlockBytes;
  // Each true when the library's function reports success.
  static bool Start(Ctx& c) { return Init(&c) == 1; }
  static bool Add(Ctx& c, const void* data, size_t n) { return Update(&c, data, n) == 1; }
  static bool Finish(Ctx& c, unsigned char* out) { return Final(out, &c) == 1; }
};

using Sha1 = Hash<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final, SHA_DIGEST_LENGTH, SHA_CBLOCK>;
using Sha256 = Hash<SHA256_CTX, SHA256_Init, SHA256_Update, SHA256_Final, SHA256_DIGEST_LENGTH,
                    SHA256_CBLOCK>;
using Sha512 = Hash<SHA512_CTX, SHA512_Init, SHA512_Update, SHA512_Final, SHA512_DIGEST_LENGTH,
                    SHA512_CBLOCK>;

}  // namespace keyed_hash

template <class H>
class KeyedHash {
 public:
  KeyedHash(const void* key, size_t length) {
    const auto* k = static_cast<const unsigned char*>(key);
    std::array<unsigned char, H::kBlock> pad{};
    bool ok = true;
    if (length > H::kBlock) {
      typename H::State c;
      ok = H::Start(c) && H::Add(c, k, length) && H::Finish(c, pad.data());
      OPENSSL_cleanse(&c, sizeof c);
    } else {
      std::copy_n(k, length, pad.begin());
    }
    for (auto& b : pad) b ^= 0x36;
    ok = ok && H::Start(mInner) && H::Add(mInner, pad.data(), pad.size());
    for (auto& b : pad) b ^= 0x36 ^ 0x5c;
    ok = ok && H::Start(mOuter) && H::Add(mOuter, pad.data(), pad.size());
    OPENSSL_cleanse(pad.data(), pad.size());
    mOk = ok;
  }
  ~KeyedHash() {
    OPENSSL_cleanse(&mInner, sizeof mInner);
    OPENSSL_cleanse(&mOuter, sizeof mOuter);
    OPENSSL_cleanse(&mWork, sizeof mWork);
  }
  KeyedHash(const KeyedHash&) = delete;
  KeyedHash& operator=(const KeyedHash&) = delete;

  // Whether the key's states were made: false when a hash function failed on the way, and
  // then every Mac fails.
  bool Ok() const { return mOk; }

  // The MAC of the two parts one after the other (the second may be empty); out may be
  // either input. False when a hash function failed: out then holds no MAC (it is wiped).
  [[nodiscard]] bool Mac(const unsigned char* a, size_t na, const unsigned char* b, size_t nb,
                         unsigned char* out) {
    mWork = mInner;
    bool ok = mOk && H::Add(mWork, a, na) && (!nb || H::Add(mWork, b, nb)) && H::Finish(mWork, out);
    mWork = mOuter;
    ok = ok && H::Add(mWork, out, H::kDigest) && H::Finish(mWork, out);
    if (!ok) OPENSSL_cleanse(out, H::kDigest);
    return ok;
  }

 private:
  bool mOk = false;
  typename H::State mInner;
  typename H::State mOuter;
  typename H::State mWork{};
};
