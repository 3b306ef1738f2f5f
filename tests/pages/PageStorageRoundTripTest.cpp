// A page saved into a project file and read back into fresh objects keeps every stored value
// of itself, its zones, their frames and its texts, each in the column the file format names.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PageDbFixture.h"
#include "pages/CanvasContent.h"
#include "pages/CanvasText.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "persistence/ClassInfo.h"
#include "persistence/ColumnConversion.h"
#include "persistence/PropertyInfo.h"
#include "persistence/Registry.h"

namespace {

// Looks the description up by the object's own class name, so one helper serves pages, texts,
// zones and frames. It depends on the registration done in the fixture's SetUp.
const ClassInfo& ClassOf(const PersistentObject& object) {
  const ClassInfo* cls = Registry::Instance().Find(object.ClassName());
  EXPECT_NE(cls, nullptr) << object.ClassName();
  return *cls;
}

// Same value for the mapping: numbers numerically, everything else by its text (ids
// compare by identity otherwise).
bool Same(const Variant& a, const Variant& b) {
  // Comparing as doubles lets an integer 1 match a 1.0 read from the database.
  if (a.IsNumeric() && b.IsNumeric()) return a.ToDouble() == b.ToDouble();
  // The null check keeps an empty column apart from an empty text, which could otherwise look the
  // same once both are turned into text.
  return a.IsNull() == b.IsNull() && a.ToText() == b.ToText();
}

// One stored value: on which object, through which property, in which column.
struct StoredValue {
  // Not owned: the fixture holds the objects, and they must outlive the table that points to them.
  PersistentObject* object;
  const char* property;
  const char* column;
  Variant value;  // not the default, so a value that is lost or never written shows
};

// Builds the smallest tree with every kind of item: a page with a text and a zone, and two frames
// in the zone. Nothing is stored during SetUp, so each test can change the objects before it saves
// the page.
class PageStorageRoundTripTest : public PageDbTest {
 protected:
  void SetUp() override {
    PageDbTest::SetUp();
    mPage = PersistentObject::New<CanvasContent>();
    mText = PersistentObject::New<CanvasText>();
    mZone = PersistentObject::New<DropZone>();
    mFirst = PersistentObject::New<ImageFrame>();
    mSecond = PersistentObject::New<ImageFrame>();
    mZone->ImageFrames = {mFirst, mSecond};
    // The links run both ways: the zone owns its frames in its list, and each frame is told its
    // zone, which also gives it the zone's id for its DropzoneId column.
    mFirst->SetParentDZ(mZone);
    mSecond->SetParentDZ(mZone);
    // The children refer to their page by id, so the id has to be set here as well as placing them
    // in the page's list.
    mZone->PageId = mPage->Id;
    mText->PageId = mPage->Id;
    // The text lies under the zone, so both the zone's and the frame's places are not 0.
    mPage->Children = {mText, mZone};
  }

  // Writes each value through the class description, as a load would.
  static void Apply(const std::vector<StoredValue>& values) {
    for (const auto& v : values) {
      // Finding the property by name also proves that the class description knows it; assigning
      // the member directly would hide a missing or misspelt entry.
      const PropertyInfo* p = ClassOf(*v.object).FindProperty(v.property);
      ASSERT_NE(p, nullptr) << v.object->ClassName() << "." << v.property;
      p->SetValue(*v.object, v.value);
    }
  }

  SqlValue Column(const PersistentObject& object, const char* column) {
    // Table and column names cannot be bound as parameters, so they are joined into the SQL, in
    // quotes so that they are read as names. The table comes from the class mapping, and only the
    // id is bound.
    const std::string table = ClassOf(object).Mapping().mTable;
    return Single("SELECT \"" + std::string(column) + "\" FROM \"" + table + "\" WHERE Id = ?",
                  {object.Id->GuidString()});
  }

