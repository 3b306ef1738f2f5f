// The album view's keyboard shortcuts, typed through the window with the modifiers of the
// key event: one table of key, modifiers, mode and selection against the result, what
// changed and the undo key, then sequences that show which presses make one undo step.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AlbumVovovodaViewTestSupport.h"
#include "canvas/CanvasTextControl.h"
#include "canvas/ImageFrameControl.h"
#include "canvas/MiniMenuSlider.h"
#include "common/QtWindowOver.h"
#include "pages/CanvasText.h"
#include "pages/PageItemControls.h"
#include "platform/Keys.h"
#include "toolkit/FlatUISlider.h"

namespace {

enum class Mode { Designer, Planner };
// What is selected before the key: on the canvas in designer mode, a tile in planner mode.
enum class Pick { Nothing, Zone, Frame, Tile1, BlankTile, LastTile };

// What the shortcuts can change, read after every key.
struct State {
  // Taken from the visibility of the design canvas, so false means the planner is showing.
  bool Designer = false;
  // Stays -1 when the canvas shows a page the album does not hold.
  int ShownPage = -1;  // the canvas's page in the album
  int PlannerIndex = -1;
  bool Guides = false;
  std::size_t AlbumPages = 0;
  // Counted on the album's second page, whichever page is on show.
  std::size_t ItemsOnPage = 0;
  bool ZoneStillOnPage = false;  // a layout replaces the page's zones
  // An index into the page's Children, where a higher one is further up; -1 once the zone has left
  // the page.
  int ZonePlace = -1;            // in the page's stacking order
  bool ZoneAtLeftEdge = false;   // where the zone starts
  bool ZoneInRightHalf = false;  // a flip mirrors it there
  // This and the values below are read from the fixture's own zone and frame objects, even after a
  // layout has taken them off the page.
  std::size_t Frames = 0;
  double Scale = 0, Tilt = 0;
  // Only the direction is kept, so the table need not know the size of a crop nudge.
  int CropX = 0, CropY = 0;  // which way the crop centre moved from the middle
  double Opacity = 0, Spacing = 0;
  bool Fill = false;
  int Aspect = 0;
  // Compares every field, doubles exactly. A shortcut that changes something its table row doesn't
  // mention therefore fails the row, and an expected 1.1 must be the very value the key sets.
  bool operator==(const State&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it when two states differ;
// without it a failure would show raw bytes.
void PrintTo(const State& s, std::ostream* os) {
  *os << (s.Designer ? "designer" : "planner") << " page " << s.ShownPage << " tile "
      << s.PlannerIndex << " guides " << s.Guides << " album " << s.AlbumPages << " items "
      << s.ItemsOnPage << " zone " << s.ZoneStillOnPage << "@" << s.ZonePlace << " at left edge "
      << s.ZoneAtLeftEdge << " in right half " << s.ZoneInRightHalf << " frames " << s.Frames
      << " scale " << s.Scale << " tilt " << s.Tilt << " crop " << s.CropX << "," << s.CropY
      << " opacity " << s.Opacity << " spacing " << s.Spacing << " fill " << s.Fill << " ratio "
      << s.Aspect;
}

// Differences below 1e-9 count as no movement, so rounding does not pass for a nudge.
int Sign(double v) { return std::abs(v) < 1e-9 ? 0 : (v > 0 ? 1 : -1); }

// The four flags stand in the order Shift, Command, Control, Option, as the constants below show
// one at a time.
constexpr plat::Modifiers kNone{};
constexpr plat::Modifiers kShift{true, false, false, false};
constexpr plat::Modifiers kCommand{false, true, false, false};
constexpr plat::Modifiers kControl{false, false, true, false};
constexpr plat::Modifiers kOption{false, false, false, true};
constexpr plat::Modifiers kCommandShift{true, true, false, false};

// Any undo key: the command called takes its own snapshot.
const std::string kCommandsOwn = "(command)";

// A three-spread album whose middle spread holds a zone of two framed photos, zoomed in so
// that the crop can move, and a zone of one; the designer shows the middle spread.
class AlbumKeysTest : public AlbumVovovodaViewTest {
 protected:
  void SetUp() override {
    AlbumVovovodaViewTest::SetUp();
    // One letter per page makes three spreads, so the middle one has a neighbour on each side for
    // the page-turning keys.
    MakeAlbum("DDD");
    auto page = mAlbum->Pages[1];
    // The two zones fill the left and right halves at full height. The flip, edge and nudge cases
    // rely on this: mZone starts at the left edge and cannot move up or down.
    mZone = AddZone(*page, {Photo(300, 200), Photo(200, 300)}, 0, 0, 0.5, 1);
    mOther = AddZone(*page, {Photo(300, 200)}, 0.5, 0, 0.5, 1);
    mFrame = mZone->ImageFrames[0];
    // No zoom case in the table sets 1.5, so a zoom key that did nothing would be noticed.
    mFrame->Scale = 1.5;
    ShowInDesigner(1);
    // Drawing binds the page's zones to the canvas.
    mSurface.PaintAreas({});
  }
  void TearDown() override {
    // Event modifiers and the keyboard override are shared state; a failed or finished test must
    // not leave Command held for the next one.
    plat::Keys::SetEventModifiers({});
    plat::Keys::OverrideAsyncModifiers(nullptr);
    AlbumVovovodaViewTest::TearDown();
  }

  // The grey proxy gives the frame a picture to draw, of the same size as the image, without a
  // file to load.
  std::shared_ptr<Image> Photo(int width, int height) {
    auto image = MakeImage(width, height);
    auto proxy = plat::Picture::Create(width, height);
    proxy->Fill(plat::Color{0x00808080u});
    image->SetProxy(proxy);
    return image;
  }

  // The key as the window delivers it, with the modifiers of its event.
  bool Type(const std::string& key, plat::Modifiers mods = {}) {
    Advance(1000);
    // The modifiers are in force just while the key is delivered and are cleared right after, as
    // they belong to that one event. The result says whether the window took the key.
    plat::Keys::SetEventModifiers(mods);
    const bool taken = mSurface.KeyDown(key);
    plat::Keys::SetEventModifiers({});
    return taken;
  }

  // Brings the view into a table row's starting state. Planner rows choose a tile and return
  // early; designer rows start from an empty selection, so what an earlier call selected does not
  // linger.
  void Prepare(Mode mode, Pick pick) {
    if (mode == Mode::Planner) {
      ToPlanner();
      const int last = static_cast<int>(mView->PlannerView->Pages.size()) - 1;
      // Tile 1 is the middle spread, the page Read looks at. The three spreads are tiles 0 to 2,
      // so 3 is the blank tile after them, and -1 means no tile.
      const int index = pick == Pick::Tile1       ? 1
                        : pick == Pick::BlankTile ? 3
                        : pick == Pick::LastTile  ? last
                                                  : -1;
      mView->PlannerView->SetSelectedPageIndex(index);
      return;
    }
    auto canvas = mView->DesignCanvas();
    canvas->DeselectAll();
    // A frame is selected together with its zone: the zone first, then the image inside it.
    if (pick == Pick::Zone || pick == Pick::Frame) canvas->SetSelectedChild(mZone);
    if (pick == Pick::Frame) {
      canvas->SetSelectedImage(mFrame);
      // The frame's own control, as the canvas opens it for a selected frame.
      if (!canvas->ImageControls()) canvas->SetImageControls(ImageFrameControl::Create(mFrame));
    }
  }

  // Gathers the state afresh on each call, so a test can take it before a key, apply the expected
  // change and compare it with a second reading.
  State Read() const {
    State s;
    auto canvas = mView->DesignCanvas();
    s.Designer = canvas->Visible();
    const auto shown = canvas->Page();
    for (std::size_t i = 0; i < mAlbum->Pages.size(); ++i)
      if (mAlbum->Pages[i] == shown) s.ShownPage = static_cast<int>(i);
    s.PlannerIndex = mView->PlannerView->SelectedPageIndex();
    s.Guides = canvas->ShowGuides;
    s.AlbumPages = mAlbum->Pages.size();
    // Always the middle spread, even after the canvas has turned to another page; a page turn
    // therefore alters ShownPage and leaves the zone's values alone.
    const auto& children = mAlbum->Pages[1]->Children;
    s.ItemsOnPage = children.size();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i] == mZone) s.ZonePlace = static_cast<int>(i);
    s.ZoneStillOnPage = s.ZonePlace >= 0;
    // The two flags are not opposites: a zone centred at 0.25 has neither, which is how the table
    // tells centring or a nudge from a flip to 0.5.
    s.ZoneAtLeftEdge = mZone->LeftPercent < 1e-9;
    s.ZoneInRightHalf = mZone->LeftPercent > 0.5 - 1e-9;
    s.Frames = mZone->ImageFrames.size();
    s.Scale = mFrame->Scale;
    s.Tilt = mFrame->Tilt;
    s.CropX = Sign(mFrame->CenterX - 0.5);
    s.CropY = Sign(mFrame->CenterY - 0.5);
    s.Opacity = mZone->Opacity;
    s.Spacing = mZone->ImageBuffer();
    s.Fill = mZone->Fill;
    s.Aspect = mZone->AspectRatio;
    return s;
  }

