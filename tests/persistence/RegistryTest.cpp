// Run-time class descriptions and the attribute queries the mapping is read through.

#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "foundation/FException.h"
#include "persistence/ClassInfo.h"
#include "persistence/Factory.h"
#include "persistence/Registry.h"
#include "persistence/TypeInfo.h"

using namespace model;

namespace {

// Checks how model classes are described at run time: which properties a class lists and in what
// order, how attributes are looked up, how values are converted when written, and how objects are
// constructed. The tests reach a description through the shared Registry, by name or by C++ type,
// or through an object's ClassDescription(). The fixture registers the model before each test, and
// the lookups depend on that.
std::vector<std::string> PropertyNames(const ClassInfo& c) {
  std::vector<std::string> names;
  for (const PropertyInfo* p : c.Properties()) names.push_back(p->Name());
  return names;
}

class RegistryTest : public ::testing::Test {
 protected:
  // The registry outlives a single test and cls refuses a class it already has, so Register() must
  // bear being called again for every test.
  void SetUp() override { Register(); }
};

}  // namespace

TEST_F(RegistryTest, PropertiesListBaseFirstThenOwnSortedWithoutCase) {
  // The lower-case name finds the class Frame: lookup by name ignores case.
  const ClassInfo* frame = Registry::Instance().Find("frame");
  ASSERT_TRUE(frame);
  // The list is three runs, each sorted only within itself: X and Y of the second run stand before
  // DropzoneId of the third.
  EXPECT_EQ(PropertyNames(*frame),
            (std::vector<std::string>{"CachedCopy", "Id", "ProjectDb", "Height", "Width", "X", "Y",
                                      "DropzoneId", "ImageId", "Index", "Recolor", "Scale"}));
  // "mBackgroundColor" sorts among the page's own properties by its letters, without case.
  EXPECT_EQ(
      PropertyNames(*Registry::Instance().Find<Page>()),
      (std::vector<std::string>{"CachedCopy", "Id", "ProjectDb", "Children", "mBackgroundColor",
                                "PageIndex", "PageType", "ProjectItemId"}));
}

TEST_F(RegistryTest, AttributeQueriesFollowTheDeclaration) {
  auto odd = PersistentObject::New<OddCase>();
  EXPECT_EQ(odd->GetAttribute("table").ToText(), "OddCase");  // declared "Table"
  EXPECT_EQ(odd->GetAttribute("column").ToText(), "Id");  // no class attribute: first property's
  EXPECT_TRUE(odd->GetAttribute("childTable").IsNull());
  EXPECT_TRUE(odd->ContainsAttribute("persist", Variant(true)));  // "Persist" on Name counts
  // Attribute names are matched without case here too, and both properties that carry the
  // attribute are returned.
  EXPECT_EQ(odd->GetPropertiesWithAttribute("PERSIST").size(), 2u);

  auto derived = PersistentObject::New<DerivedAlbum>();
  EXPECT_TRUE(derived->ContainsAttribute("childTable"));  // only inherited collections
  EXPECT_TRUE(derived->ClassDescription().Mapping().mHasChildCollections);
  // The derived class gets its table from its base, so its objects are stored in ProjectItem.
  EXPECT_EQ(derived->GetAttribute("table").ToText(), "ProjectItem");

  // These overloads search the list they are given, not the attributes of the object. The text
  // "True" equals Variant(true) and not Variant(false), and a null list behaves like an empty one.
  AttributeList list{{"Lazy", "True"}, {"column", "Proxy"}};
  EXPECT_TRUE(odd->ContainsAttribute(&list, "lazy", Variant(true)));
  EXPECT_FALSE(odd->ContainsAttribute(&list, "lazy", Variant(false)));
  EXPECT_FALSE(odd->ContainsAttribute(nullptr, "lazy"));
  EXPECT_EQ(odd->GetAttribute(&list, "COLUMN").ToText(), "Proxy");
  EXPECT_TRUE(odd->GetAttribute(nullptr, "column").IsNull());
}

TEST_F(RegistryTest, SetPropertyByAttributeWritesEveryCarrierOrNothing) {
  auto odd = PersistentObject::New<OddCase>();
  // First and Second both carry sortIndex, so one call sets both.
  odd->SetPropertyByAttribute("sortIndex", Variant(3));
  EXPECT_EQ(odd->First, 3);
  EXPECT_EQ(odd->Second, 3);

  auto item = PersistentObject::New<ItemData>();
  item->Name = "kept";
  // With no property to carry the attribute, the call changes nothing and does not throw.
  item->SetPropertyByAttribute("sortIndex", Variant(3));
  EXPECT_EQ(item->Name, "kept");
}

