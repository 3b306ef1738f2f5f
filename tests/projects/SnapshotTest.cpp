// Undo points of a page and of sub-projects: a rollback restores the stored tree exactly
// (order, ids, settings), keeps the subject's identity, replaces every child, and leaves
// alone what the persistence does not declare. Archiving has no side effects.

#include <gtest/gtest.h>

#include "ProjectTestDb.h"
#include "album/Album.h"
#include "collage/Collage.h"
#include "foundation/FException.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/PageLinks.h"
#include "pages/StampraLook.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"
#include "persistence/Registry.h"
#include "persistence/TypeInfo.h"
#include "platform/Picture.h"
#include "projects/HistorySnapshot.h"

namespace {

// A stored class with one property of each treatment, that counts its registered
// constructions (where a class would register its bus listeners).
class Probe : public PersistentObject {
 public:
  // Static, so it keeps counting across all tests in the program. A test must compare it with a
  // value it read earlier, never with a fixed number.
  static inline int sConstructed = 0;
  std::string Label;                 // persisted
  std::string Preview = "built";     // lazy
  std::string Scratch = "built";     // no attributes
  std::shared_ptr<DropZone> Single;  // one child
  std::vector<std::shared_ptr<Probe>> Parts;

 protected:
  // The count moves only when this hook runs. That is how a test tells an object made as usual
  // from a copy that was made without the hook.
  void Constructor(GuidPtr id) override {
    PersistentObject::Constructor(std::move(id));
    ++sConstructed;
  }
};

// Cannot be made without arguments.
class Stubborn : public PersistentObject {
 public:
  // Declaring this constructor suppresses the implicit default one. The class can still be
  // registered; it is taking a snapshot that fails.
  explicit Stubborn(int) {}
};

// Called from the SetUp of every test, so the registration goes through RegisterOnce under a fixed
// key instead of describing the classes again each time.
void registerProbes() {
  Registry::Instance().RegisterOnce("SnapshotProbes", [](Registry& r) {
    // Parts names the table of Probe itself, with Owner as the parent column, so a probe can hold
    // other probes and a tree needs no second class. The attributes alone set the treatment:
    // Preview is persisted but lazy, Scratch is known to the registry without any attribute.
    r.cls<Probe, PersistentObject>("Probe")
        .attr("table", "Probe")
        .field<&Probe::Label>("Label", Map::Stored("Label"))
        .children<&Probe::Parts>("Parts", {Map::ChildTable("Probe"), Map::ParentIdColumn("Owner")})
        .field<&Probe::Preview>("Preview", {Map::Persist(), Map::Column("Preview"), Map::Lazy()})
        .field<&Probe::Scratch>("Scratch")
        .children<&Probe::Single>("Single",
                                  {Map::ChildTable("Dropzones"), Map::ParentIdColumn("PageId")});
    r.cls<Stubborn, PersistentObject>("Stubborn").attr("table", "Stubborn");
  });
}

// A stored value as text; a picture (a look's logo) by its size.
std::string Text(const Variant& value) {
  // Only pictures need special care here: their size stands in for the pixels, so an 8 by 8
  // picture reads "8x8" and a null one "none".
  if (value.GetKind() != Variant::Kind::Picture) return value.ToText();
  const auto picture = value.ToPicture();
  return picture ? std::to_string(picture->Width()) + "x" + std::to_string(picture->Height())
                 : "none";
}

// The stored tree as text: every persisted value and every child, in order.
std::string Describe(const PersistentObject& object, int depth = 0) {
  // Two blanks for each level: a page starts at the margin, its zones at two and their frames at
  // four. Without the indent a frame moved to another level could give the same text.
  std::string out(static_cast<std::size_t>(depth) * 2, ' ');
  out += object.ClassName();
  const auto& props = object.ClassDescription().Properties();
  // Child properties are left out of the object's own line, since the second loop walks them.
  for (const PropertyInfo* p : props)
    if (p->HasAttribute("persist") && !p->HasAttribute("childTable"))
      out += " " + p->Name() + "=" + Text(p->GetValue(object));
  out += "\n";
  // Members are written in the order the property yields them, so swapping two children changes
  // the text even when no value differs.
  for (const PropertyInfo* p : props) {
    if (!p->HasAttribute("childTable")) continue;
    for (const IntrospectablePtr& member : p->GetMembers(object))
      if (auto child = std::dynamic_pointer_cast<PersistentObject>(member))
        out += Describe(*child, depth + 1);
  }
  return out;
}

// A page of zones with frames and a text, numbered and linked as the application does.
template <class Page = CanvasContent>
std::shared_ptr<Page> MakePage(int zones, int frames) {
  // The parent ids and indexes are set by hand, because pushing an object into a vector does not
  // link it. MakePage(3, 3) gives four children: zones 0 to 2 and then the text.
  auto page = PersistentObject::New<Page>();
  for (int z = 0; z < zones; ++z) {
    auto zone = PersistentObject::New<DropZone>();
    zone->PageId = page->Id;
    zone->Index = z;
    // Position and scale vary with the index, so siblings differ: three zones sit at 0, 0.1 and
    // 0.2, and three frames have scales 1, 2 and 3.
    zone->LeftPercent = 0.1 * z;
    for (int f = 0; f < frames; ++f) {
      auto frame = PersistentObject::New<ImageFrame>();
      frame->DropzoneId = zone->Id;
      frame->Index = f;
      frame->ImageId = std::make_shared<Guid>();
      frame->Scale = 1.0 + f;
      zone->ImageFrames.push_back(frame);
    }
    page->Children.push_back(zone);
  }
  auto text = PersistentObject::New<CanvasText>();
  text->PageId = page->Id;
  text->Text = "caption";
  page->Children.push_back(text);
  return page;
}

// Gives null when the child is not a zone, as for the text at the end of a page, and throws
// std::out_of_range when the index is past the end.
DropZonePtr ZoneAt(const CanvasContent& page, std::size_t i) {
  return std::dynamic_pointer_cast<DropZone>(page.Children.at(i));
}

class SnapshotTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    registerProbes();
  }
};

