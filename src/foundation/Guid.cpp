#include "foundation/Guid.h"

#include <pthread.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "foundation/FException.h"
#include "platform/NoCase.h"

namespace {

constexpr size_t kPieceLengths[5] = {8, 4, 4, 4, 12};

// Where the first five "-"-separated pieces of the text start, when it has at least five
// and they have the lengths of an id; pieces after the fifth are ignored. Ids are parsed
// for every row loaded, so this allocates nothing.
bool FindPieces(const std::string& text, size_t (&starts)[5]) {
  size_t start = 0;
  for (size_t i = 0; i < 5; ++i) {
    size_t end = text.find('-', start);
    if (end == std::string::npos) {
      if (i < 4) return false;
      end = text.size();
    }
    if (end - start != kPieceLengths[i]) return false;
    starts[i] = start;
    start = end + 1;
  }
  return true;
}

// Random bytes of the operating system, taken a block at a time: a page of ids costs one
// system call rather than one each. Each thread keeps its own block, so nothing needs a
// lock. The block holds no generator state, only bytes not yet handed out; a forked child
// throws away the block it inherited, so it never hands out its parent's bytes, and no two
// launches can repeat a sequence.
constexpr size_t kBlockSize = 4096;

std::atomic<unsigned> gForks{0};  // forks this process has come out of as the child

void CountForkInChild() { gForks.fetch_add(1, std::memory_order_relaxed); }

void FillFromSystem(unsigned char* out, size_t size) {
  while (size > 0) {
    const ssize_t got = getrandom(out, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FException(std::string("No random bytes for a new id: ") + std::strerror(errno));
    }
    out += got;
    size -= static_cast<size_t>(got);
  }
}

struct RandomBlock {
  unsigned char Bytes[kBlockSize];
  size_t Next = kBlockSize;  // the first byte not yet handed out
  unsigned Forks = 0;        // gForks when the block was filled
};

void FillRandom(unsigned char* out, size_t size) {
  static const int registered = pthread_atfork(nullptr, nullptr, CountForkInChild);
  (void)registered;
  thread_local RandomBlock block;
  const unsigned forks = gForks.load(std::memory_order_relaxed);
  if (block.Forks != forks) block.Next = kBlockSize;
  while (size > 0) {
    if (block.Next == kBlockSize) {
      FillFromSystem(block.Bytes, kBlockSize);
      block.Next = 0;
      block.Forks = forks;
    }
    const size_t take = std::min(size, kBlockSize - block.Next);
    std::memcpy(out, block.Bytes + block.Next, take);
    block.Next += take;
    out += take;
    size -= take;
  }
}

// `length` characters drawn uniformly from an alphabet of 1 to 256 characters: bytes at or
// above the largest multiple of its size are drawn again, so no character is favoured by
// the remainder.
void DrawCharacters(char* out, size_t length, std::string_view alphabet) {
  const auto size = static_cast<unsigned>(alphabet.size());
  const unsigned limit = 256u - 256u % size;
  unsigned char bytes[64];
  size_t filled = 0;
  while (filled < length) {
    // As many bytes as characters are missing: the rare byte drawn again costs a round.
    const size_t want = std::min(sizeof bytes, length - filled);
    FillRandom(bytes, want);
    for (size_t i = 0; i < want; ++i)
      if (bytes[i] < limit) out[filled++] = alphabet[bytes[i] % size];
  }
}

constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSymbols = "|@#~$%()=^*+[]{}-_";
constexpr std::string_view kIdAlphabet =
    "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The character of an id that each random byte gives, or 0 for the bytes drawn again: the
// same choice as DrawCharacters makes, without a division per character.
constexpr std::array<char, 256> IdCharacterTable() {
  std::array<char, 256> table{};
  const auto size = static_cast<unsigned>(kIdAlphabet.size());
  for (unsigned b = 0; b < 256u - 256u % size; ++b) table[b] = kIdAlphabet[b % size];
  return table;
}
constexpr std::array<char, 256> kIdCharacters = IdCharacterTable();

void DrawIdCharacters(char* out, size_t length) {
  unsigned char bytes[64];
  size_t filled = 0;
  while (filled < length) {
    const size_t want = std::min(sizeof bytes, length - filled);
    FillRandom(bytes, want);
    for (size_t i = 0; i < want; ++i)
      if (const char ch = kIdCharacters[bytes[i]]) out[filled++] = ch;
  }
}

}  // namespace

Guid::Guid() { DrawParts(); }

Guid::Guid(bool empty) {
  if (empty)
    SetGuidString(kEmptyGuid);
  else
    DrawParts();
}

Guid::Guid(const std::string& text) {
  if (text.empty())
    SetGuidString(kEmptyGuid);
  else
    SetGuidString(text);
}

bool Guid::ValidGuid(const std::string& text) {
  size_t starts[5];
  return FindPieces(text, starts);
}

bool Guid::IsEmpty() const { return GuidString() == kEmptyGuid; }

std::string Guid::NewGuid() {
  DrawParts();
  return GuidString();
}

void Guid::DrawParts() {
  // One draw for all five parts: the same distribution, and the parts fit their strings'
  // own storage, so a new id allocates nothing.
  char all[32];
  DrawIdCharacters(all, sizeof all);
  a.assign(all, 8);
  b.assign(all + 8, 4);
  c.assign(all + 12, 4);
  d.assign(all + 16, 4);
  e.assign(all + 20, 12);
}

std::string Guid::GuidString() const { return a + "-" + b + "-" + c + "-" + d + "-" + e; }

void Guid::SetGuidString(const std::string& text) {
  size_t starts[5];
  if (!FindPieces(text, starts)) return;
  a.assign(text, starts[0], kPieceLengths[0]);
  b.assign(text, starts[1], kPieceLengths[1]);
  c.assign(text, starts[2], kPieceLengths[2]);
  d.assign(text, starts[3], kPieceLengths[3]);
  e.assign(text, starts[4], kPieceLengths[4]);
}

std::string Guid::SqlString() const {
  std::string out = "'";
  for (char ch : GuidString()) {
    out += ch;
    if (ch == '\'') out += '\'';
  }
  return out + "'";
}

int Guid::Compare(const Guid* other) const {
  if (!other) return -1;
  const std::string x = GuidString(), y = other->GuidString();
  const int order = plat::CompareNoCase(x, y);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string Guid::RandomString(int length, bool digits, bool lower, bool upper, bool symbols) {
  std::string alphabet;
  if (digits) alphabet += kDigits;
  if (lower) alphabet += kLower;
  if (upper) alphabet += kUpper;
  if (symbols) alphabet += kSymbols;
  std::string out;
  if (alphabet.empty() || length < 1) return out;
  out.resize(static_cast<size_t>(length));
  DrawCharacters(out.data(), out.size(), alphabet);
  return out;
}