TEST_F(RegistryTest, WritingConvertsToTheDeclaredType) {
  auto e = PersistentObject::New<Everything>();
  const ClassInfo& c = e->ClassDescription();
  c.FindProperty("Int")->SetValue(*e, Variant("42"));
  c.FindProperty("Real")->SetValue(*e, Variant("2.5"));
  c.FindProperty("Flag")->SetValue(*e, Variant(std::int64_t(1)));
  // The hex digits are read with alpha first: 80 is the alpha, FF the red, and green and blue are
  // 00.
  c.FindProperty("Colour")->SetValue(*e, Variant("&h80FF0000"));
  // An enum is written from its number; 3 is BottomRight.
  c.FindProperty("Corner")->SetValue(*e, Variant(std::int64_t(3)));
  EXPECT_EQ(e->Int, 42);
  EXPECT_EQ(e->Real, 2.5);
  EXPECT_TRUE(e->Flag);
  EXPECT_EQ(e->Colour, plat::Color::RGB(255, 0, 0, 0x80));
  EXPECT_EQ(e->Corner, Anchor::BottomRight);
  // Text that is no number throws, so a bad value cannot pass unnoticed as zero.
  EXPECT_THROW(c.FindProperty("Int")->SetValue(*e, Variant("twelve")), FException);
}

TEST_F(RegistryTest, ConstructorsMakeObjectsOfTheClassItself) {
  // The class declares no constructor; the inherited one still makes a PlainPage.
  const ClassInfo* plain = Registry::Instance().Find<PlainPage>();
  ASSERT_TRUE(plain->HasParameterlessConstructor());
  auto object = std::dynamic_pointer_cast<PlainPage>(plain->Construct());
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->Id);  // the id constructor ran

  // The page kind's own id constructor runs through the virtual call.
  auto single = std::dynamic_pointer_cast<AlbumSinglePage>(
      Registry::Instance().Find<AlbumSinglePage>()->Construct());
  // The text comes from the constructor of AlbumSinglePage, so finding it shows that the
  // constructor of the class itself ran, not just that of a base.
  EXPECT_EQ(single->PageType, "AlbumSingle");

  // A class that cannot be made without an argument is still registered; the flag is false and the
  // factory answers null, so callers must check before they construct.
  EXPECT_FALSE(Registry::Instance().Find<NeedsArgument>()->HasParameterlessConstructor());
  EXPECT_EQ(Factory::GetConstructor(Registry::Instance().Find<NeedsArgument>()->Type()), nullptr);
}

TEST_F(RegistryTest, TypesAreDescribedForThePersistence) {
  const ClassInfo& page = *Registry::Instance().Find<Page>();
  const TypeInfo& children = page.FindProperty("Children")->Type();
  EXPECT_TRUE(children.IsArray());
  // The element type is an interface, since one page holds members of different classes, such as
  // zones and texts.
  EXPECT_TRUE(children.ElementType()->IsInterface());
  EXPECT_EQ(children.ElementType()->FullName(), "CanvasItem");
  EXPECT_EQ(page.FindProperty("ProjectItemId")->Type().FullName(), "Guid");
  // Enum types are known by a dotted name, and the part before the dot belongs to it.
  EXPECT_EQ(Registry::Instance().Find<Text>()->FindProperty("Corner")->Type().FullName(),
            "TestLook.AnchorCorner");
  EXPECT_EQ(Registry::Instance().Find<Frame>()->FindProperty("Recolor")->Type().FullName(),
            "GlobalDefs.EnumRecolorType");
}

TEST_F(RegistryTest, RegisteringAClassTwiceIsRefused) {
  // SetUp has already registered Page, so this call is the second one.
  EXPECT_THROW(Registry::Instance().cls<Page>("Page"), FException);
  int runs = 0;
  // The key decides, not the function: the second lambda is a separate object, but "counted" is
  // taken by then, so it never runs and the count stays at 1.
  Registry::Instance().RegisterOnce("counted", [&](Registry&) { ++runs; });
  Registry::Instance().RegisterOnce("counted", [&](Registry&) { ++runs; });
  EXPECT_EQ(runs, 1);
}
