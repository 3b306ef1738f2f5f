/*
 * Checks how an album keeps its page list in step with its sizes, counts the images its frames
 * use, and stores its cover picture as text. Setting a size, or first reading a stored one, adds
 * or removes the cover and the single pages and leaves the spreads alone. The fixture turns the
 * page list into a string of kinds and back, so a change reads as "CSDDS" to "CDD". The image and
 * cover tests then read the album's pages and item data directly.
 */
#include <functional>

#include "AlbumFixture.h"
#include "album/AlbumCover.h"
#include "album/AlbumSinglePage.h"
#include "pages/CanvasText.h"

namespace {

class PageListTest : public AlbumFixture {
 protected:
  // Replaces the page list by pages of the kinds spelt out: C cover, S single, D spread.
  void SetList(const std::string& kinds) {
    mAlbum->Pages.clear();
    for (char kind : kinds) {
      if (kind == 'C') mAlbum->Pages.push_back(AlbumCover::Create(mAlbum->Id));
      if (kind == 'S') mAlbum->Pages.push_back(AlbumSinglePage::Create(mAlbum->Id));
      if (kind == 'D') mAlbum->Pages.push_back(AlbumPage::Create(mAlbum->Id));
    }
  }
  // The reverse of SetList. A page that is neither a cover nor a single page is written as D.
  std::string Kinds() const {
    std::string kinds;
    for (const auto& page : mAlbum->Pages)
      kinds += page->PageType == "AlbumCover" ? 'C' : page->PageType == "AlbumSingle" ? 'S' : 'D';
    return kinds;
  }
};

// The two 5s ask for single pages of 5 x 5 inches, half of the 10 x 5 spread.
PrintSizePtr WithSingles() { return MakeSize(10, 5, 300, "Inches", 5, 5); }
PrintSizePtr WithoutSingles() { return MakeSize(10, 5); }

// One change to an album: State sets it up, Before replaces its list, Change runs the code under
// test, and After is the list expected from it.
struct UpkeepCase {
  const char* Name;
  std::function<void(Album&)> State;  // the sizes before the change
  const char* Before;
  std::function<void(Album&)> Change;
  const char* After;
};

TEST_F(PageListTest, TheCoverAndSinglePagesFollowTheSizes) {
  // The cover depends on a cover size or a cover picture; either one keeps it. Single pages stand
  // directly behind the cover and at the very end. They are taken away only at those two places,
  // so in "SDD" the last page is a spread and stays.
  const UpkeepCase cases[] = {
      {"nothing asked for", [](Album&) {}, "", [](Album& a) { a.SetPrintSize(WithoutSingles()); },
       ""},
      {"single pages and a cover size on an empty album", [](Album&) {}, "",
       [](Album& a) {
         a.SetCoverSize(MakeSize(12, 6));
         a.SetPrintSize(WithSingles());
       },
       "CSS"},
      {"single pages no longer asked for",
       [](Album& a) {
         a.SetCoverSize(MakeSize(12, 6));
         a.SetPrintSize(WithSingles());
       },
       "CSDDS", [](Album& a) { a.SetPrintSize(WithoutSingles()); }, "CDD"},
      {"a cover size is set", [](Album& a) { a.SetPrintSize(WithSingles()); }, "SDS",
       [](Album& a) { a.SetCoverSize(MakeSize(12, 6)); }, "CSDS"},
      {"the cover size is cleared", [](Album& a) { a.SetCoverSize(MakeSize(12, 6)); }, "CD",
       [](Album& a) { a.SetCoverSize(nullptr); }, "D"},
      {"a cover picture without a cover size", [](Album&) {}, "D",
       [](Album& a) {
         a.SetCoverImage(plat::Picture::Create(30, 20));
         a.SetPrintSize(WithoutSingles());
       },
       "CD"},
      {"the single last page is missing: only the single first page goes",
       [](Album& a) { a.SetPrintSize(WithSingles()); }, "SDD",
       [](Album& a) { a.SetPrintSize(WithoutSingles()); }, "DD"},
      {"a cover kept and single pages cleared behind it",
       [](Album& a) {
         a.SetCoverImage(plat::Picture::Create(30, 20));
         a.SetPrintSize(WithSingles());
       },
       "CSDS", [](Album& a) { a.SetPrintSize(WithoutSingles()); }, "CD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mAlbum = PersistentObject::New<Album>();
    // State has to run before SetList: its setters change the page list too, and would otherwise
    // alter the list given in Before.
    c.State(*mAlbum);
    SetList(c.Before);
    c.Change(*mAlbum);
    EXPECT_EQ(Kinds(), c.After);
    // SetList does not number the pages, so this shows that the change itself brings each index in
    // line with its place in the list.
    for (std::size_t i = 0; i < mAlbum->Pages.size(); ++i)
      EXPECT_EQ(mAlbum->Pages[i]->PageIndex, static_cast<std::int32_t>(i));
    for (const auto& page : mAlbum->Pages) EXPECT_EQ(*page->ProjectItemId, *mAlbum->Id);
  }
}

TEST_F(PageListTest, ASecondUpkeepChangesNothing) {
  mAlbum->SetCoverSize(MakeSize(12, 6));
  mAlbum->SetPrintSize(WithSingles());
  // The setters have left cover, single, single. Position 2 lies between the two single pages,
  // which gives "CSDS".
  mAlbum->Pages.insert(mAlbum->Pages.begin() + 2, AlbumPage::Create(mAlbum->Id));
  // Pages put in by hand are not numbered, so this is done before the list is noted down.
  mAlbum->SetPageIndexProperties();
  const auto before = mAlbum->Pages;
  mAlbum->PrintSizeLoaded();
  // Compares pointers, so a page replaced by a new one of the same kind would fail here, although
  // Kinds() would not show it.
  EXPECT_EQ(mAlbum->Pages, before);
  EXPECT_EQ(Kinds(), "CSDS");
}

TEST_F(PageListTest, TheFirstReadOfAStoredSizeBringsTheListInStep) {
  mAlbum->SetCoverSize(MakeSize(12, 6));
  mAlbum->SetPrintSize(WithSingles());
  // A fresh album with the same item data, as a load leaves it: no pages, sizes unread.
  auto loaded = PersistentObject::New<Album>(mAlbum->Id);
  // The item data carries the sizes; the pages are not part of it.
  loaded->ItemData = mAlbum->ItemData;
  EXPECT_TRUE(loaded->Pages.empty());
  // The result is not needed. Reading the size is what creates the pages, which were missing a
  // line earlier.
  loaded->GetPrintSize();
  ASSERT_EQ(loaded->Pages.size(), 3u);
  EXPECT_EQ(loaded->Pages[0]->PageType, "AlbumCover");
  EXPECT_EQ(loaded->Pages[1]->PageType, "AlbumSingle");
  EXPECT_EQ(loaded->Pages[2]->PageType, "AlbumSingle");
}

TEST_F(PageListTest, TheImagesInUseAreCountedByFrame) {
  auto shown = MakeImage(300, 200, "/photos/a");
  auto other = MakeImage(200, 300, "/photos/b");
  SetList("DD");
  // Two frames with the same image and one without any: each filled frame counts, the empty one
  // does not.
  AddZone(*mAlbum->Pages[0], {shown, shown, nullptr});
  auto text = PersistentObject::New<CanvasText>();
  // A text stands among the page's children and has no frames, so the count has to pass over it.
  mAlbum->Pages[1]->Children.push_back(text);
  AddZone(*mAlbum->Pages[1], {other, shown});

  // Two frames on the first page and one on the second.
  EXPECT_EQ(mAlbum->GetImageRefCount(shown), 3);
  EXPECT_EQ(mAlbum->GetImageRefCount(other), 1);
  // Another record of the same id is not the image the frames show.
  auto lookalike = PersistentObject::New<Image>(shown->Id);
  // Images are matched by object, not by id, so a second record loaded for the same id finds no
  // frames.
  EXPECT_EQ(mAlbum->GetImageRefCount(lookalike), 0);

  std::vector<std::string> ids;
  for (const auto& id : mAlbum->GetImageReferences()) ids.push_back(id->GuidString());
  const std::string a = shown->Id->GuidString();
  const std::string b = other->Id->GuidString();
  // In page order, then frame order, with repeats kept: a, a from the first page and b, a from the
  // second.
  EXPECT_EQ(ids, (std::vector<std::string>{a, a, b, a}));

  // One entry per folder, however many frames show images from it.
  const ImageStats folders = mAlbum->GetImageStats("FolderPath");
  EXPECT_EQ(folders.size(), 2u);
  EXPECT_TRUE(folders.at("/photos/a"));
  EXPECT_TRUE(folders.at("/photos/b"));
}

TEST_F(PageListTest, TheCoverTemplateIsKeptAsWrappedBase64) {
  auto picture = plat::Picture::Create(120, 80);
  picture->Fill(plat::Color(0x00336699u));
  mAlbum->SetCoverImage(picture);
  mAlbum->SetCoverFileName("cover.png");
  EXPECT_EQ(mAlbum->CoverImage(), picture);

  // Setting the picture has already written it to the item data as text.
  const std::string text = mAlbum->GetItemData("CoverImage", Variant()).ToText();
  std::size_t start = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    // Every line that ends in a break must be full; only the rest after the last break, checked
    // below, may be shorter.
    EXPECT_EQ(at - start, 76u);
    start = at + 1;
  }
  EXPECT_LE(text.size() - start, 76u);
  // At least one break was found. Without this a text on a single short line could pass with the
  // loop never run.
  EXPECT_GT(start, 0u);

  // Read back from the item data alone, with line breaks of either kind.
  for (const char* lineBreak : {"\n", "\r\n"}) {
    std::string stored = text;
    // The search goes on behind the inserted break. With "\r\n" put in at 76, the "\n" now stands
    // at 77; searching from there would find it again and never end, so it continues at 78.
    for (std::size_t at = stored.find('\n'); at != std::string::npos;
         at = stored.find('\n', at + std::string(lineBreak).size()))
      stored.replace(at, 1, lineBreak);
    // This album is given nothing but the text, so its picture can come only from decoding it.
    auto reread = PersistentObject::New<Album>();
    reread->SetItemData("CoverImage", stored);
    ASSERT_TRUE(reread->CoverImage());
    EXPECT_EQ(reread->CoverImage()->Width(), 120);
    EXPECT_EQ(reread->CoverImage()->Height(), 80);
  }

  mAlbum->SetCoverImage(nullptr);
  EXPECT_EQ(mAlbum->CoverImage(), nullptr);
  // Clearing the picture leaves a Boolean under the key where the text was. The file name is kept
  // separately and stays.
  EXPECT_EQ(mAlbum->GetItemData("CoverImage", Variant()).GetKind(), Variant::Kind::Boolean);
  EXPECT_EQ(mAlbum->CoverFileName(), "cover.png");
}

TEST_F(PageListTest, AStoredTextThatDoesNotDecodeGivesNoPictureUntilItDoes) {
  mAlbum->SetItemData("CoverImage", "bm90IGEgcGljdHVyZQ==");
  EXPECT_EQ(mAlbum->CoverImage(), nullptr);
  // A second album does the encoding, so mAlbum never holds the picture itself and has to read it
  // from the text.
  auto source = PersistentObject::New<Album>();
  source->SetCoverImage(plat::Picture::Create(4, 3));
  mAlbum->SetItemData("CoverImage", source->GetItemData("CoverImage", Variant()));
  // The failed attempt above must not be remembered: once the stored text is readable, the next
  // call gives the picture.
  ASSERT_TRUE(mAlbum->CoverImage());
  EXPECT_EQ(mAlbum->CoverImage()->Width(), 4);
}

}  // namespace
