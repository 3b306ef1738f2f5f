#include "branding/SMLogoBox.h"

#include <png.h>

#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

#include "foundation/Debug.h"
#include "foundation/Extensions.h"
#include "foundation/KorvoFileTypes.h"
#include "images/ImageHelper.h"
#include "pages/StoredRowRepair.h"
#include "persistence/Date.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/PictureAlpha.h"
#include "platform/SpecialFolders.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PictureLimits.h"
#include "shell/Pictures.h"
#include "shell/UserSave.h"

namespace {

enum class LogoFileKind { Other, Jpeg, Png };

// The kind told by the file's first bytes, never by its name.
LogoFileKind KindOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 8> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return LogoFileKind::Other;
  static constexpr std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (head == kPng) return LogoFileKind::Png;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return LogoFileKind::Jpeg;
  return LogoFileKind::Other;
}

bool WithinCap(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width * height <= StoredRowRepair::MaxPicturePixels();
}

// The size a logo of width x height is kept at: its longer side at most the logo limit,
// the proportions kept and no side under one pixel. A look never shows a logo larger.
QSize KeptSize(int width, int height) {
  const int longer = std::max(width, height);
  if (longer <= plat::PictureLimits::kMaxLogoSide) return {width, height};
  const double scale = static_cast<double>(plat::PictureLimits::kMaxLogoSide) / longer;
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

// libpng reports errors by longjmp; a file it cannot read carries no profile we know.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// The chunks before the image data read, and the profile among them copied into `profile`.
// False when libpng gave up on the file. No object lives in this frame across a libpng call.
bool ReadPngProfile(png_structp png, png_infop info, std::FILE* file, QByteArray* profile) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  png_charp name = nullptr;
  int compression = 0;
  png_bytep data = nullptr;
  png_uint_32 length = 0;
  if (png_get_iCCP(png, info, &name, &compression, &data, &length))
    *profile = QByteArray(reinterpret_cast<const char*>(data), qsizetype(length));
  return true;
}

// The ICC profile a PNG file carries; empty when it carries none, or one libpng refuses
// (a damaged chunk, a profile of another colour space than the pixels'). libpng inflates it
// within its own limit on a chunk's size.
QByteArray PngIccProfile(const std::filesystem::path& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return {};
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  QByteArray profile;
  if (info && !ReadPngProfile(png, info, file.get(), &profile)) profile.clear();
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return profile;
}

SMLogoBox::LogoFile ReadJpeg(const QString& path, QByteArray& profile) {
  plat::JpegReadOptions options;
  options.maxPixels = StoredRowRepair::MaxPicturePixels();
  options.fitTo = KeptSize;
  plat::JpegReadResult result = plat::JpegCodec::Read(path, options);
  if (!result.Ok() || !result.picture || result.picture->IsNull())
    return {nullptr,
            !WithinCap(result.width, result.height) && result.width > 0 && result.height > 0};
  profile = result.pixelProfile;
  return {result.picture, false};
}

// A PNG, its size read from the header before any pixel is decoded, decoded at the kept
// size. Whether it has an alpha channel is decided on the decoded image, before it becomes
// a picture (every picture has one).
SMLogoBox::LogoFile ReadPng(const std::filesystem::path& file, bool& hadAlpha,
                            QByteArray& profile) {
  const QString path = QString::fromStdString(file.string());
  QImageReader reader(path, "png");
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  if (size.isValid() && !WithinCap(size.width(), size.height())) return {nullptr, true};
  if (!size.isValid()) return {};
  // Qt's own allocation limit (128 MB) would refuse a PNG the JPEG reader takes; the pixel
  // cap checked above is the one bound for both kinds.
  reader.setAllocationLimit(static_cast<int>(plat::PictureLimits::kMaxBytes / (1024 * 1024)));
  const QSize kept = KeptSize(size.width(), size.height());
  if (kept != size) reader.setScaledSize(kept);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return {};
  hadAlpha = image.hasAlphaChannel();
  // The pixels are converted from the file's own profile below, by the same means as a
  // photograph's; a tag of Qt's own would claim a space they are no longer in.
  image.setColorSpace(QColorSpace());
  profile = PngIccProfile(file);
  return {plat::Picture::FromImage(std::move(image)), false};
}

// A picture scaled proportionally to fit width x height.
plat::PicturePtr FitInto(const plat::PicturePtr& pic, int width, int height) {
  if (!pic || pic->IsNull() || width < 1 || height < 1) return nullptr;
  const double picRatio = static_cast<double>(pic->Width()) / pic->Height();
  const double boxRatio = static_cast<double>(width) / height;
  return picRatio < boxRatio ? ImageHelper::ScalePictureToHeight(pic, height)
                             : ImageHelper::ScalePictureToWidth(pic, width);
}

}  // namespace

