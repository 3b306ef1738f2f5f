#pragma once
// One row of a drop-down panel (SubMenuPanel). A row is made with the plain constructor; its
// creator sets its Width and adds it to a panel, and the row builds its widgets in its Open
// handler from that width with the protected builders below. The panel's layout sets the
// row's place and its two colours. A row holds no model data: it shows what its owner sets
// and reports the user's changes through its own events.
//
// Painting: the row fills its box with BGColor, then runs HandleRowPaint, whose default
// raises OnPaint; subclasses draw their content there. The row never paints HoverColor
// itself; it only repaints on entering and leaving, so that a subclass can show the hover
// state. A press on the row's own background is not taken. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/FlatUIColorPicker.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUISlider.h"
#include "toolkit/FlatUITextField.h"

class SubMenuItem : public FlatUIObject {
 public:
  static constexpr const char* kLabelFont = "Open Sans Light";

  // ---- construction
  SubMenuItem() = default;

  // ---- colours, set by the panel's layout
  plat::Color BGColor{0x000000u};     // the row's fill
  plat::Color HoverColor{0x000000u};  // the fill of a text button under the pointer

 protected:
  // ---- hooks
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  // The row's content, after the fill; the default raises OnPaint.
  virtual void HandleRowPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
    OnPaint.Raise(g, areas);
  }

  // ---- builders (left and top in the row's coordinates); each adds its widget as a child
  // of the row, binds the handler when one is given and returns the widget. None sets a
  // value: the row sets them afterwards, which raises no event.
  // A colour swatch 38 x 20 that keeps its distance from the row's right edge.
  FlatUIColorPickerPtr AddColorPicker(int left, int top,
                                      std::function<void(plat::Color color)> handler);
  // A white label in kLabelFont of the given size in points, sized to its text.
  FlatUILabelPtr AddLabel(int left, int top, const std::string& text, int size);
  // A slider 0..100, 14 high, stretching with the row to 11 pixels before its right edge.
  FlatUISliderPtr AddSlider(int left, int top, std::function<void(int value)> handler);
  // A right-aligned text field 38 x 20 of at most limit characters that keeps its distance
  // from the row's right edge; it takes part in the drop-down's Tab order.
  std::shared_ptr<FlatUITextField> AddTextField(
      int left, int top, std::function<void(const std::string& text)> handler, int limit);
};

using SubMenuItemPtr = std::shared_ptr<SubMenuItem>;
