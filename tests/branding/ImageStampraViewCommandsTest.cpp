// The branding designer's commands: the apply-to drop-down and its five commands (the pages
// that change, the planner's default looks, which side panel is left open, the one shared
// look under a new id and the recent style), undo in the planner after an apply, cancel and
// revert, choosing a style in either mode, the look tools, pinning and the shared picture;
// and the style events reaching only the module view activated last.

#include <gmock/gmock.h>

#include "FullDisk.h"
#include "ImageStampraViewTestSupport.h"
#include "branding/SMLogoBox.h"
#include "branding/SMLogoOverlay.h"
#include "branding/SaveStyleEvent.h"
#include "branding/StyleSelectedEvent.h"
#include "pages/StampraText.h"

namespace {

// Records the order of the bus events the view sends to the navigation bar and the
// styles browser.
class BusRecorder : public FlatUIObject {
 public:
  std::vector<std::string> Seen;
  // Kept apart from construction because shared_from_this works only once a shared pointer owns
  // the object. Each delegate captures that pointer, so the recorder stays alive while a
  // registered delegate does. The key is passed as the delegate's second argument too, which gives
  // each of the four a different one.
  void Listen() {
    auto self = std::static_pointer_cast<BusRecorder>(shared_from_this());
    for (const char* key :
         {"SMOpenImagesPanel", "SMOpenStylesPanel", "PinStyleEvent", "SaveStyleEvent"}) {
      AddEventListener(
          *this, key,
          EventDelegate([self, key](const EventObjectPtr&) { self->Seen.push_back(key); }, key),
          false);
    }
  }
  // Walks back from the newest event and returns the first whose name starts with "SMOpen", so pin
  // and save events sent after a panel was opened do not hide it. From "SMOpenImagesPanel",
  // "SaveStyleEvent" it returns "SMOpenImagesPanel"; with no panel event heard the result is
  // empty.
  std::string LastPanel() const {
    for (auto it = Seen.rbegin(); it != Seen.rend(); ++it)
      if (it->rfind("SMOpen", 0) == 0) return *it;
    return {};
  }
};

class ApplyTest : public ImageStampraViewTest {
 protected:
  // The pages are added and the recorder is listening before the view is activated, so the planner
  // finds its three pages at activation and no event from then on is missed. All three pages share
  // the one look object in mBefore, which lets the tests tell an untouched page by comparing
  // pointers.
  void SetUp() override {
    ImageStampraViewTest::SetUp();
    mBefore = StoredLook();
    mWide = AddPage(300, 200, mBefore);
    mTall = AddPage(200, 300, mBefore);
    mSquare = AddPage(200, 200, mBefore);
    mRecorder = std::make_shared<BusRecorder>();
    mRecorder->Listen();
    Activate();
  }
  // Opens the designer on the page at that index with those tiles selected.
  void Design(std::size_t shown, const std::vector<std::size_t>& selected) {
    // Clears what an earlier Design call selected; without it a table row would inherit the tiles
    // of the row before and could be offered "...to selected" wrongly.
    for (const auto& tile : mView->Planner->Pages) tile->Selected = false;
    Select({shown});
    // The further tiles are marked after Select and directly on the tile, so the page at the shown
    // index remains the one the designer opens on. An index beyond the tiles throws from at().
    for (std::size_t i : selected) mView->Planner->Pages.at(i)->Selected = true;
    ToDesigner();
    // An ASSERT in a helper returns from the helper alone: the test body would carry on after the
    // failure, with the wrong page in the designer.
    ASSERT_EQ(Shown(), mBatch->Pages.at(shown));
    Advance(200);
  }
  // In the order of the batch: wide is 0, tall 1 and square 2. ApplyRow::changed is read with the
  // same index.
  std::vector<StampraPagePtr> Pages() const { return {mWide, mTall, mSquare}; }

