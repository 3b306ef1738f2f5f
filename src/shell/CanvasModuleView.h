#pragma once
// The module view of every module that edits pages on a design canvas (album designer,
// collage, branding). It owns the canvas, keeps it scaled to fit and centred in the view,
// draws a thin frame around it, and gives the module a vertical tool bar beside the
// canvas and two horizontal tool bars at the top to fill with its buttons.
//
// The canvas and its tool bar are made, hidden, when the view opens at start-up; the
// module shows them when it has a page. A canvas moved or resized by anything is put back
// in the centre on the next paint; a drift of one pixel or less is tolerated.

#include <memory>

#include "shell/MiniMenuBase.h"
#include "shell/ModuleCanvas.h"
#include "shell/ModuleView.h"

class CanvasModuleView : public ModuleView {
 public:
  using ModuleView::ModuleView;

  std::shared_ptr<ModuleCanvas> Canvas;          // made when the view opens
  std::shared_ptr<MiniMenuBase> CanvasControls;  // vertical tool bar beside the canvas
  // Vertical room left free when the canvas is fitted; the horizontal room is always 100.
  int CanvasInset = 100;

  // A tool bar for the top left corner, already added to the view.
  std::shared_ptr<MiniMenuBase> AddTopLeftMenu();
  // A tool bar for the top right, anchored to the right edge, already added to the view.
  std::shared_ptr<MiniMenuBase> AddTopMenu();
  // Fits a canvas that shows a page into the view, centres it and moves the canvas tool
  // bar beside it; nothing without a canvas or a page.
  virtual void CenterCanvas();

 protected:
  // The canvas the view shows; a module returns its own kind.
  virtual std::shared_ptr<ModuleCanvas> ConstructCanvas();

  // ---- hooks for the modules
  // The canvas and its tool bar exist (hidden); add the module's tool bars here.
  virtual void HandleCanvasOpenSecondary() {}
  // After the background and the canvas frame are painted.
  virtual void HandleCanvasPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
    (void)g;
    (void)areas;
  }

  void HandleOpenSecondary() override;
  void HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  bool CanvasDrifted() const;
};
