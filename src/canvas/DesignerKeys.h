#pragma once
// What the designers' keyboard commands share: how a key press is read, the steps and
// limits of the stepped edits, the undo keys, and the edits that do the same to a selected
// frame or zone in every designer. Each view keeps its own ordered table of keys and
// decides what is selected and what else repaints; these functions only edit what they
// are given and take the undo snapshot before they change anything.
//
// An undo key that names an object ("<id> Tilt") makes a series of presses on that object
// one undo step; an empty key makes every press its own step.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "canvas/ImageFrameControl.h"
#include "pages/DropZone.h"
#include "pages/ImageFrame.h"
#include "platform/Keys.h"

class FlatUIObject;
class KorvoCanvas;
class PersistentObject;

namespace DesignerKeys {

constexpr char kControlZ = 26;
constexpr char kControlY = 25;
constexpr double kTiltStep = 0.2;
constexpr double kTiltLimit = 90;
constexpr double kSpacingStep = 0.002;
constexpr double kSpacingLimit = 0.4;
constexpr const char* kScaleKey = " Scale";
constexpr const char* kOpacityKey = " Opacity";
constexpr const char* kTiltKey = " Tilt";
constexpr const char* kMaskNudgeKey = " MaskNudge";
constexpr const char* kSpacingKey = " Spacing";

// The key and the modifiers that belong to its event, never the live keyboard, so a key
// typed ahead acts as it was typed.
struct KeyPress {
  std::string Key;
  plat::Modifiers Mods;

  bool Is(std::initializer_list<const char*> keys) const;
  bool IsCode(char code) const { return Key.size() == 1 && Key[0] == code; }
  bool CommandOrControl() const { return Mods.Command || Mods.Control; }
};

// Whether a text field of the view's window has the focus: every key then belongs to the
// field, also one the field does not use, and no designer's shortcut may act on it.
bool TypingInField(const FlatUIObject& view);

// The values a digit sets outright: Command the zoom, Control the opacity.
struct DigitPreset {
  const char* Key;
  double Scale;
  double Opacity;
};

// The digit's values, or null when the key is not a digit.
const DigitPreset* DigitPresetOf(const KeyPress& k);

void Snapshot(const std::string& key);
// The object's id as text, empty when it has none yet.
std::string IdOf(const PersistentObject& object);

// Opens the frame's image in the external editor; false when there is no frame or its
// image left the project.
bool OpenFrameInEditor(const ImageFramePtr& frame);

void ZoomFrame(ImageFrame& frame, double scale);

// A frame's or a zone's opacity, one undo step per object.
template <class Item>
void SetOpacity(Item& item, double opacity) {
  Snapshot(IdOf(item) + kOpacityKey);
  item.Opacity = opacity;
}

// Tilts by one step in the direction's sign, within the tilt's bounds, and shows the new
// angle on the frame control's slider.
void TiltFrame(ImageFrame& frame, ImageFrameControl& control, KorvoCanvas& canvas,
               double direction);

// Moves the frame's crop window by whole pixels of its picture: a positive shift moves the
// window right, so the picture slides left.
void NudgeFrameCrop(ImageFrame& frame, KorvoCanvas& canvas, int dx, int dy);

void DeleteSelectedFrame(KorvoCanvas& canvas);

// Gives the zone the shape; false, with no undo step, when it already has it.
bool ChangeAspectRatio(DropZone& zone, std::int32_t ratio);

}  // namespace DesignerKeys
