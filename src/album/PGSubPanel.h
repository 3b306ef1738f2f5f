#pragma once
// The list panel the album set-up panel opens to its right when one entry must be picked:
// by its type text (compared without case) the active print labs ("Select Lab"), the
// sizes of the albums of every project ("Previous Sizes"), or, for any other text, the
// active non-direct sizes of the lab the set-up panel holds (the text is the lab's name).
//
// A click on a row hands its lab to the set-up panel's SetLab, or its size to SetLabSize,
// then closes the list. The labs list and a lab's sizes list are built again when the
// catalogue synchroniser reports the matching part (DataSyncEvent, type 15); the previous
// sizes never change while the list is open. The rows scroll inside a clipping list area
// with the scroll bar or the wheel. Main thread only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EventObject.h"
#include "shell/MenuTextItem.h"
#include "shell/ModulePanelBase.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIScrollbar.h"

class PGPanel;

class PGSubPanel final : public ModulePanelBase {
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr int kListTop = 72;
  static constexpr int kListWidth = 235;
  static constexpr int kScrollWidth = 15;
  static constexpr int kRowIndent = 15;
  static constexpr const char* kSelectLab = "Select Lab";
  static constexpr const char* kPreviousSizes = "Previous Sizes";

  // The set-up panel places the list and adds it to a parent, which builds the rows.
  static std::shared_ptr<PGSubPanel> Create(const std::string& type,
                                            const std::shared_ptr<PGPanel>& parent);
  PGSubPanel(ConstructKey, const std::string& type, const std::shared_ptr<PGPanel>& parent);

  // The scroll offset of the rows in pixels, 0 at the top; writing it moves the rows.
  int VScroll() const { return mVScroll; }
  void SetVScroll(int value);

  // ---- for inspection
  const std::string& PanelType() const { return mPanelType; }
  const std::vector<std::shared_ptr<MenuTextItem>>& MenuItems() const { return mMenuItems; }
  const FlatUIObjectPtr& ListArea() const { return MenuCanvas; }
  const FlatUIScrollbarPtr& ScrollBar() const { return vertScroll; }

 protected:
  void HandlePanelOpen() override;
  bool HandleMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  enum class Kind { Labs, LabSizes, PreviousSizes };

  void Constructor();
  void BuildList();
  void GetLabs();
  void GetLabSizes();
  void GetPreviousAlbums();
  void AddRow(const std::string& text, std::any data, const std::string& toolTip = {});
  void DrawItems();
  void CloseRows();
  void PositionItems();
  void OnClick(MenuTextItem& row);
  void OnDataSyncEvent(const EventObjectPtr& event);
  void ScrollValueChanged(int value);

  FlatUILabelPtr HeaderLbl;
  FlatUIObjectPtr MenuCanvas;     // the list area; the rows are its children
  FlatUIScrollbarPtr vertScroll;  // beside the list area

  std::vector<std::shared_ptr<MenuTextItem>> mMenuItems;  // the rows, in list order
  std::string mPanelType;                                 // the type text given at construction
  Kind mKind;                                             // what the type text asks for
  std::weak_ptr<PGPanel> mParent;  // the set-up panel; it receives the choice
  int mVScroll = 0;                // see VScroll
};

using PGSubPanelPtr = std::shared_ptr<PGSubPanel>;
