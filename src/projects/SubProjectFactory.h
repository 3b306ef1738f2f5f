#pragma once
// The kinds of sub-project that live in layers above this one (album, collage, branding)
// are made through this registration, filled at start-up by the application: kind ->
// a function that makes a new object of that kind with the given id (a new id when null).
// The gallery kind is registered by this layer itself.

#include <functional>
#include <map>

#include "foundation/ModuleViews.h"
#include "persistence/PersistentObject.h"
#include "projects/ProjectItem.h"

class SubProjectFactory {
 public:
  using Maker = std::function<ProjectItemPtr(GuidPtr id)>;

  static SubProjectFactory& Instance();

  // Replaces an earlier maker of the kind.
  void Register(GlobalDefs::EnumSubProjects kind, Maker maker);
  bool Has(GlobalDefs::EnumSubProjects kind) const;
  // A new sub-project of the kind with the id (new when null); null for a kind nobody
  // registered.
  ProjectItemPtr Make(GlobalDefs::EnumSubProjects kind, GuidPtr id = nullptr) const;

  // Registers a maker that builds T through New<T>.
  template <class T>
  void Register(GlobalDefs::EnumSubProjects kind) {
    Register(kind,
             [](GuidPtr id) -> ProjectItemPtr { return PersistentObject::New<T>(std::move(id)); });
  }

 private:
  SubProjectFactory();
  std::map<GlobalDefs::EnumSubProjects, Maker> mMakers;
};
