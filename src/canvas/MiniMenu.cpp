/*
 * Builds a tool bar's items and packs them along one axis. Each public builder checks its
 * delegate, sets up an item, binds the delegate to the item's event along with a raw pointer to
 * the sender, and adds the item as a child. Arranging is a separate pass: LayOutItems rebuilds the
 * bar's length from its children, then Reanchor uses that new length and the saved old position to
 * shift the bar.
 */
#include "canvas/MiniMenu.h"

#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/MiniMenuToggleButton.h"
#include "foundation/FException.h"
#include "foundation/Theme.h"
#include "shell/App.h"
#include "shell/Pictures.h"

namespace {

constexpr int kItemSide = 32;
constexpr int kSliderWidth = 128;

template <typename Delegate>
void RequireDelegate(const Delegate& delegate, const char* builder) {
  // An empty std::function would otherwise throw std::bad_function_call only when the user first
  // works the item; this fails while the bar is being built.
  if (!delegate) throw FException(std::string("MiniMenu.") + builder + ": no handler was given.");
}

}  // namespace

MiniMenu::MiniMenu(int left, int top) : MiniMenuBase(left, top) {
  Spacing = 1;
  SetLeft(left);
  SetTop(top);
  OriginalLeft = Left();
  OriginalTop = Top();
  // The size is set after the position, because a move arranges the bar and an arrangement without
  // children leaves its length at 0. The fraction is dropped: a scale of 1.3 gives 41, not 41.6.
  const int side = static_cast<int>(kItemSide * TouchUIMultiplier());
  SetWidth(side);
  SetHeight(side);
}

double MiniMenu::TouchUIMultiplier() {
  const App* app = App::Instance();
  return app && app->UserPrefs ? app->UserPrefs->TouchUIMultiplier : 1.0;
}

void MiniMenu::HandleMoved() { ArrangeChildren(); }

// ---- layout

void MiniMenu::ArrangeChildren() {
  // Read before LayOutItems, which resets the length to 0; Reanchor needs the old far edge.
  const int oldStart = Horizontal ? Left() : Top();
  const int oldLength = Horizontal ? Width() : Height();
  LayOutItems();
  Reanchor(oldStart, oldLength);
  for (const FlatUIObjectPtr& child : std::vector<FlatUIObjectPtr>(Children)) child->Invalidate();
}

void MiniMenu::LayOutItems() {
  // The length doubles as the position of the next item, so it must start at 0. Two items 32 wide
  // with Spacing 1 land at 0 and 33 and leave the bar 65 wide.
  Horizontal ? SetWidth(0) : SetHeight(0);
  // A copy: a child's resizing may run handlers that change the list.
  const std::vector<FlatUIObjectPtr> children = Children;
  for (size_t i = 0; i < children.size(); ++i) {
    const FlatUIObjectPtr& child = children[i];
    if (!dynamic_cast<IMiniMenuItem*>(child.get())) continue;
    auto* button = dynamic_cast<MiniMenuButton*>(child.get());
    // Looks at the whole child list, so an item followed by a child that is not an item still gets
    // its Spacing.
    const bool last = i + 1 == children.size();
    if (Horizontal) {
      child->SetTop(0);
      child->SetLeft(Width());
      // A button works out its width from the height, while other items only have their height
      // set; the size must be settled before the next line adds it.
      button ? button->ScaleToHeight(Height()) : child->SetHeight(Height());
      SetWidth(Width() + child->Width() + (last ? 0 : Spacing));
    } else {
      child->SetLeft(0);
      child->SetTop(Height());
      button ? button->ScaleToWidth(Width()) : child->SetWidth(Width());
      SetHeight(Height() + child->Height() + (last ? 0 : Spacing));
    }
  }
}

void MiniMenu::Reanchor(int oldStart, int oldLength) {
  // Written straight into the stored position: a move here must not arrange again.
  if (Horizontal) {
    // Both locks together count as centring, so this test comes before the single lock. With
    // OriginalLeft 400 and a width of 65, the left edge becomes 367.
    if (Centered || (LockLeft && LockRight))
      mLeft = static_cast<int>(OriginalLeft - Width() / 2.0);
    else if (LockRight)
      mLeft = oldStart + oldLength - Width();
  } else {
    // With only the bottom locked and no centring, a bar at 100 that shrinks from 200 to 150 high
    // moves to 150, keeping its bottom edge at 300.
    if (Centered || (LockTop && LockBottom))
      mTop = static_cast<int>(OriginalTop - Height() / 2.0);
    else if (LockBottom)
      mTop = oldStart + oldLength - Height();
  }
}

// ---- builders

