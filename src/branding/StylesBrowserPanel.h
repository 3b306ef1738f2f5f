#pragma once
// The STYLES side panel of the navigation bar: the looks the user can pick for the module
// served (branding or collage), as preview tiles stacked in a scrolling tray under two
// tabs. "Default Styles" shows the fourteen built-in looks, "Personal Styles" the looks of
// the application database, pinned ones first, each group most recently used first. The
// tab colours tell which list is shown; pressing a tab always rebuilds its list.
//
// Every listing of the personal looks keeps the stored list bounded: the unpinned looks
// beyond the 21 most recently used are deleted and get no tile, so no tile can store
// their rows again. A pin in a module view ("PinStyleEvent") or a tile's deletion shows
// the personal tab with a fresh listing.
//
// The bar builds a new panel each time the panel opens, for the kind of the sub-project
// loaded last; the samples are taken once, when it opens. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/EventObject.h"
#include "foundation/ModuleViews.h"
#include "images/Image.h"
#include "pages/StampraLook.h"
#include "shell/NavPanelBase.h"

class FlatUIScrollbar;
class KorvoPushButton;
class StylePreview;

class StylesBrowserPanel final : public NavPanelBase {
 public:
  static constexpr int kPanelWidth = 325;
  static constexpr int kTrayTop = 72;
  static constexpr int kHeaderHeight = 66;
  static constexpr int kScrollbarWidth = 13;
  // Unpinned looks kept stored by a listing; older ones are deleted.
  static constexpr int kKeptRecentLooks = 21;

  // ---- construction
  explicit StylesBrowserPanel(GlobalDefs::EnumSubProjects projectType);

  // ---- texts
  static std::string kDefaultTabCaption();
  static std::string kPersonalTabCaption();

  // ---- state
  plat::Color ActiveTabColor;               // background of the tab whose list is shown
  plat::Color InactiveTabColor;             // background of the other tab; 0 until the panel opens
  GlobalDefs::EnumSubProjects ProjectType;  // the module served: 2 branding, 1 collage
  ImagePtr SampleHorizontal;                // landscape sample for every tile; null: none
  ImagePtr SampleVertical;                  // portrait sample for every tile; null: none

  // ---- the children, for tests
  const std::shared_ptr<KorvoPushButton>& DefaultTab() const { return mDefaultTab; }
  const std::shared_ptr<KorvoPushButton>& PersonalTab() const { return mPersonalTab; }
  const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
  const FlatUIObjectPtr& Tray() const { return mTray; }
  // The tiles of the tray, top to bottom.
  std::vector<std::shared_ptr<StylePreview>> Tiles() const;

 protected:
  void HandlePanelOpen() override;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  void AddTabs();
  void AddTray();
  void AddScrollbar();
  void AddStylePreview(const StampraLookPtr& look, bool personal);
  void ClearTray();
  void DefaultTabClicked();
  void PersonalTabClicked();
  void LoadDefaultStyles();
  void LoadPersonalStyles();
  void OnStyleDeleted();
  void PullSampleImages();
  void RecalibrateScrollbar();
  void ScrollValueChanged(int value);
  void StylePinned(const EventObjectPtr& event);

  std::shared_ptr<KorvoPushButton> mDefaultTab;   // the tab "Default Styles"
  std::shared_ptr<KorvoPushButton> mPersonalTab;  // the tab "Personal Styles"
  std::shared_ptr<FlatUIScrollbar> mScrollbar;    // vertical scroll bar of the tray
  FlatUIObjectPtr mTray;                          // plain container of the tiles
};
