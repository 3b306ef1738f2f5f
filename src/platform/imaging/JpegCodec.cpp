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

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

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
// Bytes read from a file at a time.
constexpr size_t kFileChunk = 64 * 1024;
// An arithmetic coder drops the zero bytes that end its data, and its decoder reads them
// back as zeros past the end of the file. Past the data's end it is given this many zeros
// before the end marker: a whole file reads a few of them at most (the coder's last two
// bytes and the decoder's look-ahead), while one whose data was cut off decodes its missing
// blocks from the zeros, reading more of them the more is missing. Few enough that a file
// missing more than a few bytes uses them all and asks for more; a generous slack let a
// file missing a hundred bytes import with its last blocks made up.
constexpr size_t kArithmeticSlack = 8;

// The bytes libjpeg reads, from a file or from memory, and how their end was met. Past the
// end it is given an end marker, as the library's own sources do; whether what was missing
// was only that marker is judged once the decode is done (see dataIsWhole).
struct Source {
  jpeg_source_mgr pub;
  std::FILE* file = nullptr;
  std::vector<JOCTET> buffer;  // the file's bytes read last
  bool dry = false;            // the data has ended
  JDIMENSION dryRow = 0;       // the coded rows of blocks complete when it did
  bool marker = false;         // the end marker put in the data's place has been given
  bool slackLeft = false;      // zeros given past the end were passed over as no data
  bool markerHit = false;      // blocks past the end were needed: their bits, or their restart
  // Known once the header is read (the decoder's own fields go when it finishes):
  bool baseline = false;     // see isBaseline
  JDIMENSION totalRows = 0;  // the rows of blocks the picture has
  bool scansArrived = true;  // every scan the picture is built of came, before it finished
};

Source& sourceOf(j_decompress_ptr cinfo) { return *reinterpret_cast<Source*>(cinfo->src); }

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr cinfo) {
  static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
  static const JOCTET kZeros[kArithmeticSlack] = {};
  Source& src = sourceOf(cinfo);
  if (src.file && !src.dry) {
    const size_t got = std::fread(src.buffer.data(), 1, src.buffer.size(), src.file);
    if (got > 0) {
      src.pub.next_input_byte = src.buffer.data();
      src.pub.bytes_in_buffer = got;
      return TRUE;
    }
  }
  const bool first = !src.dry;
  if (first) {
    src.dry = true;
    src.dryRow = cinfo->input_iMCU_row;
  }
  if (first && cinfo->arith_code) {
    src.pub.next_input_byte = kZeros;
    src.pub.bytes_in_buffer = sizeof kZeros;
  } else {
    src.marker = true;
    src.pub.next_input_byte = kEnd;
    src.pub.bytes_in_buffer = sizeof kEnd;
  }
  return TRUE;
}

void skipSource(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr& pub = *cinfo->src;
  while (size_t(count) > pub.bytes_in_buffer) {
    count -= long(pub.bytes_in_buffer);
    fillSource(cinfo);
  }
  pub.next_input_byte += count;
  pub.bytes_in_buffer -= size_t(count);
}

// Reads the file from where it stands, or the bytes when there is no file.
void installSource(j_decompress_ptr cinfo, Source& src, const QByteArray* bytes) {
  src.pub.init_source = startSource;
  src.pub.fill_input_buffer = fillSource;
  src.pub.skip_input_data = skipSource;
  src.pub.resync_to_restart = jpeg_resync_to_restart;
  src.pub.term_source = endSource;
  if (bytes) {
    src.pub.next_input_byte = reinterpret_cast<const JOCTET*>(bytes->constData());
    src.pub.bytes_in_buffer = size_t(bytes->size());
  } else {
    src.buffer.resize(kFileChunk);
    src.pub.next_input_byte = nullptr;
    src.pub.bytes_in_buffer = 0;
  }
  cinfo->src = &src.pub;
}

// libjpeg reports through these; error_exit must not return, so it jumps back to the call
// that set `jump`, and the codec answers with the message instead of ending the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// A single scan of Huffman-coded blocks, row after row: cut within its last row of blocks,
// the rows above are all there and the decoder fills the blocks that are not.
bool isBaseline(j_decompress_ptr cinfo) {
  return !cinfo->arith_code && !cinfo->progressive_mode && !jpeg_has_multiple_scans(cinfo);
}

