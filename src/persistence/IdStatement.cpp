#include "persistence/IdStatement.h"

#include <cctype>
#include <unordered_map>

namespace {

// Ids that differ only in letter case are one id, so every comparison with an id is made
// without case, and the stored text is kept as it is. The indexes on id columns (the
// primary key, the parent links of some files) are in binary order, which a NOCASE
// comparison cannot use on its own: the match is also narrowed to the index ranges of
// every case spelling of the id's first characters (each range holds the keys that start
// with that spelling). Without an index the NOCASE test comes first and fails fast.
constexpr size_t kIdPrefix = 3;

// The case spellings of the id's first characters, each once (an id starting with digits
// has fewer).
std::vector<std::string> PrefixSpellings(const std::string& id) {
  const std::string prefix = id.substr(0, kIdPrefix);
  std::vector<size_t> letters;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::isalpha(static_cast<unsigned char>(prefix[i]))) letters.push_back(i);
  std::vector<std::string> spellings;
  for (size_t variant = 0; variant < (size_t{1} << letters.size()); ++variant) {
    std::string spelling = prefix;
    for (size_t bit = 0; bit < letters.size(); ++bit) {
      const auto c = static_cast<unsigned char>(spelling[letters[bit]]);
      spelling[letters[bit]] =
          static_cast<char>((variant >> bit) & 1 ? std::toupper(c) : std::tolower(c));
    }
    spellings.push_back(std::move(spelling));
  }
  return spellings;
}

// The condition on an id column for `ranges` spellings; parameter 1 is the id, then the
// bounds of each range.
std::string IdMatch(const std::string& quotedColumn, size_t ranges) {
  std::string sql = quotedColumn + " = ?1 COLLATE NOCASE AND (";
  for (size_t i = 0; i < ranges; ++i) {
    const std::string low = std::to_string(2 + 2 * i), high = std::to_string(3 + 2 * i);
    sql +=
        (i ? " OR " : "") + quotedColumn + " >= ?" + low + " AND " + quotedColumn + " <= ?" + high;
  }
  return sql + ")";
}

std::vector<SqlValue> IdMatchParams(const std::string& id,
                                    const std::vector<std::string>& spellings) {
  std::vector<SqlValue> params;
  params.reserve(1 + 2 * spellings.size());
  params.emplace_back(id);
  for (const std::string& spelling : spellings) {
    params.emplace_back(spelling);
    // No byte of UTF-8 text is 0xFF, so this bounds exactly the keys with that start.
    params.emplace_back(spelling + '\xFF');
  }
  return params;
}

}  // namespace

// The text is built once per shape and thread, since a tree load runs it for every parent.
IdStatement MatchingId(const std::string& head, const std::string& quotedColumn,
                       const std::string& tail, const std::string& id) {
  std::vector<std::string> spellings = PrefixSpellings(id);
  thread_local std::unordered_map<std::string, std::string> texts;
  std::string key = head;
  key += '\n' + quotedColumn + '\n' + tail + '\n' + std::to_string(spellings.size());
  auto found = texts.find(key);
  if (found == texts.end())
    found = texts.emplace(key, head + IdMatch(quotedColumn, spellings.size()) + tail).first;
  return {found->second, IdMatchParams(id, spellings)};
}
