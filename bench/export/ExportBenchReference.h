#pragma once
// The plain library steps the export benchmarks measure against: a wide-gamut profile made
// with Little CMS, one Little CMS transform of a picture's pixels from the working profile,
// and a libjpeg-turbo encode of a picture into memory.

#include <jpeglib.h>
#include <lcms2.h>

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "platform/imaging/ColorProfile.h"

namespace ExportBenchReference {

inline QByteArray WideGamutProfile() {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  QByteArray bytes(qsizetype(size), '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

// The pixels of `from`, in the working profile, into `to` (same size; may be `from` itself)
// in the target profile, on one thread.
inline void PlainTransform(const QImage& from, QImage& to, const QByteArray& target) {
  const QByteArray& working = plat::ColorProfile::Working()->Bytes();
  cmsHPROFILE input = cmsOpenProfileFromMem(working.constData(), cmsUInt32Number(working.size()));
  cmsHPROFILE output = cmsOpenProfileFromMem(target.constData(), cmsUInt32Number(target.size()));
  cmsHTRANSFORM transform =
      cmsCreateTransform(input, TYPE_BGRA_8, output, TYPE_BGRA_8, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA);
  for (int y = 0; y < from.height(); ++y)
    cmsDoTransform(transform, from.constScanLine(y), to.scanLine(y), cmsUInt32Number(from.width()));
  cmsDeleteTransform(transform);
  cmsCloseProfile(output);
  cmsCloseProfile(input);
}

// The pixels of `from`, in the working profile, converted into a grey profile, on one thread.
inline QImage PlainGreyTransform(const QImage& from, const QByteArray& grey) {
  const QByteArray& working = plat::ColorProfile::Working()->Bytes();
  cmsHPROFILE input = cmsOpenProfileFromMem(working.constData(), cmsUInt32Number(working.size()));
  cmsHPROFILE output = cmsOpenProfileFromMem(grey.constData(), cmsUInt32Number(grey.size()));
  cmsHTRANSFORM transform = cmsCreateTransform(input, TYPE_BGRA_8, output, TYPE_GRAY_8,
                                               INTENT_RELATIVE_COLORIMETRIC,
                                               cmsFLAGS_BLACKPOINTCOMPENSATION);
  QImage to(from.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < from.height(); ++y)
    cmsDoTransform(transform, from.constScanLine(y), to.scanLine(y), cmsUInt32Number(from.width()));
  cmsDeleteTransform(transform);
  cmsCloseProfile(output);
  cmsCloseProfile(input);
  return to;
}

// A 32-bit picture as a colour JPEG, a one-channel one as a grey JPEG.
inline size_t PlainJpegEncode(const QImage& image, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(image.width());
  cinfo.image_height = JDIMENSION(image.height());
  const bool grey = image.format() == QImage::Format_Grayscale8;
  cinfo.input_components = grey ? 1 : 4;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    auto row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return size;
}

}  // namespace ExportBenchReference
