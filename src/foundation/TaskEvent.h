#pragma once
// A notice that a background task posts for the main thread: begun, an update with a
// dictionary of values, finished or killed.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The values of an update notice. Shared, not copied: the poster and the handler see the
// same dictionary object.
using TaskDictionary = std::map<std::string, std::any>;
using TaskDictionaryPtr = std::shared_ptr<TaskDictionary>;

class TaskEvent;
using TaskEventPtr = std::shared_ptr<TaskEvent>;

class TaskEvent {
 public:
  enum class Types : int32_t {
    Begin = 0,
    Finished = 1,
    UpdateUI = 2,
    Killed = 3,
  };

  explicit TaskEvent(Types type) : Type(type) {}

  Types Type;                   // kind of notice
  TaskDictionaryPtr Arguments;  // the values of an update; null for the other kinds
};