SMLogoBox::SMLogoBox(StampraLogoPtr logo) : Logo(std::move(logo)) {
  if (Logo) {
    if (Logo->Pic && !Logo->Pic->IsNull()) {
      Pic = plat::Picture::Create(Logo->Pic->Width(), Logo->Pic->Height());
      plat::Graphics g = plat::Graphics::ForPicture(Pic);
      g.DrawPicture(Logo->Pic, 0, 0);
    }
  } else {
    Blank = true;
    Pic = BlankPicture();
  }
}

plat::PicturePtr SMLogoBox::BlankPicture() {
  const plat::PicturePtr icon = Pictures::AddImagesIcon();
  if (!icon || icon->IsNull()) return nullptr;
  auto pic = plat::Picture::Create(icon->Width() * 2, icon->Height() * 2);
  {
    plat::Graphics g = plat::Graphics::ForPicture(pic);
    g.DrawPicture(icon, pic->Width() / 4, pic->Height() / 4);
  }
  plat::PictureAlpha::TintCoverage(*pic, plat::Color(0xFFFFFFu));
  return pic;
}

SMLogoBox::LogoFile SMLogoBox::ReadLogoFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  LogoFile file;
  bool hadAlpha = false;
  QByteArray profile;  // the one the decoded pixels are in; empty: none known
  switch (KindOf(path)) {
    case LogoFileKind::Jpeg: file = ReadJpeg(QString::fromStdString(path.string()), profile); break;
    case LogoFileKind::Png: file = ReadPng(path, hadAlpha, profile); break;
    case LogoFileKind::Other: return {};
  }
  if (!file.Picture) return file;
  if (!hadAlpha) file.Picture = Extensions::ConvertToAlpha(file.Picture);
  // Drawn over photographs in the working space, the logo must be in it too.
  ImageHelper::ToTarget(*file.Picture, profile, true, {}, path.filename().string());
  return file;
}

// ---------------------------------------------------------------- choosing

bool SMLogoBox::ImportLogo() {
  const auto file = plat::Dialogs::Instance().OpenFile("", KorvoFileTypes::JpegAndPngFilter(),
                                                       plat::SpecialFolders::PicturesOrHome());
  if (!file) return false;
  LogoFile read = ReadLogoFile(*file);
  if (!read.Picture) {
    Debug::Log("Logo import: " + file->filename().string() +
               (read.TooLarge ? " has more pixels than a picture may have"
                              : " is no readable JPEG or PNG"));
    plat::MessageBox::Instance().Show(read.TooLarge ? kTooLargeText : kUnreadableText,
                                      plat::MessageBox::Buttons::Ok,
                                      plat::MessageBox::Icon::Warning);
    return false;
  }
  Logo = StampraLogo::Create();
  Logo->Pic = std::move(read.Picture);
  return true;
}

bool SMLogoBox::HandleMouseDown(int, int) {
  if (Blank && !ImportLogo()) return true;
  if (!Logo) return true;
  Logo->LastUsed = Date::Now();
  // The logo is placed even when it could not be stored in the library of logos.
  UserSave::Run("The logo", [this] { Logo->Save(); });
  // The handler may close the overlay and this tile with it; the picture stays ours.
  const plat::PicturePtr pic = Logo->Pic;
  auto keepAlive = shared_from_this();
  LogoSelected.Raise(*this, pic);
  return true;
}

// ---------------------------------------------------------------- painting

const plat::PicturePtr& SMLogoBox::ScaledToTile() {
  if (mScaledWidth != Width() || mScaledHeight != Height()) {
    mScaled = FitInto(Pic, Width() - 2, Height() - 2);
    mScaledWidth = Width();
    mScaledHeight = Height();
  }
  return mScaled;
}

void SMLogoBox::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(Blank ? kBlankFill : kLogoFill);
  g.FillRect(0, 0, Width(), Height());
  if (!Blank) {
    g.SetForeColor(kFrame);
    g.DrawRect(0, 0, Width(), Height());
  }
  const plat::PicturePtr& pic = ScaledToTile();
  if (!pic) return;
  g.DrawPicture(pic, static_cast<int>(Width() / 2.0 - pic->Width() / 2.0),
                static_cast<int>(Height() / 2.0 - pic->Height() / 2.0));
}