// Whether the data that did arrive holds a whole picture, asked once every scan was read,
// before the end. A file's scans do not say how many follow, and a file may stop refining
// its coefficients early: a progressive file whose data ended between two scans is a
// complete file of fewer scans (an arithmetic one byte for byte), as long as every
// coefficient of every component came at least coarsely (its first pass). One whose data
// ended before some coefficients ever came is the picture without its detail (after its
// first scan, blocks of one colour each): damaged. A file of several sequential scans must
// have given each component its scan.
bool everyScanArrived(j_decompress_ptr cinfo) {
  if (!jpeg_has_multiple_scans(cinfo)) return true;
  for (int c = 0; c < cinfo->num_components; ++c) {
    if (!cinfo->progressive_mode) {
      if (!cinfo->comp_info[c].quant_table) return false;
      continue;
    }
    for (int k = 0; k < DCTSIZE2; ++k)
      if (cinfo->coef_bits[c][k] < 0) return false;
  }
  return true;
}

// Once the end of the data was met, whether all that was missing is the end marker, or
// besides it part of the last row of blocks of a baseline scan; anything more leaves part
// of the picture grey or made up, and the file is damaged.
bool dataIsWhole(const Source& src, bool arithmetic) {
  if (!src.dry) return true;
  if (src.baseline) {
    // A picture of a single row of blocks has no rows above the cut: any block of it missing
    // (a small picture's only one, perhaps) is much of what it shows.
    if (src.markerHit && src.totalRows < 2) return false;
    return src.dryRow + 1 >= src.totalRows;
  }
  const bool blocksMissing = arithmetic ? !src.slackLeft : src.markerHit;
  return !blocksMissing && src.scansArrived;
}

// Notes that the decoder needed blocks past the end of the data; whether they all lie in the
// last row of blocks of a baseline scan, drawn grey below rows that are whole.
bool missingOnlyInTheLastRow(Source& src) {
  src.markerHit = true;
  return src.baseline && dataIsWhole(src, false);
}

// Warnings that mean image data is missing or garbled. libjpeg would fill the rest of the
// picture with grey and carry on; a half-grey photograph in a library is worse than a clear
// error, so these end the decode. Harmless ones (extra bytes, unknown JFIF version) pass.
// Past the end of the data the decoder meets the end marker it is given in its place: in
// the entropy-coded data, or where a file with restart markers expects its next one. Either
// only says the data ended, which is damage unless it ends a baseline scan's last row (see
// dataIsWhole); any other marker out of place is.
bool damagesPixels(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return false;
  const auto d = reinterpret_cast<j_decompress_ptr>(cinfo);
  Source& src = sourceOf(d);
  switch (cinfo->err->msg_code) {
    case JWRN_HIT_MARKER: return !src.marker || !missingOnlyInTheLastRow(src);
    case JWRN_MUST_RESYNC:
      return !src.marker || cinfo->err->msg_parm.i[0] != JPEG_EOI || !missingOnlyInTheLastRow(src);
    case JWRN_EXTRANEOUS_DATA:
      if (src.dry) src.slackLeft = true;
      return false;
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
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
  Source src;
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
  d.src.file = d.file;
  installSource(&d.cinfo, d.src, bytes);
  jpeg_save_markers(&d.cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_save_markers(&d.cinfo, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&d.cinfo, TRUE);
  d.src.baseline = isBaseline(&d.cinfo);
  d.src.totalRows = d.cinfo.total_iMCU_rows;
  const bool arithmetic = d.cinfo.arith_code;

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
  if (!decodePicture(d, wanted)) return false;
  d.src.scansArrived = everyScanArrived(&d.cinfo);
  jpeg_finish_decompress(&d.cinfo);
  if (!dataIsWhole(d.src, arithmetic)) return fail(d, "The JPEG data ended early");
  // Blocks the decoder needed were missing, and the last row's allowance took them.
  result.lastRowsMissing = d.src.markerHit;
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
  // Read, an empty file would be told by the end marker given past its end ("Not a JPEG
  // file: starts with 0xff 0xd9"), which is not in it.
  if (info.size() == 0) {
    result.errorMessage = QStringLiteral("The file is empty");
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
