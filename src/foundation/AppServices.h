#pragma once
// What lower layers need of the application object, reached without including the shell:
// the one event manager of the process and the identity and yielding of the current thread.
// The shell's App installs its event manager at start-up; until then (and in tests) one is
// created on first use.

#include <memory>
#include <string>

class EventManager;

class AppServices {
 public:
  // The process's event manager, created on first use. Create it on the main thread:
  // its queue timer runs on the thread that creates it.
  static std::shared_ptr<EventManager> GetEventManager();
  // Installs the manager every sender and listener uses from now on; null makes the next
  // GetEventManager create a fresh one (tests start from an empty bus this way).
  static void SetEventManager(std::shared_ptr<EventManager> manager);

  // "MainThread" on the main thread, else the name the thread's creator gave it
  // ("UnnamedThread" when it was given none).
  static std::string CurrentThreadName();
  // Gives the processor to another thread.
  static void Yield();
};
