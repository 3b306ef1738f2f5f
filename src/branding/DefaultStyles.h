#pragma once
// The fourteen built-in looks of the styles browser's default tab. They are never stored:
// every call builds them afresh (new ids, unpinned, in the application's memory only), so
// a module that takes one over copies it and no tile's look is ever edited. "Simple" is
// built field by field; each other look is a copy of an earlier one with a few changes, so
// the looks form families (plain, framed, colour bar, extension below, extension on the
// left, watermark, mounted). Main thread only.

#include <vector>

#include "pages/StampraLook.h"

class DefaultStyles {
 public:
  // The looks in tile order, "Simple" first and "Mounted Look" last; each holds one text.
  static std::vector<StampraLookPtr> Looks();
};
