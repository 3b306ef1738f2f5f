#pragma once
// What a logout, the session or the service manager sends to end the program (SIGTERM,
// SIGHUP), turned into a call on the main thread's event loop, so the program can end in
// order (save, log, quit) instead of at once. The signal's handler only writes its number to
// a pipe; the event loop reads it and calls the reaction with the signal's name, once per
// signal that arrived.
//
// One watches at a time: a newer one takes the signals over until it goes, and the handlers
// that were there before it come back then (so lifetimes must nest). Construct and destroy
// on the main thread, once the application object exists.

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace plat {

class TerminationSignals {
 public:
  explicit TerminationSignals(std::function<void(const std::string& signal)> reaction);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // False when the pipe could not be made: the signals then end the program as before.
  bool Watching() const { return mNotifier != nullptr; }

 private:
  void Arrived();

  std::function<void(const std::string&)> mReaction;  // on the main thread
  int mRead = -1, mWrite = -1;                         // the pipe's ends
  int mPreviousWrite = -1;                             // the watcher before this one's
  std::unique_ptr<QSocketNotifier> mNotifier;          // the read end's readiness
  struct Previous;
  std::unique_ptr<Previous> mPrevious;  // the handlers before this one's
};

}  // namespace plat
