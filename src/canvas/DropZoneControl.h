#pragma once
// The editing control of one selected drop zone: the box control's frame around the zone,
// a side drag moving the zone, a corner drag resizing it, a double click on the frame
// shrinking it around its images, and a bar of ten buttons (ratio, fit/fill, edit
// externally, layering, shuffle, alignment, background, colour filter, edit, delete) whose
// drop-downs share the one slot.
//
// The zone keeps its place as fractions of the canvas's work area; the control shows the
// zone's pixel rectangle, Offset (10) pixels larger on every side, and hands every drag to
// the canvas (DragChildTo), which snaps, clamps and stores the fractions. The control then
// follows the zone, not the pointer.
//
// Every edit takes its undo snapshot first: drags with the zone's id and " Moved" or
// " Resized" (one step per gesture; the release ends it), the double click with
// " ShrunkToFit", delete with " Deleted", the quick actions with the empty key.
//
// The control holds its zone and the look edited with it weakly and never keeps them
// alive. With a look, the style edits write the look as well as the zone; the quick
// actions, layering, alignment and the frame's own edits write the zone only. Kinds of
// other modules derive from it, replace AddMenuItems and reuse the handlers. Main thread
// only.

#include <memory>
#include <string>

#include "canvas/CanvasBoxControl.h"
#include "canvas/LayeringList.h"
#include "pages/DropZone.h"
#include "pages/StampraLook.h"
#include "platform/Color.h"
#include "toolkit/Event.h"

class AdvancedLayoutMenuItem;
class BackgroundMenuItem;
class FlatUIObject;
class LineCountMenuItem;
class LineTypeMenuItem;
class MiniMenuButton;
class ShadowMenuItem;
class SpacingMenuItem;
class StampraBGMenuItem;
class StampraExtensionMenuItem;
class StrokeMenuItem;
class SubMenuButton;
class SubMenuItem;

class DropZoneControl : public CanvasBoxControl {
 public:
  // ---- captions and tooltips, in the user's language
  static std::string k1to1();
  static std::string k3to2();
  static std::string kAdvancedTab();
  static std::string kAlignCenter();
  static std::string kAlignLeft();
  static std::string kAlignRight();
  static std::string kAlignToolTip();
  static std::string kAspectRatioToolTip();
  static std::string kBackColorToolTip();
  static std::string kColorFilterToolTip();
  static std::string kDeleteToolTip();
  static std::string kEditExternalToolTip();
  static std::string kEditToolTip();
  static std::string kFill();
  static std::string kFit();
  static std::string kFitFillToolTip();
  static std::string kLayeringToolTip();
  static std::string kLayoutTab();
  static std::string kOriginal();
  static std::string kShuffleToolTip();
  static std::string kStyleTab();

  static constexpr const char* kAspectRatioId = "AspectRatio";
  static constexpr int kAspectRatioWidth = 160;

  // ---- construction
  // A control over the zone, editing the look (may be null) with it; placed at once.
  DropZoneControl(const DropZonePtr& zone, const StampraLookPtr& look);

  // ---- what the control edits; setting either only swaps the reference
  DropZonePtr HandledDZ() const { return mHandledDZ.lock(); }
  void SetHandledDZ(const DropZonePtr& zone) { mHandledDZ = zone; }
  StampraLookPtr HandledLook() const { return mHandledLook.lock(); }
  void SetHandledLook(const StampraLookPtr& look) { mHandledLook = look; }

  // An edit may have changed the height of a canvas whose page follows its content.
  Event<void()> OnCanvasSizeChanged;

  // ---- placement and captions
  // The frame on the zone's pixel rectangle; nothing without a zone.
  void ResyncPosition() override;
  // The ratio and fit/fill captions from the zone, and the bar arranged again.
  void RefreshButtons() override;
  // The advanced-layout row's event, raised again as the control's own.
  void PassOnCanvasSizeChanged(SubMenuItem& item);

  // ---- the box control's gesture hooks
  // The bar has already followed the control; nothing more to do, and nothing passed on.
  void ControlResized() override {}
  // The release ending a drag: a spacing the zone took over while snapping becomes its own.
  void BoxMouseUp(int x, int y) override;
  // One resize step: the canvas places the zone and the frames follow at once.
  void CornerDragged(int left, int top, int width, int height) override;
  // Shrinks the zone around its images.
  void FrameDoubleClicked() override;
  // One move step: the whole zone moves, whichever side was grabbed.
  void SideDragged(const std::string& side, Math::Vector2D& delta) override;

 protected:
  void AddMenuItems() override;
  void ControlClosing() override;

