#include "persistence/DerivedKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>

#include "persistence/Pbkdf2.h"
#include "persistence/PragmaText.h"

namespace {

using Key = std::array<std::uint8_t, DerivedKeys::kKeyBytes>;

// How the library derives a key for a file opened with a passphrase. The application sets
// no cipher options of its own, so its files carry the library's defaults.
struct Settings {
  int mIterations = 0;
  std::string mDigestName;  // as the library names its algorithm, or "SHA1"
  Pbkdf2::Digest mDigest = Pbkdf2::Digest::Sha1;
};

// The derivation settings the handle would use; none when they cannot be read or name an
// algorithm this code does not know (the caller then opens with the passphrase).
std::optional<Settings> ReadSettings(sqlite3* db) {
  const std::optional<std::string> iterations = PragmaText(db, "PRAGMA cipher_default_kdf_iter");
  Settings settings;
  try {
    settings.mIterations = iterations ? std::stoi(*iterations) : 0;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (settings.mIterations < 1) return std::nullopt;
  // Library series without this setting derive with HMAC-SHA1 only.
  settings.mDigestName =
      PragmaText(db, "PRAGMA cipher_default_kdf_algorithm").value_or("PBKDF2_HMAC_SHA1");
  const std::string& name = settings.mDigestName;
  if (name.ends_with("SHA512"))
    settings.mDigest = Pbkdf2::Digest::Sha512;
  else if (name.ends_with("SHA256"))
    settings.mDigest = Pbkdf2::Digest::Sha256;
  else if (name.ends_with("SHA1"))
    settings.mDigest = Pbkdf2::Digest::Sha1;
  else
    return std::nullopt;
  return settings;
}

enum class State { Deriving, Ready, Passphrase };

// A key that wipes itself, so no copy of it (in a map node, a temporary, a local) outlives
// its use unwiped.
struct WipedKey {
  Key mBytes{};
  WipedKey() = default;
  WipedKey(const WipedKey&) = delete;
  WipedKey& operator=(const WipedKey&) = delete;
  ~WipedKey() { Wipe(); }
  void Wipe() { OPENSSL_cleanse(mBytes.data(), mBytes.size()); }
};

struct Entry {
  State mState = State::Deriving;
  WipedKey mKey;
  int mIterations = 0;      // the settings the key was derived with
  std::string mDigestName;  // ...
  // Which derivation a Deriving entry waits for: a refusal or a clearing while it runs
  // replaces the entry, and the derivation's result then has no entry left to fill.
  std::uint64_t mDerivation = 0;
};

struct Store {
  std::mutex mMutex;
  std::condition_variable mChanged;       // an entry left the Deriving state
  std::map<std::string, Entry> mEntries;  // by EntryName
  int mDerivations = 0;
  std::uint64_t mLastDerivation = 0;

  void WipeAll() { mEntries.clear(); }  // each key wipes itself
  ~Store() { WipeAll(); }
  // The entry the derivation marked, while it is still waiting for that derivation.
  Entry* Awaiting(const std::string& name, std::uint64_t derivation) {
    auto it = mEntries.find(name);
    return it != mEntries.end() && it->second.mState == State::Deriving &&
                   it->second.mDerivation == derivation
               ? &it->second
               : nullptr;
  }
};

std::function<void()> gDuringDerivation;  // tests only; set while no derivation runs

// The key of the passphrase and salt with the library's settings, into key.
bool Derive(const Settings& settings, const std::string& passphrase, const DerivedKeys::Salt& salt,
            Key& key) {
  if (gDuringDerivation) gDuringDerivation();
  return Pbkdf2::Derive(settings.mDigest, passphrase, salt.data(), salt.size(),
                        settings.mIterations, key.data(), key.size());
}

Store& TheStore() {
  static Store store;
  return store;
}

// The map's name of a passphrase and salt: a digest of the passphrase, so the store keeps
// no copy of it, followed by the salt. None when the digest fails: every passphrase would
// share one name then, so no key is kept or looked up.
std::optional<std::string> EntryName(const std::string& passphrase, const DerivedKeys::Salt& salt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(passphrase.data(), passphrase.size(), digest, &length, EVP_sha256(), nullptr) !=
          1 ||
      length == 0)
    return std::nullopt;
  std::string name(reinterpret_cast<const char*>(digest), length);
  name.append(reinterpret_cast<const char*>(salt.data()), salt.size());
  return name;
}

void AppendHex(std::string& out, const std::uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
}

// Drops a derivation's mark when it ends without a key, by a failure or an exception, and
// wakes the threads waiting for it: they derive for themselves or open with the passphrase,
// instead of waiting for ever on a mark nobody clears.
// It takes the store's lock through the caller's, whether the unwinding began with it held or not.
class DerivationMark {
 public:
  DerivationMark(Store& store, std::unique_lock<std::mutex>& lock, const std::string& name,
                 std::uint64_t derivation)
      : mStore(store), mLock(lock), mName(name), mDerivation(derivation) {}
  ~DerivationMark() {
    if (mSettled) return;
    if (!mLock.owns_lock()) mLock.lock();
    if (mStore.Awaiting(mName, mDerivation)) mStore.mEntries.erase(mName);
    mStore.mChanged.notify_all();
  }
  DerivationMark(const DerivationMark&) = delete;
  DerivationMark& operator=(const DerivationMark&) = delete;
  void Settled() { mSettled = true; }

