// The zone control's bar and the edits behind its quick buttons: the ratio list, fit or
// fill, shuffle, editing the images externally, and the layering, alignment and colour
// filter lists.

#include <algorithm>
#include <random>
#include <vector>

#include "canvas/AlignmentList.h"
#include "canvas/ColorFilterList.h"
#include "canvas/DropDownList.h"
#include "canvas/DropZoneControl.h"
#include "canvas/LayeringList.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "canvas/WeakHandler.h"
#include "database/Preferences.h"
#include "images/Image.h"
#include "projects/History.h"
#include "shell/App.h"
#include "shell/Pictures.h"

void DropZoneControl::AddMenuItems() {
  // The builders return nothing, so the two caption buttons are taken from the bar by place.
  Menu->AddTextButton("", WeakHandler(this, &DropZoneControl::AspectRatioButton),
                      kAspectRatioToolTip());
  RatioButton = std::dynamic_pointer_cast<MiniMenuButton>(Menu->Children.at(0));
  Menu->AddTextButton("", WeakHandler(this, &DropZoneControl::FitFillButton), kFitFillToolTip());
  FitButton = std::dynamic_pointer_cast<MiniMenuButton>(Menu->Children.at(1));
  Menu->AddImageButton(Pictures::editimageicon(),
                       WeakHandler(this, &DropZoneControl::EditExternally), kEditExternalToolTip());
  Menu->AddImageButton(Pictures::Dropzonebring2front(),
                       WeakHandler(this, &DropZoneControl::BringToFront), kLayeringToolTip());
  Menu->AddImageButton(Pictures::Dropzoneshuffle(), WeakHandler(this, &DropZoneControl::Shuffle),
                       kShuffleToolTip());
  Menu->AddImageButton(Pictures::centericon(), WeakHandler(this, &DropZoneControl::Alignment),
                       kAlignToolTip());
  Menu->AddImageButton(Pictures::Canvasbackground(),
                       WeakHandler(this, &DropZoneControl::BackColorButton), kBackColorToolTip());
  Menu->AddImageButton(Pictures::Imagezoneblackandwhite(),
                       WeakHandler(this, &DropZoneControl::BWButton), kColorFilterToolTip());
  Menu->AddImageButton(Pictures::Dropzoneedit(), WeakHandler(this, &DropZoneControl::Edit),
                       kEditToolTip());
  Menu->AddCloseButton(WeakHandler(this, &DropZoneControl::Delete), kDeleteToolTip());
}

// ---- aspect ratio

void DropZoneControl::AspectRatioButton(MiniMenuButton& button) {
  auto list = DropDownList::Toggle(*this, kAspectRatioId, button, kAspectRatioWidth);
  if (!list) return;
  list->AddButton(k3to2(), WeakHandler(this, &DropZoneControl::ThreeToTwo));
  list->AddButton(k1to1(), WeakHandler(this, &DropZoneControl::OneToOne));
  list->AddButton(kOriginal(), WeakHandler(this, &DropZoneControl::MatchOriginal));
}

void DropZoneControl::ThreeToTwo(SubMenuButton&) { ChooseAspectRatio(0); }
void DropZoneControl::OneToOne(SubMenuButton&) { ChooseAspectRatio(1); }
void DropZoneControl::MatchOriginal(SubMenuButton&) { ChooseAspectRatio(2); }

void DropZoneControl::ChooseAspectRatio(std::int32_t rule) {
  auto zone = HandledDZ();
  // The rule in force: the list stays open and no undo step is spent.
  if (!zone || zone->AspectRatio == rule) return;
  History::Instance().TakeSnapshot("");
  SetDropDown(nullptr);
  zone->SetAspectRatio(rule);
  zone->Invalidate();
  CanvasSizeChangedOnDynamicCanvas();
  RefreshButtons();
}

// ---- fit or fill

void DropZoneControl::FitFillButton(MiniMenuButton& button) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot("");
  SetDropDown(nullptr);
  Menu->Invalidate();
  // The caption names the mode in force, set from the zone when the bar was filled.
  const bool fill = button.Text() == kFit();
  button.SetText(fill ? kFill() : kFit());
  zone->Fill = fill;
  Menu->ArrangeChildren();
  Menu->Invalidate();
  zone->Invalidate();
  zone->GenerateLayout();
  Invalidate();
}

