#include "foundation/Guid.h"

#include <cctype>
#include <mutex>
#include <random>
#include <vector>

namespace {

std::vector<std::string> splitDash(const std::string& text) {
  std::vector<std::string> pieces;
  std::string cur;
  for (char ch : text) {
    if (ch == '-') {
      pieces.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  pieces.push_back(cur);
  return pieces;
}

// One generator for the process, guarded: ids are made on background threads too.
int randomIndex(int size) {
  static std::mutex m;
  static std::mt19937_64 rng{std::random_device{}()};
  std::lock_guard<std::mutex> lock(m);
  return int(std::uniform_int_distribution<int>(0, size - 1)(rng));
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
  auto p = splitDash(text);
  return p.size() >= 5 && p[0].size() == 8 && p[1].size() == 4 && p[2].size() == 4 &&
         p[3].size() == 4 && p[4].size() == 12;
}

bool Guid::IsEmpty() const { return GuidString() == kEmptyGuid; }

std::string Guid::NewGuid() {
  a = RandomString(8, true, true, true, false);
  b = RandomString(4, true, true, true, false);
  c = RandomString(4, true, true, true, false);
  d = RandomString(4, true, true, true, false);
  e = RandomString(12, true, true, true, false);
  return GuidString();
}

std::string Guid::GuidString() const { return a + "-" + b + "-" + c + "-" + d + "-" + e; }

void Guid::SetGuidString(const std::string& text) {
  if (!ValidGuid(text)) return;
  auto p = splitDash(text);
  a = p[0];
  b = p[1];
  c = p[2];
  d = p[3];
  e = p[4];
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
  const size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    int cx = std::tolower(static_cast<unsigned char>(x[i]));
    int cy = std::tolower(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  return x.size() < y.size() ? -1 : 1;
}

std::string Guid::RandomString(int length, bool digits, bool lower, bool upper, bool symbols) {
  std::string alphabet;
  if (digits) alphabet += "1234567890";
  if (lower) alphabet += "abcdefghijklmnopqrstuvwxyz";
  if (upper) alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (symbols) alphabet += "|@#~$%()=^*+[]{}-_";
  std::string out;
  if (alphabet.empty()) return out;
  for (int i = 0; i < length; ++i) out += alphabet[size_t(randomIndex(int(alphabet.size())))];
  return out;
}
