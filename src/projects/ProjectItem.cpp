/*
 * Keeps a sub-project's settings, sizes and looks in step and saves them. Each size lives twice:
 * as JSON text among the named settings, which is what gets stored, and as a cached object that
 * spares parsing the text again. Pages come from the virtual GetPages, and Save runs UpdateLooks
 * before writing so that the list of looks matches them. The hook PrintSizeLoaded runs after a
 * size is loaded or set, so an override finds it in the cache.
 */
#include "projects/ProjectItem.h"

#include <algorithm>

#include "database/PrintSize.h"
#include "database/SettingsManager.h"
#include "foundation/FException.h"
#include "pages/CanvasContent.h"
#include "pages/DropZone.h"
#include "pages/StampraLook.h"
#include "persistence/ClassInfo.h"
#include "persistence/Registry.h"
#include "persistence/WriteFailure.h"
#include "platform/NoCase.h"
#include "projects/PrintSizeJson.h"

namespace {

constexpr const char* kPrintSizeKey = "PrintSize";
constexpr const char* kCoverSizeKey = "CoverSize";

// Ids compare by their text without regard to case; two missing ids are equal.
bool sameId(const GuidPtr& a, const GuidPtr& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

bool namesSomething(const GuidPtr& id) { return id && !id->IsEmpty(); }

// The catalogue's size with the id; none when the catalogue cannot be read, so that the
// caller falls back to the default size.
PrintSizePtr CatalogueSize(const Guid& id) {
  try {
    return SettingsManager::Instance()->GetPrintSize(id);
  } catch (const FException&) {
    return nullptr;  // logged where it was raised
  }
}

}  // namespace

void ProjectItem::Constructor(GuidPtr id) { PersistentObject::Constructor(std::move(id)); }

// ---------------------------------------------------------------- named settings

Variant ProjectItem::GetItemData(std::string_view name, const Variant& defaultValue) const {
  // The first match wins even when its value is empty, so the default covers a missing entry only.
  // A cleared cover, for example, returns its empty Variant.
  for (const ProjectItemDataPtr& entry : ItemData)
    if (entry && plat::SameNoCase(entry->Name, name)) return entry->Value;
  return defaultValue;
}

void ProjectItem::SetItemData(std::string_view name, const Variant& value) {
  // Updates the entry GetItemData reads, the first match; a later duplicate of the name stays
  // unchanged and unread.
  for (const ProjectItemDataPtr& entry : ItemData) {
    if (entry && plat::SameNoCase(entry->Name, name)) {
      entry->Value = value;
      return;
    }
  }
  ItemData.push_back(ProjectItemData::Create(Id, std::string(name), value));
}

plat::Color ProjectItem::BackgroundColor() const {
  return GetItemData("BackgroundColor", plat::Color(0x00FFFFFFu)).ToColor();
}
void ProjectItem::SetBackgroundColor(plat::Color value) { SetItemData("BackgroundColor", value); }
double ProjectItem::ImageSpacing() const {
  return GetItemData("ImageSpacing", std::int32_t{15}).ToDouble();
}
void ProjectItem::SetImageSpacing(double value) { SetItemData("ImageSpacing", value); }
plat::Color ProjectItem::KeyLineColor() const {
  return GetItemData("KeyLineColor", plat::Color(0x00000000u)).ToColor();
}
void ProjectItem::SetKeyLineColor(plat::Color value) { SetItemData("KeyLineColor", value); }
double ProjectItem::KeyLineWidth() const {
  return GetItemData("KeyLineWidth", std::int32_t{0}).ToDouble();
}
void ProjectItem::SetKeyLineWidth(double value) { SetItemData("KeyLineWidth", value); }
double ProjectItem::MarginLine() const { return GetItemData("MarginLine", 0.5).ToDouble(); }
void ProjectItem::SetMarginLine(double value) { SetItemData("MarginLine", value); }
double ProjectItem::PageBuffer() const {
  return GetItemData("PageBuffer", std::int32_t{150}).ToDouble();
}
void ProjectItem::SetPageBuffer(double value) { SetItemData("PageBuffer", value); }
double ProjectItem::TrimLine() const { return GetItemData("TrimLine", 0.125).ToDouble(); }
void ProjectItem::SetTrimLine(double value) { SetItemData("TrimLine", value); }

// ---------------------------------------------------------------- print and cover size

PrintSizePtr ProjectItem::GetPrintSize() {
  if (mPrintSize) return mPrintSize;
  PrintSizePtr size;
  const std::string stored = GetItemData(kPrintSizeKey, Variant()).ToText();
  if (!stored.empty()) size = PrintSizeJson::FromText(stored);
  // A stored text that cannot be read falls back as if there were none: every read
  // gives a size.
  if (!size && PrintSizeId) size = CatalogueSize(*PrintSizeId);
  if (!size) size = PrintSize::Create();
  // The cache is filled first and the hook runs last: PrintSizeLoaded may call GetPrintSize again,
  // and the filled cache ends that call at once instead of starting the load over.
  mPrintSize = size;
  SetItemData(kPrintSizeKey, PrintSizeJson::ToText(*size));
  // The id follows the size actually used: when the catalogue gives nothing for the old id, the
  // new default size's id replaces it.
  PrintSizeId = size->Id;
  PrintSizeLoaded();
  return size;
}

// The size must not be null, since it is dereferenced here. The object is shared with the caller,
// so a later edit to it reaches the stored text only when it is set again.
void ProjectItem::SetPrintSize(const PrintSizePtr& size) {
  mPrintSize = size;
  SetItemData(kPrintSizeKey, PrintSizeJson::ToText(*size));
  PrintSizeId = size->Id;
  PrintSizeLoaded();
}

PrintSizePtr ProjectItem::GetCoverSize() {
  // Unlike the print size there is no fallback: without readable text the result stays null,
  // PrintSizeLoaded does not run, and the next call looks at the entry again.
  if (!mCoverSize) {
    const std::string stored = GetItemData(kCoverSizeKey, Variant()).ToText();
    if (!stored.empty()) {
      mCoverSize = PrintSizeJson::FromText(stored);
      if (mCoverSize) PrintSizeLoaded();
    }
  }
  return mCoverSize;
}

void ProjectItem::SetCoverSize(const PrintSizePtr& size) {
  mCoverSize = size;
  if (size) {
    mCoverSizeId = size->Id;
    SetItemData(kCoverSizeKey, PrintSizeJson::ToText(*size));
  } else {
    mCoverSizeId = nullptr;
    SetItemData(kCoverSizeKey, Variant());
  }
  PrintSizeLoaded();
}

// ---------------------------------------------------------------- looks and pages

void ProjectItem::AddLook(const StampraLookPtr& look) {
  if (!look) return;
  for (const StampraLookPtr& listed : Looks)
    if (listed && sameId(listed->Id, look->Id)) return;
  look->ProjectItemId = Id;
  Looks.push_back(look);
}

StampraLookPtr ProjectItem::GetLook(const GuidPtr& id) const {
  for (const StampraLookPtr& listed : Looks)
    if (listed && sameId(listed->Id, id)) return listed;
  return nullptr;
}

std::vector<CanvasContentPtr> ProjectItem::GetPages() { return {}; }

// Lists the looks of the pages, counts the pages naming each listed look, then drops those with a
// count of zero. With looks A and B listed and two pages that both name B, the counts are A 0 and
// B 2, and only B stays. A sub-project without pages ends with an empty list.
void ProjectItem::UpdateLooks() {
  const std::vector<CanvasContentPtr> pages = GetPages();
  for (const CanvasContentPtr& page : pages)
    if (page)
      if (StampraLookPtr look = page->Look()) AddLook(look);
  // Counts exist only for listed looks; a page naming a look nobody lists counts nowhere.
  std::map<std::string, int, plat::NoCaseLess> counts;
  for (const StampraLookPtr& look : Looks)
    if (look && look->Id) counts[look->Id->GuidString()] = 0;
  for (const CanvasContentPtr& page : pages) {
    if (!page || !namesSomething(page->LookId)) continue;
    auto it = counts.find(page->LookId->GuidString());
    if (it != counts.end()) ++it->second;
  }
  // Runs from the end so that an erase shifts only entries already checked. Looks that are null or
  // have no id are dropped as well.
  for (auto i = Looks.size(); i-- > 0;) {
    const StampraLookPtr& look = Looks[i];
    const bool named = look && look->Id && counts[look->Id->GuidString()] > 0;
    if (!named) Looks.erase(Looks.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

ImageStats ProjectItem::GetImageStats(std::string_view property,
                                      const std::vector<CanvasContentPtr>& pages) {
  ImageStats stats;
  for (const CanvasContentPtr& page : pages) {
    if (!page) continue;
    for (const ICanvasItemPtr& child : page->Children) {
      auto zone = std::dynamic_pointer_cast<DropZone>(child);
      if (!zone || zone->CanvasItemType() != ICanvasItem::kDropZone) continue;
      for (const ImageFramePtr& frame : zone->ImageFrames) {
        if (!frame || !namesSomething(frame->ImageId)) continue;
        // A frame whose image is not in the project has nothing to report.
        const PersistentObjectPtr image = frame->Image();
        if (!image) continue;
        // The property is looked up by name in the image's class description, so an unknown name
        // adds nothing. An existing key is kept, so an image placed twice gives one entry.
        for (const PropertyInfo* p : image->ClassDescription().Properties())
          if (plat::SameNoCase(p->Name(), property))
            stats.emplace(p->GetValue(*image).ToText(), true);
      }
    }
  }
  return stats;
}

// ---------------------------------------------------------------- storing

void ProjectItem::Save(bool flag) {
  // Has to come before the write, so that looks added from the pages are saved and unused ones
  // have left the list.
  UpdateLooks();
  // Nothing written is a failed save, told to the user as one.
  if (!PersistentObject::Save(SaveOptions{SaveForm::Wait, flag}))
    throw WriteFailure("The " + ClassName() + " \"" + Name + "\" was not saved: nothing written",
                       WriteFailure::Cause::Other);
}

// The two cached size objects are not mapped; their texts are stored through ItemData. The parent
// columns ItemId and ProjectItemId hold the owner's id that SetItemData and AddLook fill in.
void ProjectItem::RegisterClass(Registry& registry) {
  using Map::Stored;
  registry.cls<ProjectItem, PersistentObject>("ProjectItem")
      .attr("table", "ProjectItem")
      .field<&ProjectItem::mCoverSizeId>("CoverSizeId", Stored("CoverSizeId"))
      .field<&ProjectItem::Description>("Description", Stored("Desc"))
      .children<&ProjectItem::ItemData>(
          "ItemData", {Map::ChildTable("ProjectItemData"), Map::ParentIdColumn("ItemId")})
      .field<&ProjectItem::ItemType>("ItemType", Stored("Type"))
      .children<&ProjectItem::Looks>(
          "Looks", {Map::ChildTable("StampraLook"), Map::ParentIdColumn("ProjectItemId"),
                    Map::SortColumn("ItemIndex")})
      .field<&ProjectItem::Name>("Name", Stored("Name"))
      .field<&ProjectItem::PrintSizeId>("PrintSizeId", Stored("PrintSizeId"));
}

void CanvasPrint::RegisterClass(Registry& registry) {
  // Adds no fields and shares the parent's table; the kind set by the constructor, stored in
  // column Type, tells such a row apart.
  registry.cls<CanvasPrint, ProjectItem>("CanvasPrint").attr("table", "ProjectItem");
}
