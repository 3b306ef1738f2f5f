#pragma once
// The one installed implementation of a platform service (dialogs, message boxes, the
// desktop): the Qt one, made on first use, unless a test installed a scripted one.
// Main thread only, like every service it holds.

#include <memory>

namespace plat {

template <class Interface, class QtDefault>
class ServiceSlot {
 public:
  Interface& Get() {
    if (!mService) mService = std::make_shared<QtDefault>();
    return *mService;
  }
  // Null brings back the Qt implementation at the next Get().
  void Set(std::shared_ptr<Interface> service) { mService = std::move(service); }

 private:
  std::shared_ptr<Interface> mService;  // the installed service, or null until first use
};

}  // namespace plat
