// The collage view's keyboard commands: one ordered table of tests, the first whose key
// matches decides. They read the modifiers of the key event itself, never the live
// keyboard, so a key typed ahead acts as it was typed. Nothing is kept between presses:
// every press reads the canvas, its selection and the page's zone afresh, and every edit
// takes its undo snapshot before it changes anything and none when it changes nothing.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "canvas/DesignerKeys.h"
#include "canvas/ImageFrameControl.h"
#include "collage/ColvaneView.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/Keys.h"

namespace {

using namespace DesignerKeys;

// What the commands reach of the view: its canvas, the page's zone and the view's own
// commands. The zone is read once per press, after undo and redo.
struct Target {
  ColvaneView& View;
  CollageCanvasPtr Canvas;
  DropZonePtr Zone;

  bool Shown() const { return Canvas && Canvas->Visible(); }
  ImageFramePtr Frame() const { return Canvas ? Canvas->SelectedImage() : nullptr; }
  // The zone, while the canvas shows the collage.
  DropZonePtr ShownZone() const { return Shown() ? Zone : nullptr; }
};

// ---------------------------------------------------------------- the selected frame

// A frame whose image left the project has nothing to open.
bool OpenInEditor(const KeyPress&, Target& t) { return OpenFrameInEditor(t.Frame()); }

// Command sets the zoom, Control without Command the opacity; a digit is taken whatever
// else is held and whatever is selected.
bool Digit(const KeyPress& k, Target& t) {
  const DigitPreset& digit = *DigitPresetOf(k);
  auto frame = t.Frame();
  auto zone = t.ShownZone();
  if (!frame || !zone) return true;
  if (k.Mods.Command) {
    ZoomFrame(*frame, digit.Scale);
  } else if (k.Mods.Control) {
    SetOpacity(*frame, digit.Opacity);
  } else {
    return true;
  }
  zone->Invalidate();
  return true;
}

// "," and "<" tilt left, "." and ">" right, as far as the key path's own bounds.
bool Tilt(const KeyPress& k, Target& t, double direction) {
  if (!k.CommandOrControl() && !k.Mods.Shift) return false;
  auto frame = t.Frame();
  auto control = t.Shown() ? t.Canvas->ImageControls() : nullptr;
  if (!control || !frame) return false;
  TiltFrame(*frame, *control, *t.Canvas, direction);
  return true;
}

bool TiltLeft(const KeyPress& k, Target& t) { return Tilt(k, t, -1); }
bool TiltRight(const KeyPress& k, Target& t) { return Tilt(k, t, +1); }

bool DeleteImage(const KeyPress&, Target& t) {
  if (!t.Frame()) return false;
  DeleteSelectedFrame(*t.Canvas);
  // The canvas shrinks with its rows, or hides when that was the last image.
  t.View.CenterCanvas();
  return true;
}

// ---------------------------------------------------------------- the zone

bool Shuffle(const KeyPress&, Target& t) {
  auto zone = t.ShownZone();
  if (!zone) return false;
  Snapshot("");
  // Only the order changes: the rows keep their locked sizes and the next paint lays the
  // frames out again.
  std::shuffle(zone->ImageFrames.begin(), zone->ImageFrames.end(), CollagePage::SharedRandomizer());
  zone->Invalidate();
  return true;
}

// "z" is taken also when the zone already has classic shapes; "x" and "c" are not.
bool SetRatio(Target& t, std::int32_t ratio, bool takenWhenUnchanged) {
  auto zone = t.ShownZone();
  if (!zone) return false;
  if (!ChangeAspectRatio(*zone, ratio)) return takenWhenUnchanged;
  t.View.CenterCanvas();
  return true;
}

bool ClassicRatio(const KeyPress&, Target& t) { return SetRatio(t, 0, true); }
bool SquareRatio(const KeyPress&, Target& t) { return SetRatio(t, 1, false); }
bool OwnRatio(const KeyPress&, Target& t) { return SetRatio(t, 2, false); }

// ---------------------------------------------------------------- arrows

// Option moves the selected frame's crop window by one pixel.
bool NudgeCrop(const KeyPress& k, Target& t, int dx, int dy) {
  if (!k.Mods.Option || !t.Shown()) return false;
  auto frame = t.Frame();
  if (!frame) return false;
  NudgeFrameCrop(*frame, *t.Canvas, dx, dy);
  return true;
}

// Up and Down without a crop nudge widen or narrow the spacing between the images. The
// look writes its spacing into the zone before every paint, so it is the look's spacing
// that changes; the undo key names the zone, so a series of presses is one step.
bool Spacing(Target& t, double delta) {
  auto zone = t.ShownZone();
  if (!zone) return false;
  auto look = t.Canvas->Look();
  if (!look) return false;
  Snapshot(IdOf(*zone) + kSpacingKey);
  look->ImageSpacing = std::clamp(look->ImageSpacing + delta, 0.0, kSpacingLimit);
  zone->Invalidate();
  t.View.CenterCanvas();
  return true;
}

bool Left(const KeyPress& k, Target& t) { return NudgeCrop(k, t, +1, 0); }
bool Right(const KeyPress& k, Target& t) { return NudgeCrop(k, t, -1, 0); }
bool Down(const KeyPress& k, Target& t) {
  return NudgeCrop(k, t, 0, -1) || Spacing(t, -kSpacingStep);
}
bool Up(const KeyPress& k, Target& t) {
  return NudgeCrop(k, t, 0, +1) || Spacing(t, +kSpacingStep);
}

// ---------------------------------------------------------------- the table

struct Shortcut {
  bool (*Matches)(const KeyPress& k);
  bool (*Run)(const KeyPress& k, Target& t);
  // Runs also while the layout alternatives cover the collage.
  bool UnderAlternatives = false;
};

bool Undo(const KeyPress& k, Target& t) {
  k.Mods.Shift ? t.View.Redo(nullptr) : t.View.Undo(nullptr);
  return true;
}

bool Redo(const KeyPress&, Target& t) {
  t.View.Redo(nullptr);
  return true;
}

// The order matters: the first match decides, and "z" reaches the shape command only
// without Command and Control.
constexpr std::array<Shortcut, 15> kShortcuts{{
    {[](const KeyPress& k) {
       return (k.Is({"z", "Z"}) || k.IsCode(kControlZ)) && k.CommandOrControl();
     },
     Undo, true},
    {[](const KeyPress& k) {
       return (k.Is({"y", "Y"}) || k.IsCode(kControlY)) && k.CommandOrControl();
     },
     Redo, true},
    {[](const KeyPress& k) {
       return k.Is({"e", "E"});
     },
     OpenInEditor},
    {[](const KeyPress& k) { return DigitPresetOf(k) != nullptr; }, Digit},
    {[](const KeyPress& k) {
       return k.Is({"s", "S"});
     },
     Shuffle},
    {[](const KeyPress& k) {
       return k.Is({",", "<"});
     },
     TiltLeft},
    {[](const KeyPress& k) {
       return k.Is({".", ">"});
     },
     TiltRight},
    {[](const KeyPress& k) {
       return k.Is({"z", "Z"});
     },
     ClassicRatio},
    {[](const KeyPress& k) {
       return k.Is({"x", "X"});
     },
     SquareRatio},
    {[](const KeyPress& k) {
       return k.Is({"c", "C"});
     },
     OwnRatio},
    {[](const KeyPress& k) {
       return k.IsCode(plat::KeyCode::Backspace) || k.IsCode(plat::KeyCode::Delete);
     },
     DeleteImage},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Left); }, Left},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Right); }, Right},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Down); }, Down},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Up); }, Up},
}};

}  // namespace

bool ColvaneView::HandleKeyDown(const std::string& key) {
  if (TypingInField(*this)) return false;
  const KeyPress press{key, plat::Keys::EventModifiers()};
  auto canvas = DesignCanvas();
  auto page = Page();
  Target target{*this, canvas, page ? page->DZ() : nullptr};
  // The alternatives are copies of the collage as it was when they were made: an edit typed
  // beneath them would go unseen and the next choice would undo it. Undo and redo close them.
  const bool covered = LayoutArray && LayoutArray->Visible();
  for (const auto& shortcut : kShortcuts) {
    if (!shortcut.Matches(press)) continue;
    if (covered && !shortcut.UnderAlternatives) return false;
    return shortcut.Run(press, target);
  }
  return false;
}
