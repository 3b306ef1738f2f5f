// The collage view's commands: styles chosen in the styles browser (a default style keeps the
// collage's logo, a personal one brings its own), pinning, the look tools, the layouts
// button and a chosen layout, undo and redo (also across the last image), and every command
// doing nothing once no collage page is on the canvas.

#include "ColvaneViewTestSupport.h"
#include "FullDisk.h"
#include "branding/ImageStampraView.h"
#include "branding/SMLogoOverlay.h"
#include "branding/Stampra.h"
#include "branding/StyleSelectedEvent.h"
#include "pages/StampraText.h"
#include "shell/MenuCommands.h"

namespace {

plat::PicturePtr Logo(int width, int height) {
  auto picture = plat::Picture::Create(width, height);
  picture->Fill(plat::Color{0x00336699u});
  return picture;
}

class ColvaneCommands : public ColvaneViewTest {
 protected:
  void Choose(const StampraLookPtr& style, bool personal) {
    Advance(1000);
    FireComplexEvent(std::make_shared<StyleSelectedEvent>(style, personal));
  }
  // A style unlike the default look: its own background, bar, spacing, text and logo.
  static StampraLookPtr Style() {
    auto style = PersistentObject::New<StampraLook>();
    style->BackgroundColor = plat::Color{0x00112233u};
    style->ShowBar = true;
    style->ImageSpacing = 0.05;
    style->SetLogo(Logo(10, 10));
    auto text = PersistentObject::New<StampraText>();
    text->LookId = style->Id;
    text->SetRawText("Studio");
    style->Text.push_back(text);
    return style;
  }
  std::size_t Points() const { return History::Instance().Snapshots().size(); }
  // The caption of the zone control's first button, which names the zone's frame rule.
  std::string RatioCaption() const {
    return dynamic_cast<MiniMenuButton&>(*mView->DropZoneControls->Menu->Children.at(0)).Text();
  }
};

// ---------------------------------------------------------------- styles

struct StyleCase {
  const char* name;
  bool personal;
  int logoWidth;  // the logo the collage ends with: 40 its own, 10 the style's
};

class StyleChoice : public ColvaneCommands, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleChoice, TheStyleDressesTheCollageAsOneUndoStep) {
  const auto& row = GetParam();
  AddZone(Photos(3));
  Look()->SetLogo(Logo(40, 20));
  const StampraLookPtr before = Look();
  Activate();
  const auto style = Style();
  Choose(style, row.personal);

  const auto after = Look();
  ASSERT_TRUE(after);
  EXPECT_NE(after, style);
  EXPECT_NE(*after->Id, *style->Id);
  EXPECT_EQ(mView->LastLoadedLook(), style);
  EXPECT_EQ(after->BackgroundColor, style->BackgroundColor);
  EXPECT_TRUE(after->ShowBar);
  EXPECT_DOUBLE_EQ(after->ImageSpacing, 0.05);
  ASSERT_EQ(after->Text.size(), 1u);
  EXPECT_EQ(after->Text[0]->RawText(), "Studio");
  ASSERT_TRUE(after->Logo());
  EXPECT_EQ(after->Logo()->Width(), row.logoWidth);
  // The style's own look is never edited.
  EXPECT_EQ(style->Logo()->Width(), 10);
  ASSERT_TRUE(mView->DropZoneControls);
  EXPECT_EQ(mView->DropZoneControls->HandledLook(), after);
  EXPECT_EQ(Points(), 1u);

  Advance(1000);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  EXPECT_EQ(*Look()->Id, *before->Id);
  EXPECT_EQ(Look()->Logo()->Width(), 40);
  EXPECT_TRUE(mView->Canvas->Visible());
}