 private:
  Store& mStore;
  std::unique_lock<std::mutex>& mLock;
  const std::string& mName;
  const std::uint64_t mDerivation;
  bool mSettled = false;
};

std::string KeyText(const Key& key, const DerivedKeys::Salt& salt) {
  std::string text;
  text.reserve(3 + 2 * (key.size() + salt.size()));
  text += "x'";
  AppendHex(text, key.data(), key.size());
  AppendHex(text, salt.data(), salt.size());
  text += '\'';
  return text;
}

}  // namespace

std::optional<DerivedKeys::Salt> DerivedKeys::ReadSalt(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  Salt salt{};
  if (!in.read(reinterpret_cast<char*>(salt.data()), salt.size())) return std::nullopt;
  return salt;
}

std::string DerivedKeys::RawKeyText(sqlite3* db, const std::string& passphrase, const Salt& salt) {
  const std::optional<Settings> settings = ReadSettings(db);
  if (!settings || passphrase.empty()) return {};
  const std::optional<std::string> entryName = EntryName(passphrase, salt);
  if (!entryName) return {};
  const std::string& name = *entryName;
  Store& store = TheStore();
  std::unique_lock lock(store.mMutex);
  for (;;) {
    auto it = store.mEntries.find(name);
    if (it == store.mEntries.end()) break;
    Entry& entry = it->second;
    if (entry.mState == State::Deriving) {
      store.mChanged.wait(lock);
      continue;
    }
    if (entry.mState == State::Passphrase) return {};
    if (entry.mIterations == settings->mIterations && entry.mDigestName == settings->mDigestName)
      return KeyText(entry.mKey.mBytes, salt);
    break;  // the library's settings changed since: derive anew
  }
  // Deriving: others wait for this thread's result.
  const std::uint64_t derivation = ++store.mLastDerivation;
  store.mEntries.erase(name);
  store.mEntries[name].mDerivation = derivation;
  ++store.mDerivations;
  DerivationMark guard(store, lock, name, derivation);
  lock.unlock();

  WipedKey key;
  if (!Derive(*settings, passphrase, salt, key.mBytes)) return {};
  std::string text = KeyText(key.mBytes, salt);

  lock.lock();
  Entry* entry = store.Awaiting(name, derivation);
  // Refused while it was derived: the refusal knows more than this derivation does.
  if (!entry) {
    guard.Settled();
    DerivedKeys::Wipe(text);
    return {};
  }
  entry->mState = State::Ready;
  entry->mKey.mBytes = key.mBytes;
  entry->mIterations = settings->mIterations;
  entry->mDigestName = settings->mDigestName;
  guard.Settled();
  store.mChanged.notify_all();
  return text;
}

void DerivedKeys::Refuse(const std::string& passphrase, const Salt& salt,
                         bool openedWithPassphrase) {
  const std::optional<std::string> entryName = EntryName(passphrase, salt);
  if (!entryName) return;  // no key of it was kept either
  const std::string& name = *entryName;
  Store& store = TheStore();
  std::lock_guard lock(store.mMutex);
  store.mEntries.erase(name);
  if (openedWithPassphrase) store.mEntries[name].mState = State::Passphrase;
  store.mChanged.notify_all();
}

void DerivedKeys::Wipe(std::string& text) {
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

int DerivedKeys::DerivationCount() {
  Store& store = TheStore();
  std::lock_guard lock(store.mMutex);
  return store.mDerivations;
}

void DerivedKeys::Clear() {
  Store& store = TheStore();
  std::lock_guard lock(store.mMutex);
  store.WipeAll();
  store.mChanged.notify_all();
}

void DerivedKeys::SetDuringDerivationForTests(std::function<void()> action) {
  gDuringDerivation = std::move(action);
}
