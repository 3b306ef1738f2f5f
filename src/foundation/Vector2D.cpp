/*
 * Works on X and Y alone: Scale and Normalize go through SetMagnitude, and turns end in
 * RotateRadians.
 */
#include "foundation/Vector2D.h"

#include <cmath>

#include "foundation/Math.h"

namespace Math {

// The member defaults make this (1, 0) first, so the turn yields (cos, sin).
Vector2D::Vector2D(double radians) { RotateRadians(radians); }

double Vector2D::Magnitude() const { return std::sqrt(X * X + Y * Y); }

void Vector2D::SetMagnitude(double length) {
  const double m = Magnitude();
  if (m == 0) return;
  X = length * (X / m);
  Y = length * (Y / m);
}

double Vector2D::GetRadians() const { return std::atan2(Y, X); }

void Vector2D::RotateDegrees(double degrees) { RotateRadians(degrees * kPi / 180); }

void Vector2D::RotateRadians(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // Y's new value needs X from before the turn.
  const double x = X;
  X = x * c - Y * s;
  Y = x * s + Y * c;
}

Vector2D Vector2D::operator*(double factor) const {
  Vector2D v(X, Y);
  v.Scale(factor);
  return v;
}

}  // namespace Math
