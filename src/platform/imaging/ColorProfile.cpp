#include "platform/imaging/ColorProfile.h"

#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

namespace {

ProfileSpace spaceOf(cmsHPROFILE profile) {
  switch (cmsGetColorSpace(profile)) {
    case cmsSigRgbData: return ProfileSpace::Rgb;
    case cmsSigGrayData: return ProfileSpace::Gray;
    case cmsSigCmykData: return ProfileSpace::Cmyk;
    default: return ProfileSpace::Other;
  }
}

// The ICC bytes of a profile made here; empty when it cannot be saved. Closes the profile.
QByteArray savedAndClosed(cmsHPROFILE profile) {
  QByteArray bytes;
  cmsUInt32Number size = 0;
  if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
    bytes.resize(qsizetype(size));
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) bytes.clear();
  }
  if (profile) cmsCloseProfile(profile);
  return bytes;
}

QByteArray generateWorkingBytes() { return savedAndClosed(cmsCreate_sRGBProfile()); }

// Names a made profile, so that log lines about it say what it is.
void describe(cmsHPROFILE profile, const std::string& text) {
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  if (!description) return;
  if (cmsMLUsetASCII(description, "en", "US", text.c_str()))
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
  cmsMLUfree(description);
}

}  // namespace

ColorProfile::ColorProfile(void* handle, QByteArray bytes)
    : mHandle(handle), mBytes(std::move(bytes)), mSpace(spaceOf(handle)) {}

ColorProfile::~ColorProfile() {
  if (mHandle) cmsCloseProfile(mHandle);
}

ColorProfilePtr ColorProfile::FromIcc(const QByteArray& bytes) {
  // A profile holds at least as many bytes as its header declares. Little CMS opens one cut
  // short and reads its missing tags as whatever follows; other readers refuse it, so a file
  // written with it would carry a profile they cannot open.
  if (bytes.size() < 4) return nullptr;
  const auto* size = reinterpret_cast<const unsigned char*>(bytes.constData());
  const std::uint32_t declared = (std::uint32_t{size[0]} << 24) | (std::uint32_t{size[1]} << 16) |
                                 (std::uint32_t{size[2]} << 8) | std::uint32_t{size[3]};
  if (declared > std::uint64_t(bytes.size())) return nullptr;
  cmsHPROFILE handle = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
  if (!handle) return nullptr;
  return ColorProfilePtr(new ColorProfile(handle, bytes));
}

ColorProfilePtr ColorProfile::Working() {
  static const ColorProfilePtr working = FromIcc(generateWorkingBytes());
  return working;
}

ColorProfile::Chromaticities ColorProfile::Chromaticities::Srgb() {
  return {0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
}

ColorProfilePtr ColorProfile::FromGammaCurve(double exponent, const Chromaticities& c) {
  if (!(exponent > 0) || !std::isfinite(exponent)) return nullptr;
  cmsToneCurve* curve = cmsBuildGamma(nullptr, exponent);
  if (!curve) return nullptr;
  const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
  const cmsCIExyYTRIPLE primaries{
      {c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  if (!profile) return nullptr;
  char text[64];
  std::snprintf(text, sizeof text, "RGB of gamma %.2f", exponent);
  describe(profile, text);
  return FromIcc(savedAndClosed(profile));
}

QString ColorProfile::Name() const {
  const cmsUInt32Number length =
      cmsGetProfileInfo(mHandle, cmsInfoDescription, "en", "US", nullptr, 0);
  if (length < sizeof(wchar_t)) return {};
  std::wstring text(length / sizeof(wchar_t), L'\0');
  cmsGetProfileInfo(mHandle, cmsInfoDescription, "en", "US", text.data(), length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return QString::fromStdWString(text);
}

}  // namespace plat
