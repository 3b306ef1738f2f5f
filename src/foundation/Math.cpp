#include "foundation/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Math {

namespace {
int truncated(double v) { return static_cast<int>(std::trunc(v)); }
}  // namespace

double BoundValue(double value, double minimum, double maximum) {
  return std::min(maximum, std::max(value, minimum));
}

double MapRange(double value, double inLow, double inHigh, double outLow, double outHigh) {
  if (inHigh == inLow) return outLow;
  return outLow + ((outHigh - outLow) * (value - inLow)) / (inHigh - inLow);
}

plat::Color ColorLerp(plat::Color a, plat::Color b, double t) {
  if (!(t > 0)) return a;  // also a t that is not a number
  if (t >= 1) return b;
  auto channel = [t](int x, int y) { return truncated(x + t * (y - x)); };
  return plat::Color::RGB(channel(a.Red(), b.Red()), channel(a.Green(), b.Green()),
                          channel(a.Blue(), b.Blue()), channel(a.Transparency(), b.Transparency()));
}

double Deg2Rad(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  const int64_t whole = static_cast<int64_t>(std::trunc(std::fmod(degrees, 360.0)));
  return double(whole % 360) * kPi / 180;
}

double Rad2Deg(double radians) { return radians * 180 / kPi; }

double CrossMag(plat::Point a, plat::Point b) {
  // Wide enough that pixel coordinates never overflow.
  return double(int64_t(a.X) * b.Y - int64_t(a.Y) * b.X);
}

namespace {

// A difference of two coordinates: far ends of the int range are 2^32 apart, which int
// cannot hold, so the subtraction is made in 64 bits.
struct Span {
  int64_t X;
  int64_t Y;
};

Span Between(plat::Point from, plat::Point to) {
  return {int64_t(to.X) - from.X, int64_t(to.Y) - from.Y};
}

// The cross product of two spans; their products reach 2^64, past int64, so it is made
// in doubles, which is what the crossing's fractions are computed in anyway.
double Cross(Span a, Span b) { return double(a.X) * double(b.Y) - double(a.Y) * double(b.X); }

}  // namespace

std::optional<plat::Point> FindLineIntersect(plat::Point p1, plat::Point p2, plat::Point p3,
                                             plat::Point p4) {
  const Span r = Between(p1, p2);
  const Span s = Between(p3, p4);
  const double d = Cross(r, s);
  if (d == 0) return std::nullopt;
  const Span q = Between(p1, p3);
  const double t = Cross(q, s) / d;
  const double u = Cross(q, r) / d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
  return plat::Point{truncated(p1.X + t * double(r.X)), truncated(p1.Y + t * double(r.Y))};
}

bool PointInRect(double x, double y, const plat::Rect* rect) {
  if (!rect) return false;
  return double(rect->Left) <= x && x < double(rect->Left) + rect->Width &&
         double(rect->Top) <= y && y < double(rect->Top) + rect->Height;
}

plat::Point RotatePoint(plat::Point point, plat::Point centre, double degrees) {
  const int dx = point.X - centre.X;
  const int dy = point.Y - centre.Y;
  const double a = Deg2Rad(degrees);
  const double s = std::sin(a);
  const double c = std::cos(a);
  return plat::Point{truncated(c * dx - s * dy) + centre.X, truncated(s * dx + c * dy) + centre.Y};
}

std::vector<plat::Point> RotateRect(const plat::Rect& rect, double degrees) {
  const plat::Point centre{truncated(rect.Left + rect.Width / 2.0),
                           truncated(rect.Top + rect.Height / 2.0)};
  const plat::Point corners[] = {{rect.Left, rect.Top},
                                 {rect.Right(), rect.Top},
                                 {rect.Right(), rect.Bottom()},
                                 {rect.Left, rect.Bottom()}};
  std::vector<plat::Point> out;
  for (const auto& corner : corners) out.push_back(RotatePoint(corner, centre, degrees));
  return out;
}

}  // namespace Math
