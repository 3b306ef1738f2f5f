#pragma once
// One undo point: a detached copy of everything the subject's object graph stores, made in
// memory without touching a database, that can be written back into the live objects any
// number of times.
//
// What is copied follows the persistence declarations alone, property by property: "lazy"
// properties are skipped, "childTable" properties are copied member by member (archived
// once per Id however often reached), "persist" properties are assigned unchanged (object
// values such as pictures and ids are shared, never duplicated); everything else keeps
// what the class's parameterless constructor gives.
//
// Side effects: archived copies are made with the class's C++ constructor only — without
// the registered Created/Constructor(id) step — so they get no new id and register nothing
// (no bus listeners); classes do such work in Constructor(id). Objects restored into the
// live graph by a rollback are made the registered way and so behave as any new object.
// Objects are matched by Id, never by identity. Main thread only; no lock, no database.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "persistence/PersistentObject.h"

class HistorySnapshot {
 public:
  using ObjectMap = std::unordered_map<std::string, PersistentObjectPtr>;  // by id text, lower case

  // Archives the whole graph of the subject; a class without a parameterless constructor
  // raises an FException and no snapshot exists.
  explicit HistorySnapshot(const PersistentObjectPtr& subject);

  // Whether the archive holds an object with the subject's id.
  bool Holds(const PersistentObject& subject) const;
  // Writes the archived state of the object with the subject's id into the subject: its
  // persisted values are assigned, every member of its child collections is replaced by a
  // new object restored from the archive. Returns false, changing nothing, when the archive
  // holds no object with the subject's id.
  bool Rollback(const PersistentObjectPtr& subject);

  // The archived copy of every object of the graph, the subject's included.
  const ObjectMap& Archive() const { return mArchive; }
  std::int32_t SnapshotNumber() const { return mSnapshotNumber; }
  // The last number given in this run; the first snapshot is 1.
  static std::int32_t LastSnapshotNumber();

  // A copy of the object's stored graph under the same ids, made as the archive makes it
  // (no side effects), keeping each object's database choice: a frozen state that another
  // thread may save while the main thread goes on editing the originals.
  static PersistentObjectPtr FrozenCopy(const PersistentObjectPtr& object);

  // The key an object is archived under.
  static std::string Key(const GuidPtr& id);

 private:
  using Instantiator = std::function<PersistentObjectPtr(const PersistentObjectPtr&)>;
  // A new object of obj's class holding obj's stored state, its members made by the
  // instantiator; `registered` makes it the registered way (live objects).
  static PersistentObjectPtr DeepCopy(const PersistentObjectPtr& obj,
                                      const Instantiator& instantiator, bool registered);
  PersistentObjectPtr TakeSnapshot(const PersistentObjectPtr& obj);
  PersistentObjectPtr RestoreObject(const PersistentObjectPtr& obj);
  void Rollback(PersistentObject& live, const PersistentObject& archived);

  ObjectMap mArchive;          // archived copies by id
  ObjectMap mRestoredObjects;  // live objects made in the current rollback
  std::int32_t mSnapshotNumber = 0;
};
