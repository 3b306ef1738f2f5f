#pragma once
// The one main window. One widget host (FlatUIRoot) fills it; the host's root widget holds,
// bottom to top, the five module views (project home, album, collage, branding, gallery),
// the navigation bar and, while a modal popup is shown, the popup layer. Closing the window
// ends the program (App::ShutDown saves the open project first).
//
// The window counts as existing from the moment its construction starts, so widgets built
// during it reach the window (and the bar in it) through Instance(). The module views
// come from the installed view factory; until the modules install theirs, the views are
// placeholders with the modules' types and ids. Main thread only.

#include <functional>
#include <map>
#include <memory>

#include "foundation/ModuleViews.h"
#include "platform/DesktopWindow.h"
#include "shell/MainBar.h"
#include "shell/ModuleView.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/KorvoPopupLayer.h"

class MainFrame {
 public:
  using ViewFactory = std::function<std::shared_ptr<ModuleView>(GlobalDefs::EnumModuleView)>;

  static constexpr const char* kTitle = "Korvo Vovovoda";
  static constexpr plat::Color kBackColor{0xCCCCCCu};

  // The main window, created (built, maximised and shown) on first use. Throws
  // std::logic_error while ResetInstance takes the window down: nothing may ask for it then.
  static MainFrame& Instance();
  // The main window when one exists; null otherwise, and while it goes.
  static MainFrame* Existing();
  // Drops the window, its popup layer closed first (the application's end; tests: the next
  // Instance builds a new one).
  static void ResetInstance();
  // The modules install their views here before the window is built; empty restores
  // the placeholders.
  static void SetViewFactory(ViewFactory factory);

  ~MainFrame();
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  // ---- content
  std::shared_ptr<FlatUIRoot> FlatUI;  // the widget host filling the window
  MainBarPtr MainNavBar;               // the navigation bar
  // The module views by their module type (4, 0, 1, 3, 6).
  std::map<GlobalDefs::EnumModuleView, std::shared_ptr<ModuleView>> ModuleViews;
  KorvoPopupLayerPtr PopupLayer;  // while a popup is shown

  // The view of the module; throws std::out_of_range for a type without a view (2 or 5).
  std::shared_ptr<ModuleView> GetModuleView(GlobalDefs::EnumModuleView type) const;
  // The view of the module the module manager isolated last; throws as GetModuleView.
  std::shared_ptr<ModuleView> ActiveModuleView() const;
  // Shows the popup as the only popup, centred on the dimmed window; the layer is made
  // with the first popup and kept while popups replace each other.
  void AddPopup(const KorvoPopupPtr& popup);
  // Closes the popup layer, taking its popup off the window; nothing without one.
  void ClosePopupLayer();

  bool Visible() const { return mWindow->IsVisible(); }
  plat::DesktopWindow& Window() { return *mWindow; }

 private:
  MainFrame();
  void Constructor();
  void AddModuleView(GlobalDefs::EnumModuleView type);

  std::unique_ptr<plat::DesktopWindow> mWindow;  // the desktop window
};
