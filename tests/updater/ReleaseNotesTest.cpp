#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "updater/ReleaseNotes.h"

namespace {

struct NotesCase {
  const char* name;
  std::string html;
  std::string text;
};

class ReleaseNotesTextTest : public testing::TestWithParam<NotesCase> {};

TEST_P(ReleaseNotesTextTest, ReadsAsText) {
  EXPECT_EQ(ReleaseNotes::PlainText(GetParam().html), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReleaseNotesTextTest,
    testing::Values(
        NotesCase{"Empty", "", ""},
        NotesCase{"InlineMarkupGoes", "<p>Faster <b>export</b>, <i>fewer</i> clicks</p>",
                  "Faster export, fewer clicks"},
        NotesCase{"BlocksAreParagraphs", "<h1>3.1</h1><p>One</p>\n\n<div><p>Two</p></div>",
                  "3.1\n\nOne\n\nTwo"},
        NotesCase{"ListItemsHaveBullets", "<ul><li>Albums</li><li>Collages</li></ul><p>End</p>",
                  "\u2022 Albums\n\u2022 Collages\n\nEnd"},
        NotesCase{"LineBreaks", "one<br>two<BR/>three", "one\ntwo\nthree"},
        NotesCase{"WhiteSpaceShrinks", "  a \t\n  b  ", "a b"},
        NotesCase{"Entities", "a &amp; b &lt;c&gt; &quot;d&quot; &#233; &#x1F4F7; &mdash;",
                  "a & b <c> \"d\" \u00e9 \U0001F4F7 \u2014"},
        NotesCase{"UnknownAndBrokenEntitiesStay", "&bogus; &# &#xZZ; & done",
                  "&bogus; &# &#xZZ; & done"},
        NotesCase{"BadCodePointsAreReplaced", "&#0;&#xD800;&#9999999;", "\uFFFD\uFFFD\uFFFD"},
        NotesCase{"ScriptsStylesAndTitleAreLeftOut",
                  "<html><head><title>Notes</title><style>p{x:1}</style></head>"
                  "<body><script>alert('<p>')</script><p>Shown</p></body></html>",
                  "Shown"},
        NotesCase{"CommentsAndDeclarations", "<!DOCTYPE html><!-- <p>hidden</p> -->Seen<?x y?>",
                  "Seen"},
        NotesCase{"LoneAngleBracketsAreText", "a < b and <3 hearts", "a < b and <3 hearts"},
        NotesCase{"UnclosedTagEndsTheText", "Before <p class='x", "Before"},
        NotesCase{"AttributesAreNotText", "<a href=\"https://example.com/\">Link</a>", "Link"}),
    [](const testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

// Nesting only adds markup: the text of 40,000 nested blocks is the one line inside them.
TEST(ReleaseNotesTest, DeeplyNestedBlocksGiveTheirText) {
  std::string html;
  for (int i = 0; i < 40'000; ++i) html += "<div><blockquote>";
  html += "Inside";
  for (int i = 0; i < 40'000; ++i) html += "</blockquote></div>";
  EXPECT_EQ(ReleaseNotes::PlainText(html), "Inside");
}

TEST(ReleaseNotesTest, LongNotesAreCutAtACharacter) {
  std::string html;
  while (html.size() < 2 * ReleaseNotes::kMaxTextBytes) html += "\u00e9t\u00e9 ";
  // With this lead the cap falls between the two bytes of an "é".
  const std::string text = ReleaseNotes::PlainText("xxx" + html);
  ASSERT_LE(text.size(), ReleaseNotes::kMaxTextBytes);
  EXPECT_GE(text.size(), ReleaseNotes::kMaxTextBytes - 4);
  // Valid UTF-8 comes back from a round trip unchanged.
  EXPECT_EQ(QString::fromStdString(text).toStdString(), text);
}

}  // namespace