  CanvasContentPtr mPage;
  std::shared_ptr<CanvasText> mText;
  DropZonePtr mZone;
  ImageFramePtr mFirst;
  ImageFramePtr mSecond;
};

// The object of the loaded tree that stands where `original` stood in the saved one.
PersistentObject* Counterpart(const PersistentObject* original, const CanvasContentPtr& saved,
                              const CanvasContentPtr& loaded) {
  // Pairs objects by their place in the tree, not by id, so it holds only if saving and loading
  // keep the order. Where the loaded tree has fewer items, at() throws instead of pairing the
  // wrong ones. Null means the object is nowhere in the saved tree.
  if (original == saved.get()) return loaded.get();
  for (std::size_t i = 0; i < saved->Children.size(); ++i) {
    // Children are held as canvas items, so each is cast to PersistentObject before its address
    // can be compared with the one looked for.
    if (dynamic_cast<const PersistentObject*>(saved->Children[i].get()) == original)
      return dynamic_cast<PersistentObject*>(loaded->Children.at(i).get());
    // Frames are not children of the page, so they are searched for inside each zone. A text fails
    // this cast and is passed over.
    auto zone = std::dynamic_pointer_cast<DropZone>(saved->Children[i]);
    auto loadedZone = std::dynamic_pointer_cast<DropZone>(loaded->Children.at(i));
    if (!zone || !loadedZone) continue;
    for (std::size_t k = 0; k < zone->ImageFrames.size(); ++k)
      if (zone->ImageFrames[k].get() == original) return loadedZone->ImageFrames.at(k).get();
  }
  return nullptr;
}

TEST_F(PageStorageRoundTripTest, EveryStoredValueComesBackFromItsColumn) {
  // The numbers lie inside the ranges that loading enforces, since a value outside would come back
  // changed and fail; the blur of 0.05 sits right at its limit. The places agree with the tree
  // built in SetUp: text 0, zone 1, second frame 1. The size text "1-T,1-F" describes two lines of
  // one frame each, which fits the line count of 2 and the two frames.
  const std::vector<StoredValue> values = {
      // Page.
      {mPage.get(), "ProjectItemId", "ProjectItem", Variant(std::make_shared<Guid>())},
      {mPage.get(), "PageIndex", "PageIndex", Variant(std::int32_t{4})},
      {mPage.get(), "LookId", "LookId", Variant(std::make_shared<Guid>())},
      {mPage.get(), "Width", "Width", Variant(std::int32_t{3600})},
      {mPage.get(), "Height", "Height", Variant(std::int32_t{2400})},
      {mPage.get(), "mBackgroundColor", "BackgroundColor", Variant(plat::Color(0x00102030u))},
      {mPage.get(), "PageType", "PageType", Variant(std::string("AlbumSingle"))},
      // Text.
      {mText.get(), "PageId", "PageId", Variant(mPage->Id)},
      {mText.get(), "Index", "ItemIndex", Variant(std::int32_t{0})},
      {mText.get(), "Text", "Text", Variant(std::string("First line\nSecond line"))},
      {mText.get(), "TextFont", "TextFont", Variant(std::string("DejaVu Serif"))},
      {mText.get(), "TextColor", "TextColor", Variant(plat::Color(0x00AA5500u))},
      {mText.get(), "Bold", "Bold", Variant(true)},
      {mText.get(), "Italic", "Italic", Variant(true)},
      {mText.get(), "Rotation", "Rotation", Variant(-1.5707963267948966)},
      {mText.get(), "WidthPercent", "WidthPercent", Variant(0.375)},
      {mText.get(), "X", "X", Variant(0.25)},
      {mText.get(), "Y", "Y", Variant(0.8125)},
      // Zone.
      {mZone.get(), "PageId", "PageId", Variant(mPage->Id)},
      {mZone.get(), "Index", "ItemIndex", Variant(std::int32_t{1})},
      {mZone.get(), "HeightPercent", "HeightPercent", Variant(0.5)},
      {mZone.get(), "WidthPercent", "WidthPercent", Variant(0.625)},
      {mZone.get(), "TopPercent", "TopPercent", Variant(0.125)},
      {mZone.get(), "LeftPercent", "LeftPercent", Variant(0.0625)},
      {mZone.get(), "AspectRatio", "ImageAspectRatio", Variant(std::int32_t{0})},
      {mZone.get(), "DynamicLineCount", "DynamicLineCount", Variant(false)},
      {mZone.get(), "LineCount", "LineCount", Variant(std::int32_t{2})},
      {mZone.get(), "LineStyle", "LineStyle", Variant(std::int32_t{0})},
      {mZone.get(), "ImageSpacing", "ImageSpacing", Variant(0.02)},
      {mZone.get(), "KeylineColor", "KeylineColor", Variant(plat::Color(0x00123456u))},
      {mZone.get(), "KeylineThickness", "KeylineThickness", Variant(0.004)},
      {mZone.get(), "DropShadowColor", "DropShadowColor", Variant(plat::Color(0x40654321u))},
      {mZone.get(), "DropShadowDistance", "DropShadowDistance", Variant(0.03)},
      {mZone.get(), "DropShadowAmount", "DropShadowAmount", Variant(0.6)},
      {mZone.get(), "DropShadowDirection", "DropShadowDirection", Variant(2.25)},
      {mZone.get(), "Opacity", "Opacity", Variant(0.75)},
      {mZone.get(), "Fill", "Fill", Variant(true)},
      {mZone.get(), "RowSizeString", "RowSize", Variant(std::string("1-T,1-F"))},
      {mZone.get(), "BackgroundColor", "BackgroundColor", Variant(plat::Color(0x00FFEEDDu))},
      {mZone.get(), "DropShadowBlur", "DropShadowBlur", Variant(0.05)},
      {mZone.get(), "RecolorType", "RecolorType", Variant(std::int32_t{3})},
      {mZone.get(), "OuterBufferHorizontal", "OuterBufferHorizontal", Variant(0.015)},
      {mZone.get(), "OuterBufferVertical", "OuterBufferVertical", Variant(0.035)},
      // Frame (the second one, so its place in the zone is not 0).
      {mSecond.get(), "DropzoneId", "DropzoneId", Variant(mZone->Id)},
      {mSecond.get(), "ImageId", "ImageId", Variant(std::make_shared<Guid>())},
      {mSecond.get(), "CenterX", "CenterX", Variant(0.3)},
      {mSecond.get(), "CenterY", "CenterY", Variant(0.7)},
      {mSecond.get(), "Scale", "Scale", Variant(1.75)},
      {mSecond.get(), "Index", "FrameIndex", Variant(std::int32_t{1})},
      {mSecond.get(), "Opacity", "Opacity", Variant(0.45)},
      {mSecond.get(), "Tilt", "Tilt", Variant(-12.5)},
      {mSecond.get(), "FlipHorizontally", "FlipHorizontal", Variant(true)},
      {mSecond.get(), "RecolorType", "RecolorType", Variant(std::int32_t{2})},
      {mSecond.get(), "LastAspectRatio", "LastAspectRatio", Variant(1.5)},
  };
  Apply(values);
  // Only the page is saved; its zone, frames and text have to be written along with it.
  mPage->Save();

  const CanvasContentPtr loaded = LoadPage(mPage->Id);
  // The counts and kinds are settled first, because the lines below index into the lists and
  // Counterpart relies on equal places.
  ASSERT_EQ(loaded->Children.size(), 2u);
  ASSERT_NE(std::dynamic_pointer_cast<CanvasText>(loaded->Children[0]), nullptr);
  auto loadedZone = std::dynamic_pointer_cast<DropZone>(loaded->Children[1]);
  ASSERT_NE(loadedZone, nullptr);
  ASSERT_EQ(loadedZone->ImageFrames.size(), 2u);
  // Confirms that the frames kept their order; if they were swapped, the loop would compare the
  // second frame's values with the first one's.
  EXPECT_EQ(loadedZone->ImageFrames[1]->Id->GuidString(), mSecond->Id->GuidString());

  for (const auto& v : values) {
    const std::string what = v.object->ClassName() + "." + v.property;
    const PropertyInfo& p = *ClassOf(*v.object).FindProperty(v.property);
    const Variant& want = v.value;
    // The column is read directly as well as through the loaded object. Two properties with their
    // columns swapped would still survive a save and a load, as both use the same mapping; only a
    // look at the named column shows it. The raw value is converted to the property's type first,
    // so that colours, flags and ids can be compared.
    const Variant stored =
        ColumnConversion::ConvertFromSqlValue(p.Type(), Column(*v.object, v.column));
    EXPECT_TRUE(Same(stored, want)) << what << ": column " << v.column << " holds "
                                    << stored.ToText() << ", not " << want.ToText();
    // The second half of the check: the same property, read from the matching object of the loaded
    // tree.
    PersistentObject* back = Counterpart(v.object, mPage, loaded);
    ASSERT_NE(back, nullptr) << what;
    EXPECT_TRUE(Same(p.GetValue(*back), want))
        << what << " reads back as " << p.GetValue(*back).ToText() << ", not " << want.ToText();
  }
}

// The table above is the list of what a page stores: a column that a class maps but the table
// does not name would go untested, so every mapped column of the four classes must be in it.
TEST_F(PageStorageRoundTripTest, TheTableNamesEveryMappedColumn) {
  // The lists are written out by hand instead of being taken from the mapping, which would agree
  // with itself. A newly mapped column fails here until it is added, and it then needs a row in
  // the table of values too. Id is listed although that table has no row for it: the rows are
  // found by it.
  const std::vector<std::pair<const PersistentObject*, std::set<std::string>>> tested = {
      {mPage.get(),
       {"Id", "ProjectItem", "PageIndex", "LookId", "Width", "Height", "BackgroundColor",
        "PageType"}},
      {mText.get(),
       {"Id", "PageId", "ItemIndex", "Text", "TextFont", "TextColor", "Bold", "Italic", "Rotation",
        "WidthPercent", "X", "Y"}},
      {mZone.get(),
       {"Id",
        "PageId",
        "ItemIndex",
        "HeightPercent",
        "WidthPercent",
        "TopPercent",
        "LeftPercent",
        "ImageAspectRatio",
        "DynamicLineCount",
        "LineCount",
        "LineStyle",
        "ImageSpacing",
        "KeylineColor",
        "KeylineThickness",
        "DropShadowColor",
        "DropShadowDistance",
        "DropShadowAmount",
        "DropShadowDirection",
        "Opacity",
        "Fill",
        "RowSize",
        "BackgroundColor",
        "DropShadowBlur",
        "RecolorType",
        "OuterBufferHorizontal",
        "OuterBufferVertical"}},
      {mSecond.get(),
       {"Id", "DropzoneId", "ImageId", "CenterX", "CenterY", "Scale", "FrameIndex", "Opacity",
        "Tilt", "FlipHorizontal", "RecolorType", "LastAspectRatio"}},
  };
  // The comparison goes from the mapping to the list, so it reports a stored column that is not
  // listed. A listed name that no class maps passes here.
  for (const auto& [object, columns] : tested)
    for (const auto& c : ClassOf(*object).Mapping().mColumns)
      EXPECT_TRUE(columns.count(c.mColumn))
          << object->ClassName() << " stores column " << c.mColumn << ", which is not tested";
}

TEST_F(PageStorageRoundTripTest, SecondSaveOfTheLoadedPageKeepsTheRows) {
  // One line locked at 2, which takes both frames.
  mZone->SetRowSizeString("2-T");
  mSecond->Scale = 1.25;
  mPage->Save();
  const CanvasContentPtr loaded = LoadPage(mPage->Id);
  // Saving the loaded objects must update the rows they came from. If they were taken for new
  // ones, the counts below would grow, for example to four frames instead of two.
  loaded->Save();
  EXPECT_EQ(Single("SELECT COUNT(*) FROM Dropzones").AsInt64(), 1);
  EXPECT_EQ(Single("SELECT COUNT(*) FROM ImageFrame").AsInt64(), 2);
  EXPECT_EQ(Single("SELECT COUNT(*) FROM CanvasText").AsInt64(), 1);
  // Read after the second save, so a value lost while loading would by now have been written over
  // the good one and would show here.
  EXPECT_EQ(Column(*mZone, "RowSize").AsText(), "2-T");
  EXPECT_DOUBLE_EQ(Column(*mSecond, "Scale").AsDouble(), 1.25);
}

}  // namespace
