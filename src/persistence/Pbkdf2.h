#pragma once
// PBKDF2 with HMAC over SHA-1, SHA-256 or SHA-512, giving what the crypto library's own
// PBKDF2 gives for the same input, byte for byte.
//
// Why not the library's: its PBKDF2 copies a digest context through its provider layer on
// every round (an allocation, a wipe and a shared reference count per round), which makes a
// derivation several times the cost of its hashing and, with the reference count shared,
// slower still on every thread when many derive at once. Here the keyed inner and outer
// hash states are made once and each round starts from plain copies of them.
//
// Threads: any thread; nothing is shared.

#include <cstddef>
#include <cstdint>
#include <string>

class Pbkdf2 {
 public:
  enum class Digest { Sha1, Sha256, Sha512 };

  // Fills out[0, length) from the passphrase, the salt and the number of rounds; false (and
  // nothing usable in out) when rounds < 1 or a hash function failed. The hash states are
  // wiped before returning.
  static bool Derive(Digest digest, const std::string& passphrase, const std::uint8_t* salt,
                     size_t saltLength, int rounds, std::uint8_t* out, size_t length);
  static bool Derive(Digest digest, const void* passphrase, size_t passphraseLength,
                     const std::uint8_t* salt, size_t saltLength, int rounds, std::uint8_t* out,
                     size_t length);
};
