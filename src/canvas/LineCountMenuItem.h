#pragma once
// The drop-down row that shows a zone's number of lines (rows or columns) with a slider, a
// two-character field and a lock icon. A closed lock means that the user fixed the count; an
// open one that the zone chooses it. A fresh row shows the open lock.
//
// The owner sets Width, binds the events and adds the row to its panel, which builds the
// widgets; the setters may be called only after that and raise nothing. A count the user
// sets (a slider step, a committed field) closes the lock silently and raises
// OnValueChanged once; a click on the icon toggles the lock and raises OnLockChanged with
// the new state. Counts are held to 1..MaxLineCount, and MaxLineCount is never below 1.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "canvas/FieldEcho.h"
#include "canvas/SubMenuItem.h"
#include "platform/Picture.h"

class LineCountMenuItem : public SubMenuItem {
 public:
  static constexpr const char* kRowsText = "Rows";
  static constexpr const char* kColumnsText = "Columns";
  static constexpr const char* kToolTip = "Change the number of rows or columns in the drop zone.";

  // ---- construction
  LineCountMenuItem() = default;

  // ---- what the row shows
  // The label: "Columns" or "Rows".
  virtual void SetColumns();
  virtual void SetRows();
  // The count in the field and on the slider (which holds it to its range).
  virtual void SetValue(int count);
  // The closed or the open lock.
  virtual void SetLocked();
  virtual void SetUnlocked();
  // The largest count that can be chosen, at least 1; the field is not rewritten.
  virtual void SetMaxLineCount(int maximum);

  bool Locked() const { return mLocked; }
  int MaxLineCount() const { return mMaxLineCount; }
  // Where the lock icon lies in the row (fixed when the row opens), 20 x 20.
  int LockPicLeft() const { return mLockPicLeft; }
  int LockPicTop() const { return mLockPicTop; }

  // ---- events that owners bind
  Event<void(bool locked)> OnLockChanged;
  Event<void(int count)> OnValueChanged;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandleRowPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void SliderValueChanged(int position);
  void ToggleLock();
  void FieldValueChanged(const std::string& text);
  void ShowLock(bool locked);

  std::shared_ptr<FlatUILabel> Label;          // "Rows" or "Columns"
  bool mLocked = false;                        // the closed lock is shown
  plat::PicturePtr LockPic;                    // the lock icon as drawn
  int mLockPicLeft = 0;                        // left of the icon in the row
  int mLockPicTop = 0;                         // top of the icon in the row
  int mMaxLineCount = 20;                      // the largest count that can be chosen
  FlatUISliderPtr Slider;                      // the count as a knob
  std::shared_ptr<FlatUITextField> TextField;  // the count as text
  FieldEcho mFieldEcho;                        // what the row last wrote into TextField
};

using LineCountMenuItemPtr = std::shared_ptr<LineCountMenuItem>;
