/*
 * Turns typed text into a file name in three steps: characters are replaced and ends trimmed, the
 * base is cut to the bytes the extension leaves free, and the extension is appended. The functions
 * share no state, and FromTyped chains the others.
 */
#include "foundation/FileNames.h"

#include "platform/imaging/PictureLimits.h"

namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string FileNames::SafeComponent(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (const unsigned char c : name) {
    const bool unsafe = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
    out += unsafe ? '_' : static_cast<char>(c);
  }
  // A name of only dots and blanks, such as "..", ends here as empty.
  const std::size_t begin = out.find_first_not_of(". ");
  if (begin == std::string::npos) return {};
  out.erase(0, begin);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out;
}

std::string FileNames::CutAtCharacter(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[cut] is the first byte dropped; while it continues a character, the cut moves back. "aé"
  // is 3 bytes, so a maximum of 2 gives "a".
  std::size_t cut = maxBytes;
  while (cut > 0 && Continuation(text[cut])) --cut;
  return text.substr(0, cut);
}

std::string FileNames::Fit(const std::string& base, const std::string& extension) {
  const auto limit = static_cast<std::size_t>(plat::PictureLimits::kMaxFileNameBytes);
  // The sizes are unsigned, so the comparison keeps the subtraction from wrapping.
  const std::size_t room = extension.size() < limit ? limit - extension.size() : 0;
  return CutAtCharacter(base, room) + extension;
}

std::string FileNames::FromTyped(const std::string& name, const std::string& extension,
                                 const std::string& fallback) {
  // A cut can end the base in a blank or a dot, which SafeComponent would not have left.
  const auto limit = static_cast<std::size_t>(plat::PictureLimits::kMaxFileNameBytes);
  const std::size_t room = extension.size() < limit ? limit - extension.size() : 0;
  // Cleaning first keeps leading dots and blanks from using up the room.
  std::string base = SafeComponent(CutAtCharacter(SafeComponent(name), room));
  if (base.empty()) base = fallback;
  return Fit(base, extension);
}