TEST_F(SnapshotTest, RollbackRestoresTheZoneTreeExactlyAfterEveryKindOfEdit) {
  // The edit changes the live page in place; the name only serves the trace of a failing case.
  struct Case {
    const char* name;
    std::function<void(CanvasContent&)> edit;
  };
  // The indexes rely on the page of MakePage(3, 3). Swapping children 0 and 2 exchanges two zones,
  // and frame 1 of zone 0 has scale 2 before it becomes 9.
  const std::vector<Case> cases = {
      {"a zone added",
       [](CanvasContent& p) { p.Children.push_back(PersistentObject::New<DropZone>()); }},
      {"a zone deleted", [](CanvasContent& p) { p.Children.erase(p.Children.begin() + 1); }},
      {"children reordered", [](CanvasContent& p) { std::swap(p.Children[0], p.Children[2]); }},
      {"a frame's settings", [](CanvasContent& p) { ZoneAt(p, 0)->ImageFrames[1]->Scale = 9; }},
      {"a frame removed", [](CanvasContent& p) { ZoneAt(p, 2)->ImageFrames.pop_back(); }},
      {"the page's look id", [](CanvasContent& p) { p.LookId = std::make_shared<Guid>(); }},
      {"everything cleared", [](CanvasContent& p) { p.Children.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own page, so no edit carries over into the next one.
    auto page = MakePage(3, 3);
    const std::string before = Describe(*page);
    HistorySnapshot snapshot(page);
    c.edit(*page);
    // An edit that does not show in the text would make the comparison after the rollback pass
    // without proving anything.
    ASSERT_NE(Describe(*page), before);
    ASSERT_TRUE(snapshot.Rollback(page));
    EXPECT_EQ(Describe(*page), before);
    // Again after another edit: the archive itself never entered the live graph.
    c.edit(*page);
    ASSERT_TRUE(snapshot.Rollback(page));
    EXPECT_EQ(Describe(*page), before);
  }
}

TEST_F(SnapshotTest, TheSubjectStaysWhileEveryChildIsANewObject) {
  auto page = MakePage(2, 2);
  // This copy of the vector keeps the old children alive through the rollback. Were they freed, a
  // new object could get the same address and the pointer comparison below would mean nothing.
  const auto oldChildren = page->Children;
  const auto oldFrame = ZoneAt(*page, 0)->ImageFrames[0];
  HistorySnapshot snapshot(page);
  ASSERT_TRUE(snapshot.Rollback(page));
  ASSERT_EQ(page->Children.size(), oldChildren.size());
  // Compares pointers, not contents: each child must be another object than the one it stands for.
  for (std::size_t i = 0; i < oldChildren.size(); ++i) EXPECT_NE(page->Children[i], oldChildren[i]);
  EXPECT_NE(ZoneAt(*page, 0)->ImageFrames[0], oldFrame);
  // Dereferenced on purpose: the id has the same value although the frame is a new object.
  EXPECT_EQ(*ZoneAt(*page, 0)->ImageFrames[0]->Id, *oldFrame->Id);
  // Values are shared, not duplicated.
  EXPECT_EQ(ZoneAt(*page, 0)->ImageFrames[0]->ImageId, oldFrame->ImageId);
}

TEST_F(SnapshotTest, AnObjectReachedTwiceIsArchivedAndRestoredOnce) {
  auto root = PersistentObject::New<Probe>();
  auto shared = PersistentObject::New<Probe>();
  root->Parts = {shared, shared};
  HistorySnapshot snapshot(root);
  // Two entries for the root and the shared part; counting by reference would give three.
  EXPECT_EQ(snapshot.Archive().size(), 2u);
  ASSERT_TRUE(snapshot.Rollback(root));
  ASSERT_EQ(root->Parts.size(), 2u);
  // Both places must point to one new object again, not to two equal ones.
  EXPECT_EQ(root->Parts[0], root->Parts[1]);
  EXPECT_NE(root->Parts[0], shared);
}

TEST_F(SnapshotTest, UndeclaredAndLazyPropertiesAreLeftAlone) {
  auto root = PersistentObject::New<Probe>();
  auto part = PersistentObject::New<Probe>();
  // These edits come before the snapshot and are still lost: the archive does not take Scratch or
  // the lazy Preview, so the part made by the rollback shows "built" for both.
  part->Scratch = "edited";
  part->Preview = "loaded";
  part->Label = "part";
  root->Parts = {part};
  root->Label = "before";
  HistorySnapshot snapshot(root);
  // These edits come after the snapshot. The root itself is kept, so only the persisted Label goes
  // back, while the other two keep their live values.
  root->Label = "after";
  root->Scratch = "live";
  root->Preview = "live preview";
  ASSERT_TRUE(snapshot.Rollback(root));
  EXPECT_EQ(root->Label, "before");
  EXPECT_EQ(root->Scratch, "live");
  EXPECT_EQ(root->Preview, "live preview");
  // A restored child has what its constructor gives for both.
  EXPECT_EQ(root->Parts[0]->Label, "part");
  EXPECT_EQ(root->Parts[0]->Scratch, "built");
  EXPECT_EQ(root->Parts[0]->Preview, "built");
}

TEST_F(SnapshotTest, ASingleChildIsRolledBackInPlaceReplacedOrEmptied) {
  auto root = PersistentObject::New<Probe>();
  // Taken while Single is still null, so that an absent child is itself a state to return to.
  HistorySnapshot empty(root);
  auto zone = PersistentObject::New<DropZone>();
  zone->Opacity = 0.5;
  root->Single = zone;
  HistorySnapshot held(root);

  zone->Opacity = 0.2;
  ASSERT_TRUE(held.Rollback(root));
  EXPECT_EQ(root->Single, zone);  // same id: rolled back in place
  EXPECT_DOUBLE_EQ(zone->Opacity, 0.5);

  // Another zone with another id now sits in the place, so it cannot be rolled back as the stored
  // one. A new zone is made that carries the stored id.
  root->Single = PersistentObject::New<DropZone>();
  ASSERT_TRUE(held.Rollback(root));
  ASSERT_TRUE(root->Single);
  EXPECT_EQ(*root->Single->Id, *zone->Id);
  EXPECT_NE(root->Single, zone);

  // The older snapshot still works after the newer one was used, and it sets the child back to
  // null.
  ASSERT_TRUE(empty.Rollback(root));
  EXPECT_FALSE(root->Single);
}

TEST_F(SnapshotTest, ACollageGetsItsOldPageBackAsOftenAsAsked) {
  auto collage = PersistentObject::New<Collage>();
  collage->Page = MakePage<CollagePage>(1, 2);
  // A collage page always names a look, which the snapshot lists with the collage.
  collage->UpdateLooks();
  // Described after UpdateLooks, so the expected text already includes the looks it lists.
  const std::string before = Describe(*collage);
  HistorySnapshot snapshot(collage);
  // The page differs in id and in shape, two zones with one frame each in place of one zone with
  // two, so the whole page has to be exchanged.
  collage->Page = MakePage<CollagePage>(2, 1);
  ASSERT_TRUE(snapshot.Rollback(collage));
  EXPECT_EQ(Describe(*collage), before);
  // Edits the page that the first rollback put back. If that page were the archived copy itself,
  // the second rollback would bring back 0.1.
  ZoneAt(*collage->Page, 0)->Opacity = 0.1;
  ASSERT_TRUE(snapshot.Rollback(collage));
  EXPECT_EQ(Describe(*collage), before);
}

TEST_F(SnapshotTest, ArchivingMakesCopiesWithoutTheirSideEffects) {
  auto root = PersistentObject::New<Probe>();
  root->Parts = {PersistentObject::New<Probe>(), PersistentObject::New<Probe>()};
  // Read after the root and both parts are made, so from here on only the snapshot's own work can
  // move the count.
  const int before = Probe::sConstructed;
  HistorySnapshot snapshot(root);
  auto frozen = HistorySnapshot::FrozenCopy(root);
  EXPECT_EQ(Probe::sConstructed, before);
  // Restored objects join the live graph and are made as every new object is.
  ASSERT_TRUE(snapshot.Rollback(root));
  // Two for the new parts; the root stays the same object and is not constructed again.
  EXPECT_EQ(Probe::sConstructed, before + 2);
}

TEST_F(SnapshotTest, AClassThatCannotBeMadeFailsTheSnapshot) {
  // Made directly and not through New, so the test gives it an id itself.
  auto stubborn = std::make_shared<Stubborn>(1);
  stubborn->Id = std::make_shared<Guid>();
  try {
    HistorySnapshot snapshot(stubborn);
    // Reached only if the snapshot does not throw. An exception of another type is not caught
    // below and fails the test as well.
    FAIL() << "a snapshot was made";
  } catch (const FException& e) {
    EXPECT_STREQ(e.what(), "No default constructor found on Stubborn for snapshot");
  }
}

TEST_F(SnapshotTest, RollingBackAPageDropsItsCachedLook) {
  auto look = PersistentObject::New<StampraLook>();
  // With equal ids, only the pointer can tell which of the two looks the page returns.
  auto other = PersistentObject::New<StampraLook>(look->Id);  // another object under the same id
  int asked = 0;
  // Returns the other object whatever ids it is given, and counts the calls.
  PageLinks::Instance().mFindLook = [&](const GuidPtr&, const GuidPtr&) {
    ++asked;
    return other;
  };
  auto page = MakePage(1, 1);
  page->SetLook(look);
  HistorySnapshot snapshot(page);
  ASSERT_TRUE(snapshot.Rollback(page));
  // Had the rollback kept the cached pointer, this would still be the look given to SetLook and
  // the finder would not have been asked.
  EXPECT_EQ(page->Look(), other);
  EXPECT_EQ(asked, 1);
  // The finder refers to local variables of this test, so the shared instance gets a fresh value
  // before they go out of scope.
  PageLinks::Instance() = PageLinks();
}

TEST_F(SnapshotTest, ASubjectTheArchiveDoesNotHoldIsLeftUntouched) {
  auto page = MakePage(1, 1);
  HistorySnapshot snapshot(page);
  // Same class but another id than the archived page: the type alone does not make it a subject of
  // the snapshot.
  auto stranger = MakePage(2, 1);
  const std::string before = Describe(*stranger);
  // The refusal is a return value, not an exception, and it has to come before anything in the
  // stranger is changed.
  EXPECT_FALSE(snapshot.Rollback(stranger));
  EXPECT_EQ(Describe(*stranger), before);
}

TEST_F(SnapshotTest, SnapshotsAreNumberedInOrder) {
  auto page = MakePage(1, 1);
  HistorySnapshot first(page);
  HistorySnapshot second(page);
  // Compared with each other and not with fixed numbers, since snapshots of other tests in the
  // same run count too.
  EXPECT_EQ(second.SnapshotNumber(), first.SnapshotNumber() + 1);
  EXPECT_EQ(HistorySnapshot::LastSnapshotNumber(), second.SnapshotNumber());
}

TEST_F(SnapshotTest, AnAlbumsLooksAreBroughtInStepBeforeItIsArchived) {
  auto album = PersistentObject::New<Album>();
  album->AddLook(PersistentObject::New<StampraLook>());  // no page names it
  HistorySnapshot snapshot(album);
  // Taking the snapshot changes the live album here: a look that no page names is dropped from its
  // list, not merely left out of the archive.
  EXPECT_TRUE(album->Looks.empty());
}

}  // namespace
