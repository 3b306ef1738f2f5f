#pragma once
// A two-dimensional vector of doubles with length, direction and rotation, for the
// direction dial and the corner handles of on-canvas boxes. The operators return new
// vectors; Normalize, Scale, the rotations and SetMagnitude change the vector itself.
// A zero vector has no direction: changing its length leaves it at zero.

namespace Math {

class Vector2D {
 public:
  // (1, 0).
  Vector2D() = default;
  // The unit vector of the direction, in radians.
  explicit Vector2D(double radians);
  Vector2D(double x, double y) : X(x), Y(y) {}

  double Magnitude() const;
  // Keeps the direction; a negative length reverses it.
  void SetMagnitude(double length);
  double MagSquared() const { return X * X + Y * Y; }

  double Dot(const Vector2D& other) const { return X * other.X + Y * other.Y; }
  // From -pi to pi, 0 along +X, positive toward +Y.
  double GetRadians() const;
  void Normalize() { SetMagnitude(1); }
  void Scale(double factor) { SetMagnitude(factor * Magnitude()); }
  // Keeps fractions of a degree.
  void RotateDegrees(double degrees);
  void RotateRadians(double radians);

  Vector2D operator+(const Vector2D& o) const { return Vector2D(X + o.X, Y + o.Y); }
  Vector2D operator-(const Vector2D& o) const { return Vector2D(X - o.X, Y - o.Y); }
  Vector2D operator*(double factor) const;

  double X = 1;
  double Y = 0;
};

}  // namespace Math
