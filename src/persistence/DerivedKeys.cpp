#include "persistence/DerivedKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <condition_variable>
#include <fstream>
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

struct Entry {
  State mState = State::Deriving;
  Key mKey{};
  int mIterations = 0;      // the settings the key was derived with
  std::string mDigestName;  // ...
};

struct Store {
  std::mutex mMutex;
  std::condition_variable mChanged;       // an entry left the Deriving state
  std::map<std::string, Entry> mEntries;  // by EntryName
  int mDerivations = 0;

  void WipeAll() {
    for (auto& [name, entry] : mEntries) OPENSSL_cleanse(entry.mKey.data(), entry.mKey.size());
    mEntries.clear();
  }
  ~Store() { WipeAll(); }
};

Store& TheStore() {
  static Store store;
  return store;
}

// The map's name of a passphrase and salt: a digest of the passphrase, so the store keeps
// no copy of it, followed by the salt.
std::string EntryName(const std::string& passphrase, const DerivedKeys::Salt& salt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(passphrase.data(), passphrase.size(), digest, &length, EVP_sha256(), nullptr);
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
  const std::string name = EntryName(passphrase, salt);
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
      return KeyText(entry.mKey, salt);
    break;  // the library's settings changed since: derive anew
  }
  store.mEntries[name] = Entry{};  // Deriving: others wait for this thread's result
  ++store.mDerivations;
  lock.unlock();

  Key key{};
  const bool derived = Pbkdf2::Derive(settings->mDigest, passphrase, salt.data(), salt.size(),
                                      settings->mIterations, key.data(), key.size());
  std::string text = derived ? KeyText(key, salt) : std::string();

  lock.lock();
  if (derived)
    store.mEntries[name] = Entry{State::Ready, key, settings->mIterations, settings->mDigestName};
  else
    store.mEntries.erase(name);
  store.mChanged.notify_all();
  lock.unlock();
  OPENSSL_cleanse(key.data(), key.size());
  return text;
}

void DerivedKeys::Refuse(const std::string& passphrase, const Salt& salt,
                         bool openedWithPassphrase) {
  const std::string name = EntryName(passphrase, salt);
  Store& store = TheStore();
  std::lock_guard lock(store.mMutex);
  auto it = store.mEntries.find(name);
  if (it != store.mEntries.end()) {
    OPENSSL_cleanse(it->second.mKey.data(), it->second.mKey.size());
    store.mEntries.erase(it);
  }
  if (openedWithPassphrase) store.mEntries[name] = Entry{State::Passphrase, {}, 0, {}};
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