  DropZonePtr mZone, mOther;
  ImageFramePtr mFrame;
};

// One row of the shortcut table. Taken is what KeyDown must return, which is separate from whether
// anything changes: some keys are taken and do nothing.
struct KeyCase {
  const char* Name;
  std::string Key;
  plat::Modifiers Mods;
  Mode In;
  Pick Selected;
  bool Taken;
  // A function instead of a full expected state, so each row names just its own effect and
  // everything else must stay equal.
  std::function<void(State&)> Change;  // applied to the state before the key
  // Three meanings: no value for no undo step, an empty string for a step recorded with an empty
  // key, and kCommandsOwn for a step whose key is not checked. "@frame" and "@zone" are replaced
  // by real ids when the test runs.
  std::optional<std::string> UndoKey;  // none: no undo step
};

// Special keys reach the window as one-character strings holding the key code.
std::string Code(char c) { return std::string(1, c); }

void Same(State&) {}
// The preset's zones replace the page's.
std::function<void(State&)> LaidOut(std::size_t zones) {
  // The fixture's zone is no longer among the children, so its place falls to -1, and the item
  // count is the number of zones in the preset. Its frames and other values stay, as the detached
  // object is still read.
  return [zones](State& s) {
    s.ZoneStillOnPage = false;
    s.ZonePlace = -1;
    s.ItemsOnPage = zones;
  };
}
const std::function<void(State&)> kSame = Same;
// A zone from 0 to 0.5 mirrored in the page runs from 0.5 to 1, so it leaves the left edge and
// starts at the right half.
const std::function<void(State&)> kMirrored = [](State& s) {
  s.ZoneAtLeftEdge = false;
  s.ZoneInRightHalf = true;
};

// A page turn makes the new page the undo subject, which starts without undo steps.
const KeyCase kCases[] = {
    {"g toggles the guides in any mode", "g", kNone, Mode::Planner, Pick::Nothing, true,
     [](State& s) { s.Guides = !s.Guides; }, std::nullopt},
    {"e in planner mode", "e", kNone, Mode::Planner, Pick::Tile1, false, kSame, std::nullopt},
    {"y without Command", "y", kNone, Mode::Designer, Pick::Zone, false, kSame, std::nullopt},
    {"d duplicates the zone", "d", kNone, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.ItemsOnPage += 1; }, kCommandsOwn},
    {"d in planner mode does nothing", "d", kNone, Mode::Planner, Pick::Tile1, true, kSame,
     std::nullopt},
    {"Shift-D duplicates the spread", "D", kShift, Mode::Planner, Pick::Tile1, true,
     [](State& s) { s.AlbumPages += 1; }, kCommandsOwn},
    {"Command-1 zooms the frame", "1", kCommand, Mode::Designer, Pick::Frame, true,
     [](State& s) { s.Scale = 1.1; }, "@frame Scale"},
    {"Command and Control: Command wins",
     "9",
     {false, true, true, false},
     Mode::Designer,
     Pick::Frame,
     true,
     [](State& s) { s.Scale = 1.9; },
     "@frame Scale"},
    {"Control-5 fades the zone", "5", kControl, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.Opacity = 0.5; }, "@zone Opacity"},
    {"Command-1 without a frame lays the page out", "1", kCommand, Mode::Designer, Pick::Zone, true,
     LaidOut(1), kCommandsOwn},
    {"a digit in planner mode lays the tile's page out", "3", kControl, Mode::Planner, Pick::Tile1,
     true, LaidOut(1), kCommandsOwn},
    {"minus lays the page out", "_", kNone, Mode::Designer, Pick::Nothing, true, LaidOut(2),
     kCommandsOwn},
    {"space flips the page shown", " ", kNone, Mode::Designer, Pick::Zone, true, kMirrored, ""},
    {"space flips the selected tile's page", " ", kNone, Mode::Planner, Pick::Tile1, true,
     kMirrored, ""},
    {"space on the blank tile", " ", kNone, Mode::Planner, Pick::BlankTile, false, kSame,
     std::nullopt},
    {"v goes to the planner", "V", kCommand, Mode::Designer, Pick::Nothing, true,
     [](State& s) { s.Designer = false; }, std::nullopt},
    {"f switches the zone's fill", "f", kNone, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.Fill = true; }, ""},
    {"f without a zone", "F", kNone, Mode::Designer, Pick::Nothing, false, kSame, std::nullopt},
    {"s shuffles the zone's frames", "s", kNone, Mode::Designer, Pick::Zone, true, kSame, ""},
    {"slash centres the item", "/", kNone, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.ZoneAtLeftEdge = false; }, ""},
    {"comma aligns the item left", ",", kNone, Mode::Designer, Pick::Zone, true, kSame, ""},
    {"comma without an item", ",", kNone, Mode::Designer, Pick::Nothing, false, kSame,
     std::nullopt},
    {"less-than tilts the frame left", "<", kShift, Mode::Designer, Pick::Frame, true,
     [](State& s) { s.Tilt = -0.2; }, "@frame Tilt"},
    {"Command-period tilts it right", ".", kCommand, Mode::Designer, Pick::Frame, true,
     [](State& s) { s.Tilt = 0.2; }, "@frame Tilt"},
    {"z without Command sets classic shapes", "z", kNone, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.Aspect = 0; }, ""},
    {"x sets square shapes", "x", kNone, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.Aspect = 1; }, ""},
    {"c when the zone has the images' shapes", "c", kNone, Mode::Designer, Pick::Zone, false, kSame,
     std::nullopt},
    {"[ lifts the zone above the next item", "[", kNone, Mode::Designer, Pick::Zone, true,
     [](State& s) { s.ZonePlace = 1; }, ""},
    {"] at the bottom moves nothing and records nothing", "]", kNone, Mode::Designer, Pick::Zone,
     true, kSame, std::nullopt},
    {"Backspace deletes the frame", Code(plat::KeyCode::Backspace), kNone, Mode::Designer,
     Pick::Frame, true, [](State& s) { s.Frames = 1; }, ""},
    {"Delete without a frame", Code(plat::KeyCode::Delete), kNone, Mode::Designer, Pick::Zone,
     false, kSame, std::nullopt},
    {"Option-Left moves the crop", Code(plat::KeyCode::Left), kOption, Mode::Designer, Pick::Frame,
     true, [](State& s) { s.CropX = 1; }, "@frame MaskNudge"},
    {"Option-Up moves the crop", Code(plat::KeyCode::Up), kOption, Mode::Designer, Pick::Frame,
     true, [](State& s) { s.CropY = 1; }, "@frame MaskNudge"},
    {"Option-Left without a frame turns the page", Code(plat::KeyCode::Left), kOption,
     Mode::Designer, Pick::Zone, true, [](State& s) { s.ShownPage = 0; }, std::nullopt},
    {"Command-Left at the page's left edge moves nothing and records nothing",
     Code(plat::KeyCode::Left), kCommand, Mode::Designer, Pick::Zone, true, kSame, std::nullopt},
    {"Control-Up with a frame of a zone as tall as the page records nothing",
     Code(plat::KeyCode::Up), kControl, Mode::Designer, Pick::Frame, true, kSame, std::nullopt},
    {"Command-Right nudges the zone", Code(plat::KeyCode::Right), kCommand, Mode::Designer,
     Pick::Zone, true, [](State& s) { s.ZoneAtLeftEdge = false; }, "DZNudge"},
    {"Right turns the page", Code(plat::KeyCode::Right), kNone, Mode::Designer, Pick::Nothing, true,
     [](State& s) { s.ShownPage = 2; }, std::nullopt},
    {"Down narrows the zone's spacing", Code(plat::KeyCode::Down), kNone, Mode::Designer,
     Pick::Zone, true, [](State& s) { s.Spacing = std::max(0.0, s.Spacing - 0.002); },
     "@zone Spacing"},
    {"Down without a zone", Code(plat::KeyCode::Down), kNone, Mode::Designer, Pick::Nothing, false,
     kSame, std::nullopt},
    {"Up in planner mode", Code(plat::KeyCode::Up), kNone, Mode::Planner, Pick::Tile1, false, kSame,
     std::nullopt},
    {"Left with no tile picks the first", Code(plat::KeyCode::Left), kNone, Mode::Planner,
     Pick::Nothing, true, [](State& s) { s.PlannerIndex = 0; }, std::nullopt},
    {"Right with no tile picks the first", Code(plat::KeyCode::Right), kNone, Mode::Planner,
     Pick::Nothing, true, [](State& s) { s.PlannerIndex = 0; }, std::nullopt},
    {"Right at the last tile stays", Code(plat::KeyCode::Right), kNone, Mode::Planner,
     Pick::LastTile, true, kSame, std::nullopt},
    {"any other key", "q", kCommand, Mode::Designer, Pick::Zone, false, kSame, std::nullopt},
};

