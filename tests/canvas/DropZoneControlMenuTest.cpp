// The drop-zone control's bar and its quick actions: the ten buttons, the ratio list and
// where it opens, choosing a ratio, fit or fill, shuffle, editing the images externally,
// the size event on a canvas whose height follows its content, and the layering,
// alignment and colour-filter lists bound to the zone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/DropZoneControl.h"
#include "canvas/ImageFrameControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuPanel.h"
#include "pages/PageItemControls.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "platform/DialogsFake.h"
#include "platform/Keys.h"
#include "platform/MessageBoxFake.h"
#include "shell/App.h"

namespace {

namespace fs = std::filesystem;

// The control with its bar's handlers opened for the tests.
class OpenZoneControl : public DropZoneControl {
 public:
  using DropZoneControl::AspectRatioButton;
  using DropZoneControl::DropZoneControl;
  using DropZoneControl::FitButton;
  using DropZoneControl::RatioButton;
};

// A 1000 x 1000 page shown at its own size with zone Z (100, 100, 500, 300) of five frames
// showing images A, B, A, C, B, and an empty zone E below it. Z is selected; the history
// runs on a manual clock.
struct ZoneMenu : canvastest::HostedCanvasTest {
  DropZonePtr Z, E;
  ImagePtr A, B, C;
  std::unique_ptr<canvastest::ManualHistory> mHistory;
  // Counts the size events of the control that the latest Select bound.
  int mSizeChanges = 0;

  ZoneMenu() {
    plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
    // The canvas gets its zone controls from this factory, so it has to be in place before the
    // first Select; otherwise Control() would find another type and return null.
    PageItemControls::Instance().mForZone = [](const DropZonePtr& zone) {
      return std::make_shared<OpenZoneControl>(zone, nullptr);
    };
    // Positions are fractions of the 1000-pixel page: 0.1 is 100 and 0.5 is 500.
    Z = canvastest::AddZone(*mPage, 0.1, 0.1, 0.5, 0.3);
    E = canvastest::AddZone(*mPage, 0.1, 0.6, 0.5, 0.3);
    canvastest::BindItems(*mCanvas);
    A = canvastest::SolidImage(30, 20, plat::Color(0xFF0000u));
    B = canvastest::SolidImage(20, 30, plat::Color(0x00FF00u));
    C = canvastest::SolidImage(30, 30, plat::Color(0x0000FFu));
    int x = 10;
    // A and B appear twice, which lets a test tell "once per image" from "once per frame". Frames
    // of 80 at steps of 90 end at 450, inside the zone's 500.
    for (const auto& image : {A, B, A, C, B}) {
      canvastest::AddFrame(Z, x, 10, 80, 80, image);
      x += 90;
    }
    mSurface.PaintPending();
    // Created once the page is built and painted, so the tests count undo points from zero.
    mHistory = std::make_unique<canvastest::ManualHistory>();
    Select(Z);
  }
  ~ZoneMenu() override {
    mHistory.reset();
    // The factories live in a singleton. Resetting it keeps this fixture's controls, and a frame
    // factory that a test may add, out of later tests.
    PageItemControls::Instance() = PageItemControls{};
  }

