#pragma once
// File names built from names a person typed (a project, an album, a collage, a
// photograph's own name): one safe component that always fits the file system's limit on
// a name's length. The cut falls between whole UTF-8 characters and never touches the
// extension, so the file keeps its type however long the typed name was.

#include <cstddef>
#include <string>

class FileNames final {
 public:
  // The name as one file-name component: separators, ':' and control characters become
  // '_', leading dots and blanks and trailing blanks and dots go. Empty when nothing is
  // left (the caller picks its own stand-in).
  static std::string SafeComponent(const std::string& name);
  // The text cut to at most maxBytes bytes, never inside a UTF-8 character.
  static std::string CutAtCharacter(const std::string& text, std::size_t maxBytes);
  // base + extension, base cut so that the whole name fits the file system's limit.
  static std::string Fit(const std::string& base, const std::string& extension);
  // The typed name made safe and fitted with its extension; fallback stands in for a
  // name with nothing usable in it.
  static std::string FromTyped(const std::string& name, const std::string& extension,
                               const std::string& fallback);
};
