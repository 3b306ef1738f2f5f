/*
 * Builds one text record, ties it to the look by Id and appends it to the look's list.
 */
#include "branding/NewLookText.h"

#include <cstdint>

#include "pages/StampraText.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr double kOffset = 0.2;  // from the image area's top-left corner
constexpr double kLineHeight = 0.1;

}  // namespace

void AddNewLookText(StampraLook& look, const std::string& wording) {
  auto text = PersistentObject::New<StampraText>();
  text->LookId = look.Id;
  // Both anchors are held as plain integers, so renumbering these enums would change what existing
  // lines mean.
  text->AnchorType = static_cast<std::int32_t>(StampraLook::AnchorType::ImageArea);
  text->Corner = static_cast<std::int32_t>(StampraLook::AnchorCorner::TopLeft);
  text->XPercent = kOffset;
  text->YPercent = kOffset;
  text->SetFont(kFont);
  text->SetRawText(wording);
  text->SetLineHeightPercent(kLineHeight);
  text->SetTextColor(plat::Color{0x000000u});
  look.Text.push_back(text);
}
