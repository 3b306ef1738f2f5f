// The collage view's keyboard commands, typed through the window with the modifiers of the
// key event: one table of key, modifiers and selection against whether the key is taken,
// what changed and the undo key, then sequences that show which presses make one undo
// step, the bounds, undo and redo, and the spacing that the look keeps.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ColvaneViewTestSupport.h"
#include "branding/LookDrawing.h"
#include "canvas/CanvasInputHooks.h"
#include "canvas/CanvasPageHooks.h"
#include "canvas/ImageFrameControl.h"
#include "platform/Keys.h"
#include "toolkit/FlatUITextField.h"

namespace {

// What is selected, and whether the canvas shows, before the key.
enum class Pick { Nothing, Frame, FrameWithoutControl, HiddenCanvas };

// What the commands can change, read after every key.
struct State {
  bool Shown = false;
  std::size_t Frames = 0;
  double Scale = 0, Opacity = 0, Tilt = 0;
  int CropX = 0, CropY = 0;  // which way the crop centre moved from the middle
  int Aspect = 0;
  double Spacing = 0;  // the look's spacing between images
  int Opened = 0;      // times the frame's image went to the external editor
  bool operator==(const State&) const = default;
};

void PrintTo(const State& s, std::ostream* os) {
  *os << (s.Shown ? "shown" : "hidden") << " frames " << s.Frames << " scale " << s.Scale
      << " opacity " << s.Opacity << " tilt " << s.Tilt << " crop " << s.CropX << "," << s.CropY
      << " ratio " << s.Aspect << " spacing " << s.Spacing << " opened " << s.Opened;
}

int Sign(double v) { return std::abs(v) < 1e-9 ? 0 : (v > 0 ? 1 : -1); }

constexpr plat::Modifiers kNone{};
constexpr plat::Modifiers kShift{true, false, false, false};
constexpr plat::Modifiers kCommand{false, true, false, false};
constexpr plat::Modifiers kControl{false, false, true, false};
constexpr plat::Modifiers kOption{false, false, false, true};
constexpr plat::Modifiers kCommandShift{true, true, false, false};
constexpr plat::Modifiers kCommandControl{false, true, true, false};

std::string Code(char c) { return std::string(1, c); }

// An image that counts the times it is sent to the external editor.
class EditedImage final : public Image {
 public:
  void OpenEdit() override { ++Opened; }
  int Opened = 0;
};

// A collage of four photos on the canvas, laid out by a paint; the first frame is zoomed
// in, so its crop can move, and half transparent.
class CollageKeysTest : public ColvaneViewTest {
 protected:
  void SetUp() override {
    ColvaneViewTest::SetUp();
    // The look styles the zone before every layout and paint, as in the application.
    LookDrawing::InstallHooks();
    mEdited = PersistentObject::New<EditedImage>();
    mEdited->SetOriginalWidth(3000);
    mEdited->SetOriginalHeight(2000);
    mEdited->SetProxy(Photo(3000, 2000)->Proxy());
    mImages[mEdited->Id->GuidString()] = mEdited;
    std::vector<ImagePtr> images = Photos(3);
    images.insert(images.begin(), mEdited);
    mZone = AddZone(images);
    mZone->AspectRatio = 0;
    mFrame = mZone->ImageFrames[0];
    mFrame->Scale = 1.5;
    mFrame->Opacity = 0.5;
    Activate();
    mSurface->PaintAreas({});
  }
  void TearDown() override {
    plat::Keys::SetEventModifiers({});
    ColvaneViewTest::TearDown();
    CanvasPageHooks::Instance() = mPageHooks;
    CanvasInputHooks::Instance() = mInputHooks;
  }

  // The key as the window delivers it, with the modifiers of its event, past the history's
  // merge window.
  bool Type(const std::string& key, plat::Modifiers mods = {}) {
    Advance(1000);
    plat::Keys::SetEventModifiers(mods);
    const bool taken = mSurface->KeyDown(key);
    plat::Keys::SetEventModifiers({});
    return taken;
  }

  void Prepare(Pick pick) {
    auto canvas = mView->DesignCanvas();
    canvas->DeselectAll();
    if (pick == Pick::Nothing) return;
    canvas->SetSelectedImage(mFrame);
    // The frame's own control, as the canvas opens it for a selected frame.
    if (pick != Pick::FrameWithoutControl && !canvas->ImageControls())
      canvas->SetImageControls(ImageFrameControl::Create(mFrame));
    if (pick == Pick::HiddenCanvas) canvas->SetVisible(false);
  }