// Runs the fixture once for every row, so each key meets a new album, history and selection.
class ShortcutTable : public AlbumKeysTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // "@frame" and "@zone" stand for the id texts of the selected frame and zone.
  std::string Expand(std::string key) const {
    // The ids are new for each album, so the table can't hold them as text.
    for (const auto& [name, id] :
         {std::pair<std::string, std::string>{"@frame", mFrame->Id->GuidString()},
          {"@zone", mZone->Id->GuidString()}}) {
      // rfind with position 0 matches at the start alone: "@frame Scale" becomes the frame's id
      // followed by " Scale", and a key such as "DZNudge" passes through unchanged.
      if (key.rfind(name, 0) == 0) key = id + key.substr(name.size());
    }
    return key;
  }
};

TEST_P(ShortcutTable, DoesWhatItsKeyModifiersModeAndSelectionAsk) {
  const KeyCase& c = GetParam();
  Prepare(c.In, c.Selected);
  // The state is read after Prepare, so that selecting or switching mode doesn't count as the
  // key's doing, and the row's change is applied to this copy before the key is typed.
  State expected = Read();
  c.Change(expected);
  const std::size_t points = UndoPoints();
  // Kept to show that a key without an undo step leaves the last change type alone as well as the
  // number of steps.
  const std::string lastKey = History::Instance().LastChangeType();

  EXPECT_EQ(Type(c.Key, c.Mods), c.Taken);
  EXPECT_EQ(Read(), expected);
  if (!c.UndoKey) {
    EXPECT_EQ(UndoPoints(), points);
    EXPECT_EQ(History::Instance().LastChangeType(), lastKey);
  } else {
    // Exactly one step more: a shortcut that recorded both its own snapshot and a command's would
    // give two.
    EXPECT_EQ(UndoPoints(), points + 1);
    if (*c.UndoKey != kCommandsOwn) {
      EXPECT_EQ(History::Instance().LastChangeType(), Expand(*c.UndoKey));
    }
  }
}

