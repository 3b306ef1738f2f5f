/*
 * Answers font queries from a cache and scans the font list only on a miss. One mutex guards the
 * cache and the replaceable source, and it is released during a scan.
 */
#include "foundation/FontManager.h"

#include <map>
#include <mutex>

#include "platform/Fonts.h"
#include "platform/NoCase.h"

namespace {

struct State {
  std::mutex mutex;
  std::map<std::string, bool, plat::NoCaseLess> validFonts;  // answers given so far
  FontManager::FontSource source;                            // null: the installed fonts
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool FontManager::FontAvailable(const std::string& name) {
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto found = s.validFonts.find(name); found != s.validFonts.end()) return found->second;
  }
  // ValidateFont locks the same non-recursive mutex, so it must run between the two locked
  // sections. Two threads may therefore both scan for one name.
  const bool valid = ValidateFont(name);
  std::lock_guard<std::mutex> lock(s.mutex);
  s.validFonts[name] = valid;
  return valid;
}

bool FontManager::ValidateFont(const std::string& name) {
  if (name.empty()) return false;
  FontSource source;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    // Copied so that the source runs without the lock held.
    source = state().source;
  }
  for (const auto& font : source ? source() : plat::Fonts::Families())
    if (plat::SameNoCase(font, name)) return true;
  return false;
}

std::string FontManager::FontWithFallback(const std::string& preferred,
                                          const std::string& fallback) {
  if (FontAvailable(preferred)) return preferred;
  if (FontAvailable(fallback)) return fallback;
  return "System";
}

void FontManager::SetFontSource(FontSource source) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().source = std::move(source);
  // Cleared under the same lock, since the cached answers came from the previous source.
  state().validFonts.clear();
}
