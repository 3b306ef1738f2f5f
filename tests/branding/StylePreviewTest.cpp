// A style tile: what it renders and when, what a press chooses, renaming and pinning a
// personal style in place, and deleting from the contextual menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "StylesBrowserTestSupport.h"
#include "branding/StylePreview.h"
#include "branding/StyleSelectedEvent.h"
#include "pages/DrawFixture.h"
#include "platform/MessageBoxFake.h"
#include "shell/BusListener.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"

namespace stylestest {
namespace {

using GlobalDefs::EnumSubProjects;

// Every style choice heard on the bus.
struct Choices : std::enable_shared_from_this<Choices> {
  // Call it only on an object a shared_ptr already owns: shared_from_this() throws
  // std::bad_weak_ptr otherwise, so a constructor can't do this listening itself.
  void Listen() { ListenOnBus<&Choices::Heard>(shared_from_this(), StyleSelectedEvent::kType); }
  void Heard(const EventObjectPtr& event) {
    // Keeps a copy of the event, so the tests can read the look and the flag after the press is
    // over, whatever becomes of the event object.
    heard.push_back(*EventObject::As<StyleSelectedEvent>(event));
  }
  std::vector<StyleSelectedEvent> heard;
};

class StylePreviewTest : public StylesTest {
 protected:
  // The base SetUp() runs first because it resets the event manager and opens the surface; a
  // listener added before that reset would not be on the bus the test uses. The tray's place, 312
  // x 728 at (0, 72), is the one the browser gives its own tray.
  void SetUp() override {
    StylesTest::SetUp();
    mTray->Reposition(0, 72, 312, 728);
    mHost->FlatUI->AddChild(mTray);
    mChoices->Listen();
  }
  // The collage hooks are static and outlive a test. One test installs a lambda that captures a
  // local counter by reference, so leaving it in place would let a later collage tile write to a
  // dead variable.
  void TearDown() override {
    StylePreview::Collage() = {};
    StylesTest::TearDown();
  }

  // A tile of the look in the tray, as the browser makes one.
  std::shared_ptr<StylePreview> Tile(const StampraLookPtr& look, bool personal,
                                     EnumSubProjects kind = EnumSubProjects::Branding) {
    // The samples are left unset here. A test that wants them assigns them before its first
    // Paint(), since later paints of the same size reuse the cached picture.
    auto tile = std::make_shared<StylePreview>(look, personal);
    tile->ProjectType = kind;
    mTray->AddChild(tile);
    return tile;
  }
  // A look that draws nothing over its page, so the page shows as it is.
  static StampraLookPtr PlainLook() { return PersistentObject::New<StampraLook>(); }
  // Opens the tile's menu and returns its texts. With a null choose the menu opens and nothing is
  // picked, which lets a test read the items without acting on them. The hook stays on mSurface
  // afterwards and holds the bare pointer, so pass a string that lives on, such as a literal.
  std::vector<std::string> RightClick(const FlatUIObject& tile, const char* choose) {
    mSurface.ChooseMenuItem = [choose](const plat::ContextMenuItem& menu) {
      return choose ? menu.Find(choose) : nullptr;
    };
    const plat::Point p = At(tile, 250, 150);
    mSurface.MouseDown(p.X, p.Y, true);
    mSurface.MouseUp(p.X, p.Y);
    return mSurface.LastMenuTexts();
  }
  // Looks are matched by the value of their ids, as the stored list need not hold the test's own
  // object. A missing look gives "(not stored)", so it can't be mistaken for one stored with an
  // empty name.
  std::string StoredName(const StampraLook& look) {
    for (const StampraLookPtr& stored : SettingsManager::Instance()->GetCustomLooks())
      if (*stored->Id == *look.Id) return stored->Name;
    return "(not stored)";
  }

