/*
 * Builds and paints one row for a record. Create makes the row and then its label, and name and
 * avatar are taken once, in the constructor. The check mark is read from the record at each paint
 * instead, so a changed choice shows at the next repaint, while a changed name or avatar needs a
 * new row.
 */
#include "sharing/SocialAccountDataTemplate.h"

#include "shell/Pictures.h"
#include "toolkit/FlatUILabel.h"
#include "webservice/RoSocial.h"

namespace {

constexpr double kNameSize = 12;
constexpr const char* kNameFont = "Open Sans";

// The whole picture scaled into the box; nothing for a missing picture.
void DrawScaled(plat::Graphics& g, const plat::PicturePtr& picture, const plat::Rect& box) {
  if (!picture || picture->IsNull()) return;
  // The whole source is stretched to the box without keeping its proportions: a 100 by 50 avatar
  // fills the 50 by 50 box.
  g.DrawPicture(picture, box.Left, box.Top, box.Width, box.Height, 0, 0, picture->Width(),
                picture->Height());
}

}  // namespace

// ---- construction

std::shared_ptr<SocialAccountDataTemplate> SocialAccountDataTemplate::Create(
    std::shared_ptr<RoSocial> social) {
  auto row = std::make_shared<SocialAccountDataTemplate>(std::move(social));
  // Adding the label needs the row to be owned already.
  row->InitControls();
  return row;
}

SocialAccountDataTemplate::SocialAccountDataTemplate(std::shared_ptr<RoSocial> social)
    : SocialAccount(std::move(social)) {
  // Tests the member because the parameter has been moved from. Without a record the name stays
  // empty and the row paints the logo, unticked.
  if (SocialAccount) {
    Name = SocialAccount->GetName();
    Avatar = SocialAccount->Avatar;
  }
}

void SocialAccountDataTemplate::InitControls() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  BackColor = kBackColor;
  NameLabel = std::make_shared<FlatUILabel>(Name, kNameSize, kNameFont);
  NameLabel->Multiline = true;
  NameLabel->SetWidth(kNameBox.Width);
  NameLabel->SetHeight(kNameBox.Height);
  ToolTip = Name;
  NameLabel->VerticalAlign = 0;
  NameLabel->SetLeft(kNameBox.Left);
  NameLabel->SetTop(kNameBox.Top);
  AddChild(NameLabel);
  NameLabel->TextColor = kNameColor;
  Invalidate();
}

// ---- selection

void SocialAccountDataTemplate::DeselectItem() {
  if (SocialAccount) SocialAccount->DeselectItem();
}

bool SocialAccountDataTemplate::IsItemSelected() {
  return SocialAccount && SocialAccount->IsTargetForSharing;
}

void SocialAccountDataTemplate::SelectItem() {
  if (SocialAccount) SocialAccount->SelectItem();
}

// ---- painting

void SocialAccountDataTemplate::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (Avatar && !Avatar->IsNull()) {
    DrawScaled(g, Avatar, kAvatarBox);
  } else {
    DrawScaled(g, Pictures::FBfLogo(), kLogoBox);
  }
  if (IsItemSelected()) {
    // The left edge follows the current width, as the list stretches the row: at 200 the mark
    // spans 175 to 190.
    DrawScaled(g, Pictures::MiniCheckIcon(),
               {Width() - kCheckFromRight, kAvatarBox.Top, kCheckSide, kCheckSide});
  }
}
