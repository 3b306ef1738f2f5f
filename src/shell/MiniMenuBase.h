#pragma once
// What a canvas module view needs of the floating tool bars it places: a row or column of
// buttons with a spacing. The tool bar of the editing layer derives from this class and
// installs its factory at start-up, so the views make real tool bars; until then they
// make empty ones.

#include <functional>
#include <memory>

#include "toolkit/FlatUIObject.h"

class MiniMenuBase : public FlatUIObject {
 public:
  using Factory = std::function<std::shared_ptr<MiniMenuBase>(int left, int top)>;

  // A tool bar with its top-left corner at (left, top) and the default size of 32 x 32.
  MiniMenuBase(int left, int top);

  bool Horizontal = true;  // a row; false: a column
  int Spacing = 0;         // pixels between buttons

  // A new tool bar from the installed factory (or an empty one).
  static std::shared_ptr<MiniMenuBase> Create(int left, int top);
  // Installs the factory every later Create uses; empty restores the plain one.
  static void SetFactory(Factory factory);
};
