#pragma once
// The side panel of the gallery module, opened by the navigation bar's gallery button while
// a gallery item is loaded. It shows only its title; being a module panel, it counts in
// the bar's hit area while open and saves the gallery item it was opened for when it
// closes. Main thread only.

#include <string>

#include "shell/ModulePanelBase.h"
#include "toolkit/FlatUILabel.h"

class WVPanel final : public ModulePanelBase {
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  // ---- construction
  // The panel of the loaded gallery item (none when no gallery item is loaded), with its
  // title; the title needs the panel's own shared pointer.
  static std::shared_ptr<WVPanel> Create();
  explicit WVPanel(ConstructKey);

  // ---- texts
  static std::string HeaderTxt();

  static constexpr int kHeaderHeight = 72;

 protected:
  // ---- painting
  // The dark title band and the grey ground below it.
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void Constructor();

  FlatUILabelPtr HeaderLbl;  // the title, in the label's default black
};
