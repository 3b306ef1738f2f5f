#include "images/ImageHelper.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Debug.h"
#include "foundation/Math.h"
#include "foundation/ShownName.h"
#include "images/CaptureDateScanner.h"
#include "platform/imaging/ColorManagement.h"
#include "platform/imaging/ExifOrientation.h"
#include "platform/imaging/ImageEffects.h"
#include "platform/imaging/RowScaler.h"

namespace {

// The smallest DCT scale an export draws from, in eighths.
constexpr int kSharpestScaleEighths = 2;

// Decoder messages are logged in the decoder's name.
constexpr std::string_view kDecoder = "JpegCodec";

// Every function reads the pixels next, so a stored picture is decoded here: one whose
// bytes turn out damaged is no more usable than none.
bool unusable(const plat::PicturePtr& picture) { return !picture || !picture->HasPixels(); }

// A computed side of a very long, thin picture can come to 0; a picture needs at least 1.
int side(double value) { return std::max(1, int(value)); }

// Math.RotatePoint turns by whole degrees only, but the picture turns by the exact angle,
// fractions included, so the corners must too.
plat::Point rotated(plat::Point p, plat::Point centre, double degrees) {
  const double a = degrees * Math::kPi / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  const int dx = p.X - centre.X, dy = p.Y - centre.Y;
  return {int(c * dx - s * dy) + centre.X, int(s * dx + c * dy) + centre.Y};
}

std::optional<plat::Point> crossing(plat::Point a, plat::Point b, plat::Point c, plat::Point d,
                                    plat::Point e, plat::Point f) {
  // The segment a-b with the diagonal e-f, else c-d with it.
  if (auto p = Math::FindLineIntersect(a, b, e, f)) return p;
  return Math::FindLineIntersect(c, d, e, f);
}

// Each 2 x 2 block averaged into one pixel, channel by channel (premultiplied pixels stay
// premultiplied): area averaging by exactly one half, at a fraction of the cost of the
// general smooth scaling, which then has a quarter of the pixels left to average.
QImage halved(const QImage& source) {
  const int w = source.width() / 2, h = source.height() / 2;
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  constexpr std::uint32_t kPair = 0x00FF00FF;   // two channels, each in 16 bits of room
  constexpr std::uint32_t kRound = 0x00020002;  // +2 before dividing the sums of four by 4
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const std::uint32_t*>(source.constScanLine(2 * y));
    const auto* b = reinterpret_cast<const std::uint32_t*>(source.constScanLine(2 * y + 1));
    auto* o = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p0 = a[2 * x], p1 = a[2 * x + 1], p2 = b[2 * x], p3 = b[2 * x + 1];
      const std::uint32_t rb = (p0 & kPair) + (p1 & kPair) + (p2 & kPair) + (p3 & kPair) + kRound;
      const std::uint32_t ag = ((p0 >> 8) & kPair) + ((p1 >> 8) & kPair) + ((p2 >> 8) & kPair) +
                               ((p3 >> 8) & kPair) + kRound;
      o[x] = ((rb >> 2) & kPair) | (((ag >> 2) & kPair) << 8);
    }
  }
  return out;
}

// For each side of an enlargement, the two source pixels an output pixel lies between, and
// the weight of the second in 1/256 (its centre mapped onto the source, as Qt's smooth
// scaling enlarges).
struct Between {
  int first = 0;
  int second = 0;
  int weight = 0;
};
std::vector<Between> betweens(int from, int to) {
  std::vector<Between> out(static_cast<size_t>(to));
  const double scale = double(from) / to;
  for (int o = 0; o < to; ++o) {
    const double at = std::clamp((o + 0.5) * scale - 0.5, 0.0, double(from - 1));
    const int first = static_cast<int>(at);
    out[size_t(o)] = {first, std::min(first + 1, from - 1),
                      static_cast<int>(std::lround((at - first) * 256))};
  }
  return out;
}