INSTANTIATE_TEST_SUITE_P(, StyleChoice,
                         ::testing::Values(StyleCase{"DefaultKeepsTheLogo", false, 40},
                                           StyleCase{"PersonalTakesItsLogo", true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColvaneCommands, AStyleForAnEmptyCollageChangesTheLookAndLeavesThePrompt) {
  for (bool zone : {false, true}) {
    SCOPED_TRACE(zone);
    if (zone) AddZone({});
    Activate();
    const auto style = Style();
    Choose(style, true);
    EXPECT_EQ(Look()->BackgroundColor, style->BackgroundColor);
    EXPECT_FALSE(mView->Canvas->Visible());
    EXPECT_FALSE(mView->CanvasControls->Visible());
    EXPECT_FALSE(mView->DropZoneControls);
  }
}

// Style choices, undo and redo go to the module view activated last and to no other.
TEST_F(ColvaneCommands, OnceTheBrandingViewIsActivatedStylesAndUndoLeaveTheCollage) {
  AddZone(Photos(3));
  Activate();
  Advance(1000);
  Press(4);  // an undo point of the collage
  const StampraLookPtr look = Look();
  const bool bar = look->ShowBar;
  ASSERT_EQ(Points(), 1u);
  // The user loads a branding batch.
  ProjectManager::Instance()->SetCurrentStampra(PersistentObject::New<Stampra>());
  auto branding = std::make_shared<ImageStampraView>();
  mHost->FlatUI->AddChild(branding);
  FireComplexEvent(std::make_shared<ModuleIsolateEvent>(GlobalDefs::EnumModuleView::Branding));

  const auto style = Style();
  Choose(style, true);
  Advance(1000);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  EXPECT_EQ(branding->LastLoadedLook, style);
  EXPECT_FALSE(mView->LastLoadedLook());
  EXPECT_EQ(Look(), look);
  EXPECT_EQ(look->ShowBar, bar);

  // Loaded again, the collage answers again.
  ProjectManager::Instance()->SetCurrentCollage(mCollage);
  Activate();
  Choose(style, true);
  EXPECT_EQ(mView->LastLoadedLook(), style);
  EXPECT_EQ(Look()->BackgroundColor, style->BackgroundColor);
}

TEST_F(ColvaneCommands, PinningStoresANamedPinnedCopyAndLeavesTheCollage) {
  AddZone(Photos(2));
  Activate();
  const StampraLookPtr look = Look();
  const std::string name = look->Name;
  mBus->Seen.clear();
  Press(1);
  const auto pinned = mView->LastLoadedLook();
  ASSERT_TRUE(pinned);
  EXPECT_NE(pinned, look);
  EXPECT_EQ(pinned->Name, "(Pinned Collage Style)");
  bool stored = false;
  for (const auto& saved : SettingsManager::Instance()->GetCustomLooks())
    if (saved->Name == "(Pinned Collage Style)") stored = saved->Pinned;
  EXPECT_TRUE(stored);
  EXPECT_EQ(mBus->Seen, (std::vector<std::string>{"SMOpenStylesPanel", "PinStyleEvent"}));
  EXPECT_EQ(Look(), look);
  EXPECT_EQ(look->Name, name);
  EXPECT_EQ(Points(), 0u);
}

TEST_F(ColvaneCommands, APinOntoAFullDiskIsToldAndOpensNoStyles) {
  AddZone(Photos(2));
  // A look no earlier test pinned: pinning a stored one again within the same second has
  // nothing to write, so the full disk would never be met.
  Look()->BackgroundColor = plat::Color{0x00405060u};
  Activate();
  mBus->Seen.clear();
  const size_t styles = SettingsManager::Instance()->GetCustomLooks().size();
  {
    FullDisk full;
    EXPECT_NO_THROW(Press(1));
  }
  EXPECT_EQ(SettingsManager::Instance()->GetCustomLooks().size(), styles);
  EXPECT_TRUE(mBus->Seen.empty());
  ASSERT_EQ(mFakes.boxes->Texts().size(), 1u);
  EXPECT_EQ(mFakes.boxes->Texts()[0].rfind("The style could not be saved: the disk is full.", 0),
            0u);
}

TEST_F(ColvaneCommands, PinningAnUnchangedLookAgainKeepsOneStoredStyle) {
  AddZone(Photos(2));
  Activate();
  auto stored = [] {
    std::size_t n = 0;
    for (const auto& saved : SettingsManager::Instance()->GetCustomLooks())
      n += saved->Name == "(Pinned Collage Style)" && saved->Pinned;
    return n;
  };
  Press(1);
  Press(1);
  EXPECT_EQ(stored(), 1u);
  Advance(1000);
  Press(4);  // the bar: now a look of its own
  Press(1);
  EXPECT_EQ(stored(), 2u);
}

// ---------------------------------------------------------------- look tools

TEST_F(ColvaneCommands, TheColourBarPaintsAnUnpaintedBarThenToggles) {
  AddZone(Photos(2));
  Look()->BarColor = plat::Color{0xFF123456u};
  Look()->ShowBar = false;
  Activate();
  mBus->Seen.clear();
  struct Step {
    std::uint32_t color;
    bool shown;
  };
  const Step steps[] = {{0x00123456u, true}, {0x00123456u, false}, {0x00123456u, true}};
  std::size_t points = 0;
  for (const auto& step : steps) {
    Advance(1000);
    Press(4);
    EXPECT_EQ(Look()->BarColor.Value(), step.color);
    EXPECT_EQ(Look()->ShowBar, step.shown);
    EXPECT_EQ(Points(), ++points);
  }
  EXPECT_EQ(mBus->Seen, std::vector<std::string>(3, "SMOpenStylesPanel"));
}

TEST_F(ColvaneCommands, TheTextButtonAppendsABlackArialLineAfterAnUndoPoint) {
  AddZone(Photos(2));
  Activate();
  mBus->Seen.clear();
  Press(3);
  ASSERT_EQ(Look()->Text.size(), 1u);
  const auto& text = *Look()->Text[0];
  EXPECT_EQ(*text.LookId, *Look()->Id);
  EXPECT_EQ(text.AnchorType, 1);
  EXPECT_EQ(text.Corner, 0);
  EXPECT_DOUBLE_EQ(text.XPercent, 0.2);
  EXPECT_DOUBLE_EQ(text.YPercent, 0.2);
  EXPECT_EQ(text.Font(), "Arial");
  EXPECT_EQ(text.RawText(), "Text");
  EXPECT_DOUBLE_EQ(text.LineHeightPercent(), 0.1);
  EXPECT_EQ(text.TextColor().Value(), 0x000000u);
  EXPECT_FALSE(text.Bold());
  EXPECT_EQ(Points(), 1u);
  EXPECT_TRUE(mBus->Seen.empty());
  Advance(1000);
  mView->Undo(nullptr);
  EXPECT_TRUE(Look()->Text.empty());
}

TEST_F(ColvaneCommands, TheLogoButtonLaysThePickerOverTheViewAndOpensTheStyles) {
  AddZone(Photos(2));
  Activate();
  mBus->Seen.clear();
  Press(2);
  auto picker = std::dynamic_pointer_cast<SMLogoOverlay>(mView->Children.back());
  EXPECT_TRUE(picker);
  EXPECT_EQ(mBus->Seen, std::vector<std::string>{"SMOpenStylesPanel"});
  EXPECT_EQ(Points(), 0u);
}

// ---------------------------------------------------------------- layouts

TEST_F(ColvaneCommands, TheLayoutsButtonShowsTheAlternativesAndAChoiceBringsTheControlBack) {
  AddZone(Photos(6))->AspectRatio = 2;
  Activate();
  Press(0);
  const auto& overlay = *mView->LayoutArray;
  EXPECT_TRUE(overlay.Visible());
  EXPECT_EQ(overlay.Width(), mView->Width());
  EXPECT_EQ(overlay.Thumbnails.size(), 12u);
  EXPECT_FALSE(mView->DropZoneControls->Visible());
  Press(0);
  EXPECT_FALSE(overlay.Visible());

  Press(0);
  Advance(1000);
  mView->LayoutArray->PreviewClicked(*overlay.Thumbnails[3]);
  EXPECT_FALSE(overlay.Visible());
  ASSERT_TRUE(mView->DropZoneControls);
  EXPECT_TRUE(mView->DropZoneControls->Visible());
  EXPECT_EQ(mView->DropZoneControls->HandledDZ(), Zone());
  EXPECT_EQ(Points(), 1u);
  EXPECT_NE(RatioCaption(), "Original");

  // Undo gives the zone back its own rule, and the ratio button says so.
  Advance(1000);
  mView->Undo(nullptr);
  EXPECT_EQ(Zone()->AspectRatio, 2);
  EXPECT_EQ(mView->DropZoneControls->HandledDZ(), Zone());
  EXPECT_EQ(RatioCaption(), "Original");
}

// ---------------------------------------------------------------- undo and redo

TEST_F(ColvaneCommands, UndoingTheFirstDropShowsThePromptAndRedoTheCanvas) {
  Activate();
  Advance(1000);
  DropOnView(Photos(1));
  ASSERT_TRUE(mView->Canvas->Visible());
  Advance(1000);
  mView->Undo(nullptr);
  EXPECT_FALSE(mView->Canvas->Visible());
  EXPECT_FALSE(mView->DropZoneControls);
  // The history put a page of its own into the collage; the canvas shows that one.
  EXPECT_EQ(mView->DesignCanvas()->Page(), mCollage->Page);
  Advance(1000);
  FireSimpleEvent(MenuCommands::kRedoEvent);
  EXPECT_TRUE(mView->Canvas->Visible());
  ASSERT_TRUE(mView->DropZoneControls);
  EXPECT_EQ(mView->DropZoneControls->HandledDZ(), Zone());
  EXPECT_EQ(Zone()->ImageFrames.size(), 1u);
}

// The view's bus listeners stay after the collage goes: with no collage loaded, or another
// one loaded since the view was last activated, nothing may touch the history or a look.
struct GoneCase {
  const char* name;
  bool otherCollage;
};

class CollageGone : public ColvaneCommands, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(CollageGone, CommandsDoNothing) {
  AddZone(Photos(3));
  Activate();
  Advance(1000);
  Press(4);
  const std::size_t points = Points();
  const std::int32_t state = History::Instance().UndoState();
  const bool bar = Look()->ShowBar;
  const StampraLookPtr look = Look();
  auto other = PersistentObject::New<Collage>();
  ProjectManager::Instance()->SetCurrentCollage(GetParam().otherCollage ? other : nullptr);

  Advance(1000);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  Advance(1000);
  FireSimpleEvent(MenuCommands::kRedoEvent);
  Choose(Style(), true);
  for (std::size_t tool = 1; tool < 5; ++tool) Press(tool);
  EXPECT_EQ(Points(), points);
  EXPECT_EQ(History::Instance().UndoState(), state);
  EXPECT_EQ(mCollage->Page->Look(), look);
  EXPECT_EQ(look->ShowBar, bar);
  EXPECT_TRUE(look->Text.empty());
  EXPECT_EQ(other->Page->Look()->Text.size(), 0u);
  EXPECT_FALSE(mView->LastLoadedLook());
  EXPECT_EQ(mView->GetSpreadAsImage(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, CollageGone,
                         ::testing::Values(GoneCase{"NoCollage", false},
                                           GoneCase{"AnotherCollage", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---------------------------------------------------------------- stale overlays

// Alternatives are copies of the page as it was when they were made: chosen after an undo or
// for another collage, they would bring back images the collage no longer holds.
TEST_F(ColvaneCommands, UndoAndRedoCloseTheAlternativesMadeBeforeThem) {
  Activate();
  Advance(1000);
  DropOnView(Photos(4));
  Advance(1000);
  DropOnView(Photos(2));
  const auto& overlay = *mView->LayoutArray;
  for (const auto& step : {MenuCommands::kUndoEvent, MenuCommands::kRedoEvent}) {
    SCOPED_TRACE(step);
    Press(0);
    ASSERT_TRUE(overlay.Visible());
    Advance(1000);
    FireSimpleEvent(step);
    EXPECT_FALSE(overlay.Visible());
    ASSERT_TRUE(mView->DropZoneControls);
    EXPECT_TRUE(mView->DropZoneControls->Visible());
  }
  EXPECT_EQ(Zone()->ImageFrames.size(), 6u);
}

TEST_F(ColvaneCommands, AnotherCollageOpensWithoutTheAlternativesOfTheLastOne) {
  AddZone(Photos(6));
  Activate();
  Press(0);
  ASSERT_TRUE(mView->LayoutArray->Visible());
  mCollage = PersistentObject::New<Collage>();
  ProjectManager::Instance()->SetCurrentCollage(mCollage);
  AddZone(Photos(2));
  Activate();
  EXPECT_FALSE(mView->LayoutArray->Visible());
  EXPECT_TRUE(mView->DropZoneControls->Visible());
  EXPECT_EQ(Zone()->ImageFrames.size(), 2u);
}

// The logo picker stays open beside the styles browser: the logo it gives goes to the look
// the collage shows, whichever style, undo step or collage put that look there.
TEST_F(ColvaneCommands, AnOpenLogoPickerFollowsTheCollagesLook) {
  AddZone(Photos(3));
  Activate();
  Press(2);
  auto picker = std::dynamic_pointer_cast<SMLogoOverlay>(mView->Children.back());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->Look, Look());
  Choose(Style(), false);
  EXPECT_EQ(picker->Look, Look());
  Advance(1000);
  FireSimpleEvent(MenuCommands::kUndoEvent);
  EXPECT_EQ(picker->Look, Look());

  mCollage = PersistentObject::New<Collage>();
  ProjectManager::Instance()->SetCurrentCollage(mCollage);
  Activate();
  EXPECT_EQ(picker->Look, Look());
  ProjectManager::Instance()->SetCurrentCollage(nullptr);
  Activate();
  EXPECT_EQ(picker->Parent(), nullptr);
}
