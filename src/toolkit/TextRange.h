#pragma once
// A range of text for the input-method protocol: a location and a length.

struct TextRange {
  int Location = 0;
  int Length = 0;

  constexpr int EndLocation() const { return Location + Length; }
  constexpr bool operator==(const TextRange&) const = default;
};
