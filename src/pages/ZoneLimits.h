#pragma once
// How far a zone's stored fractions reach: what the zone's editors and menus give. A value
// read from a damaged or foreign file is held to these, so the zone cannot ask a paint for
// a picture larger than its page.

namespace ZoneLimits {

// The largest page fractions a zone editor gives: the frame of a zone is kept on the canvas,
// which is the page and at most its extension band; twice the page leaves room to spare.
inline constexpr double kMaxZoneFraction = 2;
// The largest spacing and keyline the zone's menus give, in fractions of the page. A zone
// shrunk to its frames is padded by its buffers, so it may reach past the canvas by this
// much of the canvas's longer side.
inline constexpr double kMaxZoneSpacing = 0.1;

}  // namespace ZoneLimits