  State Read() const {
    State s;
    s.Shown = mView->DesignCanvas()->Visible();
    s.Frames = mZone->ImageFrames.size();
    s.Scale = mFrame->Scale;
    s.Opacity = mFrame->Opacity;
    s.Tilt = mFrame->Tilt;
    s.CropX = Sign(mFrame->CenterX - 0.5);
    s.CropY = Sign(mFrame->CenterY - 0.5);
    s.Aspect = mZone->AspectRatio;
    s.Spacing = Look()->ImageSpacing;
    s.Opened = mEdited->Opened;
    return s;
  }
  std::size_t UndoPoints() const { return History::Instance().Snapshots().size(); }
  std::vector<std::string> FrameIds() const {
    std::vector<std::string> ids;
    for (const auto& frame : Zone()->ImageFrames) ids.push_back(frame->Id->GuidString());
    return ids;
  }

  const CanvasPageHooks mPageHooks = CanvasPageHooks::Instance();
  const CanvasInputHooks mInputHooks = CanvasInputHooks::Instance();
  std::shared_ptr<EditedImage> mEdited;
  DropZonePtr mZone;
  ImageFramePtr mFrame;
};

struct KeyCase {
  const char* Name;
  std::string Key;
  plat::Modifiers Mods;
  Pick Selected;
  bool Taken;
  std::function<void(State&)> Change;  // applied to the state before the key
  std::optional<std::string> UndoKey;  // none: no undo step
};

void Same(State&) {}
const std::function<void(State&)> kSame = Same;

const KeyCase kCases[] = {
    {"Command-Z with nothing to undo", "z", kCommand, Pick::Frame, true, kSame, std::nullopt},
    {"Control-Y with nothing to redo", Code(25), kControl, Pick::Nothing, true, kSame,
     std::nullopt},
    {"y alone", "y", kNone, Pick::Frame, false, kSame, std::nullopt},
    {"e opens the frame's image in the editor", "e", kNone, Pick::Frame, true,
     [](State& s) { s.Opened = 1; }, std::nullopt},
    {"E with Command too", "E", kCommand, Pick::Frame, true, [](State& s) { s.Opened = 1; },
     std::nullopt},
    {"e without a frame", "e", kNone, Pick::Nothing, false, kSame, std::nullopt},
    {"Command-3 zooms the frame", "3", kCommand, Pick::Frame, true, [](State& s) { s.Scale = 1.3; },
     "@frame Scale"},
    {"Command-0 resets the zoom", "0", kCommand, Pick::Frame, true, [](State& s) { s.Scale = 1.0; },
     "@frame Scale"},
    {"Command and Control: only the zoom", "3", kCommandControl, Pick::Frame, true,
     [](State& s) { s.Scale = 1.3; }, "@frame Scale"},
    {"Control-4 fades the frame", "4", kControl, Pick::Frame, true,
     [](State& s) { s.Opacity = 0.4; }, "@frame Opacity"},
    {"Control-0 makes it opaque", "0", kControl, Pick::Frame, true,
     [](State& s) { s.Opacity = 1.0; }, "@frame Opacity"},
    {"a digit without a modifier", "7", kNone, Pick::Frame, true, kSame, std::nullopt},
    {"a digit without a frame", "7", kCommand, Pick::Nothing, true, kSame, std::nullopt},
    {"a digit while the canvas is hidden", "7", kCommand, Pick::HiddenCanvas, true, kSame,
     std::nullopt},
    {"s while the canvas is hidden", "s", kNone, Pick::HiddenCanvas, false, kSame, std::nullopt},
    {"less-than with Shift tilts left", "<", kShift, Pick::Frame, true,
     [](State& s) { s.Tilt = -0.2; }, "@frame Tilt"},
    {"Command-period tilts right", ".", kCommand, Pick::Frame, true, [](State& s) { s.Tilt = 0.2; },
     "@frame Tilt"},
    {"comma alone", ",", kNone, Pick::Frame, false, kSame, std::nullopt},
    {"a tilt without the frame's control", ">", kShift, Pick::FrameWithoutControl, false, kSame,
     std::nullopt},
    {"z on classic shapes changes nothing and is taken", "z", kNone, Pick::Nothing, true, kSame,
     std::nullopt},
    {"z while the canvas is hidden", "z", kNone, Pick::HiddenCanvas, false, kSame, std::nullopt},
    {"x makes the frames square", "X", kNone, Pick::Nothing, true, [](State& s) { s.Aspect = 1; },
     ""},
    {"c gives the images their own shapes", "c", kShift, Pick::Nothing, true,
     [](State& s) { s.Aspect = 2; }, ""},
    {"Backspace deletes the frame", Code(plat::KeyCode::Backspace), kNone, Pick::Frame, true,
     [](State& s) { s.Frames = 3; }, ""},
    {"Delete without a frame", Code(plat::KeyCode::Delete), kNone, Pick::Nothing, false, kSame,
     std::nullopt},
    {"Option-Left slides the picture left", Code(plat::KeyCode::Left), kOption, Pick::Frame, true,
     [](State& s) { s.CropX = 1; }, "@frame MaskNudge"},
    {"Option-Right slides it right", Code(plat::KeyCode::Right), kOption, Pick::Frame, true,
     [](State& s) { s.CropX = -1; }, "@frame MaskNudge"},
    {"Option-Up slides it up", Code(plat::KeyCode::Up), kOption, Pick::Frame, true,
     [](State& s) { s.CropY = 1; }, "@frame MaskNudge"},
    {"Option-Down slides it down", Code(plat::KeyCode::Down), kOption, Pick::Frame, true,
     [](State& s) { s.CropY = -1; }, "@frame MaskNudge"},
    {"Left without Option", Code(plat::KeyCode::Left), kCommand, Pick::Frame, false, kSame,
     std::nullopt},
    {"Option-Right without a frame", Code(plat::KeyCode::Right), kOption, Pick::Nothing, false,
     kSame, std::nullopt},
    {"Down narrows the look's spacing", Code(plat::KeyCode::Down), kNone, Pick::Frame, true,
     [](State& s) { s.Spacing -= 0.002; }, "@zone Spacing"},
    {"Option-Up without a frame widens it", Code(plat::KeyCode::Up), kOption, Pick::Nothing, true,
     [](State& s) { s.Spacing += 0.002; }, "@zone Spacing"},
    {"Up while the canvas is hidden", Code(plat::KeyCode::Up), kNone, Pick::HiddenCanvas, false,
     kSame, std::nullopt},
    {"any other key", "q", kCommand, Pick::Frame, false, kSame, std::nullopt},
};

class KeyTable : public CollageKeysTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // "@frame" and "@zone" stand for the id texts of the selected frame and the zone.
  std::string Expand(std::string key) const {
    for (const auto& [name, id] :
         {std::pair<std::string, std::string>{"@frame", mFrame->Id->GuidString()},
          {"@zone", mZone->Id->GuidString()}}) {
      if (key.rfind(name, 0) == 0) key = id + key.substr(name.size());
    }
    return key;
  }
};

