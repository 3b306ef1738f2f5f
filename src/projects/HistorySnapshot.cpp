/*
 * Copies a graph of persistent objects by their class descriptions and writes such a copy back
 * into the live objects. A plan per class says which properties are assigned and which hold
 * children; DeepCopy follows it and leaves each child to a callback, so archiving, restoring and
 * freezing share one walk. Each of the three keeps a map by id, so an object reached twice is
 * copied once and stays shared. Rolling back puts new copies of archived children into the live
 * graph, never the archived objects themselves.
 */
#include "projects/HistorySnapshot.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <vector>

#include "foundation/FException.h"
#include "pages/CanvasContent.h"
#include "persistence/ClassInfo.h"
#include "persistence/PropertyInfo.h"
#include "persistence/TypeInfo.h"
#include "platform/NoCase.h"
#include "projects/ProjectItem.h"

namespace {

std::atomic<std::int32_t> sLastSnapshotNumber{0};

// The child treatments copy the objects held, Assign hands the value over, and Skip leaves the
// property out of copies and rollbacks alike.
enum class Treatment { Skip, ChildArray, ChildSingle, Assign };

struct Step {
  const PropertyInfo* mProperty;
  Treatment mTreatment;
};

bool isTrue(const std::string* value) { return value && plat::SameNoCase(*value, "True"); }

// The attribute tests in their order: "lazy" wins over "childTable", which wins over
// "persist".
Treatment TreatmentOf(const PropertyInfo& p) {
  if (isTrue(p.Attribute("lazy"))) return Treatment::Skip;
  // Being present is enough for "childTable", whatever its value, while "lazy" and "persist" must
  // read True, in upper or lower case.
  if (p.HasAttribute("childTable"))
    return p.Type().IsArray() ? Treatment::ChildArray : Treatment::ChildSingle;
  if (isTrue(p.Attribute("persist"))) return Treatment::Assign;
  return Treatment::Skip;
}

// The copy plan of a class, worked out once: class descriptions never change after
// registration. A plan also serves the frozen copies, so it is guarded.
const std::vector<Step>& PlanOf(const ClassInfo& cls) {
  // The returned reference outlives the lock: an unordered_map does not move its elements when it
  // grows, and no plan is ever erased or changed.
  static std::mutex mutex;
  static std::unordered_map<const ClassInfo*, std::vector<Step>> plans;
  std::lock_guard<std::mutex> guard(mutex);
  auto it = plans.find(&cls);
  if (it != plans.end()) return it->second;
  std::vector<Step> steps;
  for (const PropertyInfo* p : cls.Properties()) {
    const Treatment t = TreatmentOf(*p);
    if (t != Treatment::Skip) steps.push_back({p, t});
  }
  return plans.emplace(&cls, std::move(steps)).first->second;
}

// Null for a member that is no PersistentObject; the copying loops leave such members out.
PersistentObjectPtr asObject(const IntrospectablePtr& member) {
  return std::dynamic_pointer_cast<PersistentObject>(member);
}

PersistentObjectPtr single(const PropertyInfo& p, const PersistentObject& owner) {
  const auto members = p.GetMembers(owner);
  return members.empty() ? nullptr : asObject(members.front());
}

// Two missing ids count as equal, one missing id matches nothing.
bool sameId(const GuidPtr& a, const GuidPtr& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace

// Lower case makes two spellings of one id the same key. A null id gives the empty key, which
// objects without an id share.
std::string HistorySnapshot::Key(const GuidPtr& id) {
  std::string key = id ? id->GuidString() : std::string();
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return key;
}

std::int32_t HistorySnapshot::LastSnapshotNumber() { return sLastSnapshotNumber.load(); }

HistorySnapshot::HistorySnapshot(const PersistentObjectPtr& subject) {
  // The number is taken after the copy, so a snapshot that throws uses none up.
  TakeSnapshot(subject);
  mSnapshotNumber = ++sLastSnapshotNumber;
}

// True for every object the archive reached, children included, not just the one the snapshot was
// taken of.
bool HistorySnapshot::Holds(const PersistentObject& subject) const {
  return mArchive.count(Key(subject.Id)) != 0;
}

PersistentObjectPtr HistorySnapshot::DeepCopy(const PersistentObjectPtr& obj,
                                              const Instantiator& instantiator, bool registered) {
  // Runs before any property is read, so whatever it changes in the original goes into the copy
  // too.
  if (auto item = std::dynamic_pointer_cast<ProjectItem>(obj)) item->UpdateLooks();
  const ClassInfo& cls = obj->ClassDescription();
  if (!cls.HasParameterlessConstructor())
    throw FException("No default constructor found on " + cls.Name() + " for snapshot");
  // Only restored objects, which join the live graph, are made with Construct(); archived and
  // frozen copies take the other way.
  PersistentObjectPtr copy = asObject(registered ? cls.Construct() : cls.ConstructUninitialised());
  if (!copy) throw FException("No default constructor found on " + cls.Name() + " for snapshot");
  for (const Step& step : PlanOf(cls)) {
    const PropertyInfo& p = *step.mProperty;
    switch (step.mTreatment) {
      case Treatment::ChildArray:
        for (const IntrospectablePtr& member : p.GetMembers(*obj))
          if (auto child = asObject(member)) p.AppendMember(*copy, instantiator(child));
        break;
      case Treatment::ChildSingle:
        if (auto child = single(p, *obj)) p.AppendMember(*copy, instantiator(child));
        break;
      case Treatment::Assign: p.SetValue(*copy, p.GetValue(*obj)); break;
      case Treatment::Skip: break;
    }
  }
  return copy;
}

// The entry is added after the children are copied, so child properties must not lead back to an
// object still being copied: the recursion would not end.
PersistentObjectPtr HistorySnapshot::TakeSnapshot(const PersistentObjectPtr& obj) {
  const std::string key = Key(obj->Id);
  auto it = mArchive.find(key);
  if (it != mArchive.end()) return it->second;
  PersistentObjectPtr copy = DeepCopy(
      obj, [this](const PersistentObjectPtr& child) { return TakeSnapshot(child); }, false);
  return mArchive.emplace(key, std::move(copy)).first->second;
}

// Takes an archived object and returns its one live copy for this rollback, so two parents sharing
// a child share it again afterwards.
PersistentObjectPtr HistorySnapshot::RestoreObject(const PersistentObjectPtr& obj) {
  const std::string key = Key(obj->Id);
  auto it = mRestoredObjects.find(key);
  if (it != mRestoredObjects.end()) return it->second;
  PersistentObjectPtr copy = DeepCopy(
      obj, [this](const PersistentObjectPtr& child) { return RestoreObject(child); }, true);
  return mRestoredObjects.emplace(key, std::move(copy)).first->second;
}

bool HistorySnapshot::Rollback(const PersistentObjectPtr& subject) {
  if (!subject) return false;
  auto it = mArchive.find(Key(subject->Id));
  if (it == mArchive.end()) return false;
  // Also drops what a rollback that threw may have left behind; its objects must not turn up in
  // this one.
  mRestoredObjects.clear();
  Rollback(*subject, *it->second);
  mRestoredObjects.clear();  // the restored objects belong to the live graph now
  return true;
}

// Changes the live object in place, so pointers to it stay good. Children in arrays are replaced
// by new copies: with A and B archived and B and C live, the result is a new A and a new B, and C
// is gone.
void HistorySnapshot::Rollback(PersistentObject& live, const PersistentObject& archived) {
  if (auto* page = dynamic_cast<CanvasContent*>(&live)) page->ClearLookCache();
  for (const Step& step : PlanOf(live.ClassDescription())) {
    const PropertyInfo& p = *step.mProperty;
    switch (step.mTreatment) {
      case Treatment::ChildArray: {
        std::vector<IntrospectablePtr> restored;
        for (const IntrospectablePtr& member : p.GetMembers(archived))
          if (auto child = asObject(member)) restored.push_back(RestoreObject(child));
        p.SetMembers(live, std::move(restored));
        break;
      }
      case Treatment::ChildSingle: {
        // A child with the archived id is rolled back in place and keeps its identity; a different
        // or missing one is replaced by a restored copy, and one absent from the archive is
        // removed.
        const PersistentObjectPtr l = single(p, live);
        const PersistentObjectPtr a = single(p, archived);
        if (!a)
          p.SetMembers(live, {});
        else if (l && sameId(l->Id, a->Id))
          Rollback(*l, *a);
        else
          p.SetMembers(live, {RestoreObject(a)});
        break;
      }
      case Treatment::Assign: p.SetValue(live, p.GetValue(archived)); break;
      case Treatment::Skip: break;
    }
  }
}

PersistentObjectPtr HistorySnapshot::FrozenCopy(const PersistentObjectPtr& object) {
  if (!object) return nullptr;
  // The map is local, so the frozen copy shares no child object with a snapshot or an earlier
  // frozen copy.
  ObjectMap made;
  // A named std::function, because the lambda has to pass itself to DeepCopy for the children.
  std::function<PersistentObjectPtr(const PersistentObjectPtr&)> freeze =
      [&](const PersistentObjectPtr& obj) {
        const std::string key = Key(obj->Id);
        auto it = made.find(key);
        if (it != made.end()) return it->second;
        PersistentObjectPtr copy = DeepCopy(obj, freeze, false);
        copy->ProjectDb = obj->ProjectDb;  // saved where the original lives
        return made.emplace(key, std::move(copy)).first->second;
      };
  return freeze(object);
}
