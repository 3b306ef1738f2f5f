#pragma once
// The base of the navigation side panels beside the navigation bar (project lists, the
// image browser, the styles browser, the album export panel ...): 250 wide and as tall as
// its parent once opened, anchored left, top and bottom. A panel made with the hit-area
// flag makes the bar above it announce its new hit area when it opens and when it closes, so the
// active module view moves out of its way.
//
// Subclasses do their opening work in HandlePanelOpen (the panel is then a child of its
// parent, sized, and the hit area announced) and their closing work in the widget's
// Close hook; the base keeps the Closed hook for itself.

#include <memory>

#include "shell/HitAreaHost.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/MenuItemBase.h"

class NavPanelBase : public FlatUIObject {
 public:
  static constexpr int kWidth = 250;

  explicit NavPanelBase(bool includeHitArea);

  MenuItemBasePtr SelectedItem;  // the row last selected; the base never reads it

 protected:
  void HandleOpen() override;
  void HandleClosed() override;
  // The end of the panel's opening; raises OnOpen for owners.
  virtual void HandlePanelOpen() { OnOpen.Raise(); }
  // The panel's width changed: the bar above it announces its new hit area.
  void AnnounceHitArea();

  bool mIncludeHitArea = false;  // opening and closing re-announce the bar's hit area

 private:
  std::weak_ptr<HitAreaHost> mHitAreaHost;  // the bar above the panel, found when it opens
};

// Writes the "Opening Panel" line with the panel's own class as sender.
void LogPanelOpening(const FlatUIObject& panel);
