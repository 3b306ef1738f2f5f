#pragma once
// Small numeric functions shared by the drawn user interface, the page model and the
// picture helpers. Pure computations.
//
// Wherever a double becomes an integer the fraction is dropped (toward zero), and degree
// conversions use kPi = 3.14159265359, not the full double value of pi: results depend on it.

#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/Point.h"
#include "platform/Rect.h"

namespace Math {

inline constexpr double kPi = 3.14159265359;

// The smaller of maximum and (the larger of value and minimum): a minimum above the
// maximum gives the maximum.
double BoundValue(double value, double minimum, double maximum);
// Maps value from [inLow, inHigh] onto [outLow, outHigh] without clamping. An empty input
// range gives outLow.
double MapRange(double value, double inLow, double inHigh, double outLow, double outHigh);
// Blends each channel, transparency included; t <= 0 (or not a number) gives a, t >= 1 b.
plat::Color ColorLerp(plat::Color a, plat::Color b, double t);
// Whole degrees only (45.9 converts as 45), reduced modulo 360 keeping the sign.
double Deg2Rad(double degrees);
double Rad2Deg(double radians);
// a.X * b.Y - a.Y * b.X.
double CrossMag(plat::Point a, plat::Point b);
// The crossing of the segments p1-p2 and p3-p4; none when they are parallel (collinear
// included) or cross outside either segment. Touching at an end counts.
std::optional<plat::Point> FindLineIntersect(plat::Point p1, plat::Point p2, plat::Point p3,
                                             plat::Point p4);
// Left and top edges inside, right and bottom outside; a null rectangle contains nothing.
bool PointInRect(double x, double y, const plat::Rect* rect);
inline bool PointInRect(double x, double y, const plat::Rect& rect) {
  return PointInRect(x, y, &rect);
}
// Turns point about centre by whole degrees; with y growing downward, positive is clockwise.
plat::Point RotatePoint(plat::Point point, plat::Point centre, double degrees);
// The four corners (left-top, right-top, right-bottom, left-bottom) turned about the centre.
std::vector<plat::Point> RotateRect(const plat::Rect& rect, double degrees);

}  // namespace Math
