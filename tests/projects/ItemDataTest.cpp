// Named settings of a sub-project: defaults that never create entries, the first entry of
// a name found without regard to case, the kinds' construction, and what a save keeps.

#include <gtest/gtest.h>

#include "ProjectTestDb.h"
#include "album/Album.h"
#include "branding/Stampra.h"
#include "collage/Collage.h"
#include "persistence/ClassInfo.h"
#include "projects/ProjectItem.h"
#include "projects/SubProjectFactory.h"

namespace {

using Kind = GlobalDefs::EnumSubProjects;

// These tests work on the ItemData list of a sub-project, which typed getters and setters such as
// PageBuffer share with GetItemData and SetItemData. A read searches the list by name and falls
// back to a default; a write updates the entry it finds or appends one. Most tests stay in memory,
// and the last one sends an album through the database.
class ItemDataTest : public ProjectDbTest {};

// Wrapping each getter's result in a Variant lets one table hold colours and numbers; the key only
// labels a failure.
struct Default {
  const char* key;
  std::function<Variant(const ProjectItem&)> read;
  Variant expected;
};

TEST_F(ItemDataTest, TypedSettingsReadTheirDefaultsWithoutCreatingEntries) {
  const std::vector<Default> cases = {
      {"BackgroundColor", [](const ProjectItem& i) { return Variant(i.BackgroundColor()); },
       plat::Color(0x00FFFFFFu)},
      {"ImageSpacing", [](const ProjectItem& i) { return Variant(i.ImageSpacing()); }, 15.0},
      {"KeyLineColor", [](const ProjectItem& i) { return Variant(i.KeyLineColor()); },
       plat::Color(0x00000000u)},
      {"KeyLineWidth", [](const ProjectItem& i) { return Variant(i.KeyLineWidth()); }, 0.0},
      {"MarginLine", [](const ProjectItem& i) { return Variant(i.MarginLine()); }, 0.5},
      {"PageBuffer", [](const ProjectItem& i) { return Variant(i.PageBuffer()); }, 150.0},
      {"TrimLine", [](const ProjectItem& i) { return Variant(i.TrimLine()); }, 0.125},
  };
  auto item = PersistentObject::New<ProjectItem>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const Variant value = c.read(*item);
    if (c.expected.GetKind() == Variant::Kind::Color)
      EXPECT_EQ(value.ToColor(), c.expected.ToColor());
    else
      EXPECT_DOUBLE_EQ(value.ToDouble(), c.expected.ToDouble());
  }
  // All the getters ran on this one item, so a single one storing its default would show here.
  EXPECT_TRUE(item->ItemData.empty());
}

TEST_F(ItemDataTest, SettingAppendsOnceThenUpdatesTheSameEntry) {
  auto item = PersistentObject::New<ProjectItem>();
  item->SetImageSpacing(20);
  ASSERT_EQ(item->ItemData.size(), 1u);
  // The pointer is kept to prove below that the second write changes this same object and does not
  // put a new one in its place.
  const ProjectItemDataPtr entry = item->ItemData[0];
  EXPECT_EQ(entry->Name, "ImageSpacing");
  EXPECT_DOUBLE_EQ(entry->Value.ToDouble(), 20.0);
  EXPECT_EQ(*entry->ItemId, *item->Id);
  item->SetImageSpacing(25);
  ASSERT_EQ(item->ItemData.size(), 1u);
  EXPECT_EQ(item->ItemData[0], entry);
  EXPECT_DOUBLE_EQ(item->ImageSpacing(), 25.0);
}

TEST_F(ItemDataTest, NamesMatchWithoutRegardToCaseAndTheFirstEntryWins) {
  auto item = PersistentObject::New<ProjectItem>();
  item->SetItemData("TrimLine", 0.25);
  // Pushed directly, because SetItemData would find TrimLine and update it, and no duplicate would
  // arise.
  item->ItemData.push_back(ProjectItemData::Create(item->Id, "TRIMLINE", 9.0));
  struct Case {
    const char* key;
    double expected;
  };
  for (const Case& c : {Case{"TRIMLINE", 0.25}, Case{"trimline", 0.25}, Case{"TrimLine", 0.25}}) {
    SCOPED_TRACE(c.key);
    // The default 1.0 differs from both stored values, so the result tells the cases apart: 0.25
    // is the first entry, 9.0 the duplicate, 1.0 no match.
    EXPECT_DOUBLE_EQ(item->GetItemData(c.key, 1.0).ToDouble(), c.expected);
  }
  // A write in other letters changes the first entry and keeps its own spelling.
  item->SetItemData("trimline", 0.5);
  ASSERT_EQ(item->ItemData.size(), 2u);
  EXPECT_EQ(item->ItemData[0]->Name, "TrimLine");
  EXPECT_DOUBLE_EQ(item->ItemData[0]->Value.ToDouble(), 0.5);
  EXPECT_DOUBLE_EQ(item->ItemData[1]->Value.ToDouble(), 9.0);
  // A new name keeps the spelling it was given.
  item->SetItemData("myKey", "x");
  EXPECT_EQ(item->ItemData.back()->Name, "myKey");
}

