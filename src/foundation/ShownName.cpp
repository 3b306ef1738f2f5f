/*
 * Lengths are counted in bytes, and the ellipsis comes on top of maxBytes.
 */
#include "foundation/ShownName.h"

#include "foundation/FileNames.h"

std::string ShownName::Of(const std::string& name) { return Of(name, kMaxBytes); }

std::string ShownName::Of(const std::string& name, std::size_t maxBytes) {
  if (name.size() <= maxBytes) return name;
  return FileNames::CutAtCharacter(name, maxBytes) + "\u2026";
}