TEST_P(KeyTable, DoesWhatItsKeyModifiersAndSelectionAsk) {
  const KeyCase& c = GetParam();
  Prepare(c.Selected);
  State expected = Read();
  c.Change(expected);
  const std::size_t points = UndoPoints();
  const std::string lastKey = History::Instance().LastChangeType();

  EXPECT_EQ(Type(c.Key, c.Mods), c.Taken);
  State after = Read();
  EXPECT_NEAR(after.Spacing, expected.Spacing, 1e-12);
  after.Spacing = expected.Spacing;
  EXPECT_EQ(after, expected);
  if (!c.UndoKey) {
    EXPECT_EQ(UndoPoints(), points);
    EXPECT_EQ(History::Instance().LastChangeType(), lastKey);
  } else {
    EXPECT_EQ(UndoPoints(), points + 1);
    EXPECT_EQ(History::Instance().LastChangeType(), Expand(*c.UndoKey));
  }
}

INSTANTIATE_TEST_SUITE_P(, KeyTable, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.Name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

// ---------------------------------------------------------------- undo steps of a series

TEST_F(CollageKeysTest, RepeatedKeysOnOneFrameAndActionAreOneUndoStep) {
  Prepare(Pick::Frame);
  const double centreX = mFrame->CenterX;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Type(Code(plat::KeyCode::Left), kOption));
  EXPECT_GT(mFrame->CenterX, centreX);
  EXPECT_EQ(UndoPoints(), 1u);
  // Zooms with one key word, whatever the digit, follow on as one step of their own.
  EXPECT_TRUE(Type("1", kCommand));
  EXPECT_TRUE(Type("2", kCommand));
  EXPECT_TRUE(Type("2", kCommand));
  EXPECT_EQ(mFrame->Scale, 1.2);
  EXPECT_EQ(UndoPoints(), 2u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Type(Code(plat::KeyCode::Down)));
  EXPECT_EQ(UndoPoints(), 3u);
  // Edits with the empty key start a step each time.
  EXPECT_TRUE(Type("s"));
  EXPECT_TRUE(Type("s"));
  EXPECT_EQ(UndoPoints(), 5u);
}

