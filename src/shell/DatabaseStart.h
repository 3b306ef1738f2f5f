#pragma once
// The opening of the databases at start-up, on a worker thread: the application database
// is found (or made from its template), brought to the current schema and its key derived
// there, which costs tens of milliseconds that the main thread spends building the window.
// The main thread's first own database open waits for the worker and takes over the
// handles it opened, so the key is derived once and no read comes before the start is
// done. Finish waits too and passes on what the start raised.
//
// The worker runs only the database manager's start and registers no classes (Begin has
// done that on the main thread). The start takes the manager's locks, so the main thread
// waits for the worker before it takes one (Begin hands the manager that wait), never
// while it holds one. Begin, Finish and the destructor: main thread only.

#include <exception>
#include <thread>

#include "persistence/SqlConnection.h"

class DatabaseStart {
 public:
  DatabaseStart() = default;
  ~DatabaseStart();
  DatabaseStart(const DatabaseStart&) = delete;
  DatabaseStart& operator=(const DatabaseStart&) = delete;

  void Begin();
  // Waits for the start and adopts its handles; rethrows the exception that ended it.
  // Nothing when Begin did not run.
  void Finish();

 private:
  // Joins the worker and adopts its handles; safe to call more than once.
  void Join();

  std::thread mWorker;                 // the start, until joined
  SqlConnection::HandleList mHandles;  // what it opened, for the main thread
  std::exception_ptr mFailure;         // what it raised, passed on by Finish
};
