#include "platform/imaging/JpegCodec.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

// jpeglib.h needs size_t and FILE declared first; jpegint.h after it, for the entropy
// decoder's entry that counts the coded blocks read.
#include <jerror.h>
#include <jpeglib.h>

#include <jpegint.h>

#include "platform/AtomicFile.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ExifOrientation.h"
#include "platform/imaging/RowPipeline.h"
#include "platform/imaging/RowScaler.h"

namespace plat {

namespace {

constexpr char kExifId[] = "Exif\0\0";                     // 6 bytes
constexpr char kXmpId[] = "http://ns.adobe.com/xap/1.0/";  // followed by one NUL
constexpr int kExifIdLength = 6;
constexpr int kXmpIdLength = int(sizeof(kXmpId));  // NUL included
constexpr int kMaxMarkerPayload = 65533;           // a marker's length field is 16 bits
// libjpeg hands out at most a few rows per call; asking for more costs nothing.
constexpr int kRowsPerRead = 16;
// Rows the decoder hands the shrinking worker at a time: enough that the hand-over costs
// little, few enough that the blocks stay small beside the picture.
constexpr int kRowsPerBlock = 32;

// libjpeg reports through these; error_exit must not return, so it jumps back to the call
// that set `jump`, and the codec answers with the message instead of ending the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool endReached = false;  // the data ended early and the decoder was let go on
  // The coded blocks (MCUs) of a single-scan file, counted as the entropy decoder reads them;
  // unknown (no decoder to count with) for a file of several scans.
  boolean (*decodeMcu)(j_decompress_ptr, JBLOCKROW*) = nullptr;
  long mcusRead = 0;
};

// Past where the data ended, the decoder leaves every block flat grey. Up to this share of
// the last row's blocks (and at least the one it was in) is what a file that lacks only its
// last few bytes loses; more is rows that never arrived.
constexpr long kMissingBlocksShare = 64;

boolean countingDecodeMcu(j_decompress_ptr cinfo, JBLOCKROW* data) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  ++err->mcusRead;
  return err->decodeMcu(cinfo, data);
}

// Counts the blocks the entropy decoder reads from now on, for a file of one scan (whose
// decoder keeps its entry for the whole file once the decompression has started).
void countBlocks(j_decompress_ptr cinfo) {
  if (jpeg_has_multiple_scans(cinfo) || !cinfo->entropy || !cinfo->entropy->decode_mcu) return;
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->decodeMcu = cinfo->entropy->decode_mcu;
  err->mcusRead = 0;
  cinfo->entropy->decode_mcu = countingDecodeMcu;
}

// After the end of the data: whether more blocks than a few bytes hold are left grey. The
// block being read when the data ran out counts as missing.
bool blocksMissingAtEnd(j_decompress_ptr cinfo) {
  const auto* err = reinterpret_cast<const ErrorManager*>(cinfo->err);
  if (!err->decodeMcu) return false;  // not counted: the rows decide alone
  const long total = long(cinfo->MCUs_per_row) * long(cinfo->MCU_rows_in_scan);
  const long missing = total - err->mcusRead + 1;
  return missing > std::max(1L, long(cinfo->MCUs_per_row) / kMissingBlocksShare);
}

[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// The end of the file came while rows beyond the one being decoded still had no data. Files
// that lack only their end marker are common, and the decoder reads a few bytes ahead while
// it finishes the last row, so reaching the end there (or later) loses nothing.
bool rowsMissingAtEnd(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return true;
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  return d->input_iMCU_row + 1 < d->total_iMCU_rows;
}

// Warnings that mean image data is missing or garbled. libjpeg would fill the rest of the
// picture with grey and carry on; a half-grey photograph in a library is worse than a clear
// error, so these end the decode. Harmless ones (extra bytes, unknown JFIF version) pass.
// Once the data has ended, the decoder meets the end marker it is given in its place: that
// is the same missing end again, damage only when rows beyond the last are missing or more
// of the last row than a few bytes hold.
bool damagesPixels(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF: err->endReached = true; return rowsMissingAtEnd(cinfo);
    case JWRN_HIT_MARKER:
      return !err->endReached || rowsMissingAtEnd(cinfo) ||
             (cinfo->is_decompressor &&
              blocksMissingAtEnd(reinterpret_cast<j_decompress_ptr>(cinfo)));
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION: return true;
    default: return false;
  }
}