  StampraLookPtr mBefore;
  StampraPagePtr mWide, mTall, mSquare;
  std::shared_ptr<BusRecorder> mRecorder;
};

struct ApplyRow {
  const char* row;
  std::size_t shown;
  // Tiles selected in addition to the shown one, which Design always selects itself.
  std::vector<std::size_t> selected;
  std::vector<bool> changed;  // wide, tall, square
  bool defaultH, defaultV;    // the planner's default looks became the applied look
  const char* lastPanel;      // the side panel the main bar is left with
};

TEST_F(ApplyTest, EachCommandPutsOneNewLookOnItsPages) {
  // The square page counts as vertical: "...to verticals", run from the square page at index 2,
  // changes tall and square, and "...to horizontals" leaves the square one alone. "...to selected"
  // with page 0 shown and tile 2 added changes pages 0 and 2 but neither of the planner's default
  // looks.
  const ApplyRow rows[] = {
      {"...to all images", 0, {}, {true, true, true}, true, true, "SMOpenImagesPanel"},
      {"...to horizontals", 0, {}, {true, false, false}, true, false, "SMOpenStylesPanel"},
      {"...to verticals", 2, {}, {false, true, true}, false, true, "SMOpenStylesPanel"},
      {"...to selected", 0, {2}, {true, false, true}, false, false, "SMOpenStylesPanel"},
      {"...to this image", 1, {}, {false, true, false}, false, false, "SMOpenStylesPanel"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    // Undoes the row before: every page gets the very same look object back, so the pointer checks
    // below start from a known state.
    for (const auto& page : Pages()) page->SetLook(mBefore);
    Activate();
    // One pointer stands for both orientations: DefaultVLook is compared with it further down as
    // well, so after an activation the two defaults have to be the same look.
    const auto defaultLook = mView->Planner->DefaultHLook;
    Design(row.shown, row.selected);
    const auto copy = mView->EditingLook;
    // Kept as text, since the apply gives a new id to this same object and the old one could not
    // be read from it afterwards.
    const std::string copyId = copy->Id->GuidString();
    // A look of its own for each row, so each is saved as a style of its own.
    copy->Spacing = 0.01 * static_cast<double>(&row - rows + 1);
    // Every row adds a recent style and none is removed in between, so the check is for one more
    // than this count and not for a fixed number.
    const std::size_t recent = StylesNamed("(Recent Stampra Style)");
    mRecorder->Seen.clear();
    // Gives every page a small dummy thumbnail. An apply has to drop it on the pages it changes
    // and leave it on the others, which could not be told apart if all started with none.
    for (const auto& page : Pages()) page->SetThumbnail(plat::Picture::Create(4, 4));
    ApplyChanges();
    ChooseApplyRow(row.row);

    EXPECT_FALSE(Designing());
    EXPECT_FALSE(ProjectManager::Instance()->DisallowExport());
    EXPECT_EQ(History::Instance().Subject, mBatch);
    EXPECT_EQ(mView->EditingLook, copy);
    EXPECT_NE(copy->Id->GuidString(), copyId);
    EXPECT_EQ(copy->Name, "(Recent Stampra Style)");
    const auto pages = Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(i);
      // Compares pointers: the changed pages must share the working copy itself, not hold copies
      // equal to it.
      EXPECT_EQ(pages[i]->Look(), row.changed[i] ? copy : mBefore);
      EXPECT_EQ(pages[i]->Thumbnail() == nullptr, row.changed[i]);
      if (row.changed[i]) {
        EXPECT_EQ(*pages[i]->LookId, *copy->Id);
      }
    }
    EXPECT_EQ(mView->Planner->DefaultHLook, row.defaultH ? copy : defaultLook);
    EXPECT_EQ(mView->Planner->DefaultVLook, row.defaultV ? copy : defaultLook);
    EXPECT_EQ(mRecorder->LastPanel(), row.lastPanel);
    EXPECT_NE(std::find(mRecorder->Seen.begin(), mRecorder->Seen.end(), "SaveStyleEvent"),
              mRecorder->Seen.end());
    EXPECT_EQ(StylesNamed("(Recent Stampra Style)"), recent + 1);
    // The saved style may be a different object from the applied look, so it is recognised by
    // having no meaningful difference, and it must not be pinned.
    const auto styles = SettingsManager::Instance()->GetCustomLooks();
    EXPECT_TRUE(std::any_of(styles.begin(), styles.end(), [&copy](const StampraLookPtr& style) {
      return !style->Pinned && !style->IsMeaningfullyDifferentFrom(*copy);
    }));
    // The look the pages held before is left as it was.
    EXPECT_FALSE(mBefore->IsMeaningfullyDifferentFrom(*StoredLook()));
    // Reopening the designer edits a new copy: the pages keep the applied look.
    Select({0});
    ToDesigner();
    EXPECT_NE(mView->EditingLook, copy);
    // An edit made after reopening and then cancelled: had the designer opened on the applied look
    // itself, this would have changed the pages that hold it.
    mView->EditingLook->ShowBar = !mView->EditingLook->ShowBar;
    Cancel();
    mView->EditingLook = nullptr;
    Advance(200);
  }
}

// The whole list of rows is compared, so their order counts too. One selected tile, the shown
// page's own, is not enough for "...to selected"; in the third row a second one is.
TEST_F(ApplyTest, TheDropDownOffersTheRowsThatFitTheShownPage) {
  struct Row {
    const char* name;
    std::size_t shown;
    std::vector<std::size_t> selected;
    std::vector<std::string> rows;
  };
  const Row rows[] = {
      {"wide", 0, {}, {"...to all images", "...to horizontals", "...to this image"}},
      {"square", 2, {}, {"...to all images", "...to verticals", "...to this image"}},
      {"two selected",
       0,
       {1},
       {"...to selected", "...to all images", "...to horizontals", "...to this image"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Activate();
    Design(row.shown, row.selected);
    ApplyChanges();
    EXPECT_EQ(ApplyRows(), row.rows);
    ASSERT_TRUE(mView->ApplyMenu);
    auto& button = Button(mView->VovovodaMenu, 2);
    // The menu is a child of the button, so its position is relative to it. Its left edge at the
    // button's width less 150 lines up both right edges: under a button 120 wide it would start at
    // -30. The top leaves a gap of 3 pixels.
    EXPECT_EQ(mView->ApplyMenu->Parent().get(), &button);
    EXPECT_EQ(mView->ApplyMenu->Width(), 150);
    EXPECT_EQ(mView->ApplyMenu->Left(), button.Width() - 150);
    EXPECT_EQ(mView->ApplyMenu->Top(), button.Height() + 3);
    // Pressed again, it closes and nothing is applied.
    ApplyChanges();
    EXPECT_FALSE(mView->ApplyMenu);
    EXPECT_TRUE(Designing());
    Cancel();
  }
  // Showing a page that is not among two selected ones offers no "...to selected".
  Activate();
  Design(0, {1, 2});
  mView->SwitchCanvasToPage(mWide);
  // Design selected the shown tile as well, so it is deselected by hand. That leaves tiles 1 and 2
  // selected while the wide page is on the canvas.
  mView->Planner->Pages.at(0)->Selected = false;
  ApplyChanges();
  EXPECT_EQ(ApplyRows(), (std::vector<std::string>{"...to all images", "...to horizontals",
                                                   "...to this image"}));
}

TEST_F(ApplyTest, UndoInThePlannerAfterAnApplyGivesThePagesBackTheirLooks) {
  Design(0, {});
  mView->EditingLook->ShowBar = true;
  ApplyChanges();
  ChooseApplyRow("...to all images");
  const auto applied = mView->EditingLook;
  ASSERT_EQ(mWide->Look(), applied);
  Advance(200);
  // Runs in the planner, where the undo subject is the batch and not the working copy, so one step
  // takes back the look on all three pages together.
  mView->Undo(nullptr);
  // The undo restores the batch: its pages may be new objects, the tiles follow them.
  ASSERT_EQ(mBatch->Pages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& page = mBatch->Pages[i];
    ASSERT_TRUE(page->Look());
    // Looks are compared by id here because the restored ones may be new objects; the tile's
    // content, in contrast, has to be the exact page object that the batch now holds.
    EXPECT_EQ(*page->Look()->Id, *mBefore->Id);
    EXPECT_EQ(mView->Planner->Pages.at(i)->Content, page);
  }
  mView->Redo(nullptr);
  for (const auto& page : mBatch->Pages) EXPECT_EQ(*page->LookId, *applied->Id);
}

TEST_F(ApplyTest, CancelWritesNothingAndRevertMakesAFreshCopyOfTheStoredLook) {
  Design(0, {});
  mView->EditingLook->ShowBar = true;
  mView->EditingLook->Spacing = 0.05;
  Cancel();
  // The pages still hold the old object, and the next check shows that this object was not edited
  // either: the working copy was separate from the start.
  for (const auto& page : Pages()) EXPECT_EQ(page->Look(), mBefore);
  EXPECT_FALSE(mBefore->ShowBar);
  Select({0});
  ToDesigner();
  EXPECT_FALSE(mView->EditingLook->ShowBar);

  auto style = PersistentObject::New<StampraLook>();
  style->Spacing = 0.2;
  FireComplexEvent(std::make_shared<StyleSelectedEvent>(style, true));
  mView->EditingLook->ShowBar = true;
  // Holding the replaced copy keeps it alive, so the pointer comparison after the revert cannot be
  // fooled by a new look created at the same address.
  const auto edited = mView->EditingLook;
  Advance(200);
  Revert();
  EXPECT_NE(mView->EditingLook, edited);
  EXPECT_FALSE(mView->EditingLook->IsMeaningfullyDifferentFrom(*mBefore));
  // The history, the canvas and the drop zone controls each keep their own reference to the look
  // under edit. One left on the old copy would show or change a look that is no longer edited.
  EXPECT_EQ(History::Instance().Subject, mView->EditingLook);
  EXPECT_EQ(mView->DesignCanvas()->Look(), mView->EditingLook);
  EXPECT_EQ(mView->DropZoneControls->HandledLook(), mView->EditingLook);
  // An undo reaching the point taken on the replaced copy changes nothing and never fails.
  mView->Undo(nullptr);
  EXPECT_FALSE(mView->EditingLook->IsMeaningfullyDifferentFrom(*mBefore));
}

// ---------------------------------------------------------------- styles

TEST_F(ApplyTest, AStyleChosenInTheDesignerReplacesTheWorkingCopyUnderItsId) {
  Design(0, {});
  // The working copy gets a green logo and each chosen style a red one, so the colour of one pixel
  // tells whose logo survived the choice.
  auto ownLogo = plat::Picture::Create(6, 6);
  ownLogo->Fill(plat::Color{0x0000FF00u});
  mView->EditingLook->SetLogo(ownLogo);
  const std::string id = mView->EditingLook->Id->GuidString();
  struct Row {
    bool personal;
    std::uint32_t logoColour;  // the logo the new copy shows
  };
  // The order of the two rows matters. A style that is not personal leaves the working copy its
  // own green logo; a personal one brings its red logo along. Run the other way round, the copy
  // would already be red when the first kind is tried.
  for (const Row row : {Row{false, 0x0000FF00u}, Row{true, 0x00FF0000u}}) {
    SCOPED_TRACE(row.personal);
    auto style = PersistentObject::New<StampraLook>();
    style->Spacing = 0.1;
    auto styleLogo = plat::Picture::Create(6, 6);
    styleLogo->Fill(plat::Color{0x00FF0000u});
    style->SetLogo(styleLogo);
    Advance(200);
    const auto points = History::Instance().Snapshots().size();
    FireComplexEvent(std::make_shared<StyleSelectedEvent>(style, row.personal));
    const auto& copy = mView->EditingLook;
    EXPECT_EQ(mView->LastLoadedLook, style);
    EXPECT_NE(copy, style);
    // The replacement keeps the id of the working copy it takes over from. A choice made over the
    // planner behaves differently and gets an id of its own.
    EXPECT_EQ(copy->Id->GuidString(), id);
    EXPECT_DOUBLE_EQ(copy->Spacing, 0.1);
    EXPECT_EQ(copy->Logo()->Pixel(3, 3).Value() & 0xFFFFFFu, row.logoColour);
    EXPECT_EQ(History::Instance().Subject, copy);
    EXPECT_EQ(History::Instance().Snapshots().size(), points + 1);
    EXPECT_EQ(mView->DesignCanvas()->Look(), copy);
    ASSERT_TRUE(mView->DropZoneControls);
    EXPECT_EQ(mView->DropZoneControls->HandledLook(), copy);
    EXPECT_EQ(mView->DropZoneControls->Parent(), mView->Canvas);
    EXPECT_DOUBLE_EQ(style->Spacing, 0.1);  // the tile's own look is never edited
  }
  // Nothing but the working copy changed.
  for (const auto& page : Pages()) EXPECT_EQ(page->Look(), mBefore);
}

TEST_F(ApplyTest, AStyleChosenOverThePlannerOnlyReplacesTheWorkingCopy) {
  Design(0, {});
  ApplyChanges();
  ChooseApplyRow("...to horizontals");
  const auto applied = mView->EditingLook;
  ASSERT_EQ(mWide->Look(), applied);
  // The shown page leaves the batch: the canvas may be left without a page.
  mBatch->Pages.erase(mBatch->Pages.begin());
  mView->Planner->SyncToProject(false);
  // Gives up the test's own reference, which would otherwise keep the removed page alive and hide
  // the case where the canvas has no page left.
  mWide.reset();
  Advance(200);
  const auto points = History::Instance().Snapshots().size();
  auto style = PersistentObject::New<StampraLook>();
  style->ShowBar = true;
  FireComplexEvent(std::make_shared<StyleSelectedEvent>(style, true));
  EXPECT_FALSE(Designing());
  EXPECT_EQ(History::Instance().Subject, mBatch);
  // Outside the designer the choice adds no undo point, and the batch stays the subject of the
  // history.
  EXPECT_EQ(History::Instance().Snapshots().size(), points);
  ASSERT_NE(mView->EditingLook, applied);
  EXPECT_TRUE(mView->EditingLook->ShowBar);
  // After an apply the old working copy is the look the wide page was given. A replacement
  // carrying the same id would be taken for that look, so it must have a new one.
  EXPECT_NE(*mView->EditingLook->Id, *applied->Id);
  EXPECT_FALSE(mView->DropZoneControls);
  // Opening the designer afterwards starts from the page's stored look and stores nothing.
  Select({0});
  ToDesigner();
  // Waits for pending background saves, so that anything they would write has happened before the
  // looks are checked.
  History::Instance().FinishBackgroundSaves();
  EXPECT_FALSE(applied->ShowBar);
  // With the wide page gone, tile 0 is the tall page, which "...to horizontals" did not touch.
  EXPECT_FALSE(mView->EditingLook->IsMeaningfullyDifferentFrom(*mTall->Look()));
}

// A listener of the style choice as another module view registers it on its activation.
class OtherModuleView : public FlatUIObject {
 public:
  int Chosen = 0;
  // Has to be called on an object owned by a shared pointer, as the delegate captures one.
  // Registering after the branding view is what makes this listener the latest.
  void Activate() {
    auto self = std::static_pointer_cast<OtherModuleView>(shared_from_this());
    AddEventListener(*this, StyleSelectedEvent::kType,
                     EventDelegate([self](const EventObjectPtr&) { ++self->Chosen; }, &kTag), true);
  }
  static inline const int kTag = 0;
};

TEST_F(ApplyTest, StyleChoicesReachOnlyTheModuleViewActivatedLast) {
  Design(0, {});
  auto other = std::make_shared<OtherModuleView>();
  other->Activate();
  auto style = PersistentObject::New<StampraLook>();
  style->Spacing = 0.3;
  const auto before = mView->EditingLook;
  // The later listener takes the event alone: its count goes up, while the view keeps its working
  // copy and has no loaded look recorded. Activating the view again reverses this, and the count
  // stays at 1.
  FireComplexEvent(std::make_shared<StyleSelectedEvent>(style, true));
  EXPECT_EQ(other->Chosen, 1);
  EXPECT_EQ(mView->EditingLook, before);
  EXPECT_FALSE(mView->LastLoadedLook);

  Activate();
  Select({0});
  ToDesigner();
  Advance(200);
  FireComplexEvent(std::make_shared<StyleSelectedEvent>(style, true));
  EXPECT_EQ(other->Chosen, 1);
  EXPECT_EQ(mView->LastLoadedLook, style);
  EXPECT_DOUBLE_EQ(mView->EditingLook->Spacing, 0.3);
}

// ---------------------------------------------------------------- look tools

TEST_F(ApplyTest, TheColourBarButtonPaintsAnUnpaintedBarThenToggles) {
  Design(0, {});
  auto& look = *mView->EditingLook;
  // The first press clears the top byte of the colour, from 0xFF123456 to 0x00123456, and shows
  // the bar. From then on the colour stays as it is and the presses only switch the bar off and
  // on.
  look.BarColor = plat::Color{0xFF123456u};
  look.ShowBar = false;
  ColorBarButton();
  EXPECT_EQ(look.BarColor.Value(), 0x00123456u);
  EXPECT_TRUE(look.ShowBar);
  Advance(200);
  ColorBarButton();
  EXPECT_FALSE(look.ShowBar);
  ColorBarButton();
  EXPECT_TRUE(look.ShowBar);
  EXPECT_EQ(look.BarColor.Value(), 0x00123456u);
}

TEST_F(ApplyTest, TheFileNameAndTextButtonsAppendBlackArialLines) {
  Design(0, {});
  auto& look = *mView->EditingLook;
  // Counted first because the copied look may already have lines; the new ones are then found at
  // this index and the two after it.
  const auto lines = look.Text.size();
  FileNameButton();
  Advance(200);
  FileNameButton();
  Advance(200);
  Press(mView->CanvasTools(), 3);
  ASSERT_EQ(look.Text.size(), lines + 3);
  const std::string wording[] = {"(FILENAME)", "(FILENAME)", "Text"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& text = *look.Text[lines + i];
    EXPECT_EQ(text.RawText(), wording[i]);
    EXPECT_EQ(*text.LookId, *look.Id);
    EXPECT_EQ(text.AnchorType, 1);
    EXPECT_EQ(text.Corner, 0);
    EXPECT_DOUBLE_EQ(text.XPercent, 0.2);
    EXPECT_DOUBLE_EQ(text.YPercent, 0.2);
    EXPECT_EQ(text.Font(), "Arial");
    EXPECT_DOUBLE_EQ(text.LineHeightPercent(), 0.1);
    EXPECT_EQ(text.TextColor().Value(), 0x000000u);
    EXPECT_FALSE(text.Bold());
    EXPECT_DOUBLE_EQ(text.Opacity, 1.0);
  }
  // Each press is an undo step of its own.
  mView->Undo(nullptr);
  // One undo takes away only the line "Text" and keeps both file name lines, so two of the three
  // added lines remain.
  EXPECT_EQ(look.Text.size(), lines + 2);
}

TEST_F(ApplyTest, TheLogoButtonLaysThePickerOverTheView) {
  Design(0, {});
  Press(mView->CanvasTools(), 1);
  std::shared_ptr<SMLogoOverlay> picker;
  for (const auto& child : mView->Children)
    if (auto overlay = std::dynamic_pointer_cast<SMLogoOverlay>(child)) picker = overlay;
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->Look, mView->EditingLook);
  EXPECT_EQ(History::Instance().Snapshots().size(), 1u);
}

TEST_F(ApplyTest, AnOpenLogoPickerServesTheLookUnderEditAndGoesWithTheDesigner) {
  // The picker is found by its type among the view's children, and a null result means none is
  // open. The test asks twice, since leaving the designer has to remove it.
  auto openPicker = [this]() -> std::shared_ptr<SMLogoOverlay> {
    for (const auto& child : mView->Children)
      if (auto overlay = std::dynamic_pointer_cast<SMLogoOverlay>(child)) return overlay;
    return nullptr;
  };
  Design(0, {});
  Press(mView->CanvasTools(), 1);
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  // The styles browser beside the view stays usable while the picker is open.
  Advance(200);
  FireComplexEvent(
      std::make_shared<StyleSelectedEvent>(PersistentObject::New<StampraLook>(), true));
  // Choosing a style has just replaced the working copy. The picker must have moved on to the new
  // one, or the logo picked below would land in the discarded look.
  EXPECT_EQ(picker->Look.get(), mView->EditingLook.get());
  auto logo = plat::Picture::Create(40, 20);
  logo->Fill(plat::Color{0x00FF0000u});
  SMLogoBox box(nullptr);
  Advance(200);
  picker->OnLogoSelected(box, logo);
  EXPECT_TRUE(mView->EditingLook->Logo());
  EXPECT_TRUE(mView->EditingLook->ShowLogo);

  // Leaving the module and coming back shows the planner uncovered.
  Press(mView->CanvasTools(), 1);
  ASSERT_TRUE(openPicker());
  Activate();
  EXPECT_FALSE(Designing());
  EXPECT_FALSE(openPicker());
}

TEST_F(ApplyTest, PinningStoresAPinnedStyleAndStaysInTheDesigner) {
  Design(0, {});
  mView->EditingLook->Spacing = 0.07;
  const auto pinned = StylesNamed("(Pinned Stampra Style)");
  PinStyle();
  EXPECT_TRUE(Designing());
  EXPECT_EQ(mView->EditingLook->Name, "(Pinned Stampra Style)");
  EXPECT_EQ(StylesNamed("(Pinned Stampra Style)"), pinned + 1);
  // Takes the Pinned flag of the style with the same content instead of simply becoming true, so a
  // match that was stored unpinned does not count.
  bool found = false;
  for (const auto& look : SettingsManager::Instance()->GetCustomLooks())
    if (!look->IsMeaningfullyDifferentFrom(*mView->EditingLook)) found = look->Pinned;
  EXPECT_TRUE(found);
  // The pin event is the last one heard, and LastPanel looks past it to the styles panel opened
  // before.
  EXPECT_EQ(mRecorder->Seen.back(), "PinStyleEvent");
  EXPECT_EQ(mRecorder->LastPanel(), "SMOpenStylesPanel");
  EXPECT_TRUE(History::Instance().Snapshots().empty());
}

TEST_F(ApplyTest, APinOntoAFullDiskIsToldAndOffersNoStyle) {
  Design(0, {});
  const auto pinned = StylesNamed("(Pinned Stampra Style)");
  const size_t heard = mRecorder->Seen.size();
  {
    // The disk counts as full only inside this block, so the checks after it run under normal
    // conditions again.
    FullDisk full;
    EXPECT_NO_THROW(PinStyle());
  }
  EXPECT_TRUE(Designing());
  EXPECT_EQ(StylesNamed("(Pinned Stampra Style)"), pinned);
  EXPECT_EQ(mRecorder->Seen.size(), heard) << "no styles panel for a style not saved";
  ASSERT_EQ(mFakes.boxes->Texts().size(), 1u);
  // Only the opening sentence is fixed by the test; whatever the message says after it may change.
  EXPECT_THAT(mFakes.boxes->Texts()[0],
              ::testing::StartsWith("The style could not be saved: the disk is full."));
}

// ---------------------------------------------------------------- sharing

TEST_F(ApplyTest, TheSharedPictureIs2400PixelsAlongItsLongerSide) {
  struct Row {
    std::size_t shown;
    int width, height;
  };
  // The longer side becomes 2400 and the other follows in proportion: 300 x 200 gives 200 x 2400 /
  // 300 = 1600 for the height, the tall page gives the same turned round, and a square one is 2400
  // both ways.
  for (const Row row : {Row{0, 2400, 1600}, Row{1, 1600, 2400}, Row{2, 2400, 2400}}) {
    SCOPED_TRACE(row.shown);
    Activate();
    Design(row.shown, {});
    const int canvasWidth = mView->Canvas->Width();
    auto picture = mView->GetSpreadAsImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), row.width);
    EXPECT_EQ(picture->Height(), row.height);
    // Taking the picture must leave the designer as it was: no longer in export mode, and with the
    // canvas at its width on screen.
    EXPECT_FALSE(mView->DesignCanvas()->ExportMode);
    EXPECT_EQ(mView->Canvas->Width(), canvasWidth);
    Cancel();
  }
}

