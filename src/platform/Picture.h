#pragma once
// A picture: 32-bit pixels with alpha at 72 dpi, so one point is one pixel.
// Held by std::shared_ptr because callers compare picture identity.
// A mask is a grey picture (black opaque, white transparent); applying one sets
// alpha = 255 - grey.
//
// Deferred decoding: a picture made with FromEncoded from PNG bytes keeps the bytes and
// decodes them when its pixels are first asked for (from any thread; the decoding runs
// once). Until then its size is the one the PNG header declares, and ToPng hands back the
// bytes themselves while the pixels are unchanged. Stored pictures are read this way, so a
// list that reads many of them pays only for those it shows. Bytes that still fail to
// decode leave a null picture (its size 0 x 0 from then on): whoever is about to draw a
// stored picture asks HasPixels, which decodes it, rather than IsNull. PNG bytes are read
// through PngReader, whatever their kind; a palette index past the palette is damage.

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Color.h"
#include "platform/imaging/PictureLimits.h"

namespace plat {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// What FromEncoded holds stored bytes to, besides the picture limits: the largest sides
// the picture's use allows (a stored thumbnail is never wider on its shorter side than a
// thumbnail is made), and whom to tell when bytes that pass every check still do not
// decode.
struct EncodedCheck {
  int mMaxLongerSide = PictureLimits::kMaxSide;
  int mMaxShorterSide = PictureLimits::kMaxSide;
  // Called once, on the thread that decodes, when the decoding fails; may be empty.
  std::function<void()> mOnDamaged;
};

class Picture {
 public:
  // A transparent picture; width or height below 1, or a size past the picture limits,
  // gives a null picture.
  Picture(int width, int height);
  // Takes the image and converts it to premultiplied ARGB32 at 72 dpi.
  explicit Picture(QImage image);

  static PicturePtr Create(int width, int height) {
    return std::make_shared<Picture>(width, height);
  }
  static PicturePtr FromImage(QImage image) { return std::make_shared<Picture>(std::move(image)); }
  // Reads a PNG or JPEG file; null when it cannot be read.
  static PicturePtr Load(const QString& path);
  // Decodes PNG or JPEG bytes; null when they cannot be decoded.
  static PicturePtr FromData(const QByteArray& bytes);
  // As FromData, but PNG bytes are decoded only when the pixels are first needed. PNG bytes
  // that are not whole (a chunk cut short or with a wrong checksum, no end, too little
  // pixel data for the declared size) or that declare a size past the picture limits or
  // the check's sides give null: the caller has a damaged picture. Bytes that pass and
  // still fail to decode give a picture that becomes null when decoded (nothing of the
  // declared size is made for it) and tell the check's mOnDamaged. Bytes of another kind
  // decode at once, and only a photograph's raster kind (JPEG, GIF, BMP, TIFF, WebP) whose
  // header declares a size within the limits and the check's sides.
  static PicturePtr FromEncoded(const QByteArray& bytes, const EncodedCheck& check = {});
  // As FromEncoded, for a PNG this process has just written (ToPng): whole by construction,
  // so only its header is read, its chunks are not walked and checksummed again.
  static PicturePtr FromOwnPng(const QByteArray& bytes);
  // A picture of these pixels that keeps the PNG bytes just written of them (as FromOwnPng
  // does, so Undecoded can let the pixels go), without decoding the bytes again; null when
  // the bytes are no PNG.
  static PicturePtr WithOwnPng(const Picture& pixels, const QByteArray& bytes);

  // Cheap: a deferred picture not decoded yet counts as not null, at its declared size.
  bool IsNull() const;
  int Width() const;
  int Height() const;
  // Whether there are pixels to draw: decodes a deferred picture first, so one whose stored
  // bytes turn out damaged has none.
  bool HasPixels() const { return !Image().isNull(); }
  // The pixels have been decoded (always, unless made by FromEncoded).
  bool IsDecoded() const;
  // A picture over the same encoded bytes, not decoded yet and with the same PixelsKey, so
  // a holder can let the decoded pixels go and have them decoded again when next drawn;
  // null when this picture keeps no encoded bytes (made from pixels, or written since) or
  // its bytes failed to decode (it holds no pixels to let go, and would only fail again).
  PicturePtr Undecoded() const;
  // The size of the encoded bytes a FromEncoded picture keeps (decoded since or not); 0 for
  // a picture that keeps none.
  std::int64_t EncodedSize() const;

  const QImage& Image() const;
  // Write access to the pixels drops the kept PNG bytes, which might no longer match.
  QImage& Image();
  // Identifies the pixels: unchanged as long as they are not written, and known without
  // decoding a deferred picture.
  std::int64_t PixelsKey() const;

  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void Fill(Color c);

  // The grey mask of the current alpha (black where opaque).
  PicturePtr Mask() const;
  // Masks the picture with a grey picture of the same size: each pixel's coverage is
  // multiplied by (255 - grey) / 255, so an opaque picture gets alpha = 255 - grey.
  // Ignored when the sizes differ.
  void ApplyMask(const Picture& mask);

  PicturePtr Copy() const { return FromImage(Image().copy()); }
  // The PNG bytes: those KeepPng kept, handed over once, else encoded now.
  QByteArray ToPng() const;
  // Encodes the PNG bytes now and keeps them for the next ToPng, as long as the pixels do
  // not change: the encoding can then be done ahead, on a background thread before the
  // picture is shared, and the save that stores the picture does not wait for it. They are
  // handed over rather than held on, so a picture kept in memory afterwards does not keep
  // its file as well.
  void KeepPng();

 private:
  struct Deferred;
  // PNG bytes as a picture decoded when first drawn, their declared size held to the limits
  // and the check, and with checkChunks their chunks checked whole (see FromEncoded).
  static PicturePtr Deferring(const QByteArray& bytes, const EncodedCheck& check,
                              bool checkChunks);
  QByteArray EncodePng() const;
  // The deferred pixels become this picture's own, so they can be written.
  void TakeDeferred();

  QImage mImage;                // Format_ARGB32_Premultiplied, 72 dpi
  mutable QByteArray mKeptPng;  // from KeepPng until the next ToPng; empty when none is kept
  std::shared_ptr<Deferred> mDeferred;  // encoded pixels not yet taken over, or null
  int mDeferredWidth = 0;               // their size, as the PNG header declares it,
  int mDeferredHeight = 0;              // until they are decoded
  std::int64_t mDeferredKey = 0;  // the deferred pixels' key, kept once taken over...
  std::int64_t mTakenKey = 0;     // ...while mImage still has this cache key
};

}  // namespace plat
