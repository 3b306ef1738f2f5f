#pragma once
// The switch that decides which module view of the main window is on screen. It remembers
// the module isolated last and announces every switch on the event bus (type 3); it never
// shows, hides or moves a view itself: every module view listens and places itself.
// The main window finds the view of the active module (MainFrame::ActiveModuleView).
// Main thread only; delivery is synchronous, so when IsolateModule returns every view has
// already shown or hidden itself.

#include "foundation/ModuleViews.h"

class ModuleManager {
 public:
  virtual ~ModuleManager() = default;

  // The one module manager, created on first use.
  static ModuleManager& Instance();
  // Tests: forget the instance, so the next Instance starts from the album designer (0).
  static void ResetInstance();

  // The module isolated last; 0 (album designer) before the first isolation. Setting it
  // announces nothing.
  GlobalDefs::EnumModuleView ActiveModule() const { return mActiveModule; }
  void SetActiveModule(GlobalDefs::EnumModuleView module) { mActiveModule = module; }

  // Stores the module and fires a ModuleIsolateEvent for it, also when it is already active.
  virtual void IsolateModule(GlobalDefs::EnumModuleView module);
  // The module of a sub-project kind: collage, branding and gallery have their own; the
  // album and every unknown kind go to the album designer.
  virtual void IsolateModule(GlobalDefs::EnumSubProjects kind);
  // Fires a ThemeLoadedEvent (type 2).
  virtual void LoadTheme();

 protected:
  ModuleManager() = default;

 private:
  GlobalDefs::EnumModuleView mActiveModule =
      GlobalDefs::EnumModuleView::AlbumDesigner;  // isolated last
};