void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && damagesPixels(cinfo)) onError(cinfo);
}

void silence(j_common_ptr) {}

void installErrors(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = onMessage;
  err.pub.output_message = silence;
  err.message[0] = '\0';
  err.endReached = false;
  err.decodeMcu = nullptr;
  err.mcusRead = 0;
}

bool startsWith(const jpeg_marker_struct* m, const char* id, int length) {
  return int(m->data_length) >= length && std::memcmp(m->data, id, size_t(length)) == 0;
}

QByteArray payload(const jpeg_marker_struct* m) {
  return QByteArray(reinterpret_cast<const char*>(m->data), qsizetype(m->data_length));
}

// Everything a decode owns lives here, outside the frame that calls setjmp, so a jump out of
// libjpeg still releases it.
struct Decoder {
  ErrorManager err;
  jpeg_decompress_struct cinfo;
  bool created = false;
  std::FILE* file = nullptr;
  QImage image;
  std::vector<JSAMPLE> row;
  ColorTransformPtr transform;  // applies a grey or CMYK file's own profile, when it has one
  // Shrinks the rows beyond what the DCT did, fed by the pipeline's worker.
  std::optional<RowScaler> scaler;
  std::optional<RowPipeline> pipeline;

  ~Decoder() {
    pipeline.reset();  // the worker ends before the scaler it feeds goes
    if (created) jpeg_destroy_decompress(&cinfo);
    if (file) std::fclose(file);
  }
};

void readMetadata(Decoder& d, JpegReadResult& result) {
  for (jpeg_saved_marker_ptr m = d.cinfo.marker_list; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1) continue;
    if (result.exif.isEmpty() && startsWith(m, kExifId, kExifIdLength))
      result.exif = payload(m);
    else if (result.xmp.isEmpty() && startsWith(m, kXmpId, kXmpIdLength))
      result.xmp = payload(m);
  }
  JOCTET* icc = nullptr;
  unsigned int iccLength = 0;
  if (jpeg_read_icc_profile(&d.cinfo, &icc, &iccLength) && icc) {
    result.iccProfile = QByteArray(reinterpret_cast<const char*>(icc), qsizetype(iccLength));
  }
  std::free(icc);
  result.orientation = ExifOrientation::FromExif(result.exif);
}

JpegColorSpace spaceOf(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE: return JpegColorSpace::Gray;
    case JCS_CMYK:
    case JCS_YCCK: return JpegColorSpace::Cmyk;
    case JCS_RGB:
    case JCS_YCbCr: return JpegColorSpace::Rgb;
    default: return JpegColorSpace::Unknown;
  }
}

// Without a profile to go by, CMYK becomes RGB by the usual ink formula.
void cmykToBgra(const JSAMPLE* in, QRgb* out, int count, bool inverted) {
  for (int i = 0; i < count; ++i, in += 4) {
    int c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[i] = qRgb(c * k / 255, m * k / 255, y * k / 255);
  }
}

// The transform that applies a grey or CMYK file's own profile while decoding, or null.
ColorTransformPtr embeddedTransform(const JpegReadResult& result, bool adobe) {
  const ColorProfilePtr embedded = ColorProfile::FromIcc(result.iccProfile);
  const ColorProfilePtr working = ColorProfile::Working();
  if (!embedded || !working) return nullptr;
  if (result.colorSpace == JpegColorSpace::Gray && embedded->Space() == ProfileSpace::Gray)
    return ColorManagement::Transform(*embedded, PixelLayout::Gray, *working);
  if (result.colorSpace == JpegColorSpace::Cmyk && embedded->Space() == ProfileSpace::Cmyk)
    return ColorManagement::Transform(
        *embedded, adobe ? PixelLayout::CmykInverted : PixelLayout::Cmyk, *working);
  return nullptr;
}

void chooseOutput(Decoder& d, JpegReadResult& result, const ColorTransformPtr& transform) {
  switch (result.colorSpace) {
    case JpegColorSpace::Gray:
      d.cinfo.out_color_space = transform ? JCS_GRAYSCALE : JCS_EXT_BGRA;
      break;
    case JpegColorSpace::Cmyk: d.cinfo.out_color_space = JCS_CMYK; break;
    default: d.cinfo.out_color_space = JCS_EXT_BGRA; break;
  }
  if (transform)
    result.pixelProfile = ColorProfile::Working()->Bytes();
  else if (result.colorSpace == JpegColorSpace::Rgb)
    result.pixelProfile = result.iccProfile;
}

