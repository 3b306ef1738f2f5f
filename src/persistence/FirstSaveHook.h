#pragma once
// What an object may need before its first row can be written, beyond the row itself: a
// project that was never saved needs its own database file, which must become the current
// project database before its transaction begins. A higher layer fills it at start-up
// (PersistenceManager::SetFirstSaveHook); without one nothing is prepared.

class PersistentObject;

class FirstSaveHook {
 public:
  virtual ~FirstSaveHook() = default;

  // True when the object cannot be written before Prepare has run.
  virtual bool NeedsPreparing(const PersistentObject& object) const = 0;
  // Gives the object what its first save needs; raises an FException, leaving nothing
  // behind, when that fails. Called without any database lock held.
  virtual void Prepare(PersistentObject& object) = 0;
};
