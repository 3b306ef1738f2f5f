#pragma once
// What a canvas module view needs of its design canvas. The design canvas of the canvas
// layer derives from this class; on its own it is a canvas that shows no page, which
// fitting leaves alone and the menus never find a selection on.

#include "toolkit/FlatUIObject.h"

class ModuleCanvas : public FlatUIObject {
 public:
  // Whether a page is shown; a canvas without one is neither fitted nor centred.
  virtual bool HasPage() const { return false; }
  // Takes the largest size of the page's proportions within width x height.
  virtual void ScaleToFit(int width, int height) {
    (void)width;
    (void)height;
  }
  // Whether the selected page item is a drop zone.
  virtual bool HasSelectedDropZone() const { return false; }

  bool ShowGuides = false;  // draw the page's guides
};
