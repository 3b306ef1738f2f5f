/*
 * Encodes a picture as PNG in memory through libpng, then writes the bytes to disk in one go.
 * SaveFile converts the picture, Encode feeds it to libpng row by row, and the callbacks collect
 * output and error text in one PngState that lives on Encode's stack. A libpng error leaves
 * through onError, which jumps back into Encode and becomes an empty result with a reason.
 */
#include "export/PngExporter.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "export/ExportPicture.h"
#include "foundation/Debug.h"
#include "platform/AtomicFile.h"
#include "platform/imaging/ColorProfile.h"

namespace {

constexpr const char* kSender = "PngExporter";

// libpng reports errors by longjmp; the message is kept for the log.
struct PngState {
  QByteArray* out = nullptr;
  QString error;
};

// libpng does not allow an error handler to return, hence the jump. The message must be stored
// first, as nothing after the jump runs.
void onError(png_structp png, png_const_charp message) {
  static_cast<PngState*>(png_get_error_ptr(png))->error = QString::fromUtf8(message);
  png_longjmp(png, 1);
}

// Given to libpng so that its warnings are dropped; with no handler it would print them to stderr.
void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
  static_cast<PngState*>(png_get_io_ptr(png))
      ->out->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// The output goes to a byte array in memory, so there is nothing to flush.
void onFlush(png_structp) {}

// Qt's 32-bit pixels of an opaque row as RGB bytes.
void toRgb(const QRgb* row, int width, png_byte* rgb) {
  for (int x = 0; x < width; ++x) {
    *rgb++ = png_byte(qRed(row[x]));
    *rgb++ = png_byte(qGreen(row[x]));
    *rgb++ = png_byte(qBlue(row[x]));
  }
}

}  // namespace

PngExporter::PngExporter() {
  if (const auto working = plat::ColorProfile::Working()) ColorProfile = working->Bytes();
}

QByteArray PngExporter::Encode(const plat::Picture& picture, QString& error) {
  QByteArray out;
  PngState state{&out, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = QStringLiteral("libpng could not be started");
    return {};
  }
  const QImage& image = picture.Image();
  // Built before setjmp, so a jump back finds the buffer still alive and its destructor runs on
  // return. It holds three bytes a pixel: 3000 for a width of 1000.
  std::vector<png_byte> row(size_t(image.width()) * 3);
  // Zero on the first pass, nonzero when onError jumps here from a call below. The bytes gathered
  // so far are dropped, so the caller does not get half a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = state.error;
    return {};
  }
  png_set_write_fn(png, &state, onWrite, onFlush);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    toRgb(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

ExportOutcome PngExporter::SaveFile(const plat::FolderItem& file, plat::PicturePtr picture,
                                  int) {
  const std::string target = file.NativePath();
  if (!picture || picture->IsNull()) {
    Debug::Error(kSender, "No picture to write to " + target);
    return ExportOutcome::Failed(ExportFailure::NotWritten, "nothing was drawn");
  }
  const auto converted =
      ExportPicture::ForEncoding(std::move(picture), OldColorProfile, ColorProfile);
  if (!converted) {
    Debug::Error(kSender, "The colour conversion failed; nothing was written to " + target);
    return ExportOutcome::Failed(ExportFailure::NotWritten, "the colour conversion failed");
  }
  QString error;
  const QByteArray bytes = Encode(*converted, error);
  // Even the smallest PNG starts with an eight-byte signature, so empty can only mean failure.
  if (bytes.isEmpty()) {
    Debug::Error(kSender, "The PNG encoder failed for " + target + ": " + error.toStdString());
    return ExportOutcome::Failed(ExportFailure::NotWritten, error.toStdString());
  }
  const ExportOutcome outcome = ExportOutcome::FromError(plat::AtomicFile::Write(file.Path(), bytes));
  if (!outcome) Debug::Error(kSender, target + " could not be written: " + outcome.Detail);
  return outcome;
}
