/*
 * Builds the built-in looks as a tree of copies. Simple sets the base values and its one text,
 * Derive copies a look under a new name, and the other functions change only what sets their look
 * apart. A value changed in Simple, ColorBar or Below therefore carries over to the looks copied
 * from it, unless they set it themselves. Looks runs the functions so that a source exists before
 * its copies are made.
 */
#include "branding/DefaultStyles.h"

#include <string>

#include "foundation/Extensions.h"
#include "shell/Pictures.h"

namespace {

using Anchor = StampraLook::AnchorType;
using Corner = StampraLook::AnchorCorner;
using Side = StampraLook::Extension;

constexpr plat::Color kWhite{0x00FFFFFFu};
constexpr plat::Color kBlack{0x00000000u};

// The one text line every default look carries, on the image at its top-right corner,
// turned to run down the edge.
void AddText(StampraLook& look) {
  // The line is tied to its look by LookId as well as by its place in the list. Anchor and corner
  // are stored in the text as plain integers, hence the casts here and in the looks that move it.
  auto text = PersistentObject::New<StampraText>();
  look.Text.push_back(text);
  text->LookId = look.Id;
  text->AnchorType = static_cast<std::int32_t>(Anchor::ImageArea);
  text->Corner = static_cast<std::int32_t>(Corner::TopRight);
  text->SetBold(false);
  text->SetItalic(false);
  text->SetFont("Arial");
  text->SetLineHeightPercent(0.031);
  text->Opacity = 1.0;
  text->SetRawText("\xC2\xA9 Your Photography");
  text->SetRotation(90);
  text->SetTextColor(kWhite);
  text->XPercent = 0.024;
  text->YPercent = 0.024;
}

// The values set here are the starting point of the whole tree, including those that have no
// effect yet in this look.
StampraLookPtr Simple() {
  auto look = PersistentObject::New<StampraLook>();
  look->Name = "Simple";
  look->BackgroundColor = kWhite;
  look->BarColor = plat::Color(0x80FFFFFFu);
  // The bar's corner, size and offset are filled in although ShowBar is false: ColorBar later
  // turns the bar on and replaces only its colour.
  look->BarCorner = Corner::BottomLeft;
  look->BarSize = 0.1;
  look->BarY = 0.05;
  look->ShowBar = false;
  look->DropShadowAmount = 0.0;
  // Blur, colour, direction and distance are given although the amount is 0. FramedStrokeShadow
  // and WithShadow raise only the amount and rely on the rest from here.
  look->DropShadowBlur = 0.0125;
  look->DropShadowColor = kBlack;
  look->DropShadowDirection = 0.9;
  look->DropShadowDistance = 0.009;
  look->ExtensionAmount = 0.0;
  look->ExtensionSide = Side::Bottom;
  look->KeylineColor = kBlack;
  look->KeylineThickness = 0.0;
  look->SetLogoAnchorType(Anchor::ImageArea);
  look->SetLogoCorner(Corner::BottomLeft);
  look->SetLogoRotation(0);
  look->SetLogoSize(0.11);
  look->LogoOpacity = 1.0;
  look->SetLogoX(0.032);
  look->SetLogoY(0.032);
  // Without the resources the look keeps the stand-in logo its constructor gave it.
  if (auto sample = Pictures::SampleLogo()) look->SetLogo(Extensions::ConvertToAlpha(sample));
  look->RecolorType = GlobalDefs::EnumRecolorType::OriginalColor;
  look->ShowLogo = true;
  look->Spacing = 0.0;
  look->ImageSpacing = 0.003;
  AddText(*look);
  return look;
}

// Takes everything but the name from the source. The caller then edits the copy, so the source
// must not share its text objects with it, or the edits would show in both looks.
StampraLookPtr Derive(const StampraLookPtr& from, const std::string& name) {
  StampraLookPtr look = from->DeepCopy();
  look->Name = name;
  return look;
}

// Needs a look with at least one text, since front() on an empty list is undefined. AddText puts
// one into Simple, and the derived looks depend on the copy carrying it along.
StampraText& TextOf(const StampraLookPtr& look) { return *look->Text.front(); }

StampraLookPtr Framed(const StampraLookPtr& simple) {
  auto look = Derive(simple, "Framed");
  look->SetLogoX(0.046);
  look->SetLogoY(0.046);
  look->Spacing = 0.027;
  TextOf(look).XPercent = 0.044;
  TextOf(look).YPercent = 0.044;
  return look;
}

// Copied from Simple and not from Framed, so it sets its own, slightly smaller spacing of 0.02 and
// insets to match. The image spacing drops from 0.003 to 0.
StampraLookPtr FramedStrokeShadow(const StampraLookPtr& simple) {
  auto look = Derive(simple, "Framed with Stroke & Shadow");
  look->DropShadowAmount = 0.35;
  look->KeylineThickness = 0.02;
  look->SetLogoX(0.042);
  look->SetLogoY(0.042);
  look->Spacing = 0.02;
  look->ImageSpacing = 0.0;
  TextOf(look).XPercent = 0.039;
  TextOf(look).YPercent = 0.039;
  return look;
}

// Logo and text both change their anchor from the image area to the bar, so their offsets are set
// anew as well. The text also loses its quarter turn and becomes black, where Simple has it white.
StampraLookPtr ColorBar(const StampraLookPtr& simple) {
  auto look = Derive(simple, "Color Bar");
  look->BarColor = plat::Color(0x72FFFFFFu);
  look->SetLogoAnchorType(Anchor::ColorBar);
  look->SetLogoCorner(Corner::MiddleLeft);
  look->SetLogoSize(0.1);
  look->SetLogoX(0.028);
  look->SetLogoY(0.0);
  look->ShowBar = true;
  StampraText& text = TextOf(look);
  text.AnchorType = static_cast<std::int32_t>(Anchor::ColorBar);
  text.Corner = static_cast<std::int32_t>(Corner::BottomRight);
  text.SetLineHeightPercent(0.025);
  text.SetRotation(0);
  text.SetTextColor(kBlack);
  text.XPercent = 0.016;
  text.YPercent = 0.016;
  text.Opacity = 0.87;
  return look;
}

// Unlike Framed, this leaves the logo and text offsets alone: both hang on the bar, not on the
// image area.
StampraLookPtr ColorBarFramed(const StampraLookPtr& colorBar) {
  auto look = Derive(colorBar, "Color Bar Framed");
  look->Spacing = 0.027;
  return look;
}

StampraLookPtr ColorBarFramedStrokeShadow(const StampraLookPtr& colorBar) {
  auto look = Derive(colorBar, "Color Bar Framed with Stroke & Shadow");
  look->DropShadowAmount = 0.35;
  look->KeylineThickness = 0.02;
  look->Spacing = 0.02;
  look->ImageSpacing = 0.0;
  return look;
}

// Only the logo moves into the extension; its size equals the extension's amount, 0.07. The side
// stays Bottom as in Simple. The text remains on the image area with the same offsets as in
// Framed.
StampraLookPtr Below(const StampraLookPtr& simple) {
  auto look = Derive(simple, "Below");
  look->ExtensionAmount = 0.07;
  look->SetLogoAnchorType(Anchor::Extension);
  look->SetLogoCorner(Corner::TopLeft);
  look->SetLogoSize(0.07);
  look->SetLogoX(0.02);
  look->SetLogoY(0.01);
  look->Spacing = 0.027;
  TextOf(look).XPercent = 0.044;
  TextOf(look).YPercent = 0.044;
  return look;
}

// Sets the thickness only; the black keyline colour comes down from Simple.
StampraLookPtr WithStroke(const StampraLookPtr& from, const std::string& name) {
  auto look = Derive(from, name);
  look->KeylineThickness = 0.02;
  return look;
}

StampraLookPtr WithShadow(const StampraLookPtr& from, const std::string& name) {
  auto look = Derive(from, name);
  look->DropShadowAmount = 0.35;
  look->ImageSpacing = 0.0;
  return look;
}

// Starts from Below, so the logo is already anchored to the extension at its top-left corner. With
// the logo turned by 90 degrees its offsets trade places, 0.02 and 0.01 becoming 0.01 and 0.02,
// and its size follows the new amount of 0.09.
StampraLookPtr Left(const StampraLookPtr& below) {
  auto look = Derive(below, "Left");
  look->ExtensionAmount = 0.09;
  look->ExtensionSide = Side::Left;
  look->SetLogoRotation(90);
  look->SetLogoSize(0.09);
  look->SetLogoX(0.01);
  look->SetLogoY(0.02);
  TextOf(look).Corner = static_cast<std::int32_t>(Corner::BottomRight);
  TextOf(look).SetRotation(0);
  return look;
}

// The logo sits in the centre, so both offsets go to 0. It grows from 0.11 to 0.284 and its
// opacity falls from 1.0 to 0.62.
StampraLookPtr WatermarkLogo(const StampraLookPtr& simple) {
  auto look = Derive(simple, "Watermark Logo");
  look->SetLogoCorner(Corner::Centre);
  look->SetLogoX(0.0);
  look->SetLogoY(0.0);
  look->SetLogoSize(0.284);
  look->LogoOpacity = 0.62;
  TextOf(look).Corner = static_cast<std::int32_t>(Corner::BottomRight);
  TextOf(look).SetRotation(0);
  return look;
}

// Replaces the blur and distance that other shadowed looks take from Simple, and turns the keyline
// white.
StampraLookPtr MountedLook(const StampraLookPtr& simple) {
  auto look = Derive(simple, "Mounted Look");
  look->DropShadowAmount = 0.8;
  look->DropShadowBlur = 0.015;
  look->DropShadowDistance = 0.0;
  look->KeylineColor = kWhite;
  look->KeylineThickness = 0.018;
  look->Spacing = 0.028;
  look->ImageSpacing = 0.0;
  look->SetLogoX(0.055);
  look->SetLogoY(0.055);
  TextOf(look).XPercent = 0.055;
  TextOf(look).YPercent = 0.055;
  return look;
}

}  // namespace