TEST_F(CollageKeysTest, CommandZUndoesAndShiftOrYRedoesInEitherForm) {
  Prepare(Pick::Frame);
  const std::string id = mFrame->Id->GuidString();
  auto scale = [&] {
    for (const auto& frame : Zone()->ImageFrames)
      if (frame->Id->GuidString() == id) return frame->Scale;
    return -1.0;
  };
  EXPECT_TRUE(Type("3", kCommand));
  EXPECT_EQ(scale(), 1.3);
  const struct {
    std::string Key;
    plat::Modifiers Mods;
    double Scale;
  } steps[] = {{"z", kCommand, 1.5},      {"Z", kCommandShift, 1.3}, {Code(26), kControl, 1.5},
               {Code(25), kControl, 1.3}, {"Z", kControl, 1.5},      {"y", kCommand, 1.3}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Key);
    EXPECT_TRUE(Type(step.Key, step.Mods));
    EXPECT_EQ(scale(), step.Scale);
  }
}

TEST_F(CollageKeysTest, DeletingTheLastImageHidesTheCanvasAndUndoWorksWhileItIsHidden) {
  while (Zone()->ImageFrames.size() > 1) {
    mView->DesignCanvas()->SetSelectedImage(Zone()->ImageFrames.back());
    EXPECT_TRUE(Type(Code(plat::KeyCode::Delete)));
  }
  EXPECT_TRUE(mView->DesignCanvas()->Visible());
  mView->DesignCanvas()->SetSelectedImage(Zone()->ImageFrames.front());
  EXPECT_TRUE(Type(Code(plat::KeyCode::Backspace)));
  EXPECT_TRUE(Zone()->ImageFrames.empty());
  EXPECT_FALSE(mView->DesignCanvas()->Visible());
  EXPECT_FALSE(Type("s"));

  EXPECT_TRUE(Type("z", kCommand));
  EXPECT_EQ(Zone()->ImageFrames.size(), 1u);
  EXPECT_TRUE(mView->DesignCanvas()->Visible());
}

TEST_F(CollageKeysTest, ShuffleReordersTheFramesAndKeepsTheRows) {
  mZone->RowSizes = {2, 2};
  mZone->RowSizeLocked = {true, true};
  std::vector<std::string> before = FrameIds();
  std::sort(before.begin(), before.end());
  CollagePage::SharedRandomizer().seed(7);
  bool reordered = false;
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> last = FrameIds();
    EXPECT_TRUE(Type("S"));
    reordered = reordered || FrameIds() != last;
    std::vector<std::string> now = FrameIds();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, before);
  }
  EXPECT_TRUE(reordered);
  EXPECT_EQ(mZone->RowSizes, (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(mZone->RowSizeLocked, (std::vector<bool>{true, true}));
}

// ---------------------------------------------------------------- bounds

TEST_F(CollageKeysTest, TheTiltStopsAtNinetyDegreesAndStillRecordsTheStep) {
  Prepare(Pick::Frame);
  mFrame->Tilt = -89.9;
  EXPECT_TRUE(Type("<", kShift));
  EXPECT_DOUBLE_EQ(mFrame->Tilt, -90);
  EXPECT_TRUE(Type(",", kControl));
  EXPECT_DOUBLE_EQ(mFrame->Tilt, -90);
  EXPECT_EQ(UndoPoints(), 1u);
  mFrame->Tilt = 89.9;
  EXPECT_TRUE(Type(">", kShift));
  EXPECT_DOUBLE_EQ(mFrame->Tilt, 90);
}

TEST_F(CollageKeysTest, TheRatioKeysTakeOnlyAChange) {
  EXPECT_TRUE(Type("x"));
  EXPECT_FALSE(Type("x"));
  EXPECT_TRUE(Type("c"));
  EXPECT_FALSE(Type("C"));
  EXPECT_TRUE(Type("z"));
  EXPECT_EQ(mZone->AspectRatio, 0);
  EXPECT_EQ(UndoPoints(), 3u);
}

// ---------------------------------------------------------------- spacing

// The look writes its spacing into the zone before every paint, so the keys change the
// look's: the zone shows it after the next paint, the canvas grows with it, and an undo
// brings the old spacing back.
TEST_F(CollageKeysTest, UpAndDownChangeTheLooksSpacingWhichTheZoneThenShows) {
  const double start = Look()->ImageSpacing;
  const int height = mView->DesignCanvas()->Height();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Type(Code(plat::KeyCode::Up)));
  mSurface->PaintAreas({});
  EXPECT_NEAR(Look()->ImageSpacing, start + 0.01, 1e-12);
  EXPECT_NEAR(Zone()->ImageBuffer(), start + 0.01, 1e-12);
  EXPECT_GT(mView->DesignCanvas()->Height(), height);
  EXPECT_EQ(UndoPoints(), 1u);

  EXPECT_TRUE(Type("z", kCommand));
  mSurface->PaintAreas({});
  EXPECT_NEAR(Look()->ImageSpacing, start, 1e-12);
  EXPECT_NEAR(Zone()->ImageBuffer(), start, 1e-12);
}

