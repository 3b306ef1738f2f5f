#include "persistence/PageCipher.h"

// First: it lets the plain hash functions in before any other crypto header is read.
#include "persistence/KeyedHash.h"
#include "foundation/Debug.h"
#include "persistence/Pbkdf2.h"
#include "persistence/PragmaText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>
#include <pthread.h>
#include <strings.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

// The layout the encryption library (major version 3) gives its page functions; it calls
// them with the context its own set-up made for the handle.
struct Functions {
  int (*activate)(void* ctx);
  int (*deactivate)(void* ctx);
  const char* (*getProviderName)(void* ctx);
  int (*addRandom)(void* ctx, void* buffer, int length);
  int (*random)(void* ctx, void* buffer, int length);
  int (*hmac)(void* ctx, unsigned char* key, int keySize, unsigned char* in, int inSize,
              unsigned char* in2, int in2Size, unsigned char* out);
  int (*kdf)(void* ctx, const unsigned char* pass, int passSize, unsigned char* salt,
             int saltSize, int rounds, int keySize, unsigned char* key);
  int (*cipher)(void* ctx, int mode, unsigned char* key, int keySize, unsigned char* iv,
                unsigned char* in, int inSize, unsigned char* out);
  int (*setCipher)(void* ctx, const char* name);
  const char* (*getCipher)(void* ctx);
  int (*getKeySize)(void* ctx);
  int (*getIvSize)(void* ctx);
  int (*getBlockSize)(void* ctx);
  int (*getHmacSize)(void* ctx);
  int (*ctxCopy)(void* target, void* source);
  int (*ctxCompare)(void* a, void* b);
  int (*ctxInit)(void** ctx);
  int (*ctxFree)(void** ctx);
  int (*fipsStatus)(void* ctx);
  const char* (*getProviderVersion)(void* ctx);
};
static_assert(sizeof(Functions) == 20 * sizeof(void*));

}  // namespace

// The library's own entry points for its table of page functions; its headers leave them out.
extern "C" {
void sqlcipher_activate(void);
int sqlcipher_register_provider(Functions* functions);
int sqlcipher_openssl_setup(Functions* functions);
void* sqlcipher_malloc(int size);
}

namespace {

constexpr int kKeyBytes = 32;  // AES-256
constexpr int kMaxMacKeyBytes = 64;
constexpr size_t kKeysKept = 4;

// The library's own functions: what every call this does not take goes to.
Functions gLibrarys{};
std::atomic<bool> gInstalled{false};
std::once_flag gPinned;
std::mutex gRegistering;

// Set once the thread's key states or its random bytes are gone. A file written after that at
// thread end, from the destructor of something made before them (the handle cache, or a static
// at exit on the main thread), gets the library's own functions: the wiped pool would give out
// zero IVs and new key states would never be wiped. Plain, so it outlives every destructor.
thread_local bool tStatesGone = false;

bool IsAes256Cbc(void* ctx) {
  const char* name = gLibrarys.getCipher(ctx);
  return name && strcasecmp(name, "AES-256-CBC") == 0;
}

struct CipherKey {
  std::array<unsigned char, kKeyBytes> key{};
  EVP_CIPHER_CTX* ctx[2] = {nullptr, nullptr};  // decrypting, encrypting

  CipherKey() = default;
  CipherKey(const CipherKey&) = delete;
  CipherKey& operator=(const CipherKey&) = delete;
  ~CipherKey() { Forget(); }

  void Forget() {
    for (EVP_CIPHER_CTX*& c : ctx) {
      EVP_CIPHER_CTX_free(c);  // wipes the key schedule
      c = nullptr;
    }
    OPENSSL_cleanse(key.data(), key.size());
  }
  bool Holds(const unsigned char* k) const {
    return (ctx[0] || ctx[1]) && CRYPTO_memcmp(key.data(), k, key.size()) == 0;
  }
};

struct MacKey {
  std::array<unsigned char, kMaxMacKeyBytes> key{};
  int size = 0;
  std::unique_ptr<KeyedHash<keyed_hash::Sha1>> mac;

  MacKey() = default;
  MacKey(const MacKey&) = delete;
  MacKey& operator=(const MacKey&) = delete;
  ~MacKey() { Forget(); }

  void Forget() {
    mac.reset();
    OPENSSL_cleanse(key.data(), key.size());
    size = 0;
  }
  bool Holds(const unsigned char* k, int n) const {
    return mac && n == size && CRYPTO_memcmp(key.data(), k, static_cast<size_t>(n)) == 0;
  }
};

// The keys a thread used last, the oldest giving way first.
struct ThreadKeys {
  std::array<CipherKey, kKeysKept> ciphers;
  std::array<MacKey, kKeysKept> macs;
  size_t nextCipher = 0;
  size_t nextMac = 0;

