#include "platform/imaging/ColorProfile.h"

#include <lcms2.h>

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

QByteArray generateWorkingBytes() {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  QByteArray bytes;
  cmsUInt32Number size = 0;
  if (srgb && cmsSaveProfileToMem(srgb, nullptr, &size) && size > 0) {
    bytes.resize(qsizetype(size));
    if (!cmsSaveProfileToMem(srgb, bytes.data(), &size)) bytes.clear();
  }
  if (srgb) cmsCloseProfile(srgb);
  return bytes;
}

}  // namespace

ColorProfile::ColorProfile(void* handle, QByteArray bytes)
    : mHandle(handle), mBytes(std::move(bytes)), mSpace(spaceOf(handle)) {}

ColorProfile::~ColorProfile() {
  if (mHandle) cmsCloseProfile(mHandle);
}

ColorProfilePtr ColorProfile::FromIcc(const QByteArray& bytes) {
  if (bytes.isEmpty()) return nullptr;
  cmsHPROFILE handle = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
  if (!handle) return nullptr;
  return ColorProfilePtr(new ColorProfile(handle, bytes));
}

ColorProfilePtr ColorProfile::Working() {
  static const ColorProfilePtr working = FromIcc(generateWorkingBytes());
  return working;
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
