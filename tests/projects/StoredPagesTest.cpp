// The page model and looks as the project file stores them: an album with a page of a
// zone, frames and a text, and a look with its texts, saved and read back into new objects.

#include <gtest/gtest.h>

#include "ProjectTestDb.h"
#include "album/Album.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/StampraLook.h"

namespace {

// Adds nothing to the database fixture; it only gives these tests a suite of their own.
class StoredPagesTest : public ProjectDbTest {};

TEST_F(StoredPagesTest, AnAlbumsPagesAndLooksComeBackAsSaved) {
  mDb->NewProject("Pages");
  auto album = PersistentObject::New<Album>();
  auto page = PersistentObject::New<AlbumPage>();
  page->ProjectItemId = album->Id;
  auto zone = PersistentObject::New<DropZone>();
  zone->PageId = page->Id;
  zone->LeftPercent = 0.25;
  zone->Opacity = 0.5;
  // The two scales differ, so the order of the frames can be checked after loading: index 1 must
  // read 2.5.
  for (double scale : {1.5, 2.5}) {
    auto frame = PersistentObject::New<ImageFrame>();
    frame->DropzoneId = zone->Id;
    frame->ImageId = std::make_shared<Guid>();
    frame->Scale = scale;
    zone->ImageFrames.push_back(frame);
  }
  auto text = PersistentObject::New<CanvasText>();
  text->PageId = page->Id;
  text->Text = "caption";
  page->Children = {zone, text};
  auto look = PersistentObject::New<StampraLook>();
  look->Name = "Credit";
  // Four different values, so that two exchanged parts of the colour would show.
  look->BarColor = plat::Color::RGB(1, 2, 3, 4);
  look->SetLogoCorner(StampraLook::AnchorCorner::Centre);
  for (const char* words : {"(FILENAME)", "by me"}) {
    auto line = PersistentObject::New<StampraText>();
    line->LookId = look->Id;
    line->SetRawText(words);
    look->Text.push_back(line);
  }
  // One look serves both: the page refers to it and the album lists it. After loading, the page's
  // LookId must therefore equal the id of the look in the album's list.
  page->SetLook(look);
  album->AddLook(look);
  album->Pages = {page};
  album->Save(false);

  // A new object that shares only the id with the saved album, so what is checked below must have
  // come through Load.
  auto loaded = PersistentObject::New<Album>(album->Id);
  loaded->Load(false);
  ASSERT_EQ(loaded->Pages.size(), 1u);
  const CanvasContentPtr& readPage = loaded->Pages[0];
  EXPECT_EQ(*readPage->LookId, *look->Id);
  ASSERT_EQ(readPage->Children.size(), 2u);
  // The cast shows that the child came back as its own class, and the index that the zone still
  // stands before the text.
  auto readZone = std::dynamic_pointer_cast<DropZone>(readPage->Children[0]);
  ASSERT_TRUE(readZone);
  EXPECT_DOUBLE_EQ(readZone->LeftPercent, 0.25);
  EXPECT_DOUBLE_EQ(readZone->Opacity, 0.5);
  ASSERT_EQ(readZone->ImageFrames.size(), 2u);
  EXPECT_DOUBLE_EQ(readZone->ImageFrames[1]->Scale, 2.5);
  EXPECT_EQ(*readZone->ImageFrames[0]->ImageId, *zone->ImageFrames[0]->ImageId);
  auto readText = std::dynamic_pointer_cast<CanvasText>(readPage->Children[1]);
  ASSERT_TRUE(readText);
  EXPECT_EQ(readText->Text, "caption");

  ASSERT_EQ(loaded->Looks.size(), 1u);
  const StampraLookPtr& readLook = loaded->Looks[0];
  EXPECT_EQ(readLook->Name, "Credit");
  EXPECT_EQ(readLook->BarColor, plat::Color::RGB(1, 2, 3, 4));
  EXPECT_EQ(readLook->LogoCorner(), StampraLook::AnchorCorner::Centre);
  // The test never sets this id on the look; adding it to the album or saving the album has to
  // fill it in.
  EXPECT_EQ(*readLook->ProjectItemId, *album->Id);
  ASSERT_EQ(readLook->Text.size(), 2u);
  EXPECT_EQ(readLook->Text[0]->RawText(), "(FILENAME)");
  EXPECT_EQ(readLook->Text[1]->RawText(), "by me");
}

}  // namespace