// Bilinear enlargement (each side at least the picture's own) on this thread alone.
// Premultiplied pixels stay premultiplied: every channel is weighed as its alpha is.
QImage enlarged(const QImage& picture, int width, int height) {
  const QImage image = picture.format() == QImage::Format_ARGB32_Premultiplied
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull() || image.isNull()) return {};
  const std::vector<Between> across = betweens(image.width(), width);
  const std::vector<Between> down = betweens(image.height(), height);
  for (int y = 0; y < height; ++y) {
    const Between& v = down[size_t(y)];
    const uchar* top = image.constScanLine(v.first);
    const uchar* bottom = image.constScanLine(v.second);
    uchar* row = out.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const Between& h = across[size_t(x)];
      for (int c = 0; c < 4; ++c) {
        const int upper =
            top[h.first * 4 + c] * (256 - h.weight) + top[h.second * 4 + c] * h.weight;
        const int lower =
            bottom[h.first * 4 + c] * (256 - h.weight) + bottom[h.second * 4 + c] * h.weight;
        row[x * 4 + c] = uchar((upper * (256 - v.weight) + lower * v.weight + 32768) >> 16);
      }
    }
  }
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  return out;
}

// Smooth scaling on this thread alone: Qt's hands parts of a large picture (a panorama's
// proxy enlarged to its thumbnail, say) to threads of its pool and waits for them, for ever
// when a process short of memory cannot start them. A side that shrinks is area-averaged,
// one that grows interpolated between its two nearest pixels.
QImage smoothScaled(const QImage& image, int width, int height) {
  if (width <= image.width() && height <= image.height())
    return plat::RowScaler::Shrink(image, QSize(width, height));
  const QImage grown =
      enlarged(image, std::max(width, image.width()), std::max(height, image.height()));
  if (grown.isNull() || grown.size() == QSize(width, height)) return grown;
  return plat::RowScaler::Shrink(grown, QSize(width, height));
}

}  // namespace

// ---- Colour ----

plat::PicturePtr ImageHelper::ConvertColorProfile(const plat::PicturePtr& picture,
                                                  const plat::ColorProfilePtr& input,
                                                  const plat::ColorProfilePtr& output) {
  if (!input || !output || !picture) return picture;
  return plat::ColorManagement::Convert(*picture, *input, *output);
}

plat::PicturePtr ImageHelper::ConvertColorProfile(const plat::PicturePtr& picture,
                                                  const QByteArray& inputIcc,
                                                  const QByteArray& outputIcc) {
  return ConvertColorProfile(picture, plat::ColorProfile::FromIcc(inputIcc),
                             plat::ColorProfile::FromIcc(outputIcc));
}

QByteArray ImageHelper::GetDisplayProfile() {
  const auto working = plat::ColorProfile::Working();
  return working ? working->Bytes() : QByteArray();
}

void ImageHelper::ToTarget(plat::Picture& picture, const QByteArray& pixelProfile, bool convert,
                           const QByteArray& target, const std::string& shown) {
  if (!convert || pixelProfile.isEmpty()) return;
  const QByteArray goal = target.isEmpty() ? GetDisplayProfile() : target;
  if (pixelProfile == goal) return;
  const auto from = plat::ColorProfile::FromIcc(pixelProfile);
  const auto to = plat::ColorProfile::FromIcc(goal);
  const std::string name = ::ShownName::Of(shown);
  if (!from) {
    Debug::Info(kDecoder, "The embedded profile of " + name +
                              " cannot be read; its colours are taken as they are stored.");
    return;
  }
  if (!to) return;
  if (!plat::ColorManagement::ConvertInPlace(picture, *from, *to))
    Debug::Info(kDecoder, "Failed to color convert " + name + " from the profile " +
                              NamedProfile(*from) + ", falling back on unconverted image.");
}

std::string ImageHelper::ShownProfileName(const plat::ColorProfile& profile) {
  // A description is free text from the file, of any length: a line break in it would
  // split the log's entry, and megabytes of it would fill the log and the message.
  QString name = profile.Name();
  for (QChar& c : name)
    if (c.category() == QChar::Other_Control) c = u' ';
  return ::ShownName::Of(name.simplified().toStdString(), kShownProfileNameBytes);
}

