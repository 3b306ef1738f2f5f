#include "foundation/ShownName.h"

#include "foundation/FileNames.h"

std::string ShownName::Of(const std::string& name) {
  if (name.size() <= kMaxBytes) return name;
  return FileNames::CutAtCharacter(name, kMaxBytes) + "\u2026";
}
