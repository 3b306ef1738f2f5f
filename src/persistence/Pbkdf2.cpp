/*
 * Turns a passphrase and salt into key bytes. Both Derive forms end in one switch that picks the
 * hash type, and DeriveWith then fills the output block by block, keeping its working state in
 * locals.
 */
#include "persistence/Pbkdf2.h"

#include <algorithm>
#include <array>

#include "persistence/KeyedHash.h"

namespace {

using keyed_hash::Sha1;
using keyed_hash::Sha256;
using keyed_hash::Sha512;

// False when a hash function failed; out then holds nothing of the key (it is wiped).
template <class H>
bool DeriveWith(const void* passphrase, size_t passphraseLength, const std::uint8_t* salt,
                size_t saltLength, int rounds, std::uint8_t* out, size_t length) {
  KeyedHash<H> mac(passphrase, passphraseLength);
  std::array<unsigned char, H::kDigest> u{}, t{};
  std::uint8_t* const start = out;
  const size_t whole = length;
  bool ok = mac.Ok();
  // Blocks count from 1, as PBKDF2 requires; 48 bytes with SHA-1 take 20, 20 and then 8 from the
  // third block.
  for (std::uint32_t block = 1; ok && length > 0; ++block) {
    // Big-endian whatever the machine: block 1 gives 0, 0, 0, 1.
    const unsigned char index[4] = {static_cast<unsigned char>(block >> 24),
                                    static_cast<unsigned char>(block >> 16),
                                    static_cast<unsigned char>(block >> 8),
                                    static_cast<unsigned char>(block)};
    ok = mac.Mac(salt, saltLength, index, sizeof index, u.data());
    t = u;
    // Starts at 1 because the MAC over salt and index was the first round.
    for (int r = 1; ok && r < rounds; ++r) {
      // Input and output share u, so Mac must absorb the message before it writes the digest.
      ok = mac.Mac(u.data(), u.size(), nullptr, 0, u.data());
      for (size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
    }
    const size_t n = std::min(length, t.size());
    std::copy_n(t.begin(), n, out);
    out += n;
    length -= n;
  }
  OPENSSL_cleanse(u.data(), u.size());
  OPENSSL_cleanse(t.data(), t.size());
  // out and length have moved by now, so the saved start and size are what reach the finished
  // blocks too.
  if (!ok) OPENSSL_cleanse(start, whole);
  return ok;
}

}  // namespace

bool Pbkdf2::Derive(Digest digest, const std::string& passphrase, const std::uint8_t* salt,
                    size_t saltLength, int rounds, std::uint8_t* out, size_t length) {
  return Derive(digest, passphrase.data(), passphrase.size(), salt, saltLength, rounds, out,
                length);
}

bool Pbkdf2::Derive(Digest digest, const void* passphrase, size_t passphraseLength,
                    const std::uint8_t* salt, size_t saltLength, int rounds, std::uint8_t* out,
                    size_t length) {
  // Without this, 0 rounds would pass for 1.
  if (rounds < 1) return false;
  const auto derive = [&](auto hash) {
    return DeriveWith<decltype(hash)>(passphrase, passphraseLength, salt, saltLength, rounds, out,
                                      length);
  };
  switch (digest) {
    case Digest::Sha1: return derive(Sha1{});
    case Digest::Sha256: return derive(Sha256{});
    case Digest::Sha512: return derive(Sha512{});
  }
  return false;
}
