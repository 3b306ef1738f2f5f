/*
 * Turns a finished picture into JPEG bytes in memory, then puts them on disk in one step. SaveFile
 * drives the rest: TargetFor settles which profile the file gets and whether it has one channel,
 * then either EncodeGrey or the colour path converts and encodes, and both paths meet at one test
 * for empty bytes. The choice is made afresh for each picture and the ColorProfile member stays as
 * set, so one writer can serve grey and coloured pictures in turn.
 */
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

// The answer is for the pair, from display to profile: if the display's own profile cannot be
// read, it is false whatever profile is asked about.
bool JpgExporter::CanWriteIn(const plat::ColorProfile& profile) {
  const auto display = plat::ColorProfile::FromIcc(ImageHelper::GetDisplayProfile());
  return display && plat::ColorManagement::CanConvertInto(*display, profile);
}

// Only an RGB profile gets as far as the conversion test and the log line. A grey, CMYK or
// unreadable one goes straight to the working profile without a message.
QByteArray JpgExporter::ComposedPageProfile(const QByteArray& projectProfile) {
  const plat::ColorProfilePtr given = plat::ColorProfile::FromIcc(projectProfile);
  const auto working = plat::ColorProfile::Working();
  if (given && given->Space() == plat::ProfileSpace::Rgb) {
    if (CanWriteIn(*given)) return projectProfile;
    // One photograph's unusable profile must not cost every page its file.
    if (working)
      Debug::Info(kSender, "The project's profile " + ImageHelper::NamedProfile(*given) +
                               " cannot be converted into; pages are written in the working "
                               "RGB profile " + ImageHelper::NamedProfile(*working));
  }
  return working ? working->Bytes() : QByteArray();
}

// The profile comes as a parameter because TargetFor may have replaced ColorProfile; embedding the
// member would then label the pixels with a space they are not in.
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

JpgExporter::Target JpgExporter::TargetFor(const plat::Picture& picture) const {
  const plat::ColorProfilePtr wanted = plat::ColorProfile::FromIcc(ColorProfile);
  const auto working = plat::ColorProfile::Working();
  // Without a working profile there is nothing to fall back on, so ColorProfile is then taken
  // untested.
  if (ColorProfile.isEmpty() || !working) return {ColorProfile, false};
  // A file in the working space is far better than no file, or than one that loses colours
  // or carries a profile no reader can open.
  const auto instead = [&](const std::string& why) -> Target {
    // An unreadable profile has no name to print, so its reason starts without a space and the
    // others with one: "The profile of the photograph cannot be read" against "The profile X
    // cannot be converted into".
    Debug::Info(kSender, "The profile " + (wanted ? ImageHelper::NamedProfile(*wanted) : "") +
                             why + "; written in the working RGB profile instead");
    return {working->Bytes(), false};
  };
  if (!wanted) return instead("of the photograph cannot be read");
  if (wanted->SameAs(*working)) return {ColorProfile, false};
  switch (wanted->Space()) {
    case plat::ProfileSpace::Rgb:
      if (CanWriteIn(*wanted)) return {ColorProfile, false};
      return instead(" cannot be converted into");
    case plat::ProfileSpace::Gray:
      // This test comes before the look at the pixels, so a grey profile that cannot be written in
      // is turned down even for a picture without colour.
      if (!CanWriteIn(*wanted)) return instead(" cannot be converted into");
      // A grey photograph stays grey unless what is drawn over it has colour.
      if (ExportPicture::Neutral(picture.Image())) return {ColorProfile, true};
      return instead(" is grey and the picture holds colour");
    case plat::ProfileSpace::Cmyk:
    case plat::ProfileSpace::Other: break;
  }
  return instead(" is no RGB or grey space a JPEG can be written in");
}

ExportOutcome JpgExporter::SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                                    int dpi) {
  const std::string target = file.NativePath();
  if (!picture || picture->IsNull()) {
    Debug::Error(kSender, "No picture to write to " + target);
    return ExportOutcome::Failed(ExportFailure::NotWritten, "nothing was drawn");
  }
  const QByteArray display = ImageHelper::GetDisplayProfile();
  // Reads the picture, so it has to run before either branch below moves the pointer away.
  const Target into = TargetFor(*picture);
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
  // Both branches signal failure by empty bytes with the reason in error. Stopping here keeps an
  // empty file from replacing the target.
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
  // A failed flattening or an unreadable profile gives the same null image as a failed conversion,
  // so one test below covers them all.
  const QImage converted =
      flat && from && into ? plat::ColorManagement::ConvertToGray(*flat, *from, *into) : QImage();
  if (converted.isNull()) {
    error = QStringLiteral("no transform into the grey profile");
    return {};
  }
  return plat::JpegCodec::EncodeGray(converted, Options(dpi, grey), &error);
}