// ---------------------------------------------------------------- undo steps of a series

TEST_F(AlbumKeysTest, ZoomsOfOneFrameWithOneShortcutAreOneUndoStep) {
  Prepare(Mode::Designer, Pick::Frame);
  const double before = mFrame->Scale;
  EXPECT_TRUE(Type("1", kCommand));
  EXPECT_TRUE(Type("2", kCommand));
  EXPECT_EQ(mFrame->Scale, 1.2);
  EXPECT_EQ(UndoPoints(), 1u);
  // Command-Z undoes, Command-Shift-Z redoes, Control with the control character too.
  EXPECT_TRUE(Type("z", kCommand));
  EXPECT_EQ(mZone->ImageFrames.size(), 2u);
  const auto restored = mAlbum->Pages[1];
  // Undo and redo put copies of the items on the page, so mFrame is no longer the frame shown. The
  // lambda looks the frame up by id on every call, since a copy found earlier is replaced by the
  // next undo or redo.
  auto frameAfterUndo = [&] {
    for (const auto& child : restored->Children)
      if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
        for (const auto& f : zone->ImageFrames)
          if (f->Id->GuidString() == mFrame->Id->GuidString()) return f;
    // An empty pointer means the id is missing from the page, which the assertion below turns into
    // a clean stop.
    return ImageFramePtr();
  };
  ASSERT_TRUE(frameAfterUndo());
  EXPECT_EQ(frameAfterUndo()->Scale, before);
  EXPECT_TRUE(Type("Z", kCommandShift));
  EXPECT_EQ(frameAfterUndo()->Scale, 1.2);
  // With Control held a letter arrives as its place in the alphabet: 26 is Control-Z for undo, and
  // 25 below is Control-Y for redo.
  EXPECT_TRUE(Type(Code(26), kControl));
  EXPECT_EQ(frameAfterUndo()->Scale, before);
  EXPECT_TRUE(Type(Code(25), kControl));
  EXPECT_EQ(frameAfterUndo()->Scale, 1.2);
}

