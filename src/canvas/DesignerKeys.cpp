#include "canvas/DesignerKeys.h"

#include <algorithm>
#include <array>

#include "canvas/KorvoCanvas.h"
#include "images/Image.h"
#include "projects/History.h"
#include "toolkit/FlatUIRoot.h"

namespace DesignerKeys {

namespace {

constexpr std::array<DigitPreset, 10> kDigits{{{"1", 1.1, 0.1},
                                               {"2", 1.2, 0.2},
                                               {"3", 1.3, 0.3},
                                               {"4", 1.4, 0.4},
                                               {"5", 1.5, 0.5},
                                               {"6", 1.6, 0.6},
                                               {"7", 1.7, 0.7},
                                               {"8", 1.8, 0.8},
                                               {"9", 1.9, 0.9},
                                               {"0", 1.0, 1.0}}};

}  // namespace

bool KeyPress::Is(std::initializer_list<const char*> keys) const {
  return std::any_of(keys.begin(), keys.end(), [this](const char* k) { return Key == k; });
}

bool TypingInField(const FlatUIObject& view) {
  auto host = view.ParentHostCanvas();
  return host && host->TextFieldHasFocus();
}

const DigitPreset* DigitPresetOf(const KeyPress& k) {
  for (const auto& digit : kDigits)
    if (k.Key == digit.Key) return &digit;
  return nullptr;
}

void Snapshot(const std::string& key) { History::Instance().TakeSnapshot(key); }

std::string IdOf(const PersistentObject& object) {
  return object.Id ? object.Id->GuidString() : std::string();
}

bool OpenFrameInEditor(const ImageFramePtr& frame) {
  auto image = frame ? std::dynamic_pointer_cast<Image>(frame->Image()) : nullptr;
  if (!image) return false;
  // The editor is started as a program with the file as its one argument, never a shell.
  image->OpenEdit();
  return true;
}

void ZoomFrame(ImageFrame& frame, double scale) {
  Snapshot(IdOf(frame) + kScaleKey);
  frame.Scale = scale;
}

void TiltFrame(ImageFrame& frame, ImageFrameControl& control, KorvoCanvas& canvas,
               double direction) {
  Snapshot(IdOf(frame) + kTiltKey);
  frame.Tilt = std::clamp(frame.Tilt + direction * kTiltStep, -kTiltLimit, kTiltLimit);
  frame.Invalidate();
  // The control's tilt slider shows the new angle, within the slider's own range.
  control.UpdateSliders();
  // The canvas and the frame control that sticks out of it repaint.
  canvas.InvalidateAll();
}

void NudgeFrameCrop(ImageFrame& frame, KorvoCanvas& canvas, int dx, int dy) {
  Snapshot(IdOf(frame) + kMaskNudgeKey);
  frame.ShiftCenterX += dx;
  frame.ShiftCenterY += dy;
  frame.CommitCenterChanges();
  // The frame's picture still shows the old crop; drop it so the repaint shows the new one.
  frame.Invalidate();
  canvas.Invalidate();
}

void DeleteSelectedFrame(KorvoCanvas& canvas) {
  Snapshot("");
  canvas.DeleteSelectedImage();
}

bool ChangeAspectRatio(DropZone& zone, std::int32_t ratio) {
  if (zone.AspectRatio == ratio) return false;
  Snapshot("");
  zone.SetAspectRatio(ratio);
  zone.Invalidate();
  return true;
}

}  // namespace DesignerKeys
