#pragma once
// The navigation bar: the 72-pixel column at the left edge of the main window. It shows
// the main menu (PROJECTS, IMAGES while a project is open, STYLES after a collage or
// branding item) and the sub-menu of the project item loaded last (its module button,
// SETTINGS where the module has one, EXPORT). A button opens its side panel to the right
// of the bar, one panel at a time, or closes it when it was active already.
//
// The bar also computes HitArea, the width the bar and its open panels take from its left
// edge, and announces it on the bus (type 8) so the module views stand beside it.
//
// The side panels belong to the modules; the bar creates them by class name through the
// installed panel factory (until the modules install theirs, placeholders with the
// panel's caption). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EventObject.h"
#include "foundation/ModuleViews.h"
#include "shell/HitAreaHost.h"
#include "shell/MainButton.h"
#include "toolkit/FlatUIObject.h"

class MainBar : public FlatUIObject, public HitAreaHost {
 protected:
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kWidth = 72;
  // Makes a side panel: the panel's class name (as the table of captions names it) and,
  // for the styles browser, the kind of project item; null when none can be made.
  using PanelFactory =
      std::function<FlatUIObjectPtr(const std::string& panelClass, GlobalDefs::EnumSubProjects)>;

  // ---- construction and the one instance
  static std::shared_ptr<MainBar> Create();
  explicit MainBar(ConstructKey) {}
  // The main window's bar; null before the window made one.
  static std::shared_ptr<MainBar> Instance();
  // The main window (or a test) names its bar.
  static void SetInstance(const std::shared_ptr<MainBar>& bar);
  static void SetPanelFactory(PanelFactory factory);

  // ---- texts
  static std::string ProjectsTxt();
  static std::string ImagesTxt();
  static std::string StylesTxt();
  static std::string SettingsTxt();
  static std::string ExportTxt();
  static std::string AlbumToolTip();
  static std::string SettingsToolTip();
  // Why STYLES and EXPORT do nothing: an item without images.
  static std::string NoImagesToStyleTxt();
  static std::string NoImagesToExportTxt();
  static std::string NoCollageImagesTxt();

  // ---- panels and buttons
  // Closes the open panel and opens the panel of the caption; an unknown caption opens none.
  virtual void OpenSubPanel(const std::string& caption);
  // Closes the open panel, if any, and makes every button inactive.
  virtual void CloseSubPanels();
  // Makes every button inactive.
  virtual void ClearActiveButtons();
  // How a side panel closes itself: through the bar when it is the bar's open panel, so
  // the bar forgets it and its button goes back to idle, and by itself otherwise.
  static void CloseSidePanel(FlatUIObject& panel);
  // Removes the IMAGES button and redraws the menus (which add a new one while a project is open).
  void RemoveImagesButton();

  // The right-most right edge of the bar and of every side panel reachable from it through
  // panels, from the bar's left edge.
  int HitArea() const;
  // The value is ignored: the recomputed hit area is announced (NavPanelResizedEvent).
  void SetHitArea(int estimate);
  // What a panel's assignment of HitArea does: the recomputed hit area is announced.
  void PanelsChanged() override { SetHitArea(HitArea()); }

  // Kind of the project item loaded last; 0 until one is loaded.
  GlobalDefs::EnumSubProjects SubProjectType = GlobalDefs::EnumSubProjects::Album;

  // ---- for inspection
  const std::vector<MainButtonPtr>& MenuButtons() const { return MenuList; }
  const std::vector<MainButtonPtr>& SubMenuButtons() const { return SubMenuList; }
  const FlatUIObjectPtr& OpenPanel() const { return SubPanel; }
  // The class name of the open panel; empty when none.
  const std::string& OpenPanelClass() const { return mSubPanelClass; }
  const FlatUIObjectPtr& SubMenuBackground() const { return SubBg; }

 protected:
  void HandleOpen() override;
  // The sub-menu strip reaches the bar's bottom whatever height the window takes later.
  void HandleResized() override;

 private:
  void Constructor();
  void ActivateButton(const std::string& caption);
  void DrawMainMenu();
  void DrawSubMenu();
  void PlaceButton(const MainButtonPtr& button, int top);
  // The class of the panel a caption opens, and the button it makes active.
  std::string PanelClassFor(const std::string& caption) const;
  static std::string ButtonFor(const std::string& caption);
  void OnButtonAction(MainButton& button);
  // The button goes idle and the user is told why.
  void Refuse(MainButton& button, const std::string& reason);
  bool StylesAllowed() const;
  void OnExport(MainButton& button);
  void OnIsolateModule(const EventObjectPtr& event);
  void OnThemeLoaded(const EventObjectPtr& event);
  void OnProjectLoaded(const EventObjectPtr& event);
  void OnSubProjectLoaded(const EventObjectPtr& event);
  void OnImportComplete(const EventObjectPtr& event);
  void OpenImages(const EventObjectPtr& event);
  void OnStampraVovovodaView(const EventObjectPtr& event);
  void CloseSubMenu();

  std::vector<MainButtonPtr> MenuList;     // the main menu, top to bottom
  std::vector<MainButtonPtr> SubMenuList;  // the loaded item's sub-menu, top to bottom
  FlatUIObjectPtr SubBg;                   // the strip behind the sub-menu
  FlatUIObjectPtr SubPanel;                // the side panel open now
  std::string mSubPanelClass;              // its class name
};

using MainBarPtr = std::shared_ptr<MainBar>;
