/*
 * Edits a copy of an EXIF block in place through a small bounds-checked TIFF accessor. Adapt finds
 * the TIFF header, walks the first directory and from there the Exif directory, overwriting single
 * numbers where they lie, and last follows the link to the thumbnail directory to blank and unlink
 * it. Nothing is inserted or moved, so the offsets stored in the block keep their meaning.
 */
#include "export/BrandedExif.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint16_t kImageWidth = 0x0100;
constexpr std::uint16_t kImageLength = 0x0101;
constexpr std::uint16_t kOrientation = 0x0112;
constexpr std::uint16_t kExifIfd = 0x8769;
constexpr std::uint16_t kPixelXDimension = 0xA002;
constexpr std::uint16_t kPixelYDimension = 0xA003;
constexpr std::uint16_t kThumbnailOffset = 0x0201;
constexpr std::uint16_t kThumbnailLength = 0x0202;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr int kEntrySize = 12;

// The TIFF data inside the block, read and written in its own byte order. Every access is
// checked against the end of the data; an access past it reads 0 and writes nothing.
class Tiff {
 public:
  Tiff(char* data, std::size_t size) : mData(reinterpret_cast<unsigned char*>(data)), mSize(size) {
    // The size test comes first, so the byte order mark is read only when the 8 header bytes
    // exist.
    mValid =
        size >= 8 && ((mData[0] == 'I' && mData[1] == 'I') || (mData[0] == 'M' && mData[1] == 'M'));
    mLittle = mValid && mData[0] == 'I';
    // U16 depends on mLittle, so the byte order must be settled before the number 42 can be
    // checked.
    mValid = mValid && U16(2) == 42;
  }

  bool Valid() const { return mValid; }
  bool Fits(std::size_t offset, std::size_t length) const {
    // Subtracting from mSize instead of adding offset and length avoids a sum that wraps around
    // and looks small enough.
    return offset <= mSize && length <= mSize - offset;
  }

  std::uint16_t U16(std::size_t at) const {
    if (!Fits(at, 2)) return 0;
    return mLittle ? static_cast<std::uint16_t>(mData[at] | mData[at + 1] << 8)
                   : static_cast<std::uint16_t>(mData[at] << 8 | mData[at + 1]);
  }
  std::uint32_t U32(std::size_t at) const {
    if (!Fits(at, 4)) return 0;
    const std::uint32_t a = U16(at), b = U16(at + 2);
    return mLittle ? (b << 16 | a) : (a << 16 | b);
  }
  void SetU16(std::size_t at, std::uint16_t value) {
    if (!Fits(at, 2)) return;
    mData[at + (mLittle ? 0 : 1)] = static_cast<unsigned char>(value & 0xFF);
    mData[at + (mLittle ? 1 : 0)] = static_cast<unsigned char>(value >> 8);
  }
  void SetU32(std::size_t at, std::uint32_t value) {
    if (!Fits(at, 4)) return;
    SetU16(at + (mLittle ? 0 : 2), static_cast<std::uint16_t>(value & 0xFFFF));
    SetU16(at + (mLittle ? 2 : 0), static_cast<std::uint16_t>(value >> 16));
  }
  void Blank(std::size_t offset, std::size_t length) {
    if (Fits(offset, length)) std::memset(mData + offset, 0, length);
  }

  // The number of entries of the directory at offset, 0 when it does not fit.
  std::uint16_t EntryCount(std::size_t ifd) const {
    const std::uint16_t count = U16(ifd);
    // The 4 extra bytes are the link to the next directory. A count of 0 for a directory that does
    // not fit makes the loops over its entries do nothing.
    return Fits(ifd + 2, std::size_t{count} * kEntrySize + 4) ? count : 0;
  }
  static std::size_t Entry(std::size_t ifd, int index) { return ifd + 2 + index * kEntrySize; }
  std::size_t NextLink(std::size_t ifd) const { return Entry(ifd, EntryCount(ifd)); }

  // Sets a one-value SHORT or LONG entry; a value a SHORT cannot hold leaves it as it was.
  void SetNumber(std::size_t entry, std::uint32_t value) {
    if (U32(entry + 4) != 1) return;
    if (U16(entry + 2) == kLong) SetU32(entry + 8, value);
    // A SHORT fills the first two bytes of the 4-byte value field in either byte order, so it is
    // written at entry + 8 in both.
    if (U16(entry + 2) == kShort && value <= 0xFFFF)
      SetU16(entry + 8, static_cast<std::uint16_t>(value));
  }

