#pragma once
// JPEG reading and writing over libjpeg-turbo.
// Reading keeps the embedded ICC profile and the EXIF and XMP APP1 payloads byte for byte,
// can decode at N/8 of the full size or straight to a smaller size (the DCT does most of the
// shrinking, so a proxy never needs the full-size pixels in memory), and refuses pictures
// above a pixel count read from the header before anything is allocated. Grey, CMYK and YCCK
// files come out as 32-bit pictures like any other. A damaged or foreign file gives an error
// text and no picture: the library's errors never end the process.
// Stateless; safe to call from any thread.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Picture.h"
#include "platform/imaging/PictureLimits.h"

namespace plat {

enum class JpegColorSpace { Unknown, Gray, Rgb, Cmyk };

struct JpegReadOptions {
  // Decode at scaleEighths / 8 of the full size, 1 to 8 (values outside are clamped).
  int scaleEighths = 8;
  // When above 0, the scale is chosen once the header is read instead: the fastest that
  // keeps the longer side at least this long (see ScaleEighthsFor).
  int minLongerSide = 0;
  // When set, it is called with the full size once the header is read, and the picture comes
  // out at the size it returns (each side at most the full one; overrides both above). The
  // DCT shrinks as far as its fast scales go toward that size, and the rows are averaged
  // down to it on a second thread while the decoding goes on (see RowScaler), so neither the
  // full nor the DCT-scaled picture is ever whole in memory.
  std::function<QSize(int width, int height)> fitTo;
  // False reads the header and metadata only.
  bool decodePixels = true;
  // Files with more pixels than this (full size, from the header) are refused.
  int64_t maxPixels = PictureLimits::kMaxPixels;
};

struct JpegReadResult {
  PicturePtr picture;  // null when the file did not decode or pixels were not asked for
  int width = 0;       // full size from the header, also when only metadata was read
  int height = 0;
  JpegColorSpace colorSpace = JpegColorSpace::Unknown;
  QByteArray iccProfile;  // the embedded ICC profile, empty when none
  QByteArray exif;        // the APP1 payload starting "Exif\0\0", empty when none
  QByteArray xmp;  // the APP1 payload starting "http://ns.adobe.com/xap/1.0/\0", empty when none
  // The EXIF orientation, 1 to 8 (1 when none). The picture and the sizes above are as
  // stored; ExifOrientation turns them upright.
  int orientation = 1;
  // The profile the picture's pixels are in. For RGB files the embedded profile; a grey or
  // CMYK file whose embedded profile was applied while decoding is in the working profile;
  // empty when the pixels are in no known profile.
  QByteArray pixelProfile;
  // True when the file was cut short and decoded all the same: its last rows (at most one
  // block row) were never stored and are drawn flat grey.
  bool lastRowsMissing = false;
  QString errorMessage;  // empty on success

  bool Ok() const { return errorMessage.isEmpty(); }
};

enum class DensityUnit { None = 0, DotsPerInch = 1, DotsPerCentimetre = 2 };

// From this quality up, colour is written at full resolution (4:4:4); below, at half the
// resolution each way (4:2:0), which makes smaller files.
inline constexpr int kFullChromaQuality = 90;

struct JpegWriteOptions {
  int quality = 90;  // 1 to 100
  int xDensity = 72;
  int yDensity = 72;
  DensityUnit unit = DensityUnit::DotsPerInch;
  QByteArray iccProfile;  // written in APP2 chunks when not empty
  QByteArray exif;  // written as one APP1 block; the "Exif\0\0" identifier is added when missing
  QByteArray xmp;   // written as one APP1 block; the XMP identifier is added when missing
};

class JpegCodec {
 public:
  // Reads a regular file.
  static JpegReadResult Read(const QString& path, const JpegReadOptions& options = {});
  static JpegReadResult ReadData(const QByteArray& bytes, const JpegReadOptions& options = {});

  // The N for scaleEighths that decodes fastest while keeping the longer side at least
  // minLongerSide (8 when the picture is not larger than that).
  static int ScaleEighthsFor(int width, int height, int minLongerSide);
  // The same for both sides: each scaled side at least the one of atLeast.
  static int ScaleEighthsFor(QSize full, QSize atLeast);
  // The size libjpeg gives for a DCT-scaled decode.
  static int ScaledSide(int side, int scaleEighths);

  // Transparent pixels are written as if over black. False with an error text on failure;
  // a failed write leaves no file behind.
  static bool Write(const QString& path, const Picture& picture, const JpegWriteOptions& options,
                    QString* errorMessage = nullptr);
  static QByteArray Encode(const Picture& picture, const JpegWriteOptions& options,
                           QString* errorMessage = nullptr);
  // A one-channel JPEG from a Format_Grayscale8 image.
  static QByteArray EncodeGray(const QImage& grey, const JpegWriteOptions& options,
                               QString* errorMessage = nullptr);

 private:
  static QByteArray EncodeImage(const QImage& image, const JpegWriteOptions& options,
                                QString* errorMessage);
};

}  // namespace plat
