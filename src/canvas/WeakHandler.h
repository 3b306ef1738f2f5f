#pragma once
// The handlers an editor row binds to the widgets it builds. The widgets live in the row's
// own tree, so the row is there whenever they report; the link is weak all the same, as an
// owner may keep a widget longer than the row.

#include <memory>

#include "toolkit/FlatUIObject.h"

// A handler that runs row->method(args...) while the row is alive and does nothing after.
template <typename Row, typename... Args>
auto WeakHandler(Row* row, void (Row::*method)(Args...)) {
  std::weak_ptr<FlatUIObject> weak = row->weak_from_this();
  return [weak, row, method](Args... args) {
    if (auto alive = weak.lock()) (row->*method)(args...);
  };
}