// Decodes the next `count` rows as 32-bit pixels into rows `stride` bytes apart from `out`.
// False when libjpeg gives no more rows.
bool decodeInto(Decoder& d, uchar* out, qsizetype stride, int count) {
  const int width = int(d.cinfo.output_width);
  const bool direct = d.cinfo.out_color_space == JCS_EXT_BGRA;
  const bool adobeInverted = d.cinfo.saw_Adobe_marker;
  for (int done = 0; done < count;) {
    JSAMPROW rows[kRowsPerRead];
    const int asked = direct ? std::min(count - done, kRowsPerRead) : 1;
    for (int i = 0; i < asked; ++i) rows[i] = direct ? out + (done + i) * stride : d.row.data();
    const int got = int(jpeg_read_scanlines(&d.cinfo, rows, JDIMENSION(asked)));
    if (got <= 0) return false;
    if (!direct) {
      auto* target = reinterpret_cast<QRgb*>(out + done * stride);
      if (d.transform)
        d.transform->Apply(d.row.data(), target, width);
      else
        cmykToBgra(d.row.data(), target, width, adobeInverted);
    }
    done += got;
  }
  return true;
}

// Decodes block by block into the pipeline, whose worker shrinks each block while the next
// one is decoded.
bool decodeShrinking(Decoder& d) {
  const int height = int(d.cinfo.output_height);
  while (int(d.cinfo.output_scanline) < height) {
    const int count = std::min(d.pipeline->BlockRows(), height - int(d.cinfo.output_scanline));
    if (!decodeInto(d, d.pipeline->Block(), d.pipeline->Stride(), count)) return false;
    d.pipeline->Submit(count);
  }
  d.pipeline->Finish();
  return true;
}

bool fail(Decoder& d, const char* message) {
  std::snprintf(d.err.message, sizeof d.err.message, "%s", message);
  return false;
}

// Sets the DCT scale; returns the size the picture is to have in the end.
QSize chooseScale(Decoder& d, const JpegReadResult& result, const JpegReadOptions& options) {
  const QSize full(result.width, result.height);
  QSize wanted = full;
  int eighths = options.scaleEighths;
  if (options.fitTo) {
    wanted = options.fitTo(result.width, result.height).boundedTo(full).expandedTo(QSize(1, 1));
    eighths = JpegCodec::ScaleEighthsFor(full, wanted);
  } else if (options.minLongerSide > 0) {
    eighths = JpegCodec::ScaleEighthsFor(result.width, result.height, options.minLongerSide);
  }
  d.cinfo.scale_num = unsigned(std::clamp(eighths, 1, 8));
  d.cinfo.scale_denom = 8;
  return options.fitTo ? wanted : QSize();
}

// Decodes the rows into d.image, shrinking them to `wanted` on the way when that is valid and
// smaller than what the DCT gives. Runs inside decode's jump frame, so it holds nothing that
// needs destroying while libjpeg runs.
bool decodePicture(Decoder& d, QSize wanted) {
  const QSize decoded(int(d.cinfo.output_width), int(d.cinfo.output_height));
  if (d.cinfo.out_color_space != JCS_EXT_BGRA)
    d.row.resize(size_t(decoded.width()) * size_t(d.cinfo.output_components));
  if (!wanted.isValid() || wanted == decoded) {
    d.image = QImage(decoded, QImage::Format_ARGB32_Premultiplied);
    if (d.image.isNull()) return fail(d, "Not enough memory for the picture");
    if (!decodeInto(d, d.image.bits(), d.image.bytesPerLine(), decoded.height()))
      return fail(d, "The JPEG data ended early");
    return true;
  }
  d.scaler.emplace(decoded, wanted);
  if (!d.scaler->Ok()) return fail(d, "Not enough memory for the picture");
  d.pipeline.emplace(qsizetype(decoded.width()) * 4, kRowsPerBlock,
                     [&scaler = *d.scaler](const uchar* rows, qsizetype stride, int count) {
                       scaler.AddRows(rows, stride, count);
                     });
  if (!decodeShrinking(d)) return fail(d, "The JPEG data ended early");
  d.image = d.scaler->Take();
  return true;
}

