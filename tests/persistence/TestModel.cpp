/*
 * Maps a small object model to tables and builds sample pages from it. Register describes the
 * classes to the registry: the table, the column of each stored property, the property that names
 * the parent, and the collections filled from child tables. Two choosers pick the concrete class
 * of a row where the declared type leaves it open. Column names in the mappings must agree with
 * the two schema scripts, which the test databases run when they create a file. MakePage builds an
 * unsaved tree whose parent ids are already set.
 */
#include "TestModel.h"

#include "persistence/Factory.h"
#include "persistence/Registry.h"

namespace model {

void Page::Constructor(GuidPtr id) { PersistentObject::Constructor(std::move(id)); }

void AlbumPage::Constructor(GuidPtr id) {
  Page::Constructor(std::move(id));
  // The chooser for AlbumPage compares the PageType column with this text, so the two must stay
  // equal.
  PageType = "AlbumDouble";
}

void AlbumSinglePage::Constructor(GuidPtr id) {
  // The inherited step sets PageType to AlbumDouble, so the assignment below has to come after it
  // or its value would be overwritten.
  AlbumPage::Constructor(std::move(id));
  PageType = "AlbumSingle";
}

void Everything::Constructor(GuidPtr id) {
  PersistentObject::Constructor(std::move(id));
  // The Everything table exists in the application schema and not in the project schema, so these
  // objects must not go to the project database.
  ProjectDb = false;
}

namespace {

using Map::Column;
using Map::Stored;

// Children mixes zones and texts. Dropzones and CanvasText both have PageId and ItemIndex columns,
// so one parent column and one sort column can serve the whole collection.
void RegisterPage(Registry& r) {
  r.cls<Page, PersistentObject>("Page")
      .attr("table", "Page")
      .field<&Page::ProjectItemId>("ProjectItemId", {Map::Persist(), Column("ProjectItem"), Map::ParentId()})
      .field<&Page::PageIndex>("PageIndex", {Map::Persist(), Column("PageIndex"), Map::SortIndex()})
      .field<&Page::PageType>("PageType", Stored("PageType"))
      .field<&Page::BackgroundColor>("mBackgroundColor", Stored("BackgroundColor"))
      .children<&Page::Children>("Children", {Map::ChildTable("Dropzones,CanvasText"), Map::ParentIdColumn("PageId"),
                                              Map::SortColumn("ItemIndex")});
  // The page kinds add no columns and share the Page table, so the table alone does not tell which
  // class a row belongs to.
  r.cls<AlbumPage, Page>("AlbumPage").attr("table", "Page");
  r.cls<AlbumSinglePage, AlbumPage>("AlbumSinglePage").attr("table", "Page");
  r.cls<PlainPage, Page>("PlainPage").attr("table", "Page");
}

void RegisterItems(Registry& r) {
  // Rect names no table of its own. Its four fields land in the tables of Frame and Zone, which
  // therefore both need X, Y, Width and Height columns.
  r.cls<Rect, PersistentObject>("Rect")
      .field<&Rect::X>("X", Stored("X"))
      .field<&Rect::Y>("Y", Stored("Y"))
      .field<&Rect::Width>("Width", Stored("Width"))
      .field<&Rect::Height>("Height", Stored("Height"));
  r.cls<Frame, Rect>("Frame")
      .attr("table", "ImageFrame")
      .field<&Frame::DropzoneId>("DropzoneId", {Map::Persist(), Column("DropzoneId"), Map::ParentId()})
      .field<&Frame::Index>("Index", {Map::Persist(), Column("FrameIndex"), Map::SortIndex()})
      .field<&Frame::ImageId>("ImageId", Stored("ImageId"))
      .field<&Frame::Scale>("Scale", Stored("Scale"))
      .field<&Frame::Recolor>("Recolor", Stored("Recolor"));
  r.declareInterface<CanvasItem>("CanvasItem");
  r.cls<Zone, Rect>("Zone")
      .implements<CanvasItem>()
      .attr("table", "Dropzones")
      .field<&Zone::PageId>("PageId", {Map::Persist(), Column("PageId"), Map::ParentId()})
      .field<&Zone::Index>("Index", {Map::Persist(), Column("ItemIndex"), Map::SortIndex()})
      .field<&Zone::Opacity>("Opacity", Stored("Opacity"))
      .field<&Zone::Keyline>("Keyline", Stored("Keyline"))
      .children<&Zone::ImageFrames>("ImageFrames", {Map::ChildTable("ImageFrame"), Map::ParentIdColumn("DropzoneId"),
                                                    Map::SortColumn("FrameIndex")});
  r.cls<Text, PersistentObject>("Text")
      .implements<CanvasItem>()
      .attr("table", "CanvasText")
      .field<&Text::PageId>("PageId", {Map::Persist(), Column("PageId"), Map::ParentId()})
      .field<&Text::Index>("Index", {Map::Persist(), Column("ItemIndex"), Map::SortIndex()})
      .field<&Text::Content>("Content", Stored("Content"))
      .field<&Text::Colour>("Colour", Stored("Colour"))
      .field<&Text::Corner>("Corner", Stored("Corner"));
  // Board reads the Page table through a different child list. Stickers is not in the project
  // schema, so a test that saves a Board creates that table itself.
  r.cls<Board, PersistentObject>("Board")
      .attr("table", "Page")
      .children<&Board::Items>("Items", {Map::ChildTable("Dropzones,Stickers"), Map::ParentIdColumn("PageId"),
                                         Map::SortColumn("ItemIndex")});
  // CanvasItem is an interface and cannot be built, so the source table decides: a Dropzones row
  // becomes a Zone and a CanvasText row a Text. Stickers has no entry here.
  Factory::RegisterChooser("CanvasItem", Factory::ByTable({{"Dropzones", "Zone"}, {"CanvasText", "Text"}}));
}

void RegisterProjectItems(Registry& r) {
  // ItemId is stored as plain data, without the ParentId mark that the links of zones and frames
  // carry. A deep copy therefore leaves it naming the source item.
  r.cls<ItemData, PersistentObject>("ItemData")
      .attr("table", "ProjectItemData")
      .field<&ItemData::ItemId>("ItemId", Stored("ItemId"))
      .field<&ItemData::Name>("Name", Stored("Name"))
      .field<&ItemData::Value>("Value", Stored("Value"));
  // The child list names no sort column, since ProjectItemData has no index to sort by.
  r.cls<ProjectItem, PersistentObject>("ProjectItem")
      .attr("table", "ProjectItem")
      .field<&ProjectItem::Name>("Name", Stored("Name"))
      .field<&ProjectItem::Modified>("Modified", Stored("Modified"))
      .field<&ProjectItem::Type>("Type", Stored("Type"))
      .children<&ProjectItem::Data>("ItemData", {Map::ChildTable("ProjectItemData"), Map::ParentIdColumn("ItemId")});
  r.cls<Album, ProjectItem>("Album")
      .attr("table", "ProjectItem")
      .children<&Album::Pages>("Pages", {Map::ChildTable("Page"), Map::ParentIdColumn("ProjectItem"),
                                         Map::SortColumn("PageIndex")});
  // Single is one pointer instead of a vector, yet it is mapped as a child collection, under the
  // name Page.
  r.cls<Collage, ProjectItem>("Collage")
      .attr("table", "ProjectItem")
      .children<&Collage::Single>("Page", {Map::ChildTable("Page"), Map::ParentIdColumn("ProjectItem")});
  r.cls<DerivedAlbum, Album>("DerivedAlbum").attr("table", "ProjectItem");
  // An AlbumSingle row becomes an AlbumSinglePage and an AlbumDouble row an AlbumPage. A new page
  // kind needs an entry here as well as its own PageType in its constructor.
  Factory::RegisterChooser("AlbumPage", Factory::ByColumn("PageType", {{"AlbumDouble", "AlbumPage"},
                                                                       {"AlbumSingle", "AlbumSinglePage"}},
                                                          "AlbumPage", "Album PageType"));
}

void RegisterRecords(Registry& r) {
  // Proxy is marked lazy and Thumb is not, though both are pictures. The Images table also has
  // LastModified, Height and FolderPath, which no field here covers.
  r.cls<Image, PersistentObject>("Image")
      .attr("table", "Images")
      .field<&Image::FileName>("FileName", Stored("FileName"))
      .field<&Image::CaptureDate>("CaptureDate", Stored("CaptureDate"))
      .field<&Image::Width>("Width", Stored("Width"))
      .field<&Image::Thumb>("Thumb", Stored("Thumb"))
      .field<&Image::Proxy>("mProxy", {Map::Persist(), Column("Proxy"), Map::Lazy()});
  r.cls<Project, PersistentObject>("Project")
      .attr("table", "Project")
      .field<&Project::Name>("Name", Stored("Name"))
      .field<&Project::LastModified>("LastModified", Stored("LastModified"));
  // Columns carry the names of their properties except WhenAt and AnyValue; WHEN is a keyword in
  // SQL.
  r.cls<Everything, PersistentObject>("Everything")
      .attr("table", "Everything")
      .field<&Everything::Text>("Text", Stored("Text"))
      .field<&Everything::Int>("Int", Stored("Int"))
      .field<&Everything::Big>("Big", Stored("Big"))
      .field<&Everything::Flag>("Flag", Stored("Flag"))
      .field<&Everything::Real>("Real", Stored("Real"))
      .field<&Everything::Colour>("Colour", Stored("Colour"))
      .field<&Everything::Ref>("Ref", Stored("Ref"))
      .field<&Everything::When>("When", Stored("WhenAt"))
      .field<&Everything::Pic>("Pic", Stored("Pic"))
      .field<&Everything::Corner>("Corner", Stored("Corner"))
      .field<&Everything::Any>("Any", Stored("AnyValue"));
  // This class and the next reuse the REAL column of Everything, so the column itself exists and
  // the unusual part is the property type, float or Currency.
  r.cls<WithSingle, PersistentObject>("WithSingle").attr("table", "Everything").field<&WithSingle::Ratio>("Ratio", Stored("Real"));
  r.cls<WithCurrency, PersistentObject>("WithCurrency").attr("table", "Everything").field<&WithCurrency::Price>("Price", Stored("Real"));
  r.cls<NoTable, PersistentObject>("NoTable").field<&NoTable::Name>("Name", Stored("Name"));
  // First and Second have neither a persist mark nor a column, and the OddCase table holds just Id
  // and Name.
  r.cls<OddCase, PersistentObject>("OddCase")
      .attr("Table", "OddCase")
      .field<&OddCase::Name>("Name", {{"Persist", "True"}, Column("Name")})
      .field<&OddCase::First>("First", {Map::SortIndex()})
      .field<&OddCase::Second>("Second", {Map::SortIndex()});
  r.cls<NeedsArgument, PersistentObject>("NeedsArgument").attr("table", "Everything");
}

}  // namespace

void Register() {
  // The fixture calls Register before each test, so the name given here is what keeps the model
  // from being registered again.
  Registry::Instance().RegisterOnce("test model", [](Registry& r) {
    r.enumeration<Anchor>("TestLook.AnchorCorner");
    RegisterPage(r);
    RegisterItems(r);
    RegisterProjectItems(r);
    RegisterRecords(r);
  });
}

// No foreign keys are declared, so a child row may name a parent that is not stored. Tests rely on
// this when they insert a row before its page exists or leave a zone behind after its page is
// deleted.
const char* const kProjectSchema = R"(
CREATE TABLE Project (Id TEXT PRIMARY KEY, Name TEXT, LastModified TEXT);
CREATE TABLE ProjectItem (Id TEXT PRIMARY KEY, Name TEXT, Type INTEGER, Modified TEXT);
CREATE TABLE ProjectItemData (Id TEXT PRIMARY KEY, ItemId TEXT, Name TEXT, Value TEXT);
CREATE TABLE Page (Id TEXT PRIMARY KEY, ProjectItem TEXT, PageIndex INTEGER, PageType TEXT, BackgroundColor TEXT);
CREATE TABLE Dropzones (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER, X REAL, Y REAL, Width REAL, Height REAL,
                        Opacity REAL, Keyline INTEGER);
CREATE TABLE CanvasText (Id TEXT PRIMARY KEY, PageId TEXT, ItemIndex INTEGER, Content TEXT, Colour TEXT, Corner INTEGER);
CREATE TABLE ImageFrame (Id TEXT PRIMARY KEY, DropzoneId TEXT, FrameIndex INTEGER, X REAL, Y REAL, Width REAL,
                         Height REAL, ImageId TEXT, Scale REAL, Recolor INTEGER);
CREATE TABLE Images (Id TEXT PRIMARY KEY, FileName TEXT, CaptureDate TEXT, LastModified TEXT, Height INTEGER,
                     Width INTEGER, FolderPath TEXT, Thumb BLOB, Proxy BLOB);
CREATE INDEX PageByItem ON Page (ProjectItem);
CREATE INDEX ZoneByPage ON Dropzones (PageId);
CREATE INDEX TextByPage ON CanvasText (PageId);
CREATE INDEX FrameByZone ON ImageFrame (DropzoneId);
)";

