#pragma once
// One sub-project of the open project (a row of table "ProjectItem"): what every kind
// shares — the kind, the name and description, the ids of its print and cover sizes, its
// named free-typed settings (item data) and the looks its pages use.
//
// Named settings: reading one with its default never creates an entry; writing one
// updates the first entry of that name (no case) or appends one. Nothing reaches the
// database before the sub-project (or the entry itself) is saved.
//
// The album, collage and branding kinds live in higher layers and derive from this class;
// the project manager makes them through SubProjectFactory. Main thread only, except the
// undo history's background save, which calls the persistence base's Save directly.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ModuleViews.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"
#include "projects/ProjectItemData.h"

class CanvasContent;
class PrintSize;
class StampraLook;
using CanvasContentPtr = std::shared_ptr<CanvasContent>;
using PrintSizePtr = std::shared_ptr<PrintSize>;
using StampraLookPtr = std::shared_ptr<StampraLook>;

class ProjectItem;
using ProjectItemPtr = std::shared_ptr<ProjectItem>;

// Distinct texts of one image property over placed images; every value is true. The texts
// are file paths and names, so they are told apart as the file system tells them: exactly,
// letter case included.
using ImageStats = std::map<std::string, bool>;

class ProjectItem : public PersistentObject {
 public:
  // Kind 0; the id comes with New<T>() (or the registry), as for every stored class.
  ProjectItem() = default;

  // --- stored
  GlobalDefs::EnumSubProjects ItemType = GlobalDefs::EnumSubProjects::Album;  // column "Type"
  std::string Name;                                                           // column "Name"
  std::string Description;                                                    // column "Desc"
  GuidPtr PrintSizeId;                       // column "PrintSizeId"
  std::vector<ProjectItemDataPtr> ItemData;  // child table "ProjectItemData", parent "ItemId"
  std::vector<StampraLookPtr> Looks;         // child table "StampraLook", parent "ProjectItemId"

  // --- named settings
  // The value of the first entry of that name (no case), whatever it holds; else the default.
  virtual Variant GetItemData(std::string_view name, const Variant& defaultValue) const;
  // Replaces the first matching entry's value, or appends a new entry owned by this item.
  virtual void SetItemData(std::string_view name, const Variant& value);

  // Typed settings over the item data.
  plat::Color BackgroundColor() const;  // "BackgroundColor", default opaque white
  void SetBackgroundColor(plat::Color value);
  double ImageSpacing() const;  // "ImageSpacing", default 15
  void SetImageSpacing(double value);
  plat::Color KeyLineColor() const;  // "KeyLineColor", default opaque black
  void SetKeyLineColor(plat::Color value);
  double KeyLineWidth() const;  // "KeyLineWidth", default 0
  void SetKeyLineWidth(double value);
  double MarginLine() const;  // "MarginLine", default 0.5
  void SetMarginLine(double value);
  double PageBuffer() const;  // "PageBuffer", default 150
  void SetPageBuffer(double value);
  double TrimLine() const;  // "TrimLine", default 0.125
  void SetTrimLine(double value);

  // --- print and cover size (JSON in the entries "PrintSize" and "CoverSize", cached)
  // Never null: the stored size, else the catalogue's size PrintSizeId names, else a new
  // default size; the first read writes the current form back and raises PrintSizeLoaded.
  PrintSizePtr GetPrintSize();
  void SetPrintSize(const PrintSizePtr& size);
  // Null when the sub-project has no cover.
  PrintSizePtr GetCoverSize();
  // Null clears the cover: the entry stays with an empty value.
  void SetCoverSize(const PrintSizePtr& size);
  // Raised by the size accessors after their caches are filled; the album rebuilds here.
  virtual void PrintSizeLoaded() {}

  // --- looks and pages
  // Appends the look (taking it over) unless a look with its id is listed.
  virtual void AddLook(const StampraLookPtr& look);
  // The listed look with that id (ids without regard to case), or null.
  virtual StampraLookPtr GetLook(const GuidPtr& id) const;
  // The sub-project's pages in order; this base and the gallery have none.
  virtual std::vector<CanvasContentPtr> GetPages();
  // Keeps exactly the looks the pages name, in their earlier order, new ones at the end.
  virtual void UpdateLooks();

  // The distinct texts of the named image property (no case) over the images framed on
  // the pages' drop zones.
  virtual ImageStats GetImageStats(std::string_view property,
                                   const std::vector<CanvasContentPtr>& pages);
  // The same over the sub-project's own pages.
  ImageStats GetImageStats(std::string_view property) {
    return GetImageStats(property, GetPages());
  }

  // --- storing
  // Refreshes the looks, then saves the tree, waiting for the database's lock. Throws
  // WriteFailure when nothing was written.
  virtual void Save(bool flag);
  using PersistentObject::Save;

  static void RegisterClass(Registry& registry);

 protected:
  // A new random id and the kind.
  explicit ProjectItem(GlobalDefs::EnumSubProjects kind) : ItemType(kind) {}
  // Sets Id; the kind stays what the C++ constructor gave (0 for this class).
  void Constructor(GuidPtr id) override;

 private:
  GuidPtr mCoverSizeId;     // column "CoverSizeId"; nothing reads it back
  PrintSizePtr mPrintSize;  // not stored: copies start empty
  PrintSizePtr mCoverSize;  // not stored
};

// The gallery print: kind 6, no pages or looks of its own.
class CanvasPrint : public ProjectItem {
 public:
  CanvasPrint() : ProjectItem(GlobalDefs::EnumSubProjects::CanvasPrint) {}
  static void RegisterClass(Registry& registry);
};
