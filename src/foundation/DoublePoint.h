#pragma once
// A point of two doubles (caret positions of the multi-line text field).

class DoublePoint {
 public:
  DoublePoint() = default;
  DoublePoint(double x, double y) : X(x), Y(y) {}

  bool operator==(const DoublePoint&) const = default;

  double X = 0;
  double Y = 0;
};
