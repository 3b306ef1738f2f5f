#pragma once
// One row of the social accounts list: the avatar of an account (a page, or an account
// without a picture, shows the small Facebook logo further right instead), the name in a
// label that wraps, and a check mark while the account or page is a target of the next
// post. The row keeps no selection of its own: it reads and writes the record's
// IsTargetForSharing, so the choice outlives the list items the list box rebuilds.
// Main thread only.

#include <memory>
#include <string>

#include "platform/Picture.h"
#include "toolkit/FlatUIControl.h"
#include "toolkit/ISelectable.h"

class FlatUILabel;
class RoSocial;

class SocialAccountDataTemplate final : public FlatUIControl, public ISelectable {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 60;
  static constexpr plat::Color kBackColor{0xF5F6F7u};
  static constexpr plat::Color kNameColor{0x565656u};
  static constexpr plat::Rect kAvatarBox{5, 5, 50, 50};
  static constexpr plat::Rect kLogoBox{25, 5, 25, 25};
  static constexpr plat::Rect kNameBox{60, 5, 140, 45};
  static constexpr int kCheckSide = 15;
  static constexpr int kCheckFromRight = 25;  // the check mark's left, from the row's right

  // ---- construction
  // Takes the record's name and avatar as they are now and builds the name label.
  static std::shared_ptr<SocialAccountDataTemplate> Create(std::shared_ptr<RoSocial> social);
  explicit SocialAccountDataTemplate(std::shared_ptr<RoSocial> social);

  // ---- contents
  plat::PicturePtr Avatar;                  // the record's avatar when the row was built
  std::string Name;                         // the record's name when the row was built
  std::shared_ptr<FlatUILabel> NameLabel;   // shows Name
  std::shared_ptr<RoSocial> SocialAccount;  // the account or page the row shows

  // ---- selection, kept on the record
  void DeselectItem() override;
  bool IsItemSelected() override;
  void SelectItem() override;

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void InitControls();
};

using SocialAccountDataTemplatePtr = std::shared_ptr<SocialAccountDataTemplate>;
