#include "export/JpgExporter.h"

#include "export/ExportPicture.h"
#include "foundation/Debug.h"
#include "images/ImageHelper.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"

namespace {
constexpr const char* kSender = "JpgExporter";
}  // namespace

JpgExporter::JpgExporter() {
  if (const auto working = plat::ColorProfile::Working()) ColorProfile = working->Bytes();
}

bool JpgExporter::SaveFile(const plat::FolderItem& file, plat::PicturePtr picture, int dpi) {
  const std::string target = file.NativePath();
  if (!picture || picture->IsNull()) {
    Debug::Error(kSender, "No picture to write to " + target);
    return false;
  }
  const auto converted = ExportPicture::ForEncoding(std::move(picture),
                                                    ImageHelper::GetDisplayProfile(), ColorProfile);
  if (!converted) {
    Debug::Error(kSender, "The colour conversion failed; nothing was written to " + target);
    return false;
  }
  plat::JpegWriteOptions options;
  options.quality = Quality;
  options.xDensity = dpi;
  options.yDensity = dpi;
  options.unit = plat::DensityUnit::DotsPerInch;
  options.iccProfile = ColorProfile;
  options.exif = ExifData;
  options.xmp = XMPData;
  QString error;
  if (!plat::JpegCodec::Write(QString::fromStdString(target), *converted, options, &error)) {
    Debug::Error(kSender, target + " could not be written: " + error.toStdString());
    return false;
  }
  return true;
}
