#include "toolkit/ToolkitPictures.h"

namespace {

ToolkitPictures::Provider& CurrentProvider() {
  static ToolkitPictures::Provider provider;
  return provider;
}

}  // namespace

void ToolkitPictures::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

plat::PicturePtr ToolkitPictures::Get(const std::string& name) {
  const Provider& provider = CurrentProvider();
  if (!provider) return nullptr;
  plat::PicturePtr picture = provider(name);
  if (picture && picture->IsNull()) return nullptr;
  return picture;
}
