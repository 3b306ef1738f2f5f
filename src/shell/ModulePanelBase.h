#pragma once
// The base of a module's option panels, tied to one sub-project (CurrentItem): 250 x 800
// from construction, so a subclass can lay out its children before it is opened. With
// auto-save it saves its sub-project when it closes; with the hit-area flag it makes the
// navigation bar announce its hit area when it opens and closes. Three builders add a
// label, a number field or a slider as the topmost child.

#include <functional>
#include <memory>
#include <string>

#include "shell/HitAreaHost.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUINumberField.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUISlider.h"

class ModulePanelBase : public FlatUIObject {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 800;

  // item: the sub-project the panel edits (the project layer's object; may be null).
  ModulePanelBase(std::shared_ptr<void> item, bool autoSave, bool includeHitArea);

  // ---- builders: each adds the widget as the panel's topmost child and returns it
  // A width or height of 0 keeps the label's own size.
  FlatUILabelPtr AddLabel(const std::string& text, double fontSize, const std::string& fontName,
                          int left, int top, int width, int height);
  // The text is set unchanged (no number formatting, no event). Fields take the panel's
  // Tab order in the order they are made; a builder may place one elsewhere by its TabStop.
  std::shared_ptr<FlatUINumberField> AddNumberField(const std::string& text,
                                                    std::function<void(double)> valueChanged,
                                                    bool liveUpdate, int left, int top, int width,
                                                    int height);
  // Minimum and maximum are stored as given; the caller places the slider.
  std::shared_ptr<FlatUISlider> AddSlider(int minimum, int maximum,
                                          std::function<void(int)> valueChanged,
                                          std::function<void(int, int)> doubleClick);

 protected:
  void HandleOpen() override;
  void HandleClosed() override;
  // The end of the panel's opening; raises OnOpen for owners.
  virtual void HandlePanelOpen() { OnOpen.Raise(); }
  // The panel's width changed: the bar above it announces its new hit area.
  void AnnounceHitArea();

  std::shared_ptr<void> CurrentItem;  // the sub-project the panel edits; may be null

 private:
  bool mAutoSave;                           // save CurrentItem when the panel closes
  bool mIncludeHitArea;                     // opening and closing re-announce the bar's hit area
  std::weak_ptr<HitAreaHost> mHitAreaHost;  // the bar above the panel, found when it opens
  int mNextTabStop = 0;                     // the next number field's place in the Tab order
};
