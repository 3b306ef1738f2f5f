#pragma once
// One line control of the advanced layout editor: a slider, a lock icon and a two-character
// field for the number of images of one line of a drop zone. Made only by the editor, which
// sets Width, Index and Top, adds the line (its Open builds the controls and sets its height
// to 24) and then shows the zone's values with SetValue and SetMax.
//
// The setters raise nothing. A count the user sets (a slider step, a committed field) locks
// the line, shows the count and raises OnValueChanged once; a click on the icon toggles the
// lock and raises OnLockChanged with the new state. Handlers get the line first. A typed
// count is held to 1..the cap a drag may reach, so no typed number can hand the zone more
// images than it can deal. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "canvas/FieldEcho.h"
#include "platform/Picture.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUISlider.h"
#include "toolkit/FlatUITextField.h"

class AdvancedLayoutLine : public FlatUIObject {
 public:
  static constexpr int kLineHeight = 24;

  // ---- construction
  AdvancedLayoutLine() = default;

  // ---- identity
  int Index = 0;  // the line of the zone this control edits, 0 for the first

  // ---- what the line shows
  // A count on the slider (held to its range) and in the field, and the lock state.
  virtual void SetValue(int value, bool locked);
  // The slider's Maximum and the cap a drag may reach; both at least 1. Repaints nothing.
  virtual void SetMax(int maximum, int cap);
  virtual void SetLocked();
  virtual void SetUnlocked();

  bool Locked() const { return mLocked; }
  int LockPicLeft() const { return mLockPicLeft; }
  int LockPicTop() const { return mLockPicTop; }

  // ---- events that owners bind
  Event<void(AdvancedLayoutLine& line, bool locked)> OnLockChanged;
  Event<void(AdvancedLayoutLine& line, int value)> OnValueChanged;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void SliderValueChanged(int value);
  void ToggleLock();
  void FieldValueChanged(const std::string& text);
  void ShowLock(bool locked);
  // The largest count the user may give the line: the drag cap, else the slider's end.
  int UpperLimit() const;

  bool mLocked = false;                        // the line's count is fixed
  plat::PicturePtr LockPic;                    // the lock icon as drawn, 20 x 20
  int mLockPicLeft = 0;                        // where the icon is drawn and hit
  int mLockPicTop = 0;                         // likewise
  FlatUISliderPtr Slider;                      // the count as a knob, from 1
  std::shared_ptr<FlatUITextField> TextField;  // the count as text
  FieldEcho mFieldEcho;                        // what the line last wrote into TextField
};

using AdvancedLayoutLinePtr = std::shared_ptr<AdvancedLayoutLine>;
