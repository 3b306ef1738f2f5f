// The branding view's structure: which controls each mode shows, whether exports are allowed
// and what the undo subject is; the page the designer opens on; the bottom strip of a
// 1000 x 700 view and what the designer paints; the page filters, the stepping between
// images with its count label; the undo and redo keys on the keyboard's live modifiers.

#include "ImageStampraViewTestSupport.h"
#include "toolkit/FlatUITextField.h"

namespace {

using Filter = ImageStampraView::PageFilterType;

// ---------------------------------------------------------------- the two modes

struct ModeRow {
  const char* name;
  bool planner;   // the planner and its bar
  bool designer;  // the canvas, its tools, the designer's bar, the share button and the strip
  bool disallowExport;
};

TEST_F(ImageStampraViewTest, EachModeShowsItsGroupGuardsExportsAndChoosesTheUndoSubject) {
  AddPage(300, 200);
  AddPage(200, 300);
  Activate();
  auto check = [this](const ModeRow& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(mView->Planner->Visible(), row.planner);
    EXPECT_EQ(mView->PlannerMenu->Visible(), row.planner);
    const FlatUIObjectPtr designer[] = {mView->Canvas,         mView->CanvasControls,
                                        mView->VovovodaMenu,   mView->Facebook->ShareButton(),
                                        mView->LeftButton,     mView->RightButton,
                                        mView->FilterDropDown, mView->ImageCountLabel};
    for (const auto& widget : designer) EXPECT_EQ(widget->Visible(), row.designer);
    EXPECT_EQ(ProjectManager::Instance()->DisallowExport(), row.disallowExport);
    EXPECT_EQ(static_cast<bool>(mView->DropZoneControls), row.designer);
    if (row.disallowExport) {
      EXPECT_EQ(ProjectManager::Instance()->DisallowExportMessage(),
                "Please cancel or apply your changes to the current style before exporting.");
    }
    const PersistentObjectPtr subject =
        row.designer ? PersistentObjectPtr(mView->EditingLook) : PersistentObjectPtr(mBatch);
    EXPECT_EQ(History::Instance().Subject, subject);
  };
  const ModeRow planner{"planner", true, false, false};
  const ModeRow designer{"designer", false, true, true};
  check(planner);
  ToDesigner();
  check(designer);
  EXPECT_EQ(mView->DesignCanvas()->Look(), mView->EditingLook);
  Cancel();
  check(planner);
  ToDesigner();
  // Every activation ends in the planner, whatever mode the view was left in.
  Activate();
  check(planner);
}

TEST_F(ImageStampraViewTest, TheDesignerNeedsAPageOfTheBatch) {
  Activate();
  ToDesigner();  // an empty batch: only the blank tile
  EXPECT_FALSE(Designing());
  EXPECT_FALSE(ProjectManager::Instance()->DisallowExport());

  auto first = AddPage(300, 200);
  auto second = AddPage(200, 300);
  Activate();
  // An index left over after a rebuild names a tile that is no longer selected.
  mView->Planner->SetSelectedPageIndex(1);
  ToDesigner();
  EXPECT_EQ(Shown(), first);
  Cancel();
  Select({1});
  ToDesigner();
  EXPECT_EQ(Shown(), second);
  Cancel();
  // A page removed from the batch never comes back in the designer.
  mBatch->Pages.erase(mBatch->Pages.begin() + 1);
  mView->Planner->SyncToProject(false);
  ToDesigner();
  EXPECT_EQ(Shown(), first);
}

TEST_F(ImageStampraViewTest, TheWorkingCopyIsACopyOfTheShownPagesLook) {
  auto stored = StoredLook();
  auto page = AddPage(300, 200, stored);
  AddPage(300, 200);
  Activate();
  ToDesigner();
  ASSERT_EQ(Shown(), page);
  EXPECT_EQ(mView->CachedLook, stored);
  ASSERT_TRUE(mView->EditingLook);
  EXPECT_NE(mView->EditingLook, stored);
  EXPECT_NE(*mView->EditingLook->Id, *stored->Id);
  EXPECT_FALSE(mView->EditingLook->IsMeaningfullyDifferentFrom(*stored));
  // A page without a look starts from the look's defaults.
  mView->NextImage();
  Cancel();
  Select({1});
  ToDesigner();
  ASSERT_TRUE(mView->CachedLook);
  EXPECT_NE(mView->CachedLook, stored);
  EXPECT_FALSE(
      mView->CachedLook->IsMeaningfullyDifferentFrom(*PersistentObject::New<StampraLook>()));
}

// ---------------------------------------------------------------- layout and paint

TEST_F(ImageStampraViewTest, TheBottomStripOfA1000By700View) {
  AddPage(300, 200);
  Activate();
  ToDesigner();
  ASSERT_EQ(mView->Width(), 1000);
  ASSERT_EQ(mView->Height(), 700);
  auto box = [](const FlatUIObjectPtr& w) {
    return std::vector<int>{w->Left(), w->Top(), w->Width(), w->Height()};
  };
  EXPECT_EQ(box(mView->LeftButton), (std::vector<int>{410, 660, 30, 30}));
  EXPECT_EQ(box(mView->RightButton), (std::vector<int>{560, 660, 30, 30}));
  EXPECT_EQ(box(mView->FilterDropDown), (std::vector<int>{600, 662, 160, 24}));
  const auto& label = mView->ImageCountLabel;
  EXPECT_EQ(label->Text(), "1/1");
  EXPECT_EQ(label->Left(), static_cast<int>(500 - label->Width() / 2.0));
  EXPECT_EQ(label->Top(), static_cast<int>(675 - label->Height() / 2.0));
  // The canvas fits within 900 x 520, centred.
  const auto& canvas = mView->Canvas;
  EXPECT_EQ(canvas->Width(), 780);
  EXPECT_EQ(canvas->Height(), 520);
  EXPECT_EQ(canvas->Left(), 110);
  EXPECT_EQ(canvas->Top(), 90);
  EXPECT_EQ(mView->CanvasControls->Left(), 110 + 780 + 5);
  EXPECT_EQ(mView->CanvasControls->Top(), 90);

  // A navigation panel opening beside the view narrows it: the strip keeps to its middle,
  // the label too, though its text has not changed.
  Cancel();
  ToDesigner();
  mView->SetWidth(800);
  EXPECT_EQ(mView->LeftButton->Left(), 310);
  EXPECT_EQ(mView->FilterDropDown->Left(), 500);
  EXPECT_EQ(label->Left(), static_cast<int>(400 - label->Width() / 2.0));
}

TEST_F(ImageStampraViewTest, TheDesignerPaintsItsBandsAndTheLabelsBoxThePlannerNothing) {
  AddPage(300, 200);
  Activate();
  mSurface.PaintAreas({});
  const auto planner = mSurface.Screen()->Pixel(5, 5);
  EXPECT_NE(planner.Value() & 0xFFFFFFu, 0x808080u);
  ToDesigner();
  mSurface.PaintAreas({});
  const auto& screen = *mSurface.Screen();
  struct Probe {
    int x, y;
    std::uint32_t rgb;
  };
  const Probe probes[] = {
      {200, 5, 0x808080u},   {200, 49, 0x808080u},  {200, 50, 0x000000u},  {200, 650, 0x000000u},
      {300, 660, 0x808080u}, {200, 699, 0x808080u}, {452, 662, 0xFFFFFFu}, {450, 665, 0x000000u},
      {549, 665, 0x000000u}, {545, 687, 0xFFFFFFu},
  };
  for (const auto& p : probes)
    EXPECT_EQ(screen.Pixel(p.x, p.y).Value() & 0xFFFFFFu, p.rgb) << p.x << "," << p.y;
}

// ---------------------------------------------------------------- filters and stepping

TEST_F(ImageStampraViewTest, SquarePagesAreVerticalAndOnePixelMoreIsHorizontal) {
  Activate();
  auto square = StampraPage::Create(mBatch->Id, Photo(3000, 3000));
  auto wide = StampraPage::Create(mBatch->Id, Photo(3001, 3000));
  EXPECT_TRUE(mView->PageInFilter(square, Filter::ShowVerticals));
  EXPECT_FALSE(mView->PageInFilter(square, Filter::ShowHorizontals));
  EXPECT_TRUE(mView->PageInFilter(wide, Filter::ShowHorizontals));
  EXPECT_FALSE(mView->PageInFilter(wide, Filter::ShowVerticals));
  EXPECT_TRUE(mView->PageInFilter(wide, Filter::ShowAll));
  EXPECT_FALSE(mView->PageInFilter(nullptr, Filter::ShowAll));
  EXPECT_FALSE(mView->PageInFilter(wide, static_cast<Filter>(7)));
}

TEST_F(ImageStampraViewTest, SelectedFilterStepsFromAnUnselectedPageToItsNeighbours) {
  auto a = AddPage(300, 200);
  auto b = AddPage(300, 200);
  auto c = AddPage(300, 200);
  Activate();
  Select({0, 2});
  ToDesigner();
  ASSERT_EQ(mView->PageFilter(), Filter::ShowSelected);
  EXPECT_EQ(mView->FilterDropDown->ListIndex(), 3);
  EXPECT_EQ(Count(), "1/2");
  mView->SwitchCanvasToPage(b);
  EXPECT_EQ(Count(), "*/2");
  mView->NextImage();
  EXPECT_EQ(Shown(), c);
  EXPECT_EQ(Count(), "2/2");
  mView->SwitchCanvasToPage(b);
  mView->PreviousImage();
  EXPECT_EQ(Shown(), a);
  EXPECT_EQ(Count(), "1/2");
  // The steps keep the working copy on every page shown.
  EXPECT_EQ(mView->DesignCanvas()->Look(), mView->EditingLook);
}

TEST_F(ImageStampraViewTest, StepsWrapAroundTheFilter) {
  std::vector<StampraPagePtr> pages;
  for (int i = 0; i < 4; ++i) pages.push_back(AddPage(300, 200));
  Activate();
  ToDesigner();
  ASSERT_EQ(mView->PageFilter(), Filter::ShowAll);
  mView->SwitchCanvasToPage(pages[3]);
  EXPECT_EQ(Count(), "4/4");
  mView->NextImage();
  EXPECT_EQ(Shown(), pages[0]);
  mView->PreviousImage();
  EXPECT_EQ(Shown(), pages[3]);
  // The buttons of the strip do the same.
  mView->RightButton->OnClicked.Raise();
  EXPECT_EQ(Shown(), pages[0]);
  mView->LeftButton->OnClicked.Raise();
  EXPECT_EQ(Shown(), pages[3]);
}

TEST_F(ImageStampraViewTest, AFilterChoiceKeepsThePageAndCountsAtOnce) {
  auto wide = AddPage(300, 200);
  AddPage(200, 300);
  AddPage(200, 200);
  Activate();
  ToDesigner();
  ASSERT_EQ(Shown(), wide);
  struct Row {
    const char* text;
    Filter filter;
    const char* count;
  };
  const Row rows[] = {{"Show Verticals", Filter::ShowVerticals, "*/2"},
                      {"Show Horizontals", Filter::ShowHorizontals, "1/1"},
                      {"Show Selected", Filter::ShowSelected, "*/0"},
                      {"no such row", Filter::ShowSelected, "*/0"},
                      {"Show All Images", Filter::ShowAll, "1/3"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    Advance(200);
    const auto points = History::Instance().Snapshots().size();
    mView->FilterDropDown->OnChange.Raise(row.text);
    EXPECT_EQ(mView->PageFilter(), row.filter);
    EXPECT_EQ(Count(), row.count);
    EXPECT_EQ(Shown(), wide);
    EXPECT_EQ(History::Instance().Snapshots().size(), points + 1);
  }
  // With nothing in the filter the steps do nothing.
  mView->FilterDropDown->OnChange.Raise("Show Selected");
  mView->NextImage();
  mView->PreviousImage();
  EXPECT_EQ(Shown(), wide);
}

// ---------------------------------------------------------------- keys and mouse

TEST_F(ImageStampraViewTest, UndoKeysTypedIntoAFocusedFieldUndoNothing) {
  AddPage(300, 200);
  Activate();
  ToDesigner();
  mView->EditingLook->ShowBar = false;
  History::Instance().Clear();
  Advance(200);
  ColorBarButton();
  auto field = std::make_shared<FlatUITextField>();
  field->Reposition(0, 0, 100, 20);
  mHost->FlatUI->AddChild(field);
  field->SetHasFocus(true);
  const plat::Modifiers command{false, true, false, false};
  plat::Keys::OverrideAsyncModifiers(&command);
  mSurface.KeyDown("\x1a");
  plat::Keys::OverrideAsyncModifiers(nullptr);
  EXPECT_TRUE(mView->EditingLook->ShowBar);
}

TEST_F(ImageStampraViewTest, UndoAndRedoKeysReadTheLiveModifiers) {
  AddPage(300, 200);
  Activate();
  ToDesigner();
  struct Row {
    const char* key;
    plat::Modifiers held;
    bool taken;
    int step;  // -1 undo, +1 redo, 0 nothing
  };
  const Row rows[] = {
      {"z", {false, true, false, false}, true, -1},
      {"Z", {false, false, true, false}, true, -1},
      {"\x1a", {false, true, false, false}, true, -1},
      {"z", {true, true, false, false}, true, 1},
      {"Z", {true, false, true, false}, true, 1},
      {"y", {false, true, false, false}, true, 1},
      {"Y", {false, false, true, false}, true, 1},
      {"\x19", {false, false, true, false}, true, 1},
      {"z", {}, false, 0},
      {"y", {true, false, false, true}, false, 0},
      {"x", {false, true, false, false}, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + (row.held.Shift ? " shift" : ""));
    // One undo point shows the bar: undo hides it, redo (after an undo) shows it again.
    mView->EditingLook->ShowBar = false;
    History::Instance().Clear();
    Advance(200);
    ColorBarButton();
    ASSERT_TRUE(mView->EditingLook->ShowBar);
    if (row.step > 0) {
      mView->Undo(nullptr);
      ASSERT_FALSE(mView->EditingLook->ShowBar);
    }
    // The event's own modifiers say nothing: the shortcut reads the keyboard.
    plat::Keys::OverrideAsyncModifiers(&row.held);
    EXPECT_EQ(mSurface.KeyDown(row.key), row.taken);
    plat::Keys::OverrideAsyncModifiers(nullptr);
    EXPECT_EQ(mView->EditingLook->ShowBar, row.step != -1);
  }
}

TEST_F(ImageStampraViewTest, APressOnTheViewClosesTheDropDownsAndIsTaken) {
  AddPage(300, 200);
  Activate();
  ToDesigner();
  ApplyChanges();
  ASSERT_TRUE(mView->ApplyMenu);
  auto menu = mView->ApplyMenu;
  mSurface.MouseDown(20, 400);
  mSurface.MouseUp(20, 400);
  EXPECT_FALSE(mView->ApplyMenu);
  EXPECT_FALSE(menu->Parent());
}

}  // namespace
