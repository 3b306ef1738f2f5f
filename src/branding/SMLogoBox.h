#pragma once
// One tile of the logo picker: a saved logo, or the import tile (Blank) that reads a JPEG or
// PNG file into a new saved logo. A press on a tile with a logo stamps its LastUsed, saves
// it in the application database and raises LogoSelected with its picture; a press on the
// import tile asks for a file first and does nothing when the dialog is cancelled or the
// file cannot be read as a logo (the user is told why).
//
// The tile draws Pic scaled to fit inside a 1-pixel border, centred; the scaled picture is
// made once per tile size and reused by every later paint. Main thread only.

#include <filesystem>
#include <memory>
#include <string>

#include "pages/StampraLogo.h"
#include "platform/Picture.h"
#include "toolkit/Event.h"
#include "toolkit/FlatUIObject.h"

class SMLogoBox;
using SMLogoBoxPtr = std::shared_ptr<SMLogoBox>;

class SMLogoBox final : public FlatUIObject {
 public:
  static constexpr plat::Color kBlankFill{0x404040u};  // the import tile's background
  static constexpr plat::Color kLogoFill{0x808080u};   // a saved logo's background
  static constexpr plat::Color kFrame{0xFFFFFFu};      // a saved logo's 1-pixel frame
  // The title of the file chooser that imports a logo.
  static constexpr const char* kChooserTitle = "Open Jpeg or PNG as Logo";
  // Told when a chosen file is neither a readable JPEG nor a readable PNG.
  static constexpr const char* kUnreadableText =
      "The file could not be read as a logo. Please choose a JPEG or PNG picture.";
  // Told when a chosen JPEG or PNG has more pixels than any picture may have.
  static constexpr const char* kTooLargeText =
      "The picture is too large to be used as a logo. Please choose a smaller JPEG or PNG "
      "picture.";

  // What reading a logo file gave: the picture, or none and whether that was for its size.
  struct LogoFile {
    plat::PicturePtr Picture;
    bool TooLarge = false;  // the header names more pixels than the image cap
  };

  // ---- construction
  // logo: a saved logo; null makes the import tile.
  explicit SMLogoBox(StampraLogoPtr logo);

  // ---- reading a logo file
  // The picture of a regular JPEG or PNG file (the kind told by its first bytes), with an
  // alpha channel, decoded scaled down to the largest side a logo is kept at
  // (plat::PictureLimits::kMaxLogoSide); none for anything else, a damaged file, or one whose
  // header names more pixels than the image cap (checked before any pixel is decoded, and
  // then TooLarge is set).
  static LogoFile ReadLogoFile(const std::filesystem::path& path);

  // ---- state (read by the overlay and tests)
  bool Blank = false;    // the import tile
  StampraLogoPtr Logo;   // the saved logo shown; null for the import tile until an import
  plat::PicturePtr Pic;  // what the tile draws

  // ---- events that owners bind
  // The tile's logo was chosen (and saved); pic is the logo's picture.
  Event<void(SMLogoBox& box, const plat::PicturePtr& pic)> LogoSelected;

  // The picture the last paint drew (Pic scaled to the tile); null before the first paint.
  const plat::PicturePtr& ScaledPic() const { return mScaled; }

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // The import tile's picture: the add-images icon in white, centred on a clear picture
  // twice its size.
  static plat::PicturePtr BlankPicture();
  // Asks for a file and makes Logo from it; false when cancelled or unreadable.
  bool ImportLogo();
  // Pic scaled to fit the tile inside its border, made again only when the size changed.
  const plat::PicturePtr& ScaledToTile();

  plat::PicturePtr mScaled;  // Pic scaled for the tile size below
  int mScaledWidth = -1;     // the tile width mScaled was made for
  int mScaledHeight = -1;    // the tile height mScaled was made for
};
