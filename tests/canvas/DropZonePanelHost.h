#pragma once
// A drop-zone control opened over a zone of a hosted canvas, as the canvas opens it for a
// selection, with or without a look, for the tests of its edit and background drop-downs:
// a pressable stand-in for a bar button, the rows of the open drop-down by kind, what a
// row shows, and the application's history on a manual clock over a chosen subject.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ManualHistory.h"
#include "canvas/DropZoneControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/SubMenuPanel.h"
#include "pages/StampraLook.h"
#include "platform/ColorDialogFake.h"
#include "platform/Desktop.h"
#include "projects/History.h"
#include "toolkit/FlatUIColorPicker.h"
#include "toolkit/FlatUITextField.h"

namespace zonepanel {

// The control with its drop-down buttons reachable, as the bar's buttons reach them.
class PanelControl : public DropZoneControl {
 public:
  using DropZoneControl::BackColorButton;
  using DropZoneControl::DropZoneControl;
  using DropZoneControl::Edit;
};

// A 600 x 500 zone at (100, 100) of the hosted 1000 x 1000 page.
struct ZonePanelTest : canvastest::HostedCanvasTest {
  canvastest::ManualHistory mHistory;
  std::shared_ptr<plat::ColorDialogFake> mDialog = std::make_shared<plat::ColorDialogFake>();
  DropZonePtr mZone = canvastest::AddZone(*mPage, 0.1, 0.1, 0.6, 0.5);
  StampraLookPtr mLook;
  std::shared_ptr<PanelControl> mControl;
  // Stands in for the bar button that opens a drop-down.
  MiniMenuButton mButton{40, 40};
  int mCanvasSizeChanges = 0;

  ZonePanelTest() {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    plat::ColorDialog::SetInstance(mDialog);
  }
  ~ZonePanelTest() override { plat::ColorDialog::SetInstance(nullptr); }

  // Frames of 300 x 200 pictures, laid out by hand in a row.
  void AddFrames(int count) {
    for (int i = 0; i < count; ++i)
      canvastest::AddFrame(mZone, 10 + 20 * i, 10, 15, 10,
                           canvastest::SolidImage(300, 200, plat::Color(0x00808080u)));
  }

  // Shows the canvas, binds the page's items and opens a control of the given kind over the zone,
  // editing a new look with it when asked; the control's CanvasSizeChanged is counted.
  template <typename Control = PanelControl>
  std::shared_ptr<Control> Open(bool withLook) {
    // The first paint of a canvas drops any selection, so the canvas is shown first.
    mSurface.PaintAreas({});
    canvastest::BindItems(*mCanvas);
    if (withLook) {
      mLook = PersistentObject::New<StampraLook>();
      mLook->Id = std::make_shared<Guid>();
    }
    auto control = std::make_shared<Control>(mZone, mLook);
    mCanvas->SetChildControls(control);
    control->OnCanvasSizeChanged.Bind([this] { ++mCanvasSizeChanges; });
    mControl = control;
    return control;
  }

  // Presses the bar's button that bears the tooltip; fails the test when there is none.
  void PressBarButton(const std::string& toolTip) {
    for (const auto& child : mControl->Menu->Children)
      if (child->ToolTip == toolTip) {
        const int x = child->AbsoluteLeft() + child->Width() / 2;
        const int y = child->AbsoluteTop() + child->Height() / 2;
        mSurface.MouseDown(x, y);
        mSurface.MouseUp(x, y);
        return;
      }
    ADD_FAILURE() << "no button " << toolTip;
  }

  // Undo points from now on record this object.
  void Track(const PersistentObjectPtr& subject) {
    History::Instance().Reset(subject, false);
    mHistory.Advance(500);
  }
  // The key of the last undo point taken, after the zone's id.
  std::string LastKeyAction() const {
    const std::string& key = History::Instance().LastChangeType();
    const std::string id = mZone->Id->GuidString();
    return key.compare(0, id.size(), id) == 0 ? key.substr(id.size()) : "(" + key + ")";
  }

  // The open drop-down's rows of a kind, on all its pages, top to bottom.
  template <typename Row>
  std::vector<std::shared_ptr<Row>> RowsOf() const {
    std::vector<std::shared_ptr<Row>> rows;
    if (auto panel = mControl->DropDown()) Collect(*panel, rows);
    return rows;
  }
  // The one row of a kind; fails the test when there is not exactly one.
  template <typename Row>
  std::shared_ptr<Row> RowOf() const {
    auto rows = RowsOf<Row>();
    EXPECT_EQ(1u, rows.size());
    return rows.empty() ? nullptr : rows.front();
  }

  // A row's first widget of a kind; fails the test when it has none.
  template <typename Widget>
  static std::shared_ptr<Widget> Child(const FlatUIObject& row) {
    for (const auto& child : row.Children)
      if (auto widget = std::dynamic_pointer_cast<Widget>(child)) return widget;
    ADD_FAILURE() << "no such widget";
    return nullptr;
  }
  // The texts of a row's fields, in the order the row made them.
  static std::vector<std::string> Fields(const FlatUIObject& row) {
    std::vector<std::string> texts;
    for (const auto& child : row.Children)
      if (auto field = std::dynamic_pointer_cast<FlatUITextField>(child))
        texts.push_back(field->Text);
    return texts;
  }
  // The colour a row's swatch shows, as the dialog is asked to start from it.
  plat::Color SwatchColor(const FlatUIObject& row) {
    for (const auto& child : row.Children)
      if (auto swatch = std::dynamic_pointer_cast<FlatUIColorPicker>(child)) {
        mDialog->CancelNext();
        const int x = swatch->AbsoluteLeft() + 5, y = swatch->AbsoluteTop() + 5;
        mSurface.MouseDown(x, y);
        mSurface.MouseUp(x, y);
        if (!mDialog->Requests().empty()) return mDialog->Requests().back().initial;
      }
    ADD_FAILURE() << "no swatch";
    return plat::Color(0u);
  }

 private:
  template <typename Row>
  static void Collect(const FlatUIObject& parent, std::vector<std::shared_ptr<Row>>& rows) {
    for (const auto& child : parent.Children) {
      if (auto row = std::dynamic_pointer_cast<Row>(child))
        rows.push_back(row);
      else if (std::dynamic_pointer_cast<SubMenuPanel>(child))
        Collect(*child, rows);
    }
  }
};

}  // namespace zonepanel