void MiniMenu::AddButtonBoundTo(const std::shared_ptr<MiniMenuButton>& button,
                                ActionDelegate action) {
  // The handler lives in the button's own event, so the button outlives every call of it.
  MiniMenuButton* sender = button.get();
  // The pointer is raw because a shared one inside the button's own event would keep the button
  // alive in a cycle.
  button->OnAction.Bind([sender, action = std::move(action)] { action(*sender); });
  // The qualified call goes straight to FlatUIObject's AddChild, past any override.
  FlatUIObject::AddChild(button);
}

void MiniMenu::AddCloseButton(ActionDelegate action, const std::string& toolTip) {
  RequireDelegate(action, "AddCloseButton");
  auto button = std::make_shared<MiniMenuButton>(kItemSide, kItemSide);
  button->SetImage(Pictures::Textclose());
  button->ToolTip = toolTip;
  button->NormalColor = GlobalDefs::Theme::CloseButtonNormal;
  button->MouseOverColor = GlobalDefs::Theme::CloseButtonOver;
  button->MouseDownColor = GlobalDefs::Theme::CloseButtonDown;
  AddButtonBoundTo(button, std::move(action));
}

void MiniMenu::AddColorButton(plat::Color color, ColorDelegate colorPicked,
                              const std::string& toolTip) {
  RequireDelegate(colorPicked, "AddColorButton");
  auto button = std::make_shared<MiniMenuColorButton>(kItemSide, kItemSide);
  button->SelectedColor = color;
  button->ToolTip = toolTip;
  MiniMenuColorButton* sender = button.get();
  button->OnColorPicked.Bind(
      [sender, colorPicked = std::move(colorPicked)](plat::Color c) { colorPicked(*sender, c); });
  FlatUIObject::AddChild(button);
}

void MiniMenu::AddImageButton(const plat::PicturePtr& picture, ActionDelegate action,
                              const std::string& toolTip) {
  RequireDelegate(action, "AddImageButton");
  auto button = std::make_shared<MiniMenuButton>(kItemSide, kItemSide);
  button->SetImage(picture);
  button->ToolTip = toolTip;
  AddButtonBoundTo(button, std::move(action));
}

void MiniMenu::AddImageTextButton(const plat::PicturePtr& picture, const std::string& caption,
                                  ActionDelegate action, const std::string& toolTip) {
  RequireDelegate(action, "AddImageTextButton");
  auto button = std::make_shared<MiniMenuButton>(kItemSide, kItemSide);
  button->SetImage(picture);
  button->ToolTip = toolTip;
  // Set before the button is added: once the button has a MiniMenu as parent, SetText arranges
  // that whole menu.
  button->SetText(caption);
  AddButtonBoundTo(button, std::move(action));
}

void MiniMenu::AddSlider(const plat::PicturePtr& picture, int minimum, int maximum,
                         MiniMenuSlider::ValueChangedDelegate valueChanged,
                         DoubleClickDelegate doubleClick, const std::string& toolTip) {
  RequireDelegate(valueChanged, "AddSlider");
  auto slider = MiniMenuSlider::Create(kSliderWidth, kItemSide);
  slider->SetImage(picture);
  slider->Slider->Minimum = minimum;
  slider->Slider->Maximum = maximum;
  slider->ToolTip = toolTip;
  MiniMenuSlider* sender = slider.get();
  slider->OnValueChanged.Bind(
      [sender, valueChanged = std::move(valueChanged)](int v) { valueChanged(*sender, v); });
  // Calling an empty std::function throws, so an absent double-click handler is left unbound.
  if (doubleClick) {
    FlatUISlider* inner = slider->Slider.get();
    slider->Slider->OnDoubleClick.Bind(
        [inner, doubleClick = std::move(doubleClick)](int x, int y) { doubleClick(*inner, x, y); });
  }
  FlatUIObject::AddChild(slider);
}

void MiniMenu::AddTextButton(const std::string& caption, ActionDelegate action,
                             const std::string& toolTip) {
  RequireDelegate(action, "AddTextButton");
  auto button = std::make_shared<MiniMenuButton>(kItemSide, kItemSide);
  button->ToolTip = toolTip;
  button->SetText(caption);
  AddButtonBoundTo(button, std::move(action));
}

void MiniMenu::AddToggleButton(const plat::PicturePtr& picture, const std::string& caption,
                               bool value, ToggleDelegate toggled, const std::string& toolTip) {
  RequireDelegate(toggled, "AddToggleButton");
  auto button = std::make_shared<MiniMenuToggleButton>(kItemSide, kItemSide);
  button->SetImage(picture);
  button->SetText(caption);
  button->ToolTip = toolTip;
  // Assigned directly, so the starting value does not raise OnToggled.
  button->Value = value;
  MiniMenuToggleButton* sender = button.get();
  button->OnToggled.Bind([sender, toggled = std::move(toggled)](bool v) { toggled(*sender, v); });
  FlatUIObject::AddChild(button);
}