// The nudge key "DZNudge" names no item, unlike the zoom key with its frame id, so moves of two
// zones share one step. Command and Control both nudge, by one unit per press.
TEST_F(AlbumKeysTest, NudgesOfDifferentItemsAreOneUndoStep) {
  auto canvas = mView->DesignCanvas();
  const plat::Point zoneAt = mZone->GetPosition();
  const plat::Point otherAt = mOther->GetPosition();
  canvas->SetSelectedChild(mZone);
  EXPECT_TRUE(Type(Code(plat::KeyCode::Right), kCommand));
  canvas->SetSelectedChild(mOther);
  EXPECT_TRUE(Type(Code(plat::KeyCode::Left), kControl));
  EXPECT_EQ(mZone->GetPosition().X, zoneAt.X + 1);
  EXPECT_EQ(mOther->GetPosition().X, otherAt.X - 1);
  EXPECT_EQ(UndoPoints(), 1u);
  EXPECT_EQ(History::Instance().LastChangeType(), "DZNudge");
  // Another shortcut ends the series.
  EXPECT_TRUE(Type("f"));
  // The fill key records under a different change type, so it opens a second step.
  EXPECT_EQ(UndoPoints(), 2u);
}

// Each key moves by a fixed amount and is then held to the range: -89.9 - 0.2 would be -90.1 and
// becomes -90. Spacing steps by 0.002 within 0 to 0.4, so 0.001 falls to 0 and 0.399 rises to 0.4.
TEST_F(AlbumKeysTest, TiltAndSpacingStopAtTheirLimits) {
  Prepare(Mode::Designer, Pick::Frame);
  mFrame->Tilt = -89.9;
  EXPECT_TRUE(Type("<", kShift));
  EXPECT_DOUBLE_EQ(mFrame->Tilt, -90);
  EXPECT_TRUE(Type("<", kShift));
  EXPECT_DOUBLE_EQ(mFrame->Tilt, -90);
  // The second press changed nothing and the count stays at 1.
  EXPECT_EQ(UndoPoints(), 1u);

  // Drops the frame and keeps its zone selected, the selection under which the table's Down key
  // changes spacing.
  mView->DesignCanvas()->SetSelectedImage(nullptr);
  mZone->SetImageBuffer(0.001);
  EXPECT_TRUE(Type(Code(plat::KeyCode::Down)));
  EXPECT_DOUBLE_EQ(mZone->ImageBuffer(), 0);
  mZone->SetImageBuffer(0.399);
  EXPECT_TRUE(Type(Code(plat::KeyCode::Up)));
  EXPECT_DOUBLE_EQ(mZone->ImageBuffer(), 0.4);
}