  // ---- layering and alignment
  virtual void AlignCenter(SubMenuButton& row);
  virtual void AlignLeft(SubMenuButton& row);
  virtual void Alignment(MiniMenuButton& button);
  virtual void AlignRight(SubMenuButton& row);
  virtual void BringToFront(MiniMenuButton& button);
  virtual void MoveBackward(SubMenuButton& row);
  virtual void MoveForward(SubMenuButton& row);
  virtual void MoveToBack(SubMenuButton& row);
  virtual void MoveToFront(SubMenuButton& row);

  // ---- quick actions
  virtual void AspectRatioButton(MiniMenuButton& button);
  virtual void ThreeToTwo(SubMenuButton& row);
  virtual void OneToOne(SubMenuButton& row);
  virtual void MatchOriginal(SubMenuButton& row);
  virtual void FitFillButton(MiniMenuButton& button);
  virtual void Shuffle(MiniMenuButton& button);
  virtual void EditExternally(MiniMenuButton& button);
  virtual void Delete(MiniMenuButton& button);

  // ---- colour filter
  virtual void BWButton(MiniMenuButton& button);
  virtual void ChangeColorFilter(GlobalDefs::EnumRecolorType filter);

  // Edit drop-down
  virtual void Edit(MiniMenuButton& button);
  virtual void LineCountChanged(LineCountMenuItem& item, int count);
  virtual void LineCountLockChanged(LineCountMenuItem& item, bool locked);
  virtual void LineTypeChanged(LineTypeMenuItem& item, const std::string& type);
  virtual void ShadowBlurChanged(ShadowMenuItem& item, double blur);
  virtual void ShadowColorChanged(ShadowMenuItem& item, plat::Color color);
  virtual void ShadowDirectionChanged(ShadowMenuItem& item, double radians);
  virtual void ShadowDistanceChanged(ShadowMenuItem& item, double distance);
  virtual void ShadowOpacityChanged(ShadowMenuItem& item, double opacity);
  virtual void SpacingChanged(SpacingMenuItem& item, double value);
  virtual void StrokeColorChanged(StrokeMenuItem& item, plat::Color color);
  virtual void StrokeWeightChanged(StrokeMenuItem& item, double weight);
  // Background drop-down
  virtual void BackColorButton(MiniMenuButton& button);
  virtual void BackColorChanged(FlatUIObject& item, plat::Color color);
  virtual void BackHSpacingChanged(BackgroundMenuItem& item, double value);
  virtual void BackSpacingChanged(StampraBGMenuItem& item, double value);
  virtual void BackVSpacingChanged(BackgroundMenuItem& item, double value);
  virtual void ExtensionDirectionChanged(StampraExtensionMenuItem& item,
                                         StampraLook::Extension side);
  virtual void ExtensionSizeChanged(StampraExtensionMenuItem& item, double value);

 private:
  // The rows of the two drop-downs, each added to its page and filled from the model.
  void AddStyleRows(SubMenuPanel& page, const DropZone& zone);
  void AddLayoutRows(SubMenuPanel& page, const DropZone& zone);
  void AddZoneBackgroundRow(SubMenuPanel& panel, const DropZone& zone);
  void AddLookBackgroundRows(SubMenuPanel& panel, const StampraLook& look);
  // A row's event bound to the control's own operation, so that a derived kind's
  // replacement receives it. Control and row are held for the call: an owner answering
  // CanvasSizeChanged may close the control, and its drop-down with it, meanwhile.
  template <typename Row, typename Param, typename... Values>
  auto RowHandler(const std::shared_ptr<Row>& row,
                  void (DropZoneControl::*handler)(Param&, Values...)) {
    std::weak_ptr<FlatUIObject> control = weak_from_this();
    std::weak_ptr<Row> weakRow = row;
    return [this, control, weakRow, handler](Values... values) {
      const auto keepControl = control.lock();
      const auto keepRow = weakRow.lock();
      if (keepControl && keepRow) (this->*handler)(*keepRow, values...);
    };
  }

 protected:
  // Background drop-down ... end

  // The bar's ratio and fit/fill buttons, set by AddMenuItems.
  std::shared_ptr<MiniMenuButton> RatioButton;
  std::shared_ptr<MiniMenuButton> FitButton;

 private:
  std::string UndoKey(const char* action) const;
  // A new ratio rule for the zone, as a ratio row chooses it.
  void ChooseAspectRatio(std::int32_t rule);
  // A layering row's move of the zone within the page's stacking order.
  void Reorder(LayeringList::Move move);
  // Raised only while the zone's canvas lets the page's height follow its content.
  void CanvasSizeChangedOnDynamicCanvas();

  std::weak_ptr<DropZone> mHandledDZ;
  std::weak_ptr<StampraLook> mHandledLook;
  // The rows of the last edit drop-down built.
  std::shared_ptr<LineCountMenuItem> LCMenuItem;
  std::shared_ptr<AdvancedLayoutMenuItem> AdvancedLayout;
};
using DropZoneControlPtr = std::shared_ptr<DropZoneControl>;
