#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "updater/UpdateFeed.h"

namespace {

struct VersionCase {
  const char* current;
  const char* candidate;
  bool newer;
};

class VersionIsNewerTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionIsNewerTest, ComparesNumbersByValue) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(UpdateFeed::VersionIsNewer(c.current, c.candidate), c.newer)
      << c.current << " against " << c.candidate;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VersionIsNewerTest,
    testing::Values(VersionCase{"1.2.3", "1.2.4", true}, VersionCase{"1.9", "1.10", true},
                    VersionCase{"1.10", "1.9", false}, VersionCase{"2.0", "1.9.9", false},
                    VersionCase{"1.2", "1.2.0", true}, VersionCase{"1.2.0", "1.2", false},
                    VersionCase{"1.2", "1.2", false}, VersionCase{"1.0", "1.0b3", true},
                    VersionCase{"1.0b3", "1.0", false}, VersionCase{"1.02", "1.2", false},
                    VersionCase{"", "0", true}, VersionCase{"abc", "def", false},
                    VersionCase{"1..2", "1.2", false},
                    // Runs longer than any integer type still compare by value.
                    VersionCase{"1.99999999999999999999", "1.100000000000000000000", true},
                    VersionCase{"1.100000000000000000000", "1.99999999999999999999", false},
                    VersionCase{"1.00000000000000000009", "1.9", false},
                    VersionCase{"1", "4294967296", true},
                    VersionCase{"2147483648", "2147483647", false}));

TEST(LeadingNumberTest, ReadsTheDigitsAtTheStart) {
  EXPECT_EQ(UpdateFeed::LeadingNumber("1048576"), 1048576);
  EXPECT_EQ(UpdateFeed::LeadingNumber("512 bytes"), 512);
  EXPECT_EQ(UpdateFeed::LeadingNumber(""), 0);
  EXPECT_EQ(UpdateFeed::LeadingNumber("about 5"), 0);
  EXPECT_EQ(UpdateFeed::LeadingNumber("4294967296"), 4294967296LL);
  EXPECT_EQ(UpdateFeed::LeadingNumber("99999999999999999999999"), INT64_MAX);
}

// ---- the feed walk

std::string feed(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<rss version=\"2.0\" "
         "xmlns:sparkle=\"urn:example:updates\">\n<channel>\n<title>Updates</title>\n" +
         items + "</channel>\n</rss>\n";
}

std::string item(const std::string& version, const std::string& extra = "",
                 const std::string& enclosureExtra = "") {
  return "<item><title>Version " + version + "</title>" + extra + "<enclosure sparkle:version=\"" +
         version + "\" urlWin32=\"https://downloads.example/setup-" + version +
         ".msi\" lengthWin32=\"2048\" MD5Win32=\"0123abcd\" " + enclosureExtra + "/></item>\n";
}

UpdateFeed::Reading read(const std::string& content, const std::string& running = "1.2") {
  return UpdateFeed::GotXML(content, running, "?");
}

TEST(UpdateFeedTest, OffersTheFirstNewerItemWithItsEnclosure) {
  const auto reading = read(feed(item("1.1") + item("1.2") + item("1.3") + item("1.4")));
  ASSERT_TRUE(reading.Offer);
  EXPECT_TRUE(reading.Readable);
  EXPECT_EQ(*reading.Offer,
            (UpdateOffer{"1.3", "", "https://downloads.example/setup-1.3.msi", 2048, "0123abcd"}));
}

TEST(UpdateFeedTest, EqualVersionIsNotOfferedButOneMoreNumberIs) {
  EXPECT_FALSE(read(feed(item("1.2"))).Offer);
  const auto reading = read(feed(item("1.2") + item("1.2.0")));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->Version, "1.2.0");
}

TEST(UpdateFeedTest, NothingNewerIsReadableWithoutOffer) {
  const auto reading = read(feed(item("0.9") + item("1.1")));
  EXPECT_TRUE(reading.Readable);
  EXPECT_FALSE(reading.Offer);
}