TEST_F(AlbumKeysTest, TheTiltKeysMoveTheFrameControlsTiltSlider) {
  Prepare(Mode::Designer, Pick::Frame);
  auto control = mView->DesignCanvas()->ImageControls();
  ASSERT_TRUE(control && control->TiltSlider());
  // A reference into the open control, so each Value call below reads the slider as the last key
  // left it.
  const auto& slider = *control->TiltSlider()->Slider;
  // The slider covers -20 to 20 degrees; the keys tilt on to 90 and the slider stops.
  const struct {
    double Before;
    const char* Key;
    int Slider;
  } cases[] = {{9.8, ".", 25}, {-9.8, ",", -25}, {40, ">", slider.Maximum}};
  // 9.8 + 0.2 is 10 degrees, half of the slider's 20, and lands on 25; 40.2 lies past the end and
  // gives the maximum. Shift is held because a bare comma is the key that aligns an item left. The
  // tolerance of 1 allows for rounding to whole slider positions.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    mFrame->Tilt = c.Before;
    EXPECT_TRUE(Type(c.Key, kShift));
    EXPECT_NEAR(slider.Value(), c.Slider, 1);
  }
}

// An undo puts fresh copies of the page's items in place; the control of the frame that was
// selected must not stay on screen editing a frame the page no longer holds.
TEST_F(AlbumKeysTest, UndoClosesTheFrameControlOfTheReplacedFrame) {
  Prepare(Mode::Designer, Pick::Frame);
  // The test holds on to the control itself, so it can still ask for its parent after the canvas
  // has let go of it.
  auto control = mView->DesignCanvas()->ImageControls();
  ASSERT_TRUE(control && control->Parent());
  EXPECT_TRUE(Type("1", kCommand));
  EXPECT_TRUE(Type("z", kCommand));
  // Makes sure the undo really replaced the items; otherwise the checks that follow would prove
  // nothing about a stale frame.
  EXPECT_NE(mAlbum->Pages[1]->Children.front(), mZone) << "the page holds fresh copies";
  EXPECT_EQ(mView->DesignCanvas()->ImageControls(), nullptr);
  EXPECT_EQ(mView->DesignCanvas()->SelectedImage(), nullptr);
  EXPECT_FALSE(control->Parent()) << "the old control left the canvas";
  EXPECT_FALSE(control->SlidersMenu() && control->SlidersMenu()->Parent())
      << "and its bars left the window";
}

