#pragma once
// The root of every class that the run-time class descriptions (Registry) know. It adds
// nothing but the way from an object to the description of its concrete class.

#include <memory>

class ClassInfo;

class Introspectable : public std::enable_shared_from_this<Introspectable> {
 public:
  virtual ~Introspectable() = default;

  // The description of the object's concrete class; an FException when that class was
  // never registered.
  const ClassInfo& ClassDescription() const;

 protected:
  friend class ClassInfo;
  // Runs right after a registered constructor has made the object, once its C++
  // constructors have finished, so that virtual calls reach the concrete class.
  virtual void Created() {}
};