  // Clears the selection before setting it, then binds the counter to the control that results. A
  // new control carries no binding from the old one, so tests that change zones go through here.
  void Select(const DropZonePtr& zone) {
    mCanvas->SetSelectedChild(nullptr);
    mCanvas->SetSelectedChild(zone);
    Control()->OnCanvasSizeChanged.Bind([this] { ++mSizeChanges; });
  }
  // Looked up on each call because a new selection can replace the control; null when the canvas
  // shows none.
  std::shared_ptr<OpenZoneControl> Control() const {
    return std::dynamic_pointer_cast<OpenZoneControl>(mCanvas->ChildControls());
  }
  // The index is the position among the bar's children. An open drop-down is a child of the bar as
  // well, but the buttons keep their places. An index past the end throws.
  MiniMenuButton& Button(int index) const {
    return *std::dynamic_pointer_cast<MiniMenuButton>(Control()->Menu->Children.at(index));
  }
  SubMenuPanelPtr List() const { return Control()->DropDown(); }
  // A press and release at the widget's centre, as the window delivers them.
  void Click(const FlatUIObject& w) {
    // Uses absolute coordinates because rows and buttons are nested in other widgets while the
    // surface expects window positions.
    const int x = w.AbsoluteLeft() + w.Width() / 2, y = w.AbsoluteTop() + w.Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  void ClickRow(const std::string& caption) {
    // This copy keeps the list alive while its rows are walked, since a click may close it. A
    // failed check here ends ClickRow, not the calling test.
    auto list = List();
    ASSERT_TRUE(list);
    for (const auto& row : list->Buttons)
      if (row->Text == caption) return Click(*row);
    FAIL() << "no row " << caption;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> captions;
    for (const auto& row : List()->Buttons) captions.push_back(row->Text);
    return captions;
  }
};

// Positions in the bar, matching the tooltip order tested below. Number 6, the background button,
// has no name here because these tests don't press it.
constexpr int kRatio = 0, kFitFill = 1, kEditExternally = 2, kLayering = 3, kShuffle = 4,
              kAlign = 5, kColorFilter = 7, kEdit = 8, kDelete = 9;

TEST_F(ZoneMenu, TheBarHoldsTenButtonsInOrderWithTheirTooltips) {
  const std::vector<std::string> tooltips = {
      "Change the aspect ratio of images.",
      "Set image to fill the drop zone or fit to image ratio.",
      "Edit all images in an external editor.",
      "Set layer order of drop zone.",
      "Shuffle images within the drop zone.",
      "Align drop zone.",
      "Change the background color of the drop zone.",
      "Apply BW or Sepia Filter",
      "Edit the drop zone.",
      "Delete the drop zone.",
  };
  auto c = Control();
  // Stops the test when the counts differ, so the loop never indexes past the shorter of the two.
  ASSERT_EQ(tooltips.size(), c->Menu->Children.size());
  for (std::size_t i = 0; i < tooltips.size(); ++i)
    EXPECT_EQ(tooltips[i], c->Menu->Children[i]->ToolTip) << i;
  // The control's named members must be the very widgets in the bar, not copies.
  EXPECT_EQ(c->Menu->Children[0], c->RatioButton);
  EXPECT_EQ(c->Menu->Children[1], c->FitButton);
}

TEST_F(ZoneMenu, TheRatioButtonOpensAndClosesItsListAndReplacesAnother) {
  Click(Button(kRatio));
  auto list = List();
  ASSERT_TRUE(list);
  EXPECT_EQ("AspectRatio", list->IdString);
  EXPECT_EQ(Control()->Menu, list->Parent());
  EXPECT_EQ(Control()->Menu->Height() + 3, list->Top());
  EXPECT_EQ(160, list->Width());
  EXPECT_EQ((std::vector<std::string>{"3:2", "1:1", "Original"}), Rows());
  Click(Button(kRatio));
  EXPECT_FALSE(List());

  Click(Button(kEdit));
  ASSERT_TRUE(List());
  EXPECT_NE("AspectRatio", List()->IdString);
  Click(Button(kRatio));
  EXPECT_EQ("AspectRatio", List()->IdString);
  const auto& children = Control()->Menu->Children;
  // Counts the panels under the bar: the replaced one has to be detached, not just hidden behind
  // the new one.
  EXPECT_EQ(1, std::count_if(children.begin(), children.end(), [](const FlatUIObjectPtr& w) {
              return std::dynamic_pointer_cast<SubMenuPanel>(w) != nullptr;
            }));
  // Opening, closing and swapping lists changes nothing in the zone and so costs no undo point.
  EXPECT_EQ(0u, mHistory->Points());
}

TEST(ZoneRatioList, IsCentredUnderThePressedButtonWithinTheBar) {
  // The list is 160 wide, so its left is the button's centre less 80, kept between 0 and 300 - 160
  // - 28 - 1 = 111. Centre 150 gives 70, 30 would give -50 and becomes 0, 250 would give 170 and
  // becomes 111, and 80 and 191 land exactly on the two limits.
  const struct {
    int buttonCentre;
    int left;
  } cases[] = {{250, 111}, {30, 0}, {150, 70}, {80, 0}, {191, 111}};
  for (const auto& c : cases) {
    // Built without a zone or a canvas: placing the list needs only the bar and the button.
    auto control = std::make_shared<OpenZoneControl>(nullptr, nullptr);
    control->Menu = std::make_shared<MiniMenu>(0, 0);
    control->Menu->SetWidth(300);
    control->Menu->SetHeight(28);
    control->Menu->Spacing = 1;
    MiniMenuButton button(20, 28);
    button.SetLeft(c.buttonCentre - 10);
    control->AspectRatioButton(button);
    ASSERT_TRUE(control->DropDown());
    EXPECT_EQ(c.left, control->DropDown()->Left()) << c.buttonCentre;
    EXPECT_EQ(31, control->DropDown()->Top());
  }
}

TEST_F(ZoneMenu, TheZonesDropDownClosesWhenTheFrameOpensOneAndTheOtherWayRound) {
  PageItemControls::Instance().mForFrame = [](const ImageFramePtr& frame) {
    return ImageFrameControl::Create(frame);
  };
  // The frame's controls appear beside the zone's, so two bars are up together and either may hold
  // something open.
  mCanvas->SetSelectedImage(Z->ImageFrames.front());
  auto frame = mCanvas->ImageControls();
  ASSERT_TRUE(frame && Control());
  const auto frameButton = [&](int index) -> const FlatUIObject& {
    return *frame->Menu->Children.at(static_cast<size_t>(index));
  };
  constexpr int kFrameFilter = 1, kFrameSliders = 3;
  // The style and layout panel, then the frame's sliders.
  Click(Button(kEdit));
  ASSERT_TRUE(List());
  Click(frameButton(kFrameSliders));
  // The sliders are a menu that is shown and hidden, not a drop-down, so they are checked by
  // visibility and the other lists by being null.
  EXPECT_TRUE(frame->SlidersMenu()->Visible());
  EXPECT_FALSE(List());
  // The zone's panel again hides the sliders; the frame's colour filters close the panel.
  Click(Button(kEdit));
  ASSERT_TRUE(List());
  EXPECT_FALSE(frame->SlidersMenu()->Visible());
  Click(frameButton(kFrameFilter));
  EXPECT_TRUE(frame->DropDown());
  EXPECT_FALSE(List());
  Click(Button(kRatio));
  EXPECT_TRUE(List());
  EXPECT_FALSE(frame->DropDown());
  mCanvas->SetSelectedImage(nullptr);
}

TEST_F(ZoneMenu, ChoosingTheRatioInForceKeepsTheListOpenAndAnotherIsOneUndoStep) {
  // The numbers follow the order of the list: 0 is 3:2, 1 is 1:1 and 2 is Original. The field is
  // written behind the control's back, so the buttons have to be refreshed by hand.
  Z->AspectRatio = 1;
  Control()->RefreshButtons();
  Click(Button(kRatio));
  ClickRow("1:1");
  EXPECT_TRUE(List());
  EXPECT_EQ(0u, mHistory->Points());

  ClickRow("3:2");
  EXPECT_FALSE(List());
  EXPECT_EQ(1u, mHistory->Points());
  EXPECT_EQ(0, Z->AspectRatio);
  // A new ratio only marks the layout for later, unlike fit and fill, which lay the zone out at
  // once.
  EXPECT_TRUE(Z->LayoutInvalid);
  EXPECT_EQ("3:2", Button(kRatio).Text());
}

TEST_F(ZoneMenu, TwoRatioChangesLessThanATenthOfASecondApartAreOneUndoStep) {
  const struct {
    int gapMs;
    std::size_t points;
  } cases[] = {{50, 1}, {150, 2}};
  for (const auto& c : cases) {
    // Half a second separates this case from the changes of the one before, so they can't merge
    // into one undo step.
    mHistory->Advance(500);
    const std::size_t before = mHistory->Points();
    Click(Button(kRatio));
    ClickRow("3:2");
    mHistory->Advance(c.gapMs);
    Click(Button(kRatio));
    ClickRow("Original");
    EXPECT_EQ(c.points, mHistory->Points() - before) << c.gapMs;
  }
}

TEST_F(ZoneMenu, FitAndFillToggleByTheCaptionEachAnUndoStep) {
  // Leaves a list open on purpose: the first press of the fit button has to close it.
  Click(Button(kRatio));
  const struct {
    const char* caption;  // after the press
    bool fill;
  } presses[] = {{"Fill", true}, {"Fit", false}, {"Fill", true}};
  std::size_t points = 0;
  for (const auto& p : presses) {
    // Keeps the presses far enough apart for each to be its own undo step.
    mHistory->Advance(500);
    Click(Button(kFitFill));
    EXPECT_EQ(p.caption, Button(kFitFill).Text());
    EXPECT_EQ(p.fill, Z->Fill);
    EXPECT_FALSE(Z->LayoutInvalid);  // laid out at once
    EXPECT_FALSE(List());
    EXPECT_EQ(++points, mHistory->Points());
  }
}

TEST_F(ZoneMenu, ShuffleKeepsEveryFrameAndTheOpenList) {
  Click(Button(kRatio));
  auto frames = Z->ImageFrames;
  Click(Button(kShuffle));
  EXPECT_EQ(1u, mHistory->Points());
  EXPECT_TRUE(List());
  auto after = Z->ImageFrames;
  // The new order is random and can't be predicted, so both lists are sorted by pointer and
  // compared as sets: no frame is lost, doubled or replaced.
  std::sort(frames.begin(), frames.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(frames, after);
}

TEST_F(ZoneMenu, ShufflingAZoneOfNoneOrOneFrameIsStillAnUndoStep) {
  for (std::size_t frames : {0u, 1u}) {
    mHistory->Advance(500);
    const std::size_t before = mHistory->Points();
    E->ImageFrames.clear();
    if (frames) canvastest::AddFrame(E, 10, 10, 80, 80, A);
    const auto kept = E->ImageFrames;
    // Selects E only after its frames are set, giving the test a fresh control for the zone as it
    // now stands.
    Select(E);
    Click(Button(kShuffle));
    EXPECT_EQ(before + 1, mHistory->Points()) << frames;
    EXPECT_EQ(kept, E->ImageFrames) << frames;
  }
}

TEST_F(ZoneMenu, TheSizeEventFollowsRatioAndShuffleOnlyOnACanvasThatGrowsWithItsContent) {
  const struct {
    const char* action;
    bool dynamic;
    int raised;
  } cases[] = {
      {"ratio", false, 0},  {"ratio", true, 1},   {"shuffle", false, 0},
      {"shuffle", true, 1}, {"fitfill", true, 0}, {"same ratio", true, 0},
  };
  for (const auto& c : cases) {
    mCanvas->DynamicHeightMode = c.dynamic;
    // 2 stands for Original, so "same ratio" picks the value in force and must raise nothing even
    // on a growing canvas, while "ratio" is a real change to 1:1.
    Z->AspectRatio = 2;
    mSizeChanges = 0;
    mHistory->Advance(500);
    const std::string action = c.action;
    if (action == "ratio" || action == "same ratio") {
      Click(Button(kRatio));
      ClickRow(action == "ratio" ? "1:1" : "Original");
    } else if (action == "shuffle") {
      Click(Button(kShuffle));
    } else {
      Click(Button(kFitFill));
    }
    EXPECT_EQ(c.raised, mSizeChanges) << c.action << " " << c.dynamic;
    // Some actions leave the ratio list open, and the next case's press on the ratio button would
    // then close it instead of opening it.
    Control()->SetDropDown(nullptr);
  }
}

// Editing externally with a desktop that records launches and dialogs that answer by script.
struct ZoneEditExternally : ZoneMenu {
  // The process id in the name keeps test runs at the same time out of each other's files. The
  // editor path below is built from this member, so this one must stay declared first.
  fs::path mFolder = fs::temp_directory_path() / ("zone-edit-" + std::to_string(::getpid()));
  std::shared_ptr<plat::DesktopFake> mDesktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<plat::DialogsFake> mDialogs = std::make_shared<plat::DialogsFake>();
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  std::unique_ptr<App> mApp;
  fs::path mEditor = mFolder / "editor";

  ZoneEditExternally() {
    fs::create_directories(mFolder);
    std::ofstream(mEditor) << "#!/bin/sh\n";
    fs::permissions(mEditor, fs::perms::owner_all);
    // The files hold a word, not a picture: the desktop is a fake that records launches, so what
    // matters is that the paths exist.
    for (auto [image, name] : {std::pair{A, "a.jpg"}, {B, "b.jpg"}, {C, "c.jpg"}}) {
      image->SetFolderPath((mFolder / name).string());
      std::ofstream(mFolder / name) << "jpeg";
    }
    plat::Desktop::SetInstance(mDesktop);
    plat::Dialogs::SetInstance(mDialogs);
    plat::MessageBox::SetInstance(mBoxes);
    mApp = std::make_unique<App>();
    mApp->Register();
  }
  ~ZoneEditExternally() override {
    // The app goes first, while the fakes it may use are still installed; the folder goes last.
    mApp.reset();
    plat::MessageBox::SetInstance(nullptr);
    plat::Dialogs::SetInstance(nullptr);
    plat::Desktop::SetInstance(nullptr);
    fs::remove_all(mFolder);
  }
  // Takes the first argument of each launch as the image's path and keeps its file name, in launch
  // order. A launch without arguments would throw.
  std::vector<std::string> Opened() const {
    std::vector<std::string> names;
    for (const auto& launched : mDesktop->LaunchedPrograms())
      names.push_back(fs::path(launched.arguments.at(0)).filename().string());
    return names;
  }
};

TEST_F(ZoneEditExternally, EachImageOpensOnceInFrameOrderAfterOneQuestionAtMost) {
  const struct {
    const char* what;
    std::string editor;  // set before the press
    int answer;          // to the question: 0 none asked, 1 chosen, -1 cancelled
    bool firstMissing;   // image A's file is gone
    std::vector<std::string> opened;
    std::size_t asked;
    std::size_t messages;
  } cases[] = {
      {"editor set", "editor", 0, false, {"a.jpg", "b.jpg", "c.jpg"}, 0, 0},
      {"chosen", "", 1, false, {"a.jpg", "b.jpg", "c.jpg"}, 1, 0},
      {"cancelled", "default", -1, false, {}, 1, 0},
      {"first file missing", "", 1, true, {"b.jpg", "c.jpg"}, 1, 1},
  };
  for (const auto& c : cases) {
    // New fakes for each case start the counts at zero and drop any scripted answer that wasn't
    // used.
    mDesktop = std::make_shared<plat::DesktopFake>();
    mDialogs = std::make_shared<plat::DialogsFake>();
    mBoxes = std::make_shared<plat::MessageBoxFake>();
    plat::Desktop::SetInstance(mDesktop);
    plat::Dialogs::SetInstance(mDialogs);
    plat::MessageBox::SetInstance(mBoxes);
    mApp->UserPrefs->EditAppPath = c.editor == "editor" ? mEditor.string() : c.editor;
    // The answer has to be queued before the press, because the dialog is answered while the click
    // is being handled.
    if (c.answer == 1) mDialogs->ChooseNext(mEditor);
    if (c.answer == -1) mDialogs->CancelNext();
    // The file isn't put back, so this case has to remain the last one.
    if (c.firstMissing) fs::remove(mFolder / "a.jpg");
    Click(Button(kEditExternally));
    EXPECT_EQ(c.opened, Opened()) << c.what;
    EXPECT_EQ(c.asked, mDialogs->OpenedDialogs().size()) << c.what;
    EXPECT_EQ(c.messages, mBoxes->Texts().size()) << c.what;
  }
  EXPECT_EQ(0u, mHistory->Points());
}

TEST_F(ZoneEditExternally, AZoneWithoutFramesAsksNothing) {
  // An empty path would normally bring up the question, so the silence below is due to the zone
  // having no frames.
  mApp->UserPrefs->EditAppPath = "";
  Select(E);
  Click(Button(kEditExternally));
  EXPECT_TRUE(mDialogs->OpenedDialogs().empty());
  EXPECT_TRUE(Opened().empty());
}

TEST_F(ZoneMenu, TheLayeringAlignmentAndFilterListsEditTheZone) {
  Click(Button(kLayering));
  EXPECT_EQ("Layering", List()->IdString);
  EXPECT_EQ(
      (std::vector<std::string>{"Move Forward", "Move Backward", "Move to Front", "Move to Back"}),
      Rows());
  ClickRow("Move to Front");
  // The end of the page's child list is the front of the layering.
  EXPECT_EQ(Z, mPage->Children.back());
  EXPECT_FALSE(List());

  mHistory->Advance(500);
  Click(Button(kAlign));
  EXPECT_EQ((std::vector<std::string>{"Center", "Align Left", "Align Right"}), Rows());
  ClickRow("Align Right");
  EXPECT_EQ(Z->Id->GuidString() + " Right Aligned", History::Instance().LastChangeType());
  EXPECT_GT(Z->Left(), 100);
  // The bar moves with the zone, staying 10 pixels left of its edge, cut to whole pixels.
  EXPECT_EQ(Control()->Left(), static_cast<int>(Z->Left()) - 10);

  mHistory->Advance(500);
  auto look = std::make_shared<StampraLook>();
  Control()->SetHandledLook(look);
  Click(Button(kColorFilter));
  EXPECT_EQ("ColorFilter", List()->IdString);
  ClickRow("Sepia 1");
  // One choice reaches both the zone, which stores the number, and the look, which stores the enum
  // value.
  EXPECT_EQ(6, Z->RecolorType);
  EXPECT_EQ(GlobalDefs::EnumRecolorType::Sepia10, look->RecolorType);
  // One point each for layering, alignment and filter; the pauses of 500 ms keep them apart.
  EXPECT_EQ(3u, mHistory->Points());
}

TEST_F(ZoneMenu, DeleteFromTheBarIsOneUndoStep) {
  Click(Button(kDelete));
  EXPECT_EQ(std::vector<ICanvasItemPtr>{E}, mPage->Children);
  // The fixture still holds Z, so the control has to go because of the deletion, not because the
  // zone object died.
  EXPECT_FALSE(mCanvas->ChildControls());
  EXPECT_EQ(1u, mHistory->Points());
}

}  // namespace