TEST_F(AlbumKeysTest, ACropNudgeDropsTheFramesPictureSoTheRepaintShowsIt) {
  Prepare(Mode::Designer, Pick::Frame);
  // Painting fills the frame's picture cache, which gives the nudge something to drop.
  mSurface.PaintAreas({});
  ASSERT_TRUE(mFrame->ImageCache);
  const auto before = mFrame->ImageCache;
  EXPECT_TRUE(Type(Code(plat::KeyCode::Right), kOption));
  // No shift is left over in ShiftCenterX; the table's crop cases show the movement in the frame's
  // centre instead.
  EXPECT_EQ(mFrame->ShiftCenterX, 0);
  EXPECT_FALSE(mFrame->ImageCache);
  mSurface.PaintAreas({});
  EXPECT_TRUE(mFrame->ImageCache);
  // A different picture, so the repaint drew the frame again with the moved crop.
  EXPECT_NE(mFrame->ImageCache, before);
}

TEST_F(AlbumKeysTest, OnlyTheKeyEventsOwnModifiersCount) {
  Prepare(Mode::Designer, Pick::Frame);
  // The keyboard holds Command now, but the key was typed without it: a layout key.
  const plat::Modifiers held = kCommand;
  plat::Keys::OverrideAsyncModifiers(&held);
  EXPECT_TRUE(Type("2"));
  // Had the held Command counted, "2" would have zoomed the frame to 1.2 and left the zone in
  // place. The untouched scale and the zone's absence from the page show that it was taken as a
  // layout key.
  EXPECT_EQ(mFrame->Scale, 1.5);
  EXPECT_EQ(std::count(mAlbum->Pages[1]->Children.begin(), mAlbum->Pages[1]->Children.end(), mZone),
            0);
}

// ---------------------------------------------------------------- keys typed into a field

