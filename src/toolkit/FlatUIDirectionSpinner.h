#pragma once
// A dial that shows a direction as a grey dot inside a white disc; dragging over it points
// the direction from the dial's centre toward the pointer. Screen axes: X grows to the
// right, Y downwards; angles run clockwise on screen.
//
// Direction is null until the dial opens; each opening resets it to (-1, -1), which is not
// of unit length, so owners set their direction after adding the dial. After a drag or
// SetDirection it is a unit vector. DirectionChanged hands out the dial's own Direction
// object (owners that keep it see later changes). A drag exactly onto the centre has no
// direction: it keeps the previous one and reports nothing. Main thread only.

#include <memory>
#include <vector>

#include "foundation/Vector2D.h"
#include "toolkit/FlatUIObject.h"

class FlatUIDirectionSpinner : public FlatUIObject {
 public:
  // ---- construction
  FlatUIDirectionSpinner() = default;

  // ---- direction
  // A new unit vector at the angle in radians from +X toward +Y; no event, no repaint.
  virtual void SetDirection(double radians);

  std::shared_ptr<Math::Vector2D> Direction;  // null until the dial opens

  // ---- events that owners bind
  // On every drag step that gave a direction, with Direction itself.
  Event<void(const std::shared_ptr<Math::Vector2D>& direction)> OnDirectionChanged;

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
};

using FlatUIDirectionSpinnerPtr = std::shared_ptr<FlatUIDirectionSpinner>;