  FlatUIObjectPtr mTray = std::make_shared<FlatUIObject>();
  std::shared_ptr<Choices> mChoices = std::make_shared<Choices>();
};

TEST_F(StylePreviewTest, APressChoosesTheTilesOwnLookWithItsPersonalFlag) {
  for (bool personal : {false, true}) {
    SCOPED_TRACE(personal ? "personal" : "default");
    // Both passes share one listener, so the first pass's choice is dropped or the count below
    // would be 2.
    mChoices->heard.clear();
    StampraLookPtr look = personal ? StoreLook("Mine", false) : PlainLook();
    auto tile = Tile(look, personal);
    Press(*tile, 150, 150);
    ASSERT_EQ(1u, mChoices->heard.size());
    // This compares pointers: the event must carry the very look the tile was made with, not an
    // equal copy.
    EXPECT_EQ(look, mChoices->heard[0].Look);
    EXPECT_EQ(personal, mChoices->heard[0].Personal);
    tile->Close();
  }
}

TEST_F(StylePreviewTest, APersonalTileNamesAndPinsItsLookAndADefaultOneOnlyNamesIt) {
  auto defaultTile = Tile(PlainLook(), false);
  defaultTile->Look()->Name = "";
  EXPECT_FALSE(defaultTile->NameField());
  EXPECT_FALSE(defaultTile->PinButton());
  defaultTile->Close();

  StampraLookPtr named = PlainLook();
  named->Name = "Simple";
  defaultTile = Tile(named, false);
  ASSERT_TRUE(defaultTile->NameLabel());
  EXPECT_EQ("Simple", defaultTile->NameLabel()->Text());
  EXPECT_EQ(312, defaultTile->Width());
  EXPECT_EQ(210, defaultTile->Height());
  defaultTile->Close();

  StampraLookPtr unnamed = StoreLook("", false);
  auto tile = Tile(unnamed, true);
  ASSERT_TRUE(tile->NameField());
  // The placeholder belongs to the field alone. The look's name stays empty, so merely showing an
  // unnamed style does not give it a name.
  EXPECT_EQ("Unnamed Style", tile->NameField()->Text.str());
  EXPECT_EQ("", unnamed->Name);
  ASSERT_TRUE(tile->PinButton());
  EXPECT_EQ(285, tile->PinButton()->Left());
  EXPECT_EQ(StylePreview::kUnpinned, tile->PinButton()->OverlayColor);
  EXPECT_FALSE(tile->NameLabel());
}

TEST_F(StylePreviewTest, EveryKeystrokeStoresTheNameWithoutRenderingAgain) {
  StampraLookPtr look = StoreLook("", false);
  auto tile = Tile(look, true);
  Paint();
  // Kept to compare by pointer at the end. The Paint() before it is what fills the cache.
  const plat::PicturePtr rendered = tile->CachedView();
  Press(*tile->NameField(), 20, 10);
  // With everything selected, the first key replaces the placeholder; otherwise the stored name
  // would contain "Unnamed Style" as well as the K.
  tile->NameField()->SelectAll();
  mSurface.KeyDown("K");
  EXPECT_EQ("K", StoredName(*look));
  mSurface.KeyDown("o");
  EXPECT_EQ("Ko", StoredName(*look));
  // \x08 is backspace: "Ko" becomes "K", then "". The emptied name is stored as empty and not as
  // the placeholder.
  mSurface.KeyDown("\x08");
  mSurface.KeyDown("\x08");
  EXPECT_EQ("", StoredName(*look));
  // Typing in the field chose nothing.
  EXPECT_TRUE(mChoices->heard.empty());
  Paint();
  EXPECT_EQ(rendered, tile->CachedView());
}

TEST_F(StylePreviewTest, ANameTypedOntoAFullDiskIsToldOnceAndStoredWhenTheDiskTakesIt) {
  auto boxes = std::make_shared<plat::MessageBoxFake>();
  plat::MessageBox::SetInstance(boxes);
  StampraLookPtr look = StoreLook("", false);
  auto tile = Tile(look, true);
  Press(*tile->NameField(), 20, 10);
  tile->NameField()->SelectAll();
  {
    // Saving fails while this object lives. The look in memory still follows the keys to "Ko",
    // while the stored name stays "".
    FullDisk full;
    mSurface.KeyDown("K");
    mSurface.KeyDown("o");
  }
  EXPECT_EQ("", StoredName(*look));
  EXPECT_EQ("Ko", look->Name);
  ASSERT_EQ(boxes->Texts().size(), 1u) << "one message, not one per key";
  EXPECT_THAT(boxes->Texts()[0],
              ::testing::StartsWith("The look's name could not be saved: the disk is full."));
  // The disk takes writes again, and one more key stores "Koa": a save writes the whole current
  // name, so the two letters typed during the failure are not lost.
  mSurface.KeyDown("a");
  EXPECT_EQ("Koa", StoredName(*look));
  EXPECT_EQ(boxes->Texts().size(), 1u);
  // The message box and the save state are shared by the whole process and the fixture restores
  // neither, so the test puts them back itself.
  plat::MessageBox::SetInstance(nullptr);
  UserSave::Reset();
}

TEST_F(StylePreviewTest, ThePinTogglesAndStoresTheFlagWithoutChoosingTheStyle) {
  StampraLookPtr look = StoreLook("Mine", false);
  auto tile = Tile(look, true);
  auto pin = tile->PinButton();
  const plat::Point p = At(*pin, 5, 5);
  mSurface.MouseMove(p.X, p.Y);
  EXPECT_EQ(StylePreview::kPinHover, pin->OverlayColor);
  mSurface.MouseDown(p.X, p.Y);
  mSurface.MouseUp(p.X, p.Y);
  EXPECT_TRUE(look->Pinned);
  // Count() appends its argument to "SELECT count(*) FROM ", which is why a table name can bring a
  // WHERE clause along.
  EXPECT_EQ(1, Count("StampraLook WHERE Pinned = 1"));
  EXPECT_EQ(StylePreview::kPinned, pin->OverlayColor);
  mSurface.MouseMove(p.X, p.Y + 40);  // off the pin: its colour follows the flag
  EXPECT_EQ(StylePreview::kPinned, pin->OverlayColor);
  Press(*pin, 5, 5);
  EXPECT_FALSE(look->Pinned);
  EXPECT_EQ(0, Count("StampraLook WHERE Pinned = 1"));
  // The pointer leaves the pin before the colour is read, so that the hover colour plays no part
  // in the check.
  mSurface.MouseMove(p.X, p.Y + 40);
  EXPECT_EQ(StylePreview::kUnpinned, pin->OverlayColor);
  EXPECT_TRUE(mChoices->heard.empty());
}

TEST_F(StylePreviewTest, WithoutSamplesTheLookShowsAroundGreyPortraitAndLandscapePages) {
  auto tile = Tile(PlainLook(), false);
  Paint();
  const plat::PicturePtr view = tile->CachedView();
  ASSERT_TRUE(view);
  ASSERT_EQ(312, view->Width());
  ASSERT_EQ(210, view->Height());
  const plat::Color grey(0x808080u), clear(plat::Color::NotPainted()), black(0x000000u);
  // The probes come in pairs, one on a page's edge and one a pixel outside it. The portrait page
  // is 165 high, so its top is 115 - 82.5 = 32.5, taken as 32, and its last row is 32 + 165 - 1 =
  // 196. The divider is one pixel thick: row 209 of 210 is black and row 208 is clear.
  const struct Probe {
    int x, y;
    plat::Color color;
  } probes[] = {// the 110 x 165 portrait page, centred on (68, 115): 13 to 122, 32 to 196
                {68, 115, grey},
                {13, 32, grey},
                {122, 196, grey},
                {12, 115, clear},
                {68, 31, clear},
                {123, 115, clear},
                {68, 197, clear},
                // the 165 x 110 landscape page, centred on (217, 115): 134 to 298, 60 to 169
                {217, 115, grey},
                {134, 60, grey},
                {298, 169, grey},
                {133, 115, clear},
                {217, 59, clear},
                {299, 115, clear},
                {217, 170, clear},
                // the divider along the bottom edge
                {0, 209, black},
                {311, 209, black},
                {150, 208, clear}};
  for (const Probe& probe : probes) {
    SCOPED_TRACE(std::to_string(probe.x) + ", " + std::to_string(probe.y));
    EXPECT_EQ(probe.color, view->Pixel(probe.x, probe.y));
  }
}

TEST_F(StylePreviewTest, TheSamplesShowInTheirOwnColours) {
  auto tile = Tile(PlainLook(), false);
  // 400 x 600 has the same 2:3 shape as the 110 x 165 page, and 600 x 400 that of the landscape
  // one, so the samples fill their pages without a gap.
  tile->SampleVertical = drawtest::SolidImage(400, 600, plat::Color(0xC00000u));
  tile->SampleHorizontal = drawtest::SolidImage(600, 400, plat::Color(0x0000C0u));
  Paint();
  EXPECT_EQ(plat::Color(0xC00000u), tile->CachedView()->Pixel(68, 115));
  EXPECT_EQ(plat::Color(0x0000C0u), tile->CachedView()->Pixel(217, 115));
}

TEST_F(StylePreviewTest, RepaintsDrawTheCachedPreviewUntilTheSizeChanges) {
  // Counts the collage pass alone, as the branding tile does not draw through this hook. That pass
  // paints three times at width 312 and once at 300, yet the count ends at 2.
  int renders = 0;
  StylePreview::Collage().mRender = [&](plat::Graphics&, int, int, const StampraLookPtr&) {
    ++renders;
  };
  for (EnumSubProjects kind : {EnumSubProjects::Branding, EnumSubProjects::Collage}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto tile = Tile(PlainLook(), true, kind);
    Paint();
    const plat::PicturePtr first = tile->CachedView();
    ASSERT_TRUE(first);
    tile->Invalidate();
    Paint();
    Paint();
    // The same pointer, not just the same pixels: neither Invalidate() nor a repaint may build a
    // new picture.
    EXPECT_EQ(first, tile->CachedView());
    tile->SetWidth(300);
    Paint();
    ASSERT_TRUE(tile->CachedView());
    EXPECT_NE(first, tile->CachedView());
    EXPECT_EQ(300, tile->CachedView()->Width());
    tile->Close();
  }
  // The collage branch rendered once per size, with the same divider.
  EXPECT_EQ(2, renders);
}

TEST_F(StylePreviewTest, DeleteIsTheMenusOneItemAndRemovesThePersonalLooksRows) {
  StampraLookPtr look = StoreLook("Mine", false);
  auto tile = Tile(look, true);
  int deleted = 0;
  tile->OnDeleted.Bind([&](StylePreview& from) {
    EXPECT_EQ(tile.get(), &from);
    ++deleted;
  });
  // Opening the menu without a choice must leave the row in place and raise nothing, as the next
  // two checks show.
  EXPECT_EQ(std::vector<std::string>{"Delete"}, RightClick(*tile, nullptr));
  EXPECT_EQ(0, deleted);
  EXPECT_EQ(1, Count("StampraLook"));
  // StoreLook() saved one look with one text, so both tables must drop from one row to none; a
  // text left behind would belong to no look.
  RightClick(*tile, "Delete");
  EXPECT_EQ(1, deleted);
  EXPECT_EQ(0, Count("StampraLook"));
  EXPECT_EQ(0, Count("StampraText"));
  EXPECT_TRUE(mChoices->heard.empty());
}

}  // namespace
}  // namespace stylestest
