#include "foundation/Guid.h"

#include <sys/random.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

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

// Random bytes straight from the operating system. No generator state lives in the
// process, so no two launches (nor a forked child and its parent) can repeat a sequence,
// and nothing needs a lock between threads.
void FillRandom(unsigned char* out, size_t size) {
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

// `length` positions drawn uniformly from an alphabet of `size` characters (1 to 256):
// bytes at or above the largest multiple of size are drawn again, so no position is
// favoured by the remainder.
std::vector<size_t> RandomPositions(int length, size_t size) {
  const unsigned limit = 256u - 256u % static_cast<unsigned>(size);
  std::vector<size_t> positions;
  positions.reserve(static_cast<size_t>(length));
  unsigned char bytes[64];
  while (positions.size() < static_cast<size_t>(length)) {
    FillRandom(bytes, sizeof bytes);
    for (unsigned char b : bytes) {
      if (b >= limit) continue;
      positions.push_back(b % size);
      if (positions.size() == static_cast<size_t>(length)) break;
    }
  }
  return positions;
}

}  // namespace

Guid::Guid() { NewGuid(); }

Guid::Guid(bool empty) {
  if (empty)
    SetGuidString(kEmptyGuid);
  else
    NewGuid();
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
  // One draw for all five parts: the same distribution, one call to the system.
  const std::string all = RandomString(32, true, true, true, false);
  a = all.substr(0, 8);
  b = all.substr(8, 4);
  c = all.substr(12, 4);
  d = all.substr(16, 4);
  e = all.substr(20, 12);
  return GuidString();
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
  if (digits) alphabet += "1234567890";
  if (lower) alphabet += "abcdefghijklmnopqrstuvwxyz";
  if (upper) alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (symbols) alphabet += "|@#~$%()=^*+[]{}-_";
  std::string out;
  if (alphabet.empty() || length < 1) return out;
  for (size_t position : RandomPositions(length, alphabet.size())) out += alphabet[position];
  return out;
}
