#pragma once
// Writes a picture as a JPEG file: converted from the display's profile into ColorProfile
// (skipped when the two are the same bytes), with that profile embedded, the given quality,
// the resolution in dots per inch (JFIF unit 1) and, when set, a source photograph's EXIF
// block and XMP packet copied byte for byte. An empty ColorProfile writes the pixels
// unconverted and embeds no profile. A grey ColorProfile (a black-and-white photograph's own)
// gives a one-channel JPEG converted into it while the picture holds no colour; once a
// coloured logo, text or bar is drawn over the photograph, the file is written in the
// working RGB profile, so those keep their colours. A profile the picture cannot be
// converted into (CMYK, Lab, a device link, damaged tables, a scanner's input profile, or
// bytes that are no readable profile at all) gives a file in the working RGB profile too,
// and the log says why, so a photograph is never left without its file, nor with a profile
// no reader can open. Main thread.

#include <QByteArray>
#include <cstddef>
#include <string>

#include "export/IExporter.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"

class JpgExporter final : public IExporter {
 public:
  // ColorProfile starts as the sRGB working profile; the other properties as below.
  JpgExporter();

  // The file is encoded in memory, written to a temporary name beside the target and renamed
  // onto it once complete. A failed conversion or encoding is logged and leaves the target
  // as it was.
  ExportOutcome SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                         int dpi) override;

  // The profile a page composed of several photographs is written in: the given one (the
  // project's first photograph's) when it is an RGB profile pictures can be converted
  // into, else the working RGB profile. A grey photograph first in the project, or one
  // without a profile, must not turn a colour album grey or leave its files without a
  // profile; one whose RGB profile is damaged or only converts from must not leave every
  // page unwritten (the log names the profile used instead).
  static QByteArray ComposedPageProfile(const QByteArray& projectProfile);

  QByteArray ColorProfile;  // colour space of the written file; embedded in it
  QByteArray ExifData;      // raw EXIF block, copied when not empty
  int Quality = 100;        // 1 to 100, 100 = best
  QByteArray XMPData;       // raw XMP packet, copied when not empty

 private:
  // The profile the file is written in, and whether the file is grey.
  struct Target {
    QByteArray Profile;
    bool Grey = false;
  };
  Target TargetFor(const plat::Picture& picture) const;
  // Whether the display's pictures can be converted into the profile.
  static bool CanWriteIn(const plat::ColorProfile& profile);
  plat::JpegWriteOptions Options(int dpi, const QByteArray& profile) const;
  // The picture flattened, converted into the grey profile and encoded; empty on failure.
  QByteArray EncodeGrey(plat::PicturePtr picture, const QByteArray& display,
                        const QByteArray& grey, int dpi, QString& error) const;
};
