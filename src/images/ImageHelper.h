#pragma once
// Stateless picture functions shared by import, canvas and export: decoding JPEG files into
// the display's colour profile, conversion between ICC profiles, capture dates, proportional
// scaling, thumbnails in a box and tilt correction.
//
// Every picture held in memory is in the display profile (GetDisplayProfile): import converts
// into it, the writers convert out of it. Results are new pictures unless a function says it
// hands back its argument. A null picture gives a null result (MakeThumbnailAtSize excepted).
// Pixel arithmetic drops fractions; a computed side never falls below one pixel.
// Called on the main thread; nothing here holds state, so other threads may call it too.

#include <QByteArray>
#include <QDateTime>
#include <cstddef>
#include <optional>
#include <string>

#include "images/ImportedImage.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/imaging/ColorProfile.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PictureLimits.h"

class ImageHelper {
 public:
  static constexpr int kProxySize = 1500;         // longer side of a proxy
  static constexpr int kThumbSize = 350;          // shorter side of a thumbnail
  static constexpr int kDateSearchBytes = 65536;  // where the EXIF dates of a JPEG lie
  // The longest side of any picture the system makes.
  static constexpr int kMaxSide = plat::PictureLimits::kMaxSide;

  // ---- Colour ----
  // The picture itself when either profile is missing; null when the conversion fails.
  static plat::PicturePtr ConvertColorProfile(const plat::PicturePtr& picture,
                                              const plat::ColorProfilePtr& input,
                                              const plat::ColorProfilePtr& output);
  // As above after opening both profiles; empty or unreadable data counts as missing.
  static plat::PicturePtr ConvertColorProfile(const plat::PicturePtr& picture,
                                              const QByteArray& inputIcc,
                                              const QByteArray& outputIcc);
  // The display's profile: the sRGB working profile, which is what the application shows.
  static QByteArray GetDisplayProfile();
  // Converts a freshly decoded picture, in place, from the pixels' own profile to the target
  // (empty: the display profile) when they differ and convert is set, as every imported
  // photograph is; leaves it as it is, with a log line naming the picture (shown: its file's
  // name) and the profile, when the profile cannot be read or the conversion fails.
  static void ToTarget(plat::Picture& picture, const QByteArray& pixelProfile, bool convert,
                       const QByteArray& target, const std::string& shown);
  // The profile's description as one line for people to read: control characters and runs
  // of blanks become one space, and a description past kShownProfileNameBytes is cut there,
  // at a whole character, with an ellipsis. Empty when the profile has none.
  static std::string ShownProfileName(const plat::ColorProfile& profile);
  static constexpr std::size_t kShownProfileNameBytes = 120;
  // The same in quotes for the log, or a word that it has none.
  static std::string NamedProfile(const plat::ColorProfile& profile);

  // ---- Decoding ----
  // The whole file decoded, turned upright by its EXIF orientation and, when convert is set
  // and the file carries a profile other than the target (empty target: the display
  // profile), converted. Null when it does not decode.
  static plat::PicturePtr ImportPictureMBS(const plat::FolderItem& file, bool convert,
                                           const QByteArray& target, bool retry);
  // The same, converted into the display profile, decoded at that fraction (0 to 1) of each
  // side of the file, but never below a quarter: the DCT shrinks as far as its fast scales
  // go and the rows are averaged down the rest of the way. The whole file for a fraction of
  // 1 or more. Safe on any thread.
  static plat::PicturePtr ImportPictureAtLeast(const plat::FolderItem& file, double fraction);
  // Proxy, thumbnail, capture date, sizes, name and path of a file, or none when it does not
  // decode. The proxy is decoded straight at about its size and only it is colour converted.
  // Proxy, thumbnail and sizes are upright, by the file's EXIF orientation.
  static std::optional<ImportedImage> ImportPictureToImageMBS(const plat::FolderItem& file,
                                                              bool convert,
                                                              const QByteArray& target, bool retry);
  // The same, with the decoder's reason when the file does not decode.
  static ImportAttempt AttemptImportToImage(const plat::FolderItem& file, bool convert,
                                            const QByteArray& target, bool retry);
  // The earliest EXIF date text in the file's first 64 KB, else the file's modification
  // date; none for a folder or a file that cannot be opened.
  static std::optional<QDateTime> GetCaptureDate(const plat::FolderItem& file);

  // ---- Scaling ----
  static plat::PicturePtr ScalePictureToWidth(const plat::PicturePtr& picture, int width);
  static plat::PicturePtr ScalePictureToHeight(const plat::PicturePtr& picture, int height);
  // Longer side to size; with onlyShrink, a picture that already fits is handed back itself.
  static plat::PicturePtr ScalePictureTo(const plat::PicturePtr& picture, int size,
                                         bool onlyShrink);
  // Shorter side to size; with onlyShrink, a picture whose shorter side is at most size is
  // handed back itself. Without it the picture is always scaled, up or down. A picture so
  // thin that its longer side would pass kMaxSide gets that longer side instead.
  static plat::PicturePtr ScalePictureToMin(const plat::PicturePtr& picture, int size,
                                            bool onlyShrink);
  // Exactly width x height: fit leaves transparent bars, fill crops the centre. A null picture
  // is logged and gives a transparent picture of that size.
  static plat::PicturePtr MakeThumbnailAtSize(const plat::PicturePtr& picture, int width,
                                              int height, bool fill);
  // Rotated by the angle and cropped to the largest centred rectangle of the same proportions
  // that lies inside the rotated picture.
  static plat::PicturePtr TiltCorrect(const plat::PicturePtr& picture, double degrees);

 private:
  // Decodes (once more on failure when retry is set), converts and turns upright.
  static plat::PicturePtr Import(const plat::FolderItem& file, bool convert,
                                 const QByteArray& target, bool retry,
                                 const plat::JpegReadOptions& options);
  // One decode attempt; logs under the operation's name when it fails.
  static plat::JpegReadResult Decode(const plat::FolderItem& file, const char* operation,
                                     const plat::JpegReadOptions& options);
  // A new picture of exactly width x height holding the whole source scaled.
  static plat::PicturePtr Resized(const plat::Picture& source, int width, int height);
  // The fill case of MakeThumbnailAtSize: the centred crop of the box's proportion, scaled
  // to exactly the box.
  static plat::PicturePtr FilledBox(const plat::Picture& picture, int boxW, int boxH, bool wider);
  // The size ScalePictureTo gives (without only-shrink).
  static QSize LongerSideSize(int width, int height, int size);
  // The crop of TiltCorrect for a picture of that size.
  static QSize TiltCropSize(int width, int height, double degrees);
};
