/*
 * Builds ICC profiles in memory with Little CMS and reads back what the application log and a
 * folder contain. Each profile function sets up a profile handle and passes it to Serialise, which
 * turns it into bytes and closes it; the damaged profile is cut from the bytes of the wide one.
 * LogMark takes the log's length when it is made and later returns what was added.
 */
#include "WriterFixtures.h"

#include <lcms2.h>

#include <QtEndian>
#include <algorithm>

#include "common/TestSupport.h"
#include "foundation/Debug.h"

namespace exporttest {

namespace {

// Takes over the handle and closes it, so a caller must not use or close it again.
QByteArray Serialise(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  // With no buffer the call just reports the size needed; the second call fills the bytes.
  cmsSaveProfileToMem(profile, nullptr, &size);
  QByteArray bytes(qsizetype(size), '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

}  // namespace

QByteArray WideGamutProfile() {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  // One curve serves all three channels, so it is freed once. The profile has its own copy by now.
  cmsFreeToneCurve(gamma);
  return Serialise(profile);
}

QByteArray GreyProfile() {
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
  cmsFreeToneCurve(gamma);
  return Serialise(profile);
}

QByteArray DamagedRgbProfile() {
  const QByteArray whole = WideGamutProfile();
  // An ICC header takes 128 bytes, followed by a big-endian tag count and 12 bytes per tag. With 9
  // tags the table would end at 128 + 4 + 108 = 240.
  const auto tags = qFromBigEndian<quint32>(whole.constData() + 128);
  const qsizetype table = 128 + 4 + qsizetype(tags) * 12;
  // The length stays the same, so the offsets in the tag table still point inside the data.
  return whole.left(table) + QByteArray(whole.size() - table, '\0');
}

QByteArray InputOnlyRgbProfile(const std::wstring& description) {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigInputClass);
  cmsSetColorSpace(profile, cmsSigRgbData);
  cmsSetPCS(profile, cmsSigLabData);
  // A grid of two points a side, each taking red, green and blue straight to L, a and b.
  cmsPipeline* table = cmsPipelineAlloc(nullptr, 3, 3);
  cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 2, 3, 3, nullptr);
  cmsStageSampleCLut16bit(
      grid,
      [](const cmsUInt16Number in[], cmsUInt16Number out[], void*) -> cmsInt32Number {
        for (int i = 0; i < 3; ++i) out[i] = in[i];
        return TRUE;
      },
      nullptr, 0);
  // Stored as curves, grid, curves: the one layout such a table is written in.
  cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  // The pipeline now owns its stages, so freeing the pipeline frees them as well.
  cmsPipelineInsertStage(table, cmsAT_END, grid);
  cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  // AToB0 leads from the device to the profile space; no BToA tag is written for the way back.
  cmsWriteTag(profile, cmsSigAToB0Tag, table);
  cmsPipelineFree(table);
  cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsMLU* name = cmsMLUalloc(nullptr, 1);
  cmsMLUsetWide(name, "en", "US", description.c_str());
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, name);
  cmsMLUfree(name);
  return Serialise(profile);
}

LogMark::LogMark() : mStart(testsupport::ReadLines(Debug::AppLog()).size()) {}

std::vector<std::string> LogMark::Since() const {
  auto lines = testsupport::ReadLines(Debug::AppLog());
  // A log that has become shorter than the mark gives an empty result instead of an erase past the
  // end.
  lines.erase(lines.begin(), lines.begin() + std::min(mStart, lines.size()));
  return lines;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator has no fixed order, so names are sorted to make comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace exporttest