std::vector<StampraLookPtr> DefaultStyles::Looks() {
  // Looks that are copied again, or changed after copying, get a variable; the others are made
  // directly in the list below. The copying is finished before the caller receives the sources
  // themselves as tiles.
  const StampraLookPtr simple = Simple();
  const StampraLookPtr colorBar = ColorBar(simple);
  const StampraLookPtr below = Below(simple);
  const StampraLookPtr belowStroke = WithStroke(below, "Below with Stroke");
  const StampraLookPtr left = Left(below);
  const StampraLookPtr leftStroke = WithStroke(left, "Left with Stroke");
  // Built on leftStroke, so it unites the extension of Left, the keyline of 0.02 and the shadow
  // amount of 0.35.
  StampraLookPtr leftShadow = WithShadow(leftStroke, "Left with Stroke & Shadow");
  // The one look whose shadow falls another way.
  leftShadow->DropShadowDirection = 2.3;
  return {simple,
          Framed(simple),
          FramedStrokeShadow(simple),
          colorBar,
          ColorBarFramed(colorBar),
          ColorBarFramedStrokeShadow(colorBar),
          below,
          belowStroke,
          WithShadow(belowStroke, "Below with Stroke & Shadow"),
          left,
          leftStroke,
          leftShadow,
          WatermarkLogo(simple),
          MountedLook(simple)};
}