// ---- shuffle

void DropZoneControl::Shuffle(MiniMenuButton&) {
  auto zone = HandledDZ();
  if (!zone) return;
  History::Instance().TakeSnapshot("");
  static std::mt19937 random{std::random_device{}()};
  std::shuffle(zone->ImageFrames.begin(), zone->ImageFrames.end(), random);
  zone->Invalidate();
  zone->GenerateLayout();
  Invalidate();
  CanvasSizeChangedOnDynamicCanvas();
}

// ---- edit externally

void DropZoneControl::EditExternally(MiniMenuButton&) {
  auto zone = HandledDZ();
  if (!zone) return;
  // Each image once, at its first frame.
  std::vector<ImagePtr> images;
  for (const auto& frame : zone->ImageFrames) {
    auto image = frame ? std::dynamic_pointer_cast<Image>(frame->Image()) : nullptr;
    if (image && std::find(images.begin(), images.end(), image) == images.end())
      images.push_back(image);
  }
  if (images.empty()) return;
  // The editor is asked for once, before any image: a missing first file must not stop the
  // others, and a cancelled choice opens none.
  App* app = App::Instance();
  if (!app || !app->UserPrefs) return;
  if (!app->UserPrefs->HasEditor()) app->ChooseEditor();
  if (!app->UserPrefs->HasEditor()) return;
  // A missing file is told by the image itself and the rest still open.
  for (const auto& image : images) image->OpenEdit();
}

// ---- layering

void DropZoneControl::BringToFront(MiniMenuButton& button) {
  auto list = DropDownList::Toggle(*this, LayeringList::kIdString, button, LayeringList::kWidth);
  if (!list) return;
  list->AddButton(kMoveForward(), WeakHandler(this, &DropZoneControl::MoveForward));
  list->AddButton(kMoveBackward(), WeakHandler(this, &DropZoneControl::MoveBackward));
  list->AddButton(kMoveToFront(), WeakHandler(this, &DropZoneControl::MoveToFront));
  list->AddButton(kMoveToBack(), WeakHandler(this, &DropZoneControl::MoveToBack));
}

void DropZoneControl::MoveForward(SubMenuButton&) { Reorder(LayeringList::Move::Forward); }
void DropZoneControl::MoveBackward(SubMenuButton&) { Reorder(LayeringList::Move::Backward); }
void DropZoneControl::MoveToFront(SubMenuButton&) { Reorder(LayeringList::Move::ToFront); }
void DropZoneControl::MoveToBack(SubMenuButton&) { Reorder(LayeringList::Move::ToBack); }

void DropZoneControl::Reorder(LayeringList::Move move) {
  if (auto zone = HandledDZ()) LayeringList::ApplyToZone(*this, *zone, move);
}

// ---- alignment

void DropZoneControl::Alignment(MiniMenuButton& button) {
  auto list = DropDownList::Toggle(*this, AlignmentList::kIdString, button, AlignmentList::kWidth);
  if (!list) return;
  list->AddButton(kAlignCenter(), WeakHandler(this, &DropZoneControl::AlignCenter));
  list->AddButton(kAlignLeft(), WeakHandler(this, &DropZoneControl::AlignLeft));
  list->AddButton(kAlignRight(), WeakHandler(this, &DropZoneControl::AlignRight));
}

void DropZoneControl::AlignCenter(SubMenuButton&) {
  AlignmentList::ApplyToZone(*this, HandledDZ(), AlignmentList::Side::Center);
}
void DropZoneControl::AlignLeft(SubMenuButton&) {
  AlignmentList::ApplyToZone(*this, HandledDZ(), AlignmentList::Side::Left);
}
void DropZoneControl::AlignRight(SubMenuButton&) {
  AlignmentList::ApplyToZone(*this, HandledDZ(), AlignmentList::Side::Right);
}

// ---- colour filter

void DropZoneControl::BWButton(MiniMenuButton& button) {
  ColorFilterList::Toggle(*this, button, WeakHandler(this, &DropZoneControl::ChangeColorFilter),
                          false);
}

void DropZoneControl::ChangeColorFilter(GlobalDefs::EnumRecolorType filter) {
  if (auto zone = HandledDZ())
    ColorFilterList::ApplyToZone(*this, *zone, HandledLook().get(), filter);
}
