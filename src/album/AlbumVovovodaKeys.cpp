// The album module's keyboard shortcuts: one ordered table of tests, the first whose key
// matches decides. They read the modifiers of the key event itself, never the live keyboard,
// so a key typed ahead acts as it was typed. Every shortcut that edits the model takes an
// undo snapshot before it changes anything and none when it changes nothing; the commands
// it calls take their own.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>

#include "album/AlbumPlannerView.h"
#include "album/AlbumVovovodaView.h"
#include "canvas/DesignerKeys.h"
#include "canvas/ImageFrameControl.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/Keys.h"

namespace {

using namespace DesignerKeys;

constexpr const char* kNudgeKey = "DZNudge";

// What the shortcuts reach of the view: its two modes, the canvas selection, the planner
// selection and the view's commands.
struct Target {
  AlbumCanvasPtr Canvas;
  std::shared_ptr<AlbumPlannerView> Planner;
  FlatUIObject& View;
  std::function<void()> Undo, Redo, DuplicateDropZone, DuplicateSpread, PreviousPage, NextPage,
      TogglePlanner;
  std::function<void(std::int32_t)> LayoutPage;

  bool Designer() const { return Canvas && Canvas->Visible(); }
  bool PlannerMode() const { return Planner && Planner->Visible(); }
  DropZonePtr Zone() const { return Designer() ? Canvas->SelectedDZ() : nullptr; }
  ImageFramePtr Frame() const { return Designer() ? Canvas->SelectedImage() : nullptr; }
  ICanvasItemPtr Item() const { return Designer() ? Canvas->SelectedChild() : nullptr; }
};

// ---------------------------------------------------------------- digits and layouts

struct LayoutDigit {
  const char* Key;
  std::int32_t Preset;
};

// Without Command or Control a digit lays the page out, in the order in which the layout
// picker shows its previews.
constexpr std::array<LayoutDigit, 10> kLayoutDigits{{{"1", 0},
                                                     {"2", 1},
                                                     {"3", 5},
                                                     {"4", 4},
                                                     {"5", 10},
                                                     {"6", 11},
                                                     {"7", 3},
                                                     {"8", 2},
                                                     {"9", 7},
                                                     {"0", 8}}};

std::int32_t LayoutPresetOf(const KeyPress& k) {
  const auto at = std::find_if(kLayoutDigits.begin(), kLayoutDigits.end(),
                               [&k](const LayoutDigit& d) { return k.Key == d.Key; });
  return at->Preset;
}

// Command sets the selected frame's zoom, Control the selected zone's opacity.
bool Digit(const KeyPress& k, Target& t) {
  const DigitPreset& digit = *DigitPresetOf(k);
  if (auto frame = t.Frame(); frame && k.Mods.Command) {
    ZoomFrame(*frame, digit.Scale);
    if (auto zone = t.Canvas->SelectedDZ()) zone->Invalidate();
  } else if (auto zone = t.Zone(); zone && k.Mods.Control) {
    SetOpacity(*zone, digit.Opacity);
    zone->Invalidate();
  } else {
    t.LayoutPage(LayoutPresetOf(k));
  }
  return true;
}

// ---------------------------------------------------------------- page and zone edits

bool Flip(const KeyPress&, Target& t) {
  if (t.Designer()) {
    auto page = t.Canvas->Page();
    if (!page) return false;
    Snapshot("");
    page->FlipSmart();
    t.Canvas->DeselectAll();
    t.Canvas->Invalidate();
    return true;
  }
  if (!t.PlannerMode()) return false;
  auto page = t.Planner->SelectedPage();
  if (!page) return false;
  Snapshot("");
  page->FlipSmart();
  // The tile drops the page's thumbnail and draws it again.
  t.Planner->Pages[static_cast<size_t>(t.Planner->SelectedPageIndex())]->Invalidate();
  return true;
}

bool ShuffleFrames(const KeyPress&, Target& t) {
  auto zone = t.Zone();
  if (!zone) return false;
  Snapshot("");
  // The frames keep their images; the next layout places them in the new order.
  static std::mt19937 engine{std::random_device{}()};
  std::shuffle(zone->ImageFrames.begin(), zone->ImageFrames.end(), engine);
  zone->Invalidate();
  return true;
}

bool ToggleFill(const KeyPress&, Target& t) {
  auto zone = t.Zone();
  if (!zone) return false;
  Snapshot("");
  zone->Fill = !zone->Fill;
  zone->Invalidate();
  return true;
}

bool Center(const KeyPress&, Target& t) {
  auto item = t.Item();
  if (!item) return false;
  Snapshot("");
  t.Canvas->CenterChild(item);
  t.Canvas->Invalidate();
  return true;
}

// "," and "<" tilt left and align left; "." and ">" tilt right and align right.
bool TiltOrAlign(const KeyPress& k, Target& t, double direction) {
  auto frame = t.Frame();
  if (t.Designer() && t.Canvas->ImageControls() && frame &&
      (k.CommandOrControl() || k.Mods.Shift)) {
    TiltFrame(*frame, *t.Canvas->ImageControls(), *t.Canvas, direction);
    return true;
  }
  auto item = t.Item();
  if (!item) return false;
  Snapshot("");
  if (direction < 0) {
    t.Canvas->LeftAlignChild(item);
  } else {
    t.Canvas->RightAlignChild(item);
  }
  t.Canvas->Invalidate();
  return true;
}

bool TiltLeft(const KeyPress& k, Target& t) { return TiltOrAlign(k, t, -1); }
bool TiltRight(const KeyPress& k, Target& t) { return TiltOrAlign(k, t, +1); }

// "z" (without Command and Control) is handled even when the zone already has the shape;
// "x" and "c" are not.
bool SetRatio(Target& t, std::int32_t ratio, bool handledWhenUnchanged) {
  auto zone = t.Zone();
  if (!zone) return false;
  return ChangeAspectRatio(*zone, ratio) || handledWhenUnchanged;
}

bool ClassicRatio(const KeyPress&, Target& t) { return SetRatio(t, 0, true); }
bool SquareRatio(const KeyPress&, Target& t) { return SetRatio(t, 1, false); }
bool OwnRatio(const KeyPress&, Target& t) { return SetRatio(t, 2, false); }

// "[" moves the item one place up the page's stacking order, "]" one place down.
bool Order(Target& t, std::int32_t step) {
  auto item = t.Item();
  if (!item) return false;
  auto page = t.Canvas->Page();
  if (!page) return false;
  const auto& children = page->Children;
  const auto at = std::find(children.begin(), children.end(), item) - children.begin();
  const auto to = at + step;
  // An item already at that end stays, and no empty undo step is recorded.
  if (to >= 0 && to < static_cast<std::ptrdiff_t>(children.size())) {
    Snapshot("");
    t.Canvas->OrderChild(item, step);
  }
  return true;
}

bool BringForward(const KeyPress&, Target& t) { return Order(t, +1); }
bool SendBackward(const KeyPress&, Target& t) { return Order(t, -1); }

bool DeleteImage(const KeyPress&, Target& t) {
  // No mode test: a selection exists only where the canvas shows.
  if (!t.Canvas || !t.Canvas->SelectedDZ() || !t.Canvas->SelectedImage()) return false;
  DeleteSelectedFrame(*t.Canvas);
  return true;
}

// ---------------------------------------------------------------- arrows

struct Arrow {
  int Dx, Dy;           // the item nudge, canvas pixels
  int CropX, CropY;     // the crop nudge, pixels of the frame's picture
  int Page;             // -1 previous, +1 next, 0 the spacing (vertical arrows)
  double SpacingDelta;  // vertical arrows only
};

// Option moves the crop of the selected frame.
bool NudgeCrop(const Arrow& a, Target& t) {
  auto frame = t.Frame();
  if (!frame) return false;
  NudgeFrameCrop(*frame, *t.Canvas, a.CropX, a.CropY);
  return true;
}

bool NudgeItem(const Arrow& a, Target& t) {
  auto item = t.Item();
  if (!item) return false;
  const plat::Point at = item->GetPosition();
  // An item against the edge it is kept inside (a zone that fills its page) stays, and no
  // empty undo step is recorded.
  const plat::Point to = item->PositionFor(at.X + a.Dx, at.Y + a.Dy);
  if (to.X == at.X && to.Y == at.Y) return true;
  // One key for every item: a series of nudges is one undo step.
  Snapshot(kNudgeKey);
  item->SetPosition(at.X + a.Dx, at.Y + a.Dy);
  t.Canvas->ResyncControls();
  t.Canvas->Invalidate();
  return true;
}

bool HorizontalArrowFallback(const Arrow& a, Target& t) {
  if (t.Designer()) {
    a.Page < 0 ? t.PreviousPage() : t.NextPage();
    return true;
  }
  if (!t.PlannerMode()) return false;
  const int last = static_cast<int>(t.Planner->Pages.size()) - 1;
  const int index = t.Planner->SelectedPageIndex() + a.Page;
  t.Planner->SetSelectedPageIndex(a.Page < 0 ? std::max(index, 0) : std::min(index, last));
  t.View.Invalidate();
  return true;
}

bool VerticalArrowFallback(const Arrow& a, Target& t) {
  auto zone = t.Zone();
  if (!zone) return false;
  Snapshot(IdOf(*zone) + kSpacingKey);
  zone->SetImageBuffer(std::clamp(zone->ImageBuffer() + a.SpacingDelta, 0.0, kSpacingLimit));
  zone->Invalidate();
  return true;
}

bool ArrowKey(const KeyPress& k, Target& t, const Arrow& a) {
  if (k.Mods.Option && NudgeCrop(a, t)) return true;
  if (k.CommandOrControl() && NudgeItem(a, t)) return true;
  return a.Page != 0 ? HorizontalArrowFallback(a, t) : VerticalArrowFallback(a, t);
}

bool Left(const KeyPress& k, Target& t) { return ArrowKey(k, t, {-1, 0, +1, 0, -1, 0}); }
bool Right(const KeyPress& k, Target& t) { return ArrowKey(k, t, {+1, 0, -1, 0, +1, 0}); }
bool Down(const KeyPress& k, Target& t) { return ArrowKey(k, t, {0, +1, 0, -1, 0, -kSpacingStep}); }
bool Up(const KeyPress& k, Target& t) { return ArrowKey(k, t, {0, -1, 0, +1, 0, +kSpacingStep}); }

// ---------------------------------------------------------------- the table

struct Shortcut {
  bool (*Matches)(const KeyPress& k);
  bool (*Run)(const KeyPress& k, Target& t);
};

// The order matters: the first match decides, and "z" reaches the shape shortcut only
// without Command and Control.
constexpr std::array<Shortcut, 25> kShortcuts{{
    {[](const KeyPress& k) {
       return (k.Is({"z", "Z"}) || k.IsCode(kControlZ)) && k.CommandOrControl();
     },
     [](const KeyPress& k, Target& t) {
       k.Mods.Shift ? t.Redo() : t.Undo();
       return true;
     }},
    {[](const KeyPress& k) {
       return (k.Is({"y", "Y"}) || k.IsCode(kControlY)) && k.CommandOrControl();
     },
     [](const KeyPress&, Target& t) {
       t.Redo();
       return true;
     }},
    {[](const KeyPress& k) {
       return k.Is({"e", "E"});
     },
     [](const KeyPress&, Target& t) {
       if (t.PlannerMode() || !t.Canvas) return false;
       return OpenFrameInEditor(t.Canvas->SelectedImage());
     }},
    {[](const KeyPress& k) {
       return k.Is({"g", "G"});
     },
     [](const KeyPress&, Target& t) {
       if (!t.Canvas) return false;
       t.Canvas->ShowGuides = !t.Canvas->ShowGuides;
       t.Canvas->Invalidate();
       return true;
     }},
    {[](const KeyPress& k) {
       return k.Is({"d", "D"});
     },
     [](const KeyPress& k, Target& t) {
       if (!t.PlannerMode()) {
         t.DuplicateDropZone();
       } else if (k.Mods.Shift) {
         t.DuplicateSpread();
       }
       return true;
     }},
    {[](const KeyPress& k) { return DigitPresetOf(k) != nullptr; }, Digit},
    {[](const KeyPress& k) {
       return k.Is({"-", "_", "=", "+"});
     },
     [](const KeyPress& k, Target& t) {
       t.LayoutPage(k.Is({"-", "_"}) ? 6 : 9);
       return true;
     }},
    {[](const KeyPress& k) { return k.Is({" "}); }, Flip},
    {[](const KeyPress& k) {
       return k.Is({"v", "V"});
     },
     [](const KeyPress&, Target& t) {
       t.TogglePlanner();
       return true;
     }},
    {[](const KeyPress& k) {
       return k.Is({"s", "S"});
     },
     ShuffleFrames},
    {[](const KeyPress& k) {
       return k.Is({"f", "F"});
     },
     ToggleFill},
    {[](const KeyPress& k) {
       return k.Is({"/", "?"});
     },
     Center},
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
       return k.Is({"[", "{"});
     },
     BringForward},
    {[](const KeyPress& k) {
       return k.Is({"]", "}"});
     },
     SendBackward},
    {[](const KeyPress& k) {
       return k.IsCode(plat::KeyCode::Backspace) || k.IsCode(plat::KeyCode::Delete);
     },
     DeleteImage},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Left); }, Left},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Right); }, Right},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Down); }, Down},
    {[](const KeyPress& k) { return k.IsCode(plat::KeyCode::Up); }, Up},
    {[](const KeyPress&) { return true; }, [](const KeyPress&, Target&) { return false; }},
}};

}  // namespace

bool AlbumVovovodaView::HandleKeyDown(const std::string& key) {
  if (TypingInField(*this)) return false;
  Target target{DesignCanvas(),
                PlannerView,
                *this,
                [this] { Undo(nullptr); },
                [this] { Redo(nullptr); },
                [this] { DuplicateDropZone(); },
                [this] { DuplicateSpread(); },
                [this] { PreviousPage(nullptr); },
                [this] { NextPage(nullptr); },
                [this] { TogglePlanner(false); },
                [this](std::int32_t preset) { LayoutPage(preset); }};
  const KeyPress press{key, plat::Keys::EventModifiers()};
  for (const auto& shortcut : kShortcuts)
    if (shortcut.Matches(press)) return shortcut.Run(press, target);
  return false;
}
