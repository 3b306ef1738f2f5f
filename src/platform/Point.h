#pragma once
// An integer point of the drawn user interface. A point that may be missing (a press that
// has not happened) is kept as std::optional<Point>.

namespace plat {

struct Point {
  int X = 0;
  int Y = 0;

  constexpr bool operator==(const Point&) const = default;
};

}  // namespace plat
