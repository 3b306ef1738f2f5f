#pragma once
// The fakes a fixture driving windows installs (header only): a manual clock, scripted
// message boxes and dialogs, and a fresh event manager. A fixture installs them after
// ResetProjectStore and removes them after CloseProjectStore.

#include <memory>

#include "foundation/AppServices.h"
#include "platform/Dialogs.h"
#include "platform/DialogsFake.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"

namespace testsupport {

// The installed fakes, for a fixture to keep and script.
struct FakeServices {
  std::shared_ptr<plat::ManualTimerService> clock;
  std::shared_ptr<plat::MessageBoxFake> boxes;
  std::shared_ptr<plat::DialogsFake> dialogs;
};

inline FakeServices InstallFakeServices() {
  FakeServices fakes;
  fakes.clock = std::make_shared<plat::ManualTimerService>();
  plat::TimerService::SetInstance(fakes.clock);
  AppServices::SetEventManager(nullptr);
  fakes.boxes = std::make_shared<plat::MessageBoxFake>();
  plat::MessageBox::SetInstance(fakes.boxes);
  fakes.dialogs = std::make_shared<plat::DialogsFake>();
  plat::Dialogs::SetInstance(fakes.dialogs);
  return fakes;
}

// Removes the fakes and drops the event manager (and its listeners) with them.
inline void RemoveFakeServices() {
  plat::Dialogs::SetInstance(nullptr);
  plat::MessageBox::SetInstance(nullptr);
  plat::TimerService::SetInstance(nullptr);
  AppServices::SetEventManager(nullptr);
}

}  // namespace testsupport
