#include "branding/SMLogoBox.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
#include "platform/imaging/PngReader.h"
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

// A PNG, its size read from the header before any pixel is decoded, scaled down to the
// kept size. Whether it has transparency is told by the file (an alpha channel or a colour
// key), before it becomes a picture (every picture has an alpha channel).
SMLogoBox::LogoFile ReadPng(const std::filesystem::path& file, bool& hadAlpha,
                            QByteArray& profile) {
  plat::PngReadResult read = plat::PngReader::ReadFile(QString::fromStdString(file.string()),
                                                       StoredRowRepair::MaxPicturePixels());
  if (read.status == plat::PngReadStatus::TooLarge) return {nullptr, true};
  if (!read.Ok()) return {};
  QImage image = std::move(read.image);
  const QSize kept = KeptSize(image.width(), image.height());
  if (kept != image.size())
    image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  hadAlpha = read.hasAlpha;
  profile = read.pixelProfile;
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
  const auto file = plat::Dialogs::Instance().OpenFile(
      kChooserTitle, KorvoFileTypes::JpegAndPngFilter(), plat::SpecialFolders::PicturesOrHome());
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