  ThreadKeys() = default;
  ThreadKeys(const ThreadKeys&) = delete;
  ThreadKeys& operator=(const ThreadKeys&) = delete;
  ~ThreadKeys() { tStatesGone = true; }  // the members wipe themselves after this

  EVP_CIPHER_CTX* CipherFor(const unsigned char* key, int mode) {
    const int slot = mode ? 1 : 0;
    for (CipherKey& c : ciphers) {
      if (!c.Holds(key)) continue;
      if (!c.ctx[slot]) c.ctx[slot] = Made(key, mode);
      return c.ctx[slot];
    }
    CipherKey& c = ciphers[nextCipher];
    nextCipher = (nextCipher + 1) % ciphers.size();
    c.Forget();
    c.ctx[slot] = Made(key, mode);
    if (c.ctx[slot]) std::memcpy(c.key.data(), key, c.key.size());
    return c.ctx[slot];
  }

  // Null when the key's states could not be made; nothing is kept for it then.
  KeyedHash<keyed_hash::Sha1>* MacFor(const unsigned char* key, int size) {
    for (MacKey& m : macs)
      if (m.Holds(key, size)) return m.mac.get();
    MacKey& m = macs[nextMac];
    nextMac = (nextMac + 1) % macs.size();
    m.Forget();
    m.mac = std::make_unique<KeyedHash<keyed_hash::Sha1>>(key, static_cast<size_t>(size));
    if (!m.mac->Ok()) {
      m.Forget();
      return nullptr;
    }
    std::memcpy(m.key.data(), key, static_cast<size_t>(size));
    m.size = size;
    return m.mac.get();
  }

  // A context keyed for one direction, without padding: pages are whole blocks.
  static EVP_CIPHER_CTX* Made(const unsigned char* key, int mode) {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    if (c && EVP_CipherInit_ex(c, EVP_aes_256_cbc(), nullptr, key, nullptr, mode) == 1 &&
        EVP_CIPHER_CTX_set_padding(c, 0) == 1)
      return c;
    EVP_CIPHER_CTX_free(c);
    return nullptr;
  }
};

thread_local ThreadKeys tKeys;

int Cipher(void* ctx, int mode, unsigned char* key, int keySize, unsigned char* iv,
           unsigned char* in, int inSize, unsigned char* out) {
  if (tStatesGone || keySize != kKeyBytes || inSize <= 0 || inSize % 16 != 0 || !IsAes256Cbc(ctx))
    return gLibrarys.cipher(ctx, mode, key, keySize, iv, in, inSize, out);
  EVP_CIPHER_CTX* c = tKeys.CipherFor(key, mode);
  int written = 0;
  int last = 0;
  // Only the IV changes from page to page; the key schedule stays.
  if (!c || EVP_CipherInit_ex(c, nullptr, nullptr, nullptr, iv, mode) != 1 ||
      EVP_CipherUpdate(c, out, &written, in, inSize) != 1 ||
      EVP_CipherFinal_ex(c, out + written, &last) != 1 || written + last != inSize)
    return SQLITE_ERROR;
  return SQLITE_OK;
}

int Hmac(void* ctx, unsigned char* key, int keySize, unsigned char* in, int inSize,
         unsigned char* in2, int in2Size, unsigned char* out) {
  if (tStatesGone || !key || keySize <= 0 || keySize > kMaxMacKeyBytes || inSize < 0 || in2Size < 0)
    return gLibrarys.hmac(ctx, key, keySize, in, inSize, in2, in2Size, out);
  // A MAC that could not be computed fails the page: written, it would be unreadable;
  // read, it would be neither checked nor refused.
  KeyedHash<keyed_hash::Sha1>* mac = tKeys.MacFor(key, keySize);
  return mac && mac->Mac(in, static_cast<size_t>(inSize), in2,
                         in2 ? static_cast<size_t>(in2Size) : 0, out)
             ? SQLITE_OK
             : SQLITE_ERROR;
}

// The derivations the library runs itself: the MAC key from the page key on every open (two
// rounds, but through the crypto library's provider layer and its shared locks), and a key
// from a passphrase given to it directly.
int Kdf(void* ctx, const unsigned char* pass, int passSize, unsigned char* salt, int saltSize,
        int rounds, int keySize, unsigned char* key) {
  if (!pass || passSize < 0 || !salt || saltSize < 0 || keySize <= 0 || rounds < 1)
    return gLibrarys.kdf(ctx, pass, passSize, salt, saltSize, rounds, keySize, key);
  return Pbkdf2::Derive(Pbkdf2::Digest::Sha1, pass, static_cast<size_t>(passSize), salt,
                        static_cast<size_t>(saltSize), rounds, key, static_cast<size_t>(keySize))
             ? SQLITE_OK
             : SQLITE_ERROR;
}

// Random bytes for the IVs, taken from the crypto library's generator a few kilobytes at a
// time: asking it for every page's IV cost more than encrypting the page (and the library's
// own function took a global lock around it). Each thread has its own; a forked child
// discards what its parent had drawn, so no IV is ever given out twice.
std::atomic<unsigned> gForks{0};

struct ThreadRandom {
  std::array<unsigned char, 4096> bytes{};
  size_t left = 0;
  unsigned forks = 0;