TEST(UpdateFeedTest, ShortVersionIsShownWhenNotEmpty) {
  auto reading = read(feed(item("130", "", "sparkle:shortVersionString=\"1.3 beta\"")));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->Version, "1.3 beta");
  reading = read(feed(item("130", "", "sparkle:shortVersionString=\"\"")));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->Version, "130");
}

TEST(UpdateFeedTest, AnItemWithoutEnclosureIsSkipped) {
  const auto reading = read(feed("<item><title>Version 9</title></item>" + item("1.5")));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->Version, "1.5");
}

TEST(UpdateFeedTest, OnlyTheFirstEnclosureOfAnItemCounts) {
  const auto reading =
      read(feed("<item><enclosure sparkle:version=\"1.0\" urlWin32=\"https://a.example/old\"/>"
                "<enclosure sparkle:version=\"9.0\" urlWin32=\"https://a.example/new\"/></item>" +
                item("1.6")));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->Version, "1.6");
}

TEST(UpdateFeedTest, NamesMatchByLocalNameWithoutCase) {
  const std::string content =
      "<x:RSS xmlns:x=\"urn:x\"><x:Channel><Item><y:ENCLOSURE xmlns:y=\"urn:y\" "
      "SPARKLE:VERSION=\"2.0\" urlwin32=\"https://a.example/s.msi\" LENGTHWIN32=\"7\" "
      "md5win32=\"ff\"/></Item></x:Channel></x:RSS>";
  const auto reading = read(content);
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(*reading.Offer, (UpdateOffer{"2.0", "", "https://a.example/s.msi", 7, "ff"}));
}

TEST(UpdateFeedTest, AttributesKeepTheirPrefix) {
  // "version" alone is not "sparkle:version": the item has no version and is not newer.
  const auto reading =
      read(feed("<item><enclosure version=\"9.0\" urlWin32=\"https://a.example/s\"/></item>"));
  EXPECT_FALSE(reading.Offer);
}

TEST(UpdateFeedTest, LengthIsTheLeadingNumberAndMissingEntriesAreEmpty) {
  auto reading =
      read(feed("<item><enclosure sparkle:version=\"3\" lengthWin32=\"4096 bytes\"/>"
                "</item>"));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->DownloadLength, 4096);
  EXPECT_EQ(reading.Offer->DownloadUrl, "");
  EXPECT_EQ(reading.Offer->CheckSum, "");
  reading = read(feed("<item><enclosure sparkle:version=\"3\"/></item>"));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->DownloadLength, 0);
}

TEST(UpdateFeedTest, EveryChannelOfEveryRssIsWalkedInOrder) {
  const std::string content = "<feeds/>";  // not an rss at the top: nothing is walked
  EXPECT_FALSE(read(content).Readable);
  const std::string two =
      "<rss><channel>" + item("1.0") + "</channel><channel>" + item("4.0") + "</channel></rss>";
  const auto reading = read(two);
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->Version, "4.0");
}

TEST(UpdateFeedTest, BrokenDocumentsAreUnreadable) {
  for (const std::string& content :
       {std::string(""), std::string("<html><body>Not found</body>"), std::string("404 Not Found"),
        feed(item("2.0")).substr(0, 150)}) {
    const auto reading = read(content);
    EXPECT_FALSE(reading.Readable) << content;
    EXPECT_FALSE(reading.Offer) << content;
  }
}

