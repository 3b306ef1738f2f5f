#pragma once
// An opened ICC colour profile with the bytes it was read from. Two profiles are the same
// profile when their bytes are equal, so the bytes travel with the handle.
// Immutable once made; safe to share between threads.

#include <QByteArray>
#include <QString>
#include <memory>

namespace plat {

class ColorProfile;
using ColorProfilePtr = std::shared_ptr<const ColorProfile>;

enum class ProfileSpace { Rgb, Gray, Cmyk, Other };

class ColorProfile {
 public:
  // The xy chromaticities of an RGB space's white point and primaries.
  struct Chromaticities {
    double whiteX = 0, whiteY = 0;
    double redX = 0, redY = 0;
    double greenX = 0, greenY = 0;
    double blueX = 0, blueY = 0;
    // sRGB's: D65 white and the primaries of ITU-R BT.709.
    static Chromaticities Srgb();
  };

  // Null when the bytes are empty, are not an ICC profile or are fewer than its header
  // declares (a profile cut short).
  static ColorProfilePtr FromIcc(const QByteArray& bytes);
  // The sRGB working profile. It is generated once per process: a generated profile carries
  // its creation time, so generating it again would give different bytes.
  static ColorProfilePtr Working();
  // An RGB profile whose three channels decode by one power curve (linear = encoded ^
  // exponent) over those chromaticities, as a PNG's gAMA and cHRM chunks describe its
  // pixels. Null when the values make no profile (an exponent that is not positive, a
  // white point or primaries Little CMS cannot place).
  static ColorProfilePtr FromGammaCurve(double exponent, const Chromaticities& chromaticities);

  ~ColorProfile();
  ColorProfile(const ColorProfile&) = delete;
  ColorProfile& operator=(const ColorProfile&) = delete;

  const QByteArray& Bytes() const { return mBytes; }
  // The profile's description, e.g. "sRGB IEC61966-2.1"; empty when it has none.
  QString Name() const;
  ProfileSpace Space() const { return mSpace; }
  // The Little CMS handle; owned by this object.
  void* Handle() const { return mHandle; }

  bool SameAs(const ColorProfile& other) const { return mBytes == other.mBytes; }

 private:
  ColorProfile(void* handle, QByteArray bytes);

  void* mHandle = nullptr;  // cmsHPROFILE
  QByteArray mBytes;        // the ICC data as read or generated
  ProfileSpace mSpace = ProfileSpace::Other;
};

}  // namespace plat