  // Bytes taken by an entry's values; those over 4 lie at the offset in the entry.
  std::size_t ValueBytes(std::size_t entry) const {
    static const int kTypeSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    const std::uint16_t type = U16(entry + 2);
    // A type outside the table counts as 0 bytes, so nothing is blanked on its account.
    const std::size_t unit = type < 13 ? kTypeSizes[type] : 0;
    return unit * U32(entry + 4);
  }

 private:
  unsigned char* mData;
  std::size_t mSize;
  bool mLittle = true;
  bool mValid = false;
};

void SetDimensions(Tiff& tiff, std::size_t ifd, std::uint16_t widthTag, std::uint16_t heightTag,
                   int width, int height) {
  for (int i = 0; i < tiff.EntryCount(ifd); ++i) {
    const std::size_t entry = Tiff::Entry(ifd, i);
    const std::uint16_t tag = tiff.U16(entry);
    if (tag == widthTag) tiff.SetNumber(entry, static_cast<std::uint32_t>(width));
    if (tag == heightTag) tiff.SetNumber(entry, static_cast<std::uint32_t>(height));
  }
}

// Blanks the thumbnail directory, the values it points to and the thumbnail itself.
void BlankThumbnailDirectory(Tiff& tiff, std::size_t ifd) {
  const int count = tiff.EntryCount(ifd);
  std::uint32_t thumbOffset = 0, thumbLength = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t entry = Tiff::Entry(ifd, i);
    if (tiff.U16(entry) == kThumbnailOffset) thumbOffset = tiff.U32(entry + 8);
    if (tiff.U16(entry) == kThumbnailLength) thumbLength = tiff.U32(entry + 8);
    const std::size_t bytes = tiff.ValueBytes(entry);
    // Values of 4 bytes or fewer sit inside the entry and go with the directory below.
    if (bytes > 4) tiff.Blank(tiff.U32(entry + 8), bytes);
  }
  if (thumbLength > 0) tiff.Blank(thumbOffset, thumbLength);
  // The directory is blanked last because the loop still reads its entries and their offsets.
  if (count > 0) tiff.Blank(ifd, 2 + std::size_t(count) * kEntrySize + 4);
}

}  // namespace

QByteArray BrandedExif::Adapt(const QByteArray& exif, int width, int height) {
  QByteArray result = exif;
  // A copied QByteArray shares its bytes with the source; detaching gives the raw writes below
  // their own buffer, so the caller's block stays unchanged.
  result.detach();
  // TIFF offsets count from the TIFF header, so the 6-byte prefix has to be left out of the data
  // given to Tiff.
  const std::size_t start = result.startsWith(QByteArray("Exif\0\0", 6)) ? 6 : 0;
  if (result.size() <= static_cast<qsizetype>(start)) return result;
  Tiff tiff(result.data() + start, static_cast<std::size_t>(result.size()) - start);
  if (!tiff.Valid()) return result;

  const std::size_t ifd0 = tiff.U32(4);
  for (int i = 0; i < tiff.EntryCount(ifd0); ++i) {
    const std::size_t entry = Tiff::Entry(ifd0, i);
    const std::uint16_t tag = tiff.U16(entry);
    if (tag == kOrientation) tiff.SetNumber(entry, 1);
    if (tag == kExifIfd)
      SetDimensions(tiff, tiff.U32(entry + 8), kPixelXDimension, kPixelYDimension, width, height);
  }
  SetDimensions(tiff, ifd0, kImageWidth, kImageLength, width, height);

  if (tiff.EntryCount(ifd0) > 0) {
    // The link follows the last entry: a directory at 8 with 10 entries has it at 8 + 2 + 120 =
    // 130.
    const std::size_t link = tiff.NextLink(ifd0);
    const std::size_t ifd1 = tiff.U32(link);
    if (ifd1 != 0) {
      BlankThumbnailDirectory(tiff, ifd1);
      tiff.SetU32(link, 0);
    }
  }
  return result;
}
