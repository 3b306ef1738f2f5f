#pragma once
// The base of the five module views of the main window (project home, album designer,
// collage, branding, gallery). All five live side by side in the root widget and exactly
// one is visible: the one whose module was isolated last. The base sizes and anchors the
// view when it opens, shows or hides it on the module-isolated event, places it to the
// right of the navigation bar and its open panels (the hit area the bar announces on the
// bus), paints the window background and turns bus events into hooks for its subclasses.

#include <string>

#include "foundation/EventObject.h"
#include "foundation/Guid.h"
#include "foundation/ModuleViews.h"
#include "toolkit/FlatUIObject.h"

class ModuleView : public FlatUIObject {
 public:
  // ---- construction
  // moduleId: the module's fixed id text (empty gives the empty id). resizeOnNavMenuEvent:
  // the view follows the navigation panels while its module is active.
  ModuleView(GlobalDefs::EnumModuleView moduleType, const std::string& moduleId,
             bool resizeOnNavMenuEvent);

  // ---- identity (set by the constructor, never changed)
  Guid ModuleId;
  GlobalDefs::EnumModuleView ModuleType;

 protected:
  // ---- widget events handled here
  // Takes the parent's (or the host's) size, anchors all four sides, starts listening on
  // the bus and raises OpenSecondary.
  void HandleOpen() override;
  // Fills the view with the window background, then raises the view's Paint.
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  // ---- hooks for subclasses, in the order the view raises them
  // The view has been sized and anchored: build the content here.
  virtual void HandleOpenSecondary() {}
  // After the background is painted.
  virtual void HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
    (void)g;
    (void)areas;
  }
  virtual void HandleProjectLoaded() {}
  virtual void HandleSubProjectLoaded(GlobalDefs::EnumSubProjects kind) { (void)kind; }
  // Before the view repaints for the new theme.
  virtual void HandleThemeLoaded() {}
  // The view's module was isolated; the view is placed and shown.
  virtual void HandleViewActivated() {}

 private:
  void ListenOnce();
  void OnModuleIsolated(const EventObjectPtr& event);
  void OnThemeLoaded(const EventObjectPtr& event);
  void OnProjectLoaded(const EventObjectPtr& event);
  void OnSubProjectLoaded(const EventObjectPtr& event);
  void OnNavPanelResized(const EventObjectPtr& event);
  int HostWidth() const;

  bool ResizeOnNavMenuEvent;  // follow the navigation panels while active
  bool mListening = false;    // the bus listeners are registered
  int mHitArea = 0;           // the navigation bar's hit area, as last announced
};
