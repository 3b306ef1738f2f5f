#pragma once
// A possible target of a photo post: a connected social account or one of its pages. Each
// carries its own selection flag, so the choice outlives the list rows that show it. Only
// Id takes part in the JSON mapping; the picture and the flag are run-time state.
// Threads: any; one record is used by one thread at a time.

#include <string>

#include "platform/Picture.h"
#include "toolkit/ISelectable.h"
#include "webservice/RestObject.h"

class Registry;

class RoSocial : public RestObject, public ISelectable {
 public:
  RoSocial();
  static void Register(Registry& registry);

  void DeselectItem() override { IsTargetForSharing = false; }
  bool IsItemSelected() override { return IsTargetForSharing; }
  void SelectItem() override { IsTargetForSharing = true; }

  // The rows read Avatar directly; no record of this family hands out a picture here.
  virtual plat::PicturePtr GetImage() { return nullptr; }
  virtual std::string GetName() const { return {}; }
  virtual std::string GetPrimaryAccount() const { return {}; }
  // The ids this record contributes to a post, joined by ",".
  virtual std::string GetShareTarget() const { return {}; }

  plat::PicturePtr Avatar;
  std::string Id;
  bool IsTargetForSharing = true;
};
