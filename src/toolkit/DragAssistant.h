#pragma once
// Turns a press and the drag steps after it into a drag gesture for its owner. The owner
// forwards its press, drag steps and release; once the pointer has moved DragTolerance
// pixels on either axis the begin-drag callback runs at every step, and an optional
// mid-drag callback runs every 15 ms with the pointer in the owner's coordinates while the
// gesture lasts, so the owner can react while the pointer rests.
//
// The owner is a widget (the pointer is its live RelativeMouseX/Y), held weakly, or a host
// surface (the press position plus the pointer's movement since the press), which must
// outlive the assistant. Main thread only.

#include <functional>
#include <memory>

#include "platform/Picture.h"
#include "platform/Point.h"
#include "platform/Timer.h"

namespace plat {
class HostSurface;
}
class FlatUIObject;

class DragAssistant {
 public:
  using DragDelegate = std::function<void(int x, int y)>;
  static constexpr int kMidDragPeriodMs = 15;

  // beginDrag is required; midDrag may be empty, and then no timer exists.
  DragAssistant(std::weak_ptr<FlatUIObject> caller, DragDelegate beginDrag,
                DragDelegate midDrag = nullptr);
  DragAssistant(plat::HostSurface& caller, DragDelegate beginDrag, DragDelegate midDrag = nullptr);
  virtual ~DragAssistant() = default;
  DragAssistant(const DragAssistant&) = delete;
  DragAssistant& operator=(const DragAssistant&) = delete;

  // The owner's press, in its coordinates.
  virtual void MouseDown(int x, int y);
  // A drag step in the owner's coordinates, with the owner's current position.
  virtual void MouseDrag(int x, int y, int left, int top);
  virtual void MouseUp();

  // The pointer now, in the owner's coordinates; 0 (and a log line) for an owner whose
  // pointer cannot be read.
  int MouseX() const;
  int MouseY() const;
  bool HasMidDragTimer() const { return mMidDragTimer != nullptr; }

  // A 32 x 32 red disc with the count in white, the picture of a drag of several items.
  static plat::PicturePtr MakeDragCountPic(int count);

  bool Dragging = false;     // the pointer moved DragTolerance since the press
  int DragTolerance = 3;     // pixels on either axis that start the gesture
  bool MouseIsDown = false;  // set by MouseDown; nothing clears it
  int MouseDownX = 0;        // the press, in the owner's coordinates
  int MouseDownY = 0;
  int StartDragLeft = 0;  // the owner's position passed with the latest drag step
  int StartDragTop = 0;

 protected:
  // The timer's action: the mid-drag callback with the pointer position.
  virtual void MidDragAction();

 private:
  void MakeTimer(DragDelegate midDrag);
  // The pointer in the owner's coordinates (both axes of MouseX and MouseY).
  plat::Point Pointer() const;

  int AbsoluteMouseDownX = 0;  // the surface's pointer at the press
  int AbsoluteMouseDownY = 0;
  DragDelegate BeginDragCallback;               // called at every step of a gesture
  DragDelegate MidDragCallback;                 // called every 15 ms during a gesture
  std::weak_ptr<FlatUIObject> mWidgetCaller;    // the owner, when it is a widget
  plat::HostSurface* mSurfaceCaller = nullptr;  // the owner, when it is a surface
  std::unique_ptr<plat::Timer> mMidDragTimer;   // only with a mid-drag callback
};