// What counts is whether an entry exists, not whether it holds a value: 150 would come back only
// if PageBuffer had no entry at all.
TEST_F(ItemDataTest, AnEmptyValueIsReturnedInsteadOfTheDefault) {
  auto item = PersistentObject::New<ProjectItem>();
  item->SetItemData("PageBuffer", Variant());
  EXPECT_TRUE(item->GetItemData("PageBuffer", 150).IsNull());
}

// A plain ProjectItem reports the Album kind, so ItemType alone does not tell it from an Album.
// Given a null id, each way of making an item must supply a new one.
TEST_F(ItemDataTest, EachKindHasItsTypeAndKeepsAGivenId) {
  struct Case {
    const char* name;
    std::function<ProjectItemPtr(GuidPtr)> make;
    Kind kind;
  };
  const std::vector<Case> cases = {
      {"ProjectItem", [](GuidPtr id) { return PersistentObject::New<ProjectItem>(id); },
       Kind::Album},
      {"Album", [](GuidPtr id) { return PersistentObject::New<Album>(id); }, Kind::Album},
      {"Collage", [](GuidPtr id) { return PersistentObject::New<Collage>(id); }, Kind::Collage},
      {"Stampra", [](GuidPtr id) { return PersistentObject::New<Stampra>(id); }, Kind::Branding},
      {"CanvasPrint", [](GuidPtr id) { return PersistentObject::New<CanvasPrint>(id); },
       Kind::CanvasPrint},
      {"factory Collage",
       [](GuidPtr id) { return SubProjectFactory::Instance().Make(Kind::Collage, id); },
       Kind::Collage},
      {"factory gallery",
       [](GuidPtr id) { return SubProjectFactory::Instance().Make(Kind::CanvasPrint, id); },
       Kind::CanvasPrint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto given = std::make_shared<Guid>();
    ProjectItemPtr withId = c.make(given);
    ASSERT_TRUE(withId);
    EXPECT_EQ(withId->ItemType, c.kind);
    EXPECT_EQ(*withId->Id, *given);
    ProjectItemPtr fresh = c.make(nullptr);
    ASSERT_TRUE(fresh && fresh->Id);
    EXPECT_FALSE(*fresh->Id == *given);
    EXPECT_EQ(fresh->ItemType, c.kind);
    // Every kind can also be made the way the snapshots and the loads make it.
    auto made = withId->ClassDescription().Construct();
    // Construct is given neither id nor kind, so the right ItemType must come from the class's own
    // construction.
    EXPECT_EQ(std::dynamic_pointer_cast<ProjectItem>(made)->ItemType, c.kind);
  }
}

TEST_F(ItemDataTest, ASavedSubProjectReadsBackItsRowAndTypedEntries) {
  mDb->NewProject("Saved");
  auto album = PersistentObject::New<Album>();
  album->Name = "Album 1";
  album->Description = "Summer";
  album->SetBackgroundColor(plat::Color::RGB(10, 20, 30));
  // 75 differs from the default of 150, so an entry lost in the save could not pass unnoticed.
  album->SetPageBuffer(75);
  // Written by name here and read below through CoverFileName, which shows that both reach the
  // same entry.
  album->SetItemData("CoverFileName", "cover.jpg");
  album->Save(false);

  // A second object with only the id has none of the values set above, so what it shows after Load
  // was read from the database.
  auto loaded = PersistentObject::New<Album>(album->Id);
  loaded->Load(false);
  EXPECT_EQ(loaded->Name, "Album 1");
  EXPECT_EQ(loaded->Description, "Summer");
  EXPECT_EQ(loaded->ItemType, Kind::Album);
  EXPECT_EQ(loaded->BackgroundColor(), plat::Color::RGB(10, 20, 30));
  EXPECT_DOUBLE_EQ(loaded->PageBuffer(), 75.0);
  EXPECT_EQ(loaded->CoverFileName(), "cover.jpg");
  // Reads the table directly: Description is stored in the column Desc, and the one-element vector
  // also requires that the save left exactly one row.
  EXPECT_EQ(ProjectTestDb::Column(mDb->Current(), "SELECT Desc FROM ProjectItem"),
            std::vector<std::string>{"Summer"});
}

}  // namespace