std::string ImageHelper::NamedProfile(const plat::ColorProfile& profile) {
  const std::string name = ShownProfileName(profile);
  return name.empty() ? std::string("without a name") : "\"" + name + "\"";
}

// ---- Decoding ----

plat::JpegReadResult ImageHelper::Decode(const plat::FolderItem& file, const char* operation,
                                         const plat::JpegReadOptions& options) {
  auto result = plat::JpegCodec::Read(QString::fromStdString(file.NativePath()), options);
  if (!result.picture) {
    Debug::Error(kDecoder, std::string(operation) + " failed with error from JPEGImporterMBS: " +
                               result.errorMessage.toStdString());
  }
  return result;
}

plat::PicturePtr ImageHelper::ImportPictureMBS(const plat::FolderItem& file, bool convert,
                                               const QByteArray& target, bool retry) {
  return Import(file, convert, target, retry, {});
}

plat::PicturePtr ImageHelper::ImportPictureAtLeast(const plat::FolderItem& file, double fraction) {
  plat::JpegReadOptions options;
  if (fraction > 0 && fraction < 1) {
    // The fastest DCT scale that still keeps that fraction of each side, averaged down to
    // it while decoding: an export frame a fraction of the original's size never needs the
    // whole picture, nor one larger than it draws. Never below a quarter, since 1/8 keeps
    // only each block's average and draws softer than the scaling it saves.
    options.fitTo = [fraction](int width, int height) {
      const auto side = [fraction](int full) {
        return std::max(static_cast<int>(std::ceil(full * fraction)),
                        plat::JpegCodec::ScaledSide(full, kSharpestScaleEighths));
      };
      return QSize(side(width), side(height));
    };
  }
  return Import(file, true, {}, true, options);
}

plat::PicturePtr ImageHelper::Import(const plat::FolderItem& file, bool convert,
                                     const QByteArray& target, bool retry,
                                     const plat::JpegReadOptions& options) {
  const auto decoded = Decode(file, "ImportPictureMBS", options);
  if (!decoded.picture) {
    if (!retry) return nullptr;
    Debug::Error(kDecoder, "Will make one additional attempt.");
    return Import(file, convert, target, false, options);
  }
  // The decoded picture is new and ours alone, so it is converted where it lies.
  ToTarget(*decoded.picture, decoded.pixelProfile, convert, target, file.Name());
  plat::ExifOrientation::Apply(*decoded.picture, decoded.orientation);
  return decoded.picture;
}

std::optional<ImportedImage> ImageHelper::ImportPictureToImageMBS(const plat::FolderItem& file,
                                                                  bool convert,
                                                                  const QByteArray& target,
                                                                  bool retry) {
  return AttemptImportToImage(file, convert, target, retry).Image;
}

ImportAttempt ImageHelper::AttemptImportToImage(const plat::FolderItem& file, bool convert,
                                                const QByteArray& target, bool retry) {
  // The proxy comes straight out of the decoder at its size: the DCT shrinks toward it and
  // the rest is shrunk while decoding, so the full-size pixels are never in memory. The
  // header still gives the full size. A longer side is a longer side either way up, so the
  // fit needs no orientation.
  plat::JpegReadOptions options;
  options.fitTo = [](int width, int height) {
    return std::max(width, height) > kProxySize ? LongerSideSize(width, height, kProxySize)
                                                : QSize(width, height);
  };
  const auto decoded = Decode(file, "ImportPictureToImageMBS", options);
  if (!decoded.picture) {
    if (!retry) return {std::nullopt, decoded.errorMessage.toStdString()};
    Debug::Error(kDecoder, "Will make one additional attempt.");
    return AttemptImportToImage(file, convert, target, false);
  }
  const plat::PicturePtr proxy = decoded.picture;
  ToTarget(*proxy, decoded.pixelProfile, convert, target, file.Name());
  // Upright before the thumbnail is made from it, so both show the photograph as taken.
  plat::ExifOrientation::Apply(*proxy, decoded.orientation);
  const QSize full =
      plat::ExifOrientation::Upright(QSize(decoded.width, decoded.height), decoded.orientation);

  const QString path = QString::fromStdString(file.NativePath());
  ImportedImage image;
  image.Proxy = proxy;
  image.Thumb = ScalePictureToMin(proxy, kThumbSize, false);
  image.FileName = QString::fromStdString(file.Name());
  image.FolderPath = path;
  image.CaptureDate = GetCaptureDate(file).value_or(QDateTime());
  image.LastModified = QFileInfo(path).lastModified();
  image.OriginalWidth = full.width();
  image.OriginalHeight = full.height();
  image.LastRowsMissing = decoded.lastRowsMissing;
  return {std::move(image), {}};
}

