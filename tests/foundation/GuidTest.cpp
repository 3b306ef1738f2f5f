#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Guid.h"

namespace {

TEST(Guid, TextConstructorCases) {
  struct Case {
    const char* text;
    const char* expected;
    bool empty;
  } cases[] = {
      {"", Guid::kEmptyGuid, true},
      {"abc", "----", false},
      {"abcdefgh", "----", false},
      {"abcdefgh-ijkl", "----", false},
      {"xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", false},
      {"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee-ffff", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee", false},
      {"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeee", "----", false},
  };
  for (const auto& c : cases) {
    Guid g{std::string(c.text)};
    EXPECT_EQ(g.GuidString(), c.expected) << c.text;
    EXPECT_EQ(g.IsEmpty(), c.empty) << c.text;
  }
}

TEST(Guid, ValidGuidLooksAtPieceLengthsOnly) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee", true},
      {"########-####-####-####-############", true},   // the characters are not examined
      {"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee-", true},  // an empty sixth piece is ignored
      {"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee-x-y", true},
      {"aaaaaaaa-bbbb-cccc-dddd", false},  // four pieces
      {"aaaaaaaa", false},
      {"aaaaaaaa-aaaaaaaa", false},
      {"aaaaaaa-bbbbb-cccc-dddd-eeeeeeeeeeee", false},  // 36 characters, wrong split
      {"-aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee",
       false},  // a leading separator makes an empty first piece
      {"aaaaaaaa--bbbb-cccc-dddd-eeeeeeeeeeee", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Guid::ValidGuid(c.text), c.valid) << c.text;
}

TEST(Guid, OrderingIgnoresCase) {
  // Plain byte order would put every upper-case letter before every lower-case one.
  struct Case {
    const char* left;
    const char* right;
    int expected;
  } cases[] = {
      {"aaaaaaaa-0000-0000-0000-000000000000", "BBBBBBBB-0000-0000-0000-000000000000", -1},
      {"BBBBBBBB-0000-0000-0000-000000000000", "aaaaaaaa-0000-0000-0000-000000000000", 1},
      {"Zzzzzzzz-0000-0000-0000-000000000000", "zZZZZZZZ-0000-0000-0000-000000000000", 0},
      {"00000000-0000-0000-0000-00000000000a", "00000000-0000-0000-0000-00000000000B", -1},
      {"9zzzzzzz-0000-0000-0000-000000000000", "a0000000-0000-0000-0000-000000000000", -1},
  };
  for (const auto& c : cases) {
    const Guid left{std::string(c.left)}, right{std::string(c.right)};
    EXPECT_EQ(left.Compare(&right), c.expected) << c.left << " vs " << c.right;
    EXPECT_EQ(left < right, c.expected < 0) << c.left << " vs " << c.right;
  }
}

TEST(Guid, SqlStringOfEmptyId) {
  EXPECT_EQ(Guid(true).SqlString(), "'00000000-0000-0000-0000-000000000000'");
}

TEST(Guid, InvalidTextLeavesExistingIdUnchanged) {
  Guid g;
  const std::string before = g.GuidString();
  g.SetGuidString("not-an-id");
  EXPECT_EQ(g.GuidString(), before);
}

TEST(Guid, CompareIgnoresCaseAndNullIsSmaller) {
  Guid a(std::string("AbCdEfGh-1234-abcd-ABCD-abcdefghijkl"));
  Guid b(std::string("abcdefgh-1234-ABCD-abcd-ABCDEFGHIJKL"));
  EXPECT_EQ(a.Compare(&b), 0);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(Guid(true).Compare(nullptr), -1);
  Guid c(std::string("00000000-0000-0000-0000-000000000001"));
  EXPECT_EQ(Guid(true).Compare(&c), -1);
  EXPECT_EQ(c.Compare(&a), -1);
  EXPECT_EQ(a.Compare(&c), 1);
}

TEST(Guid, NewIdsUseOnlyTheAlphabetAndDiffer) {
  const std::string alphabet = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 0; i < 200; ++i) {
    Guid g;
    const std::string t = g.GuidString();
    ASSERT_TRUE(Guid::ValidGuid(t));
    for (size_t k = 0; k < t.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23)
        EXPECT_EQ(t[k], '-');
      else
        EXPECT_NE(alphabet.find(t[k]), std::string::npos) << t;
    }
  }
  Guid g;
  Guid copy(g);
  g.NewGuid();
  EXPECT_NE(g.GuidString(), copy.GuidString());
}

// The sequence of new ids must not be repeatable from a small seed or a copied state: a
// forked child starts with the parent's whole memory, as two launches would with a seed
// that repeats, and still draws ids of its own.
TEST(Guid, ForkedProcessDrawsIdsOfItsOwn) {
  Guid warmUp;  // whatever state the generator keeps exists before the fork
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string ids;
    for (int i = 0; i < 3; ++i) ids += Guid().GuidString();
    const ssize_t written = write(fds[1], ids.data(), ids.size());
    _exit(written == static_cast<ssize_t>(ids.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string parentIds;
  for (int i = 0; i < 3; ++i) parentIds += Guid().GuidString();
  std::string childIds(parentIds.size(), '\0');
  size_t got = 0;
  while (got < childIds.size()) {
    const ssize_t n = read(fds[0], childIds.data() + got, childIds.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, childIds.size());
  EXPECT_NE(childIds, parentIds);
}

// Each thread takes its random bytes from a block of its own: threads drawing at once must
// never hand out the same bytes twice.
TEST(Guid, IdsDrawnOnSeveralThreadsAtOnceAllDiffer) {
  constexpr int kThreads = 4, kEach = 3000;
  std::vector<std::vector<std::string>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&drawn, t] {
      for (int i = 0; i < kEach; ++i) drawn[t].push_back(Guid().GuidString());
    });
  for (auto& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& ids : drawn) all.insert(ids.begin(), ids.end());
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
}

TEST(Guid, EveryCharacterOfTheAlphabetIsDrawn) {
  // 36 positions of the 62 characters, 4000 times over: a character that is never drawn
  // (a position range off by one) shows at once; chance alone practically never misses one.
  std::string seen;
  for (int i = 0; i < 4000; ++i) seen += Guid::RandomString(36, true, true, true, false);
  for (char ch : std::string("1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    EXPECT_NE(seen.find(ch), std::string::npos) << ch;
  const std::string symbols = Guid::RandomString(4000, false, false, false, true);
  for (char ch : std::string("|@#~$%()=^*+[]{}-_"))
    EXPECT_NE(symbols.find(ch), std::string::npos) << ch;
}

TEST(Guid, RandomStringWithNoSetOrLengthIsEmpty) {
  EXPECT_EQ(Guid::RandomString(0, true, true, true, true), "");
  EXPECT_EQ(Guid::RandomString(5, false, false, false, false), "");
  EXPECT_EQ(Guid::RandomString(7, true, false, false, false).size(), 7u);
}

}  // namespace
