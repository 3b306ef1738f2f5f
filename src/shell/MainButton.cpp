#include "shell/MainButton.h"

#include "foundation/Theme.h"
#include "platform/Silhouette.h"

namespace {
constexpr int kPictureLeft = 15;
constexpr int kPictureTop = 5;
constexpr int kPictureSize = 42;
}  // namespace

std::shared_ptr<MainButton> MainButton::Create(plat::PicturePtr picture, const std::string& caption,
                                               bool useOverlay) {
  using namespace GlobalDefs::Theme;
  return Create(std::move(picture), caption, MenuTextColor, useOverlay, NavMainBg,
                NavNewProjHoverBg, NavProjBg);
}

std::shared_ptr<MainButton> MainButton::Create(plat::PicturePtr picture, const std::string& caption,
                                               plat::Color textColor, bool useOverlay,
                                               plat::Color idle, plat::Color hover,
                                               plat::Color active) {
  auto button = std::make_shared<MainButton>(ConstructKey{});
  button->Constructor(std::move(picture), caption, textColor, useOverlay, idle, hover, active);
  return button;
}

void MainButton::Constructor(plat::PicturePtr picture, const std::string& caption,
                             plat::Color textColor, bool useOverlay, plat::Color idle,
                             plat::Color hover, plat::Color active) {
  MenuLbl = std::make_shared<FlatUILabel>(caption, 12, "Open Sans");
  MenuLbl->TextColor = textColor;
  MenuLbl->TextAlign = 1;
  MenuLbl->Reposition(0, 48, kSize, 20);
  AddChild(MenuLbl);
  SetWidth(kSize);
  SetHeight(kSize);
  SetBtnPic(std::move(picture));
  BtnTxt = caption;
  SetUseOverlay(useOverlay);
  IdleColor = idle;
  HoverColor = hover;
  ActiveColor = active;
}

void MainButton::SetActive(bool value) {
  mActive = value;
  BackColor = value ? ActiveColor : IdleColor;
  Invalidate();
}

void MainButton::SetBtnPic(plat::PicturePtr picture) {
  mBtnPic = std::move(picture);
  CachedImage.reset();
}

void MainButton::SetUseOverlay(bool value) {
  mUseOverlay = value;
  CachedImage.reset();
}

void MainButton::HandleOpen() { BackColor = IdleColor; }

void MainButton::HandleMouseEnter(int, int) {
  BackColor = HoverColor;
  Invalidate();
}

void MainButton::HandleMouseExit() {
  BackColor = mActive ? ActiveColor : IdleColor;
  Invalidate();
}

bool MainButton::HandleMouseDown(int, int) {
  mActive = !mActive;
  BackColor = mActive ? ActiveColor : IdleColor;
  Invalidate();
  OnAction.Raise(*this);
  return true;
}

void MainButton::BuildCachedImage() {
  // Pictures here always carry an alpha channel, so the own-colour picture is drawn as it is.
  CachedImage = mUseOverlay ? plat::Silhouette(mBtnPic, GlobalDefs::Theme::ImageOverlay) : mBtnPic;
}

void MainButton::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (!mBtnPic) return;
  if (!CachedImage) BuildCachedImage();
  if (!CachedImage) return;
  g.DrawPicture(CachedImage, kPictureLeft, kPictureTop, kPictureSize, kPictureSize, 0, 0,
                CachedImage->Width(), CachedImage->Height());
}
