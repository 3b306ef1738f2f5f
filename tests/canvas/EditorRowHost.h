#pragma once
// A headless host for the editor-row tests: a fake surface whose root holds a drop-down
// panel 220 wide at (10, 10), a manual clock for the fields' timers, a scripted colour
// dialog, and the user's gestures on a row's widgets: dragging a slider's ball to a value,
// typing into a field and committing with Return, clicking a point, picking a popup row.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "canvas/SubMenuPanel.h"
#include "platform/ColorDialogFake.h"
#include "platform/FakeHostSurface.h"
#include "platform/Keys.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIPopupMenu.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUISlider.h"
#include "toolkit/FlatUITextField.h"

struct EditorRowHost : ::testing::Test {
  static constexpr int kPanelWidth = 220;

  std::shared_ptr<plat::ManualTimerService> clock = plat::ManualTimerService::Install();
  std::shared_ptr<plat::ColorDialogFake> dialog = InstallDialog();
  plat::FakeHostSurface surface{600, 500};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<SubMenuPanel> panel = MakePanel();

  ~EditorRowHost() override {
    plat::ColorDialog::SetInstance(nullptr);
    plat::TimerService::SetInstance(nullptr);
  }

  // A row as its owner makes it: the panel's width, then added (which opens it).
  template <typename Row>
  std::shared_ptr<Row> AddRow(int width = kPanelWidth) {
    auto row = std::make_shared<Row>();
    row->SetWidth(width);
    panel->AddChild(row);
    return row;
  }

  // The n-th child of the given kind, counting from 0 in Children order; fails the test when
  // there is none.
  template <typename T>
  static std::shared_ptr<T> Child(const FlatUIObject& parent, int n = 0) {
    for (const auto& child : parent.Children)
      if (auto typed = std::dynamic_pointer_cast<T>(child))
        if (n-- == 0) return typed;
    ADD_FAILURE() << "no such child";
    return nullptr;
  }

  // Presses the ball and drags it to where the slider lands on the value; fails the test
  // when no pixel of the track gives that value (a track shorter than the range skips some).
  void DragTo(FlatUISlider& slider, int value) {
    const int grab = 1;
    const int x0 = slider.AbsoluteLeft();
    const int y = slider.AbsoluteTop() + slider.Height() / 2;
    const int track = slider.TrackLength();
    int offset = -1;
    for (int p = 0; p <= track && offset < 0; ++p)
      if (std::lround(double(p) * (slider.Maximum - slider.Minimum) / track) + slider.Minimum ==
          value)
        offset = p;
    ASSERT_LE(0, offset) << "no track position gives " << value;
    ASSERT_TRUE(surface.MouseDown(x0 + slider.SliderPosition() + grab, y));
    surface.MouseDrag(x0 + grab + offset, y);
    surface.MouseUp(x0 + grab + offset, y);
  }

  // Replaces the field's whole text by typing, then commits with Return.
  void Type(FlatUITextField& field, const std::string& text) {
    field.SetHasFocus(true);
    field.SetSelStart(0);
    field.SetSelLength(int(std::string(field.Text).size()));
    if (text.empty()) surface.KeyDown(std::string(1, plat::KeyCode::Backspace));
    for (char c : text) surface.KeyDown(std::string(1, c));
    surface.KeyDown(std::string(1, plat::KeyCode::Return));
  }

  // A press and release at a point of the widget; whether the press was taken.
  bool ClickAt(const FlatUIObject& widget, int x, int y) {
    const int hx = widget.AbsoluteLeft() + x;
    const int hy = widget.AbsoluteTop() + y;
    const bool taken = surface.MouseDown(hx, hy);
    surface.MouseUp(hx, hy);
    return taken;
  }

  // Opens the popup and presses its row with the text.
  void Pick(FlatUIPopupMenu& popup, const std::string& text) {
    ClickAt(popup, popup.Width() / 2, popup.Height() / 2);
    ASSERT_NE(nullptr, popup.Popup());
    for (std::size_t i = 0; i < popup.List.size(); ++i)
      if (popup.List[i] == text) {
        const auto& row = popup.PopupRows()[i];
        ClickAt(*row, row->Width() / 2, row->Height() / 2);
        return;
      }
    ADD_FAILURE() << "no row " << text;
  }

 private:
  static std::shared_ptr<plat::ColorDialogFake> InstallDialog() {
    auto fake = std::make_shared<plat::ColorDialogFake>();
    plat::ColorDialog::SetInstance(fake);
    return fake;
  }
  std::shared_ptr<SubMenuPanel> MakePanel() {
    auto p = std::make_shared<SubMenuPanel>();
    p->SetWidth(kPanelWidth);
    host->AddChild(p);
    p->SetLeft(10);
    p->SetTop(10);
    return p;
  }
};
