#pragma once
// The keys that SQLCipher derives from a passphrase, kept for the run of the application.
//
// Opening an encrypted file with its passphrase makes SQLCipher run its full key
// derivation (PBKDF2-HMAC of the passphrase over the salt in the file's first 16 bytes),
// tens of milliseconds on every open. The result depends only on the passphrase, the salt
// and the library's derivation settings, so it is computed here once per salt and
// passphrase in a run, and files are opened with that raw key and their salt thereafter,
// which skips the derivation. Nothing about the file changes: a file written after a raw
// open opens with the passphrase, and the other way round. A copy of a file shares its
// salt and so its key; a replaced file brings its own salt and gets its own derivation.
//
// Keys live in memory only: never stored, never logged, wiped when dropped.
//
// Threads: any thread. Two threads that need the key of one salt at once derive it once:
// the second waits for the first.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;

class DerivedKeys {
 public:
  static constexpr size_t kSaltBytes = 16;
  static constexpr size_t kKeyBytes = 32;  // AES-256
  using Salt = std::array<std::uint8_t, kSaltBytes>;

  // The salt in the first bytes of an encrypted file; none when the file is missing or too
  // short to hold one (a file SQLCipher has yet to write makes its own salt).
  static std::optional<Salt> ReadSalt(const std::filesystem::path& file);

  // The key text for sqlite3_key that opens a file of that salt without a derivation:
  // "x'<64 hex digits of the key><32 of the salt>'". The key is derived now with the
  // derivation settings of the open (not yet keyed) handle when this run has none for the
  // salt and passphrase. Empty when the key cannot be had this way (the derivation failed,
  // or a raw open of the salt failed before, see Refuse): the caller opens with the
  // passphrase. The caller wipes the text after use (Wipe).
  static std::string RawKeyText(sqlite3* db, const std::string& passphrase, const Salt& salt);

  // A raw open with the key of this salt did not read the file (the file was replaced
  // between reading its salt and opening it, or was made with other settings): the key is
  // dropped, and should the passphrase then open the file, the salt is opened with the
  // passphrase for the rest of the run (`openedWithPassphrase`). A refusal that comes while
  // the key of the salt is being derived holds: that derivation's key is not kept.
  static void Refuse(const std::string& passphrase, const Salt& salt, bool openedWithPassphrase);

  // Overwrites the text's characters before it is freed.
  static void Wipe(std::string& text);

  // Derivations this run has made (for tests and benchmarks).
  static int DerivationCount();
  // Drops every key (tests and benchmarks that measure a first open).
  static void Clear();
  // Tests only: runs the action on the deriving thread in the midst of each derivation, as
  // another thread's refusal or a failure could come then. Set while no derivation runs.
  static void SetDuringDerivationForTests(std::function<void()> action);
};