  ThreadRandom() = default;
  ThreadRandom(const ThreadRandom&) = delete;
  ThreadRandom& operator=(const ThreadRandom&) = delete;
  ~ThreadRandom() {
    tStatesGone = true;
    OPENSSL_cleanse(bytes.data(), bytes.size());
    left = 0;
  }

  bool Take(unsigned char* out, size_t length) {
    if (length > bytes.size()) return RAND_bytes(out, static_cast<int>(length)) == 1;
    const unsigned now = gForks.load(std::memory_order_relaxed);
    if (left < length || forks != now) {
      if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return false;
      left = bytes.size();
      forks = now;
    }
    unsigned char* from = bytes.data() + (bytes.size() - left);
    std::memcpy(out, from, length);
    OPENSSL_cleanse(from, length);
    left -= length;
    return true;
  }
};

thread_local ThreadRandom tRandom;

int Random(void* ctx, void* buffer, int length) {
  if (tStatesGone) return gLibrarys.random(ctx, buffer, length);
  if (length <= 0) return SQLITE_OK;
  return tRandom.Take(static_cast<unsigned char*>(buffer), static_cast<size_t>(length))
             ? SQLITE_OK
             : SQLITE_ERROR;
}

// The library's version as it gives it; empty when it cannot be asked.
std::string LibraryVersion() {
  sqlite3* db = nullptr;
  std::optional<std::string> version;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    version = PragmaText(db, "PRAGMA cipher_version");
  sqlite3_close_v2(db);
  return version.value_or("");
}

// Whether the library's page functions are laid out as Functions is: its major version.
bool KnowsLibrary(const std::string& version) { return version.rfind("3.", 0) == 0; }

// Why the library's own page functions are in use, when they are; set once by Pin.
std::string gLibrarysOwnBecause;
std::string gVersion;

// Hands the library a table to use for handles opened from now on; it frees the table it had
// (so the table must come from its allocator) and copies this one into each new handle.
bool Register(const Functions& functions) {
  void* table = sqlcipher_malloc(static_cast<int>(sizeof functions));
  if (!table) return false;
  std::memcpy(table, &functions, sizeof functions);
  return sqlcipher_register_provider(static_cast<Functions*>(table)) == SQLITE_OK;
}

// The library drops its table when its last handle closes and makes its own again at the next
// open; one activation of ours that is never undone keeps the table in place.
bool Pin() {
  std::call_once(gPinned, [] {
    if (sqlite3_initialize() != SQLITE_OK) {
      gLibrarysOwnBecause = "the library could not be initialised";
      return;
    }
    gVersion = LibraryVersion();
    if (!KnowsLibrary(gVersion)) {
      gLibrarysOwnBecause = "the library's version (" +
                            (gVersion.empty() ? std::string("unknown") : gVersion) +
                            ") lays out its page functions in a way this program does not know";
      return;
    }
    sqlcipher_activate();
    if (sqlcipher_openssl_setup(&gLibrarys) != SQLITE_OK || !gLibrarys.cipher) {
      gLibrarys = {};
      gLibrarysOwnBecause = "the library did not give out its own page functions";
      return;
    }
    pthread_atfork(nullptr, nullptr, [] { gForks.fetch_add(1, std::memory_order_relaxed); });
  });
  return gLibrarys.cipher != nullptr;
}

// Says once in the log which page functions the handles of this run use, and why the
// library's own when they are.
void LogOnce(bool installed) {
  static std::once_flag logged;
  std::call_once(logged, [installed] {
    if (installed)
      Debug::Info("PageCipher",
                  "Page functions in use: the application's own, over library " + gVersion);
    else
      Debug::Info("PageCipher",
                  "Page functions in use: the library's own, because " + gLibrarysOwnBecause);
  });
}

}  // namespace

void PageCipher::Install() {
  if (gInstalled.load()) return;
  if (!Pin()) {
    LogOnce(false);
    return;
  }
  std::lock_guard lock(gRegistering);
  if (gInstalled.load()) return;
  Functions ours = gLibrarys;
  ours.random = Random;
  ours.hmac = Hmac;
  ours.cipher = Cipher;
  ours.kdf = Kdf;
  if (Register(ours))
    gInstalled = true;
  else if (gLibrarysOwnBecause.empty())
    gLibrarysOwnBecause = "the library did not take the application's page functions";
  LogOnce(gInstalled.load());
}

bool PageCipher::Installed() { return gInstalled.load(); }

void PageCipher::UseLibrarysOwn() {
  if (!Pin()) return;
  std::lock_guard lock(gRegistering);
  if (Register(gLibrarys)) gInstalled = false;
}
