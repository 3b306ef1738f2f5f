/*
 * Turns database rows into looks with their texts, and prepares looks for saving to the app
 * database. Looks reads both record sets from their current position to the end, looks first,
 * because each text is attached through the id map the first loop builds.
 */
#include "pages/LookRecords.h"

#include <string>
#include <unordered_map>

#include "pages/StampraLogo.h"
#include "pages/StampraLook.h"
#include "platform/NoCase.h"

std::vector<std::shared_ptr<StampraLook>> LookRecords::Looks(RecordSet& looks, RecordSet& texts) {
  std::vector<StampraLookPtr> out;
  // Ids are matched without regard to case, as the persistence matches them.
  std::unordered_map<std::string, StampraLook*> byId;
  for (; !looks.AtEnd(); looks.MoveNext()) {
    StampraLookPtr look = PersistentObject::New<StampraLook>();
    look->ReadStyleRow(looks);
    // A look's constructor leaves it in the project's database; these rows are not there.
    look->ProjectDb = false;
    // The map's raw pointers stay valid because the returned list owns the looks. If an id
    // repeats, emplace keeps the first look, which then receives the texts.
    byId.emplace(plat::LowerAscii(look->Id->GuidString()), look.get());
    out.push_back(std::move(look));
  }
  for (; !texts.AtEnd(); texts.MoveNext()) {
    auto owner = byId.find(plat::LowerAscii(texts.StringValue("LookId")));
    if (owner == byId.end()) continue;  // a text of no saved look
    StampraTextPtr text = PersistentObject::New<StampraText>();
    text->FromRecord(texts, true, false);
    text->ProjectDb = false;
    owner->second->Text.push_back(std::move(text));
  }
  return out;
}

std::shared_ptr<StampraLogo> LookRecords::Logo(const RecordSet& row) {
  StampraLogoPtr logo = StampraLogo::Create();
  logo->FromRecord(row, true, false);
  return logo;
}

std::shared_ptr<StampraLook> LookRecords::LookToStore(
    const StampraLook& look, const std::vector<std::shared_ptr<StampraLook>>& saved) {
  // Works on a copy, so clearing the pin leaves the caller's look unchanged.
  StampraLookPtr copy = look.DeepCopy();
  copy->Pinned = false;
  for (const StampraLookPtr& style : saved)
    if (style && !style->IsMeaningfullyDifferentFrom(*copy)) return style;
  return copy;
}

void LookRecords::Store(StampraLook& look, const Date& now, bool pin) {
  look.LastUsed = now;
  if (pin) look.Pinned = true;
  // Saved last, so that the new date and pin are included; without pin, an existing pin stays.
  look.SaveToAppDb();
}
