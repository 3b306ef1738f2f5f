// Shallow and deep clones, and the property maps the row writes consume.

#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "foundation/FException.h"
#include "persistence/SqlDataType.h"
#include "platform/Picture.h"

using namespace model;

namespace {
class CloneTest : public ::testing::Test {
 protected:
  // These tests open no database. They work on objects in memory, so Register() is the only setup,
  // and it runs before each test.
  void SetUp() override { Register(); }
};
}  // namespace

TEST_F(CloneTest, ShallowCloneSharesIdAndValuesButNoChildrenOrLazyValues) {
  auto image = PersistentObject::New<Image>();
  image->FileName = "x.jpg";
  image->Thumb = plat::Picture::Create(2, 2);
  image->Proxy = plat::Picture::Create(4, 4);
  // Thumb, Proxy and CachedCopy are all set on the source, so a null in the clone shows that
  // Clone() left the value out, not that there was nothing to copy.
  image->CachedCopy = PersistentObject::New<Image>();
  auto clone = std::dynamic_pointer_cast<Image>(image->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Id, image->Id);  // the very id object
  EXPECT_EQ(clone->FileName, "x.jpg");
  EXPECT_EQ(clone->Thumb, image->Thumb);  // shared, not copied
  EXPECT_EQ(clone->Proxy, nullptr);
  EXPECT_EQ(clone->CachedCopy, nullptr);

  auto page = MakePage(2, 1, 1);
  auto pageClone = std::dynamic_pointer_cast<Page>(page->Clone());
  EXPECT_TRUE(pageClone->Children.empty());
}

TEST_F(CloneTest, DeepCloneGivesNewIdsAndLinksInsideTheCopy) {
  auto page = MakePage(2, 2, 1);
  auto zone = std::dynamic_pointer_cast<Zone>(page->Children[0]);
  // The zone sits at position 0, so 7 tells a copied index from one renumbered by position, which
  // would give 0.
  zone->Index = 7;
  auto clone = std::dynamic_pointer_cast<Page>(page->CloneDeep());
  ASSERT_EQ(clone->Children.size(), 3u);
  // Ids are compared by value here, since two separate id objects could still hold the same text.
  // The link checks on PageId and DropzoneId compare pointers instead, because a child must hold
  // its new parent's own id object.
  EXPECT_NE(*clone->Id, *page->Id);
  auto zoneClone = std::dynamic_pointer_cast<Zone>(clone->Children[0]);
  EXPECT_NE(*zoneClone->Id, *zone->Id);
  EXPECT_EQ(zoneClone->PageId, clone->Id);  // the very id the new page holds
  EXPECT_EQ(zoneClone->Index, 7);           // sort indexes copied
  auto frameClone = zoneClone->ImageFrames.at(1);
  EXPECT_NE(*frameClone->Id, *zone->ImageFrames[1]->Id);
  EXPECT_EQ(frameClone->DropzoneId, zoneClone->Id);
  EXPECT_EQ(*frameClone->ImageId, *zone->ImageFrames[1]->ImageId);  // references stay
  EXPECT_EQ(std::dynamic_pointer_cast<Text>(clone->Children[2])->PageId, clone->Id);
  // Children that declare no parent-id property keep the link they had.
  auto item = PersistentObject::New<ProjectItem>();
  auto data = PersistentObject::New<ItemData>();
  data->ItemId = item->Id;
  item->Data.push_back(data);
  auto itemClone = std::dynamic_pointer_cast<ProjectItem>(item->CloneDeep());
  // The copied data still names the source item, not itemClone, so code that deep-clones such a
  // class has to relink the children itself.
  EXPECT_EQ(*itemClone->Data.at(0)->ItemId, *item->Id);
}

TEST_F(CloneTest, ClassesWithoutParameterlessConstructorCannotBeCloned) {
  // Built with make_shared because the constructor needs an argument. Clone() reports such a class
  // by raising FException, not by returning null.
  auto odd = std::make_shared<NeedsArgument>(1);
  EXPECT_THROW(odd->Clone(), FException);
}

TEST_F(CloneTest, PropertyMapGroupsColumnsByKind) {
  auto image = PersistentObject::New<Image>();
  image->FileName = "f.jpg";
  image->Proxy = plat::Picture::Create(1, 1);
  // The map goes from the column kind, as an int, to a list of name and value pairs, and the order
  // within a list matters: Id comes before FileName.
  PropertyMap map = image->ToPropertyMap();
  using K = GlobalDefs::EnumSqlDataType;
  const auto& text = map.at(static_cast<int>(K::Text));
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].first, "Id");
  EXPECT_EQ(text[0].second.ToText(), image->Id->GuidString());
  EXPECT_EQ(text[1].first, "FileName");
  const auto& pictures = map.at(static_cast<int>(K::Picture));
  ASSERT_EQ(pictures.size(), 2u);  // the lazy proxy with the thumbnail
  EXPECT_EQ(pictures[0].first, "Proxy");
  // Thumb was never set, yet it keeps its entry with a null value: an unset property is still
  // listed.
  EXPECT_TRUE(pictures[1].second.IsNull());
  EXPECT_EQ(map.count(static_cast<int>(K::Date)), 1u);

  // An object of the base class has just its Id, so the map holds the Text group alone, with no
  // empty groups for the other kinds.
  auto onlyId = PersistentObject::New<PersistentObject>();
  PropertyMap idMap = onlyId->ToPropertyMap();
  ASSERT_EQ(idMap.size(), 1u);
  EXPECT_EQ(idMap.begin()->first, static_cast<int>(K::Text));
  EXPECT_EQ(idMap.begin()->second.at(0).first, "Id");
}
