#pragma once

#include <string>

#include "platform/Keys.h"

// Return is a form popup's main button: the focused field takes the key first (it commits
// what was typed), then the popup submits. `used` is what the field made of the key; `submit`
// runs when the key is Return and the popup can take it.
template <class Submit>
bool ReturnSubmits(const std::string& key, bool used, bool ready, Submit&& submit) {
  const bool submitKey = key.size() == 1 && (key[0] == plat::KeyCode::Return || key[0] == '\n');
  if (!submitKey || !ready) return used;
  submit();
  return true;
}