std::optional<QDateTime> ImageHelper::GetCaptureDate(const plat::FolderItem& file) {
  const QString path = QString::fromStdString(file.NativePath());
  const QFileInfo info(path);
  if (info.isDir()) return std::nullopt;
  // A file that cannot be read has no capture date; the import of it goes on without one.
  // Only regular files are read: opening a named pipe would wait for a writer for ever.
  if (!info.isFile()) return std::nullopt;
  QFile stream(path);
  if (!stream.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray head = stream.read(kDateSearchBytes);
  stream.close();
  if (auto date = CaptureDateScanner::Earliest(head)) return date;
  const QDateTime modified = info.lastModified();
  if (!modified.isValid()) return std::nullopt;
  return modified;
}

// ---- Scaling ----

plat::PicturePtr ImageHelper::Resized(const plat::Picture& source, int width, int height) {
  const QImage& image = source.Image();
  if (image.width() == width && image.height() == height) return source.Copy();
  return plat::Picture::FromImage(smoothScaled(image, width, height));
}

plat::PicturePtr ImageHelper::ScalePictureToWidth(const plat::PicturePtr& picture, int width) {
  if (unusable(picture)) return nullptr;
  const int w = std::max(1, width);
  return Resized(*picture, w, side(double(w) / picture->Width() * picture->Height()));
}

plat::PicturePtr ImageHelper::ScalePictureToHeight(const plat::PicturePtr& picture, int height) {
  if (unusable(picture)) return nullptr;
  const int h = std::max(1, height);
  return Resized(*picture, side(double(h) / picture->Height() * picture->Width()), h);
}

QSize ImageHelper::LongerSideSize(int width, int height, int size) {
  const int s = std::max(1, size);
  if (height < width) return {s, side(double(s) / width * height)};
  return {side(double(s) / height * width), s};
}

plat::PicturePtr ImageHelper::ScalePictureTo(const plat::PicturePtr& picture, int size,
                                             bool onlyShrink) {
  if (unusable(picture)) return nullptr;
  if (onlyShrink && size >= picture->Width() && size >= picture->Height()) return picture;
  const QSize target = LongerSideSize(picture->Width(), picture->Height(), size);
  return Resized(*picture, target.width(), target.height());
}

plat::PicturePtr ImageHelper::ScalePictureToMin(const plat::PicturePtr& picture, int size,
                                                bool onlyShrink) {
  if (unusable(picture)) return nullptr;
  if (onlyShrink && std::min(picture->Width(), picture->Height()) <= size) return picture;
  // Scaling by the shorter side multiplies the longer one: a strip of 1,500 x 1 pixels would
  // become 525,000 x 350. Past the longest side a picture can be drawn with, the longer side
  // decides instead.
  const double growth = double(std::max(1, size)) / std::min(picture->Width(), picture->Height());
  if (std::max(picture->Width(), picture->Height()) * growth > kMaxSide)
    return ScalePictureTo(picture, kMaxSide, false);
  if (picture->Width() < picture->Height()) return ScalePictureToWidth(picture, size);
  return ScalePictureToHeight(picture, size);
}

plat::PicturePtr ImageHelper::MakeThumbnailAtSize(const plat::PicturePtr& picture, int width,
                                                  int height, bool fill) {
  const int boxW = std::max(1, width), boxH = std::max(1, height);
  if (unusable(picture)) {
    Debug::Error("", "MakeThumbnailAtSize called with Nil Image");
    return plat::Picture::Create(boxW, boxH);
  }
  const double s = double(picture->Width()) / picture->Height();
  const double b = double(boxW) / boxH;
  // A picture of exactly the box's proportion counts as wider only in a wide box.
  const bool wider = boxH < boxW ? s >= b : s > b;

  if (fill) return FilledBox(*picture, boxW, boxH, wider);
  auto result = plat::Picture::Create(boxW, boxH);
  QPainter painter(&result->Image());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto q = wider ? ScalePictureToWidth(picture, boxW) : ScalePictureToHeight(picture, boxH);
  const QPoint at = wider ? QPoint(0, int((boxH - q->Height()) / 2.0))
                          : QPoint(int((boxW - q->Width()) / 2.0), 0);
  painter.drawImage(at, q->Image());
  return result;
}

plat::PicturePtr ImageHelper::FilledBox(const plat::Picture& picture, int boxW, int boxH,
                                        bool wider) {
  // The centred crop of the box's proportion is found in the source and only it is scaled,
  // straight to the box: the grid reduces every cell this way at each rebuild, and scaling
  // the whole picture first, then drawing the crop once more, cost over twice the time for
  // the same averaged pixels.
  const QImage& source = picture.Image();
  const double w = source.width(), h = source.height(), b = double(boxW) / boxH;
  const QRect crop = wider ? QRect(int(w / 2 - b * h / 2), 0, side(b * h), source.height())
                           : QRect(0, int(h / 2 - (w / 2) / b), source.width(), side(w / b));
  const QRect inside = crop.intersected(source.rect());
  // A view of the crop's pixels, without copying them.
  QImage view(source.constScanLine(inside.y()) + qsizetype(inside.x()) * 4, inside.width(),
              inside.height(), source.bytesPerLine(), source.format());
  while (view.width() >= 2 * boxW && view.height() >= 2 * boxH) view = halved(view);
  return plat::Picture::FromImage(smoothScaled(view, boxW, boxH));
}

QSize ImageHelper::TiltCropSize(int width, int height, double degrees) {
  const plat::Point centre{int(width / 2.0), int(height / 2.0)};
  const plat::Point tl = rotated({0, 0}, centre, degrees),
                    tr = rotated({width, 0}, centre, degrees),
                    br = rotated({width, height}, centre, degrees),
                    bl = rotated({0, height}, centre, degrees);
  const plat::Point o{0, 0}, far{width, height}, lowLeft{0, height}, upRight{width, 0};
  // The corners of the largest centred rectangle of the same proportions lie on the
  // diagonals, where they cross the rotated edges.
  const auto a1 = crossing(tl, bl, tl, tr, o, far);
  const auto b1 = crossing(tr, br, br, bl, o, far);
  const auto a2 = crossing(tl, bl, tl, tr, lowLeft, upRight);
  const auto b2 = crossing(tr, br, br, bl, lowLeft, upRight);
  const int w1 = a1 && b1 ? std::abs(b1->X - a1->X) : width,
            h1 = a1 && b1 ? std::abs(b1->Y - a1->Y) : height;
  const int w2 = a2 && b2 ? std::abs(b2->X - a2->X) : width,
            h2 = a2 && b2 ? std::abs(b2->Y - a2->Y) : height;
  return {std::max(1, std::min(w1, w2)), std::max(1, std::min(h1, h2))};
}

plat::PicturePtr ImageHelper::TiltCorrect(const plat::PicturePtr& picture, double degrees) {
  if (unusable(picture)) return nullptr;
  const QSize crop = TiltCropSize(picture->Width(), picture->Height(), degrees);
  const auto turned = plat::ImageEffects::Rotate(*picture, degrees, plat::Color(0));
  if (!turned) return nullptr;
  const int x = int(turned->Width() / 2.0 - crop.width() / 2.0);
  const int y = int(turned->Height() / 2.0 - crop.height() / 2.0);
  return plat::Picture::FromImage(turned->Image().copy(QRect(QPoint(x, y), crop)));
}
