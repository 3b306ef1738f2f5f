#include "export/JpgExporter.h"

#include "export/ExportPicture.h"
#include "foundation/Debug.h"
#include "images/ImageHelper.h"
#include "platform/AtomicFile.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"

namespace {
constexpr const char* kSender = "JpgExporter";
}  // namespace

JpgExporter::JpgExporter() {
  if (const auto working = plat::ColorProfile::Working()) ColorProfile = working->Bytes();
}

QByteArray JpgExporter::ComposedPageProfile(const QByteArray& projectProfile) {
  const plat::ColorProfilePtr given = plat::ColorProfile::FromIcc(projectProfile);
  if (given && given->Space() == plat::ProfileSpace::Rgb) return projectProfile;
  const auto working = plat::ColorProfile::Working();
  return working ? working->Bytes() : QByteArray();
}

plat::JpegWriteOptions JpgExporter::Options(int dpi, const QByteArray& profile) const {
  plat::JpegWriteOptions options;
  options.quality = Quality;
  options.xDensity = dpi;
  options.yDensity = dpi;
  options.unit = plat::DensityUnit::DotsPerInch;
  options.iccProfile = profile;
  options.exif = ExifData;
  options.xmp = XMPData;
  return options;
}

JpgExporter::Target JpgExporter::TargetFor(const QByteArray& display) const {
  const plat::ColorProfilePtr wanted = plat::ColorProfile::FromIcc(ColorProfile);
  if (!wanted || wanted->Space() == plat::ProfileSpace::Rgb) return {ColorProfile, false};
  if (wanted->Space() == plat::ProfileSpace::Gray) return {ColorProfile, true};
  // A CMYK, Lab or device-link profile: RGB pixels cannot be written into it, and a file in
  // the working space is far better than no file.
  const auto shown = plat::ColorProfile::FromIcc(display);
  const auto working = plat::ColorProfile::Working();
  if (shown && working &&
      plat::ColorManagement::Transform(*shown, plat::PixelLayout::Bgra, *wanted) == nullptr) {
    Debug::Info(kSender, "The profile \"" + wanted->Name().toStdString() +
                             "\" is no RGB or grey space a JPEG can be written in; written in "
                             "the working RGB profile instead");
    return {working->Bytes(), false};
  }
  return {ColorProfile, false};
}

ExportOutcome JpgExporter::SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                                    int dpi) {
  const std::string target = file.NativePath();
  if (!picture || picture->IsNull()) {
    Debug::Error(kSender, "No picture to write to " + target);
    return ExportOutcome::Failed(ExportFailure::NotWritten, "nothing was drawn");
  }
  const QByteArray display = ImageHelper::GetDisplayProfile();
  const Target into = TargetFor(display);
  QString error;
  QByteArray bytes;
  if (into.Grey) {
    bytes = EncodeGrey(std::move(picture), display, into.Profile, dpi, error);
  } else {
    const auto converted = ExportPicture::ForEncoding(std::move(picture), display, into.Profile);
    if (!converted) {
      Debug::Error(kSender, "The colour conversion failed; nothing was written to " + target);
      return ExportOutcome::Failed(ExportFailure::NotWritten, "the colour conversion failed");
    }
    bytes = plat::JpegCodec::Encode(*converted, Options(dpi, into.Profile), &error);
  }
  if (bytes.isEmpty()) {
    Debug::Error(kSender, target + " could not be encoded: " + error.toStdString());
    return ExportOutcome::Failed(ExportFailure::NotWritten, error.toStdString());
  }
  const ExportOutcome outcome = ExportOutcome::FromError(plat::AtomicFile::Write(file.Path(), bytes));
  if (!outcome) Debug::Error(kSender, target + " could not be written: " + outcome.Detail);
  return outcome;
}

QByteArray JpgExporter::EncodeGrey(plat::PicturePtr picture, const QByteArray& display,
                                   const QByteArray& grey, int dpi, QString& error) const {
  // Flattened only: the conversion into the grey profile is the one below.
  const auto flat = ExportPicture::ForEncoding(std::move(picture), display, display);
  const auto from = plat::ColorProfile::FromIcc(display);
  const auto into = plat::ColorProfile::FromIcc(grey);
  const QImage converted =
      flat && from && into ? plat::ColorManagement::ConvertToGray(*flat, *from, *into) : QImage();
  if (converted.isNull()) {
    error = QStringLiteral("no transform into the grey profile");
    return {};
  }
  return plat::JpegCodec::EncodeGray(converted, Options(dpi, grey), &error);
}