// Returns false with the message in d.err when libjpeg gives up.
bool decode(Decoder& d, JpegReadResult& result, const JpegReadOptions& options,
            const QByteArray* bytes) {
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  d.created = true;
  if (bytes) {
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
  } else {
    jpeg_stdio_src(&d.cinfo, d.file);
  }
  jpeg_save_markers(&d.cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_save_markers(&d.cinfo, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&d.cinfo, TRUE);

  result.width = int(d.cinfo.image_width);
  result.height = int(d.cinfo.image_height);
  result.colorSpace = spaceOf(d.cinfo.jpeg_color_space);
  readMetadata(d, result);
  if (int64_t(result.width) * int64_t(result.height) > options.maxPixels ||
      result.width > PictureLimits::kMaxSide || result.height > PictureLimits::kMaxSide) {
    std::snprintf(d.err.message, sizeof d.err.message,
                  "Picture of %d x %d pixels is larger than allowed", result.width, result.height);
    return false;
  }
  if (!options.decodePixels) return true;
  if (result.colorSpace == JpegColorSpace::Unknown) return fail(d, "Unsupported JPEG colour space");

  d.transform = embeddedTransform(result, d.cinfo.saw_Adobe_marker);
  chooseOutput(d, result, d.transform);
  const QSize wanted = chooseScale(d, result, options);
  jpeg_start_decompress(&d.cinfo);
  countBlocks(&d.cinfo);
  if (!decodePicture(d, wanted)) return false;
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

JpegReadResult read(Decoder& d, const JpegReadOptions& options, const QByteArray* bytes) {
  JpegReadResult result;
  installErrors(d.err);
  d.cinfo.err = &d.err.pub;
  if (!decode(d, result, options, bytes)) {
    result.errorMessage = QString::fromLocal8Bit(d.err.message);
    if (result.errorMessage.isEmpty())
      result.errorMessage = QStringLiteral("The JPEG data could not be read");
    return result;
  }
  if (options.decodePixels) result.picture = Picture::FromImage(std::move(d.image));
  return result;
}

QByteArray withIdentifier(const QByteArray& block, const char* id, int idLength) {
  if (block.startsWith(QByteArray(id, idLength))) return block;
  return QByteArray(id, idLength) + block;
}

struct Encoder {
  ErrorManager err;
  jpeg_compress_struct cinfo;
  bool created = false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;

  ~Encoder() {
    if (created) jpeg_destroy_compress(&cinfo);
    std::free(buffer);
  }
};

void writeMarker(Encoder& e, const QByteArray& block) {
  jpeg_write_marker(&e.cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(block.constData()),
                    unsigned(block.size()));
}

bool encode(Encoder& e, const QImage& image, const JpegWriteOptions& options,
            const QByteArray& exif, const QByteArray& xmp) {
  if (setjmp(e.err.jump)) return false;
  jpeg_create_compress(&e.cinfo);
  e.created = true;
  jpeg_mem_dest(&e.cinfo, &e.buffer, &e.size);
  e.cinfo.image_width = JDIMENSION(image.width());
  e.cinfo.image_height = JDIMENSION(image.height());
  const bool grey = image.format() == QImage::Format_Grayscale8;
  e.cinfo.input_components = grey ? 1 : 4;
  e.cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_set_defaults(&e.cinfo);
  jpeg_set_quality(&e.cinfo, std::clamp(options.quality, 1, 100), TRUE);
  if (!grey && options.quality >= kFullChromaQuality) {
    // Print labs expect a top-quality file to keep its colour at full resolution.
    for (int c = 0; c < e.cinfo.num_components; ++c) {
      e.cinfo.comp_info[c].h_samp_factor = 1;
      e.cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  e.cinfo.write_JFIF_header = TRUE;
  e.cinfo.density_unit = UINT8(options.unit);
  e.cinfo.X_density = UINT16(std::clamp(options.xDensity, 1, 65535));
  e.cinfo.Y_density = UINT16(std::clamp(options.yDensity, 1, 65535));
  jpeg_start_compress(&e.cinfo, TRUE);
  if (!exif.isEmpty()) writeMarker(e, exif);
  if (!xmp.isEmpty()) writeMarker(e, xmp);
  if (!options.iccProfile.isEmpty())
    jpeg_write_icc_profile(&e.cinfo,
                           reinterpret_cast<const JOCTET*>(options.iccProfile.constData()),
                           unsigned(options.iccProfile.size()));
  while (e.cinfo.next_scanline < e.cinfo.image_height) {
    // libjpeg only reads the rows it is given, whatever its prototype says.
    auto row = const_cast<JSAMPROW>(image.constScanLine(int(e.cinfo.next_scanline)));
    jpeg_write_scanlines(&e.cinfo, &row, 1);
  }
  jpeg_finish_compress(&e.cinfo);
  return true;
}

void setError(QString* out, const QString& message) {
  if (out) *out = message;
}

}  // namespace

JpegReadResult JpegCodec::Read(const QString& path, const JpegReadOptions& options) {
  JpegReadResult result;
  const QFileInfo info(path);
  if (!info.exists()) {
    result.errorMessage = QStringLiteral("File not found");
    return result;
  }
  if (!info.isFile()) {
    result.errorMessage = QStringLiteral("Not a regular file");
    return result;
  }
  Decoder d;
  d.file = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (!d.file) {
    result.errorMessage = QStringLiteral("The file could not be opened");
    return result;
  }
  return read(d, options, nullptr);
}

JpegReadResult JpegCodec::ReadData(const QByteArray& bytes, const JpegReadOptions& options) {
  Decoder d;
  return read(d, options, &bytes);
}

int JpegCodec::ScaledSide(int side, int scaleEighths) {
  return int((int64_t(side) * scaleEighths + 7) / 8);
}

int JpegCodec::ScaleEighthsFor(int width, int height, int minLongerSide) {
  const QSize atLeast = width >= height ? QSize(minLongerSide, 0) : QSize(0, minLongerSide);
  return ScaleEighthsFor(QSize(width, height), atLeast);
}

int JpegCodec::ScaleEighthsFor(QSize full, QSize atLeast) {
  // libjpeg-turbo has SIMD code for these scales only; 3/8 decodes slower than 4/8, and 5/8
  // to 7/8 slower than the whole picture.
  for (int n : {1, 2, 4}) {
    if (ScaledSide(full.width(), n) >= atLeast.width() &&
        ScaledSide(full.height(), n) >= atLeast.height())
      return n;
  }
  return 8;
}

QByteArray JpegCodec::Encode(const Picture& picture, const JpegWriteOptions& options,
                             QString* errorMessage) {
  if (picture.IsNull()) {
    setError(errorMessage, QStringLiteral("No picture to write"));
    return {};
  }
  return EncodeImage(picture.Image(), options, errorMessage);
}

QByteArray JpegCodec::EncodeGray(const QImage& grey, const JpegWriteOptions& options,
                                 QString* errorMessage) {
  if (grey.isNull() || grey.format() != QImage::Format_Grayscale8) {
    setError(errorMessage, QStringLiteral("No grey picture to write"));
    return {};
  }
  return EncodeImage(grey, options, errorMessage);
}

QByteArray JpegCodec::EncodeImage(const QImage& image, const JpegWriteOptions& options,
                                  QString* errorMessage) {
  const QByteArray exif =
      options.exif.isEmpty() ? QByteArray() : withIdentifier(options.exif, kExifId, kExifIdLength);
  const QByteArray xmp =
      options.xmp.isEmpty() ? QByteArray() : withIdentifier(options.xmp, kXmpId, kXmpIdLength);
  if (exif.size() > kMaxMarkerPayload || xmp.size() > kMaxMarkerPayload) {
    setError(errorMessage, QStringLiteral("EXIF or XMP block too large for one JPEG marker"));
    return {};
  }
  Encoder e;
  installErrors(e.err);
  e.cinfo.err = &e.err.pub;
  if (!encode(e, image, options, exif, xmp)) {
    setError(errorMessage, QString::fromLocal8Bit(e.err.message));
    return {};
  }
  return QByteArray(reinterpret_cast<const char*>(e.buffer), qsizetype(e.size));
}

bool JpegCodec::Write(const QString& path, const Picture& picture, const JpegWriteOptions& options,
                      QString* errorMessage) {
  const QByteArray bytes = Encode(picture, options, errorMessage);
  if (bytes.isEmpty()) return false;
  if (const std::error_code error = AtomicFile::Write(QFile::encodeName(path).toStdString(), bytes)) {
    setError(errorMessage, QString::fromStdString(error.message()));
    return false;
  }
  return true;
}

}  // namespace plat