// AnyValue is declared BLOB, which in SQLite converts nothing, so a number or a text keeps the
// type it was stored with.
const char* const kAppSchema = R"(
CREATE TABLE Everything (Id TEXT PRIMARY KEY, Text TEXT, Int INTEGER, Big INTEGER, Flag INTEGER, Real REAL,
                         Colour TEXT, Ref TEXT, WhenAt TEXT, Pic BLOB, Corner INTEGER, AnyValue BLOB);
CREATE TABLE OddCase (Id TEXT PRIMARY KEY, Name TEXT);
)";

// MakePage(2, 3, 1) gives three children, the two zones first and the text last, with six frames
// in total. Nothing is saved, and Index is not set here.
PagePtr MakePage(int zones, int frames, int texts) {
  auto page = PersistentObject::New<Page>();
  for (int z = 0; z < zones; ++z) {
    auto zone = PersistentObject::New<Zone>();
    // Adding a zone to Children does not link it, so the parent id is set by hand; frames and
    // texts get theirs the same way.
    zone->PageId = page->Id;
    zone->X = z * 10.0;
    for (int f = 0; f < frames; ++f) {
      auto frame = PersistentObject::New<Frame>();
      frame->DropzoneId = zone->Id;
      frame->Scale = 1.0 + f;
      // A frame gets an image id of its own, but no Images row is made for it.
      frame->ImageId = std::make_shared<Guid>();
      zone->ImageFrames.push_back(frame);
    }
    page->Children.push_back(zone);
  }
  for (int t = 0; t < texts; ++t) {
    auto text = PersistentObject::New<Text>();
    text->PageId = page->Id;
    text->Content = "text " + std::to_string(t);
    page->Children.push_back(text);
  }
  return page;
}

}  // namespace model
