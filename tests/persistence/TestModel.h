#pragma once
// Small model classes that mirror the stored classes of the application: a page with
// drop zones and texts in one collection, zones with image frames, an album of page kinds
// with item data, images with a lazy proxy, the project and sub-project records, and a
// record with one property of every storable kind.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CanvasEnums.h"
#include "foundation/ModuleViews.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"

namespace model {

// A stored enumeration of a model class (not one of GlobalDefs).
enum class Anchor : int32_t { TopLeft = 0, BottomRight = 3 };

class CanvasItem {
 public:
  virtual ~CanvasItem() = default;
};
using CanvasItemPtr = std::shared_ptr<CanvasItem>;

class Rect : public PersistentObject {
 public:
  double X = 0, Y = 0, Width = 0, Height = 0;
};

class Frame : public Rect {
 public:
  GuidPtr DropzoneId;
  int32_t Index = 0;
  GuidPtr ImageId;
  double Scale = 1.0;
  GlobalDefs::EnumRecolorType Recolor = GlobalDefs::EnumRecolorType::None;
};
using FramePtr = std::shared_ptr<Frame>;

class Zone : public Rect, public CanvasItem {
 public:
  GuidPtr PageId;
  int32_t Index = 0;
  double Opacity = 1.0;
  bool Keyline = false;
  std::vector<FramePtr> ImageFrames;
};
using ZonePtr = std::shared_ptr<Zone>;

class Text : public PersistentObject, public CanvasItem {
 public:
  GuidPtr PageId;
  int32_t Index = 0;
  std::string Content;
  plat::Color Colour;
  Anchor Corner = Anchor::TopLeft;
};
using TextPtr = std::shared_ptr<Text>;

class Page : public PersistentObject {
 public:
  GuidPtr ProjectItemId;
  int32_t PageIndex = 0;
  std::string PageType;
  plat::Color BackgroundColor;
  std::vector<CanvasItemPtr> Children;

 protected:
  void Constructor(GuidPtr id) override;
};
using PagePtr = std::shared_ptr<Page>;

class AlbumPage : public Page {
 protected:
  void Constructor(GuidPtr id) override;
};
class AlbumSinglePage : public AlbumPage {
 protected:
  void Constructor(GuidPtr id) override;
};
// Page items from a table besides those the factory knows.
class Board : public PersistentObject {
 public:
  std::vector<CanvasItemPtr> Items;
};

// Declares no constructor of its own: built through the inherited one.
class PlainPage : public Page {};

class ItemData : public PersistentObject {
 public:
  GuidPtr ItemId;  // names its owner but is no parent-id property
  std::string Name;
  std::string Value;
};
using ItemDataPtr = std::shared_ptr<ItemData>;

class ProjectItem : public PersistentObject {
 public:
  std::string Name;
  std::optional<Date> Modified;
  GlobalDefs::EnumSubProjects Type = GlobalDefs::EnumSubProjects::Album;
  std::vector<ItemDataPtr> Data;
};

class Album : public ProjectItem {
 public:
  std::vector<std::shared_ptr<AlbumPage>> Pages;
};
using AlbumPtr = std::shared_ptr<Album>;

// A sub-project with one page instead of a list.
class Collage : public ProjectItem {
 public:
  std::shared_ptr<Page> Single;
};

class Image : public PersistentObject {
 public:
  std::string FileName;
  std::optional<Date> CaptureDate;
  int32_t Width = 0;
  std::shared_ptr<plat::Picture> Thumb;
  std::shared_ptr<plat::Picture> Proxy;  // lazy
};
using ImagePtr = std::shared_ptr<Image>;

class Project : public PersistentObject {
 public:
  std::string Name;
  std::optional<Date> LastModified;
};
using ProjectPtr = std::shared_ptr<Project>;

// One property of every storable kind, in the application database.
class Everything : public PersistentObject {
 public:
  std::string Text;
  int32_t Int = 0;
  int64_t Big = 0;
  bool Flag = false;
  double Real = 0;
  plat::Color Colour;
  GuidPtr Ref;
  std::optional<Date> When;
  std::shared_ptr<plat::Picture> Pic;
  Anchor Corner = Anchor::TopLeft;
  Variant Any;

 protected:
  void Constructor(GuidPtr id) override;
};
using EverythingPtr = std::shared_ptr<Everything>;

// Mapped types the columns cannot hold.
class WithSingle : public PersistentObject {
 public:
  float Ratio = 0;
};
class WithCurrency : public PersistentObject {
 public:
  Currency Price;
};
// A stored class that forgot its table.
class NoTable : public PersistentObject {
 public:
  std::string Name;
};
// Declared "Table" and "Persist" with other letter cases, and two sort-index properties.
class OddCase : public PersistentObject {
 public:
  std::string Name;
  int32_t First = 0;
  int32_t Second = 0;
};
// Inherits its only child collection.
class DerivedAlbum : public Album {};
// Cannot be made without parameters.
class NeedsArgument : public PersistentObject {
 public:
  explicit NeedsArgument(int) {}
};

// Registers every class above once per run (and the factory's choosers).
void Register();

// The tables of the classes above, as the test databases hold them.
extern const char* const kProjectSchema;
extern const char* const kAppSchema;

// A page with `zones` drop zones of `frames` frames each and `texts` texts, linked and
// numbered as the application builds them.
PagePtr MakePage(int zones, int frames, int texts = 0);

}  // namespace model
