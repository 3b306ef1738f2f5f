#pragma once
// The save a user's action starts (a button, a menu item, a panel's OK): run under one
// guard, so a failed write is told to the user instead of reaching the crash path, and the
// application goes on with what it holds in memory. What could not be saved is named in
// the message, and a full disk is called one, since freeing space lets the next save work.
// Main thread only (it shows a message box).

#include <exception>
#include <functional>
#include <string>

class UserSave {
 public:
  // Whether a failure is told every time, or once until the thing saves again: for saves
  // that repeat without a new request (every keystroke of a name, the autosave), where a
  // message box per attempt would stand between the user and the work; or never, for a
  // save at an end nobody may be there to see (the log still holds the failure).
  enum class Telling { Always, OnceUntilSaved, Never };

  // Runs the save. When it raises, logs the failure, tells the user what could not be
  // saved and why, and returns false; true when it returned.
  // `what` names the thing with its article, as the message begins: "The album settings".
  static bool Run(const std::string& what, const std::function<void()>& save,
                  Telling telling = Telling::Always);
  // The open project saved behind the caption ("Saving") under the guard, after the focused
  // text field of every window committed what was typed; true when there is no project.
  static bool SaveProject(const std::string& caption, Telling telling = Telling::Always);

  // Tells the user, as a plain message, what the save being run did besides storing (the
  // project kept in a new file): nothing is shown while a save that tells nothing runs,
  // since nobody may be there to answer (the caller logs it).
  static void Tell(const std::string& text);

  // The message for a failed save of the thing: "The album settings could not be saved:
  // the disk is full." followed by what became of the changes.
  static std::string FailureText(const std::string& what, const std::exception& failure);
  // Whether the failure is a write refused because the disk (or the database) is full.
  static bool IsDiskFull(const std::exception& failure);

  // Forgets which failures were told (tests).
  static void Reset();
};