// A key a focused field does not use itself (Up) is still the field's, not the collage's.
TEST_F(CollageKeysTest, NoKeyReachesTheCollageWhileAFieldHasTheFocus) {
  auto field = std::make_shared<FlatUITextField>();
  field->Reposition(0, 0, 100, 20);
  mHost->FlatUI->AddChild(field);
  field->SetHasFocus(true);
  const double start = Look()->ImageSpacing;
  for (const auto& key : {Code(plat::KeyCode::Up), std::string("x")}) Type(key);
  EXPECT_EQ(Look()->ImageSpacing, start);
  EXPECT_EQ(UndoPoints(), 0u);
  field->Close();
  EXPECT_TRUE(Type(Code(plat::KeyCode::Up)));
  EXPECT_GT(Look()->ImageSpacing, start);
}

TEST_F(CollageKeysTest, TheSpacingStaysBetweenNoneAndFourTenths) {
  Look()->ImageSpacing = 0.001;
  EXPECT_TRUE(Type(Code(plat::KeyCode::Down)));
  EXPECT_DOUBLE_EQ(Look()->ImageSpacing, 0);
  EXPECT_TRUE(Type(Code(plat::KeyCode::Down)));
  EXPECT_DOUBLE_EQ(Look()->ImageSpacing, 0);
  Look()->ImageSpacing = 0.399;
  EXPECT_TRUE(Type(Code(plat::KeyCode::Up)));
  EXPECT_DOUBLE_EQ(Look()->ImageSpacing, 0.4);
}

}  // namespace

// ---------------------------------------------------------------- under the alternatives

// The alternatives cover the collage and are copies of it as it was when they were made: an
// edit typed beneath them would go unseen and the next choice would undo it. Only undo and
// redo get through, and they close the alternatives.
TEST_F(CollageKeysTest, WhileTheAlternativesAreShownOnlyUndoAndRedoReachTheCollage) {
  Prepare(Pick::Frame);
  EXPECT_TRUE(Type("3", kCommand));
  Press(0);
  ASSERT_TRUE(mView->LayoutArray->Visible());
  const State before = Read();
  const std::vector<std::string> order = FrameIds();
  for (const auto& [key, mods] :
       std::vector<std::pair<std::string, plat::Modifiers>>{{Code(plat::KeyCode::Backspace), kNone},
                                                            {"s", kNone},
                                                            {"x", kNone},
                                                            {"5", kControl},
                                                            {Code(plat::KeyCode::Up), kNone},
                                                            {Code(plat::KeyCode::Left), kOption}}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(Type(key, mods));
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(FrameIds(), order);
  }
  EXPECT_EQ(UndoPoints(), 1u);
  EXPECT_TRUE(Type("z", kCommand));
  EXPECT_FALSE(mView->LayoutArray->Visible());
  EXPECT_DOUBLE_EQ(Zone()->ImageFrames[0]->Scale, 1.5);
}