// A new text on the shown spread, selected and opened for typing by real presses, as the
// text tool, a click on the text and its pencil do it.
TEST_F(AlbumKeysTest, KeysTypedIntoTheTextEntryAreTheTextsNotTheDesigners) {
  // Without this factory a click on the text would have no control to open. It is set in a shared
  // instance, and the last line of the test puts the defaults back.
  PageItemControls::Instance().mForText = [](const CanvasTextPtr& text) {
    return std::make_shared<CanvasTextControl>(text);
  };
  const auto click = [this](int x, int y) {
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  };
  // Adds the new text to the page as its last child, which is why it is fetched from the back.
  TextButton();
  auto canvas = mView->DesignCanvas();
  auto text = std::dynamic_pointer_cast<CanvasText>(mAlbum->Pages[1]->Children.back());
  ASSERT_TRUE(text);
  mSurface.PaintAreas({});
  // The click goes to the middle of the text. Item positions are relative to the canvas, while
  // presses use window coordinates, so the canvas's absolute corner is added.
  click(canvas->AbsoluteLeft() + static_cast<int>(text->Left() + text->Width() / 2),
        canvas->AbsoluteTop() + static_cast<int>(text->Top() + text->Height() / 2));
  auto control = std::dynamic_pointer_cast<CanvasTextControl>(canvas->ChildControls());
  ASSERT_TRUE(control);
  // The pencil is picked by its place in the menu, so reordering the menu's entries means changing
  // this index.
  const auto& pencil = *control->Menu->Children.at(6);
  click(pencil.AbsoluteLeft() + pencil.Width() / 2, pencil.AbsoluteTop() + pencil.Height() / 2);

  const std::string before = text->Text;
  // Taken once the entry is open, so that the clicks and the added text are not counted as changes
  // made by the typed keys.
  const State state = Read();
  const double top = text->Top();
  const std::size_t points = UndoPoints();
  // Several of these are shortcuts outside the entry: "s" shuffles frames, a space flips the page
  // and digits lay it out. Every one must be taken by the field.
  for (const char* key : {"A", "l", "p", "s", " ", "2", "0", "2", "6"}) EXPECT_TRUE(Type(key));
  Type(std::string(1, plat::KeyCode::Up));  // a key the field does not use itself
  EXPECT_EQ(Read(), state) << "no preset, no shuffle, no nudge";
  EXPECT_EQ(top, text->Top());
  // The text object keeps its old value during typing; the entry hands the new one over when it is
  // left.
  EXPECT_EQ(before, text->Text);

  // A click on the spread leaves the entry and keeps what was typed, as one undo step.
  click(canvas->AbsoluteLeft() + 100, canvas->AbsoluteTop() + 500);
  // Typing started at the end of the existing text, so the new characters follow it.
  EXPECT_EQ(before + "Alps 2026", text->Text);
  // Nine typed characters make a single step, recorded when the entry closes.
  EXPECT_EQ(points + 1, UndoPoints());
  PageItemControls::Instance() = PageItemControls{};
}

// ---------------------------------------------------------------- Ctrl and Meta digits

TEST_F(AlbumKeysTest, CtrlAndMetaDigitsTypedInTheWindowSetZoomAndOpacity) {
  // The digits as X11 sends them with Ctrl held: Ctrl+2 to Ctrl+8 carry control
  // characters (none, Escape, the arrow codes, Delete), Meta leaves the digit as it is.
  testsupport::QtWindowOver window(mSurface, mHost);
  // One digit key with the text that comes with it under Ctrl and the value it stands for. For
  // most digits that text is not the digit, so the window has to go by the key: Ctrl+4 arrives
  // with the same code as an arrow.
  struct Case {
    int qtKey;
    const char* ctrlText;
    double value;
  } cases[] = {{Qt::Key_1, "1", 0.1},    {Qt::Key_2, "", 0.2},     {Qt::Key_3, "\x1B", 0.3},
               {Qt::Key_4, "\x1C", 0.4}, {Qt::Key_5, "\x1D", 0.5}, {Qt::Key_6, "\x1E", 0.6},
               {Qt::Key_7, "\x1F", 0.7}, {Qt::Key_8, "\x7F", 0.8}, {Qt::Key_9, "9", 0.9},
               {Qt::Key_0, "0", 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qtKey);
    // Run again for every digit because the opacity half of the previous pass left just the zone
    // selected.
    Prepare(Mode::Designer, Pick::Frame);
    Advance(1000);
    EXPECT_TRUE(window.Press(c.qtKey, Qt::ControlModifier, c.ctrlText));
    // Digits 1 to 9 add tenths to a scale of 1, so 3 gives 1.3, but 0 gives 1.0 and not 2.0.
    EXPECT_DOUBLE_EQ(mFrame->Scale, c.value == 1.0 ? 1.0 : 1.0 + c.value);
    Prepare(Mode::Designer, Pick::Zone);
    Advance(1000);
    // Qt's codes for the digit keys equal their ASCII characters, so the cast yields the digit's
    // text.
    const std::string digit(1, char(c.qtKey));
    EXPECT_TRUE(window.Press(c.qtKey, Qt::MetaModifier, digit));
    // Here the digit is the opacity itself, 3 for 0.3, with 0 for fully opaque.
    EXPECT_DOUBLE_EQ(mZone->Opacity, c.value);
    // A digit whose modifier got lost would be a layout key and replace the page's zones.
    EXPECT_TRUE(Read().ZoneStillOnPage);
  }
}

// GoogleTest accepts letters, digits and underscores in a parameter's name, so all other
// characters of the row's name become underscores: "e in planner mode" is run as
// "e_in_planner_mode". Row names must still differ after this, as duplicate names are refused.
INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTable, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (char ch : std::string(info.param.Name))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

}  // namespace
