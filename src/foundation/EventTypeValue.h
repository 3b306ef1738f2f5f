#pragma once
// The type of an event on the bus: an integer code (see EventCode) or a text (menu texts
// such as "Undo", or names such as "StyleSelectedEvent"). Integer and text types never
// meet: no text spells a number. Texts compare exactly, letter case included.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "foundation/EventCode.h"

class EventTypeValue {
 public:
  EventTypeValue(int32_t code) : mValue(code) {}  // NOLINT: codes and texts convert freely
  EventTypeValue(EventCode code) : mValue(static_cast<int32_t>(code)) {}       // NOLINT
  EventTypeValue(std::string text) : mValue(std::move(text)) {}                // NOLINT
  EventTypeValue(const char* text) : mValue(std::string(text ? text : "")) {}  // NOLINT

  bool IsCode() const { return std::holds_alternative<int32_t>(mValue); }
  bool IsText() const { return !IsCode(); }
  // The integer code; 0 for a text type.
  int32_t Code() const { return IsCode() ? std::get<int32_t>(mValue) : 0; }
  // The text; empty for an integer type.
  const std::string& Text() const;
  // The code in decimal or the text, for messages.
  std::string ToString() const { return IsCode() ? std::to_string(Code()) : Text(); }

  bool operator==(const EventTypeValue& other) const = default;
  bool operator==(EventCode code) const { return IsCode() && Code() == static_cast<int32_t>(code); }

  size_t Hash() const { return std::hash<std::variant<int32_t, std::string>>()(mValue); }

 private:
  std::variant<int32_t, std::string> mValue;  // the code or the text
};

template <>
struct std::hash<EventTypeValue> {
  size_t operator()(const EventTypeValue& t) const { return t.Hash(); }
};