// ---------------------------------------------------------------- the default look

TEST_F(ImageStampraViewTest, PagesHoldingTheDefaultLookAreUnstyledAndItIsNeverStored) {
  Activate();
  const auto defaultLook = mView->Planner->DefaultHLook;
  ASSERT_TRUE(defaultLook && defaultLook->Id);
  // The default look has an id object, but an empty one. That marks a page holding it as unstyled,
  // so UpdateLooks collects only the look of the styled page.
  EXPECT_TRUE(defaultLook->Id->IsEmpty());
  auto page = AddPage(300, 200, defaultLook);
  auto styled = AddPage(300, 200, StoredLook());
  mBatch->UpdateLooks();
  ASSERT_EQ(mBatch->Looks.size(), 1u);
  EXPECT_EQ(mBatch->Looks[0], styled->Look());
  // Both forms of "no look" are accepted, a missing id and an empty one.
  EXPECT_TRUE(!page->LookId || page->LookId->IsEmpty());
}

// An empty batch has nothing to design: "Apply or Design Styles" says so and stays in the
// planner.
TEST_F(ImageStampraViewTest, DesigningAnEmptyBatchSaysWhyAndStaysInThePlanner) {
  Activate();
  ASSERT_TRUE(mBatch->Pages.empty());
  ToDesigner();
  EXPECT_TRUE(mView->Planner->Visible());
  // Exactly one message: opening the designer without pages must neither fail silently nor tell
  // the user twice.
  ASSERT_EQ(mFakes.boxes->Texts().size(), 1u);
  EXPECT_EQ(mFakes.boxes->Texts()[0],
            "There are no images to apply or design styles for. Add images to the collection "
            "first.");
}

}  // namespace