// Freeing the tree of a feed this deep once overflowed the stack.
TEST(UpdateFeedTest, AFeedNestedPastTheLimitIsUnreadableAndFreed) {
  std::string deep = "<rss><channel><item>";
  for (int i = 0; i < 300'000; ++i) deep += "<a>";
  const auto reading = read(deep);
  EXPECT_FALSE(reading.Readable);
  EXPECT_FALSE(reading.Offer);
}

// An item whose title holds markup nested depth levels below the document.
std::string feedNestedTo(size_t depth) {
  // rss, channel, item and title are the first four levels.
  const size_t inner = depth - 4;
  std::string open, close;
  for (size_t i = 0; i < inner; ++i) {
    open += "<b>";
    close += "</b>";
  }
  return "<rss><channel><item><title>" + open + "2.0" + close + "</title>" +
         "<enclosure sparkle:version=\"2.0\"/></item></channel></rss>";
}

TEST(UpdateFeedTest, NestingUpToTheLimitIsRead) {
  for (const auto& [depth, readable] :
       {std::pair<size_t, bool>{UpdateFeed::kMaxDepth, true},
        std::pair<size_t, bool>{UpdateFeed::kMaxDepth + 1, false}}) {
    const auto reading = read(feedNestedTo(depth));
    EXPECT_EQ(reading.Readable, readable) << depth;
    EXPECT_EQ(reading.Offer.has_value(), readable) << depth;
  }
}

// Attributes a0="1" a1="1" ...: with the enclosure's own four, `total` in all.
std::string extraAttributes(size_t total) {
  std::string text;
  for (size_t i = 4; i < total; ++i) text += "a" + std::to_string(i) + "=\"1\" ";
  return text;
}

// The XML reader's time grows with the square of an element's attributes (150,000 of them
// held the start for a minute), so an element with more than the bound refuses the feed.
TEST(UpdateFeedTest, AnElementWithTooManyAttributesIsUnreadable) {
  for (const auto& [total, readable] :
       {std::pair<size_t, bool>{UpdateFeed::kMaxAttributes, true},
        std::pair<size_t, bool>{UpdateFeed::kMaxAttributes + 1, false}}) {
    const auto reading = read(feed(item("2.0", "", extraAttributes(total))));
    EXPECT_EQ(reading.Readable, readable) << total;
    EXPECT_EQ(reading.Offer.has_value(), readable) << total;
  }
}

// Only attributes count: "=" in text, comments, CDATA or a quoted value is no attribute.
TEST(UpdateFeedTest, EqualSignsOutsideAttributesDoNotCountTowardsTheBound) {
  const std::string many(3 * UpdateFeed::kMaxAttributes, '=');
  const std::string extra = "<!-- " + many + " --><description><![CDATA[" + many +
                            "]]></description><comments>" + many + "</comments>";
  const auto reading =
      read(feed(item("2.0", extra, "note=\"a>b " + many + "\" other='" + many + "'")));
  EXPECT_TRUE(reading.Readable);
  EXPECT_TRUE(reading.Offer);
}

// A feed has no use for a DTD, and a DOCTYPE let a feed under the size cap freeze the start
// or take gigabytes: an entity value holding "<!--" hid 150,000 attributes from their bound,
// default attributes were copied onto every use of their element. Any DOCTYPE refuses the
// feed; the same text where it is no declaration does not.
TEST(UpdateFeedTest, AFeedWithADoctypeIsUnreadable) {
  // The feed with the text put right after its XML declaration.
  const auto withProlog = [](const std::string& prolog, const std::string& items) {
    std::string content = feed(items);
    return content.insert(content.find("?>") + 2, prolog);
  };
  const std::string hidden = item("2.0", "", extraAttributes(UpdateFeed::kMaxAttributes + 1));
  for (const auto& [content, readable] : std::vector<std::pair<std::string, bool>>{
           {withProlog("<!DOCTYPE rss [ <!ENTITY f \"a>b<!--c\"> ]>", hidden + "<!-- -->"),
            false},
           {withProlog("<!DOCTYPE rss [ <!ATTLIST enclosure a CDATA \"x\" b CDATA \"y\"> ]>",
                       item("2.0")),
            false},
           {withProlog("<!DOCTYPE rss>", item("2.0")), false},
           {withProlog("\n <!doctype rss>", item("2.0")), false},
           {withProlog("<!-- <!DOCTYPE rss> -->",
                       item("2.0", "<comments><![CDATA[<!DOCTYPE x>]]></comments>")),
            true}}) {
    const auto reading = read(content);
    EXPECT_EQ(reading.Readable, readable) << content.substr(0, 100);
    EXPECT_EQ(reading.Offer.has_value(), readable) << content.substr(0, 100);
  }
}

// The text as UTF-16 (little end first, after its byte-order mark), each '\x01' of it as
// U+2200: a character whose second byte is the quotation mark's.
std::string asUtf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) {
    const char16_t unit = c == '\x01' ? u'\u2200' : static_cast<char16_t>(c);
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The bounds are counted on the bytes as UTF-8 gives them. A feed in UTF-16 whose values
// hold characters with a quotation mark's byte hid half its attributes from the count, and
// the reader read it as UTF-16 all the same: a feed is read as UTF-8 only, so one in
// another encoding is unreadable. A UTF-8 byte-order mark is still fine.
TEST(UpdateFeedTest, AFeedIsReadAsUtf8Only) {
  // Far past the bound, but only every other one is seen by a count of bytes.
  std::string many;
  for (size_t i = 0; i < 2 * (UpdateFeed::kMaxAttributes - 8); ++i)
    many += "b" + std::to_string(i) + "=\"\x01\" ";
  std::string wide = feed(item("2.0", "", many));
  wide.replace(wide.find("utf-8"), 5, "UTF-16");
  std::string small = feed(item("2.0"));
  small.replace(small.find("utf-8"), 5, "UTF-16");
  for (const auto& [content, readable] :
       std::vector<std::pair<std::string, bool>>{{asUtf16(wide), false},
                                                 {asUtf16(small), false},
                                                 {"\xEF\xBB\xBF" + feed(item("2.0")), true}}) {
    const auto reading = read(content);
    EXPECT_EQ(reading.Readable, readable) << content.size();
    EXPECT_EQ(reading.Offer.has_value(), readable) << content.size();
  }
}

// ---- release-notes links

struct NotesCase {
  const char* name;
  std::string links;
  std::string expected;
};

class ReleaseNotesTest : public testing::TestWithParam<NotesCase> {};

TEST_P(ReleaseNotesTest, PicksTheLink) {
  const auto reading = read(feed(item("5.0", GetParam().links)));
  ASSERT_TRUE(reading.Offer);
  EXPECT_EQ(reading.Offer->ReleaseNotesUrl, GetParam().expected);
}

const std::string kDe =
    "<sparkle:releaseNotesLink xml:lang=\"de\">https://notes.example/de</sparkle:releaseNotesLink>";
const std::string kEn =
    "<sparkle:releaseNotesLink xml:lang=\"en\">https://notes.example/en</sparkle:releaseNotesLink>";
const std::string kAny =
    "<sparkle:releaseNotesLink>https://notes.example/any</sparkle:releaseNotesLink>";

INSTANTIATE_TEST_SUITE_P(
    Links, ReleaseNotesTest,
    testing::Values(
        NotesCase{"None", "", ""},
        NotesCase{"WithoutLanguageWins", kDe + kEn + kAny, "https://notes.example/any"},
        NotesCase{"FirstLanguageIsTheFallback", kDe + kEn, "https://notes.example/de"},
        NotesCase{"TheRunningLanguage",
                  kDe +
                      "<sparkle:releaseNotesLink xml:lang=\"?\">https://notes.example/q"
                      "</sparkle:releaseNotesLink>" +
                      kAny,
                  "https://notes.example/q"},
        NotesCase{
            "CDataIsNoText",
            "<releaseNotesLink><![CDATA[https://notes.example/cdata]]></releaseNotesLink>" + kAny,
            ""},
        NotesCase{"SurroundingSpaceKept",
                  "<releaseNotesLink> https://notes.example/s </releaseNotesLink>",
                  " https://notes.example/s "},
        NotesCase{"EntitiesAreOneText",
                  "<releaseNotesLink>https://notes.example/a?x=1&amp;y=2</releaseNotesLink>",
                  "https://notes.example/a?x=1&y=2"}),
    [](const testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

}  // namespace
