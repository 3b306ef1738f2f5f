#pragma once
// The host control: the one place where the widget tree meets the platform. It owns the
// root widget (FlatUI), which always has the host's size; paints the tree into one back
// buffer that it copies to the screen; turns every pointer, key, wheel, drag and paint
// event of its surface into one call on the root widget in host coordinates; shows
// contextual menus and sets the cursor. Its ToolTipController runs the tooltip delay.
//
// A press that the tree takes holds the mouse until the next release: presses of further
// buttons meanwhile (chords) are ignored, so they neither reach other widgets nor cancel it.
// A press outside the focused text field takes the focus from it before the press is
// routed, so the field commits what was typed before the press deselects, closes or
// applies anything.
//
// Created with Create() over a surface that must outlive it or close it first (the surface
// then calls SurfaceClosed). Events that arrive after the host closed are ignored.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HostSurface.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "toolkit/Event.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/TextRange.h"
#include "toolkit/ToolTipController.h"

class FlatUITextInputObject;

class FlatUIRoot : public plat::HostSurfaceClient, public std::enable_shared_from_this<FlatUIRoot> {
 public:
  static constexpr int kToolTipDelayMs = ToolTipController::kDelayMs;

  // ---- construction
  // Makes the host and its root widget at the surface's size, anchored on all four sides,
  // and becomes the surface's client.
  static std::shared_ptr<FlatUIRoot> Create(plat::HostSurface& surface);
  ~FlatUIRoot() override;
  FlatUIRoot(const FlatUIRoot&) = delete;
  FlatUIRoot& operator=(const FlatUIRoot&) = delete;

  // The root widget; null once the host has closed.
  FlatUIObjectPtr FlatUI;

  // ---- tree
  // Appends the child on top of the root widget's children.
  virtual void AddChild(FlatUIObjectPtr child);

  // ---- geometry
  int Width() const;
  int Height() const;
  int Left() const;
  int Top() const;
  // The pointer in host coordinates, read live.
  plat::Point PointerPosition() const;

  // ---- invalidation and painting
  // The whole host, deferred; honoured also while painting. The argument is ignored.
  void Invalidate(bool eraseBackground);
  // A host rectangle, deferred. While the host paints, a rectangle inside the areas being
  // painted is dropped (the paint covers it); one reaching outside them, such as the old
  // place of a control that the paint moved, is asked for once the paint ends. The flag is
  // ignored.
  void Invalidate(int x, int y, int width, int height, bool eraseBackground);
  // Repaints the whole host at once; honoured also while painting.
  void Refresh(bool eraseBackground);
  // The same as the rectangle form of Invalidate.
  void RefreshRect(int x, int y, int width, int height, bool eraseBackground);
  bool InsidePaint() const { return mInsidePaint; }
  // The back buffer of the last paint (null before the first); for the surface and tests.
  const plat::PicturePtr& BackBuffer() const { return mBackBuffer; }

  // ---- focus, drops, tooltips, text input
  // Gives the host the platform's keyboard focus (the root widget's focus walk ends here).
  void TakeFocus();
  // The drawing canvas on which widgets register the drop kinds they accept (and from
  // which they start drags); only while HasSurface(), as it goes when the host closes.
  plat::HostSurface& Canvas1() const { return *mSurface; }
  bool HasSurface() const { return mSurface != nullptr; }
  // Sets the tooltip timer's period without starting or stopping it.
  virtual void ResetToolTipTime(int milliseconds);
  // The widget whose tooltip is pending or shown (null when none, or when it left the tree).
  FlatUIObjectPtr ToolTipTarget() const { return mToolTips->Target(); }
  const std::string& ToolTipLastShown() const { return mToolTips->LastShown(); }
  ToolTipController& ToolTips() const { return *mToolTips; }
  // The widget that input methods talk to; null in a tree without one.
  std::shared_ptr<FlatUITextInputObject> TextInputObject() const;
  // A widget shows the text canvas over it and focuses it; null hides it and focuses the host.
  void SetTextInputObject(const std::shared_ptr<FlatUITextInputObject>& widget);
  // Whether a text field of this host has the keyboard focus: what is typed now belongs to
  // it, not to the shortcuts of the views beneath.
  bool TextFieldHasFocus() const;

  // ---- events for the owner
  Event<void()> OnOpen;
  Event<void(plat::Graphics& g, const std::vector<plat::Rect>& areas)> OnPaint;

  // ---- surface events (plat::HostSurfaceClient)
  void SurfaceOpened() override;
  void SurfaceClosed() override;
  void SurfaceResized() override;
  void SurfacePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  bool SurfaceMouseDown(int x, int y, bool contextual) override;
  void SurfacePressLost() override { mPressTaken = false; }
  void SurfaceMouseDrag(int x, int y) override;
  void SurfaceMouseUp(int x, int y) override;
  void SurfaceMouseMove(int x, int y) override;
  void SurfaceMouseExit() override;
  bool SurfaceMouseWheel(int x, int y, int deltaX, int deltaY) override;
  void SurfaceDoubleClick(int x, int y) override;
  bool SurfaceKeyDown(const std::string& key) override;
  void SurfaceKeyUp(const std::string& key) override;
  bool SurfaceDragOver(int x, int y, plat::DragItem& item, int action) override;
  void SurfaceDrop(plat::DragItem& item, int action) override;
  // Every widget the drag was over is exited, as if it had moved far outside.
  void SurfaceDragLeave() override;

  // ---- events of the text-input canvas: input-method requests go to TextInputObject,
  // with the defaults below when there is none.
  int TextCanvasBaselineAtIndex(int index);
  int TextCanvasCharacterAtPoint(int x, int y);
  bool TextCanvasDoCommand(const std::string& command);
  void TextCanvasDiscardIncompleteText();
  std::string TextCanvasFontNameAtLocation(int location);
  int TextCanvasFontSizeAtLocation(int location);
  std::optional<TextRange> TextCanvasIncompleteTextRange();
  void TextCanvasSetIncompleteText(const std::string& text, const TextRange& replacement,
                                   const TextRange& selection);
  void TextCanvasInsertText(const std::string& text, const TextRange& range);
  bool TextCanvasIsEditable();
  bool TextCanvasKeyFallsThrough(const std::string& key);
  std::optional<TextRange> TextCanvasSelectedRange();
  std::optional<plat::Rect> TextCanvasRectForRange(TextRange& range);
  std::string TextCanvasTextForRange(const TextRange& range);
  int TextCanvasTextLength();
  // Pointer events on the visible text canvas, in the canvas's own coordinates.
  bool TextCanvasMouseDown(int x, int y, bool contextual);
  void TextCanvasMouseDrag(int x, int y);
  void TextCanvasMouseUp(int x, int y);
  void TextCanvasMouseMove(int x, int y);
  bool TextCanvasMouseWheel(int x, int y, int deltaX, int deltaY);
  void TextCanvasDrop(plat::DragItem& item, int action);
  bool TextCanvasDragOver(int x, int y, plat::DragItem& item, int action);

 private:
  explicit FlatUIRoot(plat::HostSurface& surface);
  void MakeRootWidget();
  // Builds a menu at the point and shows it when a widget filled it. Returns whether one
  // was built; handled receives what ContextualMenuAction made of the choice.
  bool ContextualClick(const FlatUIObjectPtr& root, int x, int y, bool& handled);
  // A press at the host point lands outside the focused text field: the field gives the
  // focus up (and commits). A press inside it changes nothing.
  void PressOutsideField(int x, int y);
  // Draws the tree into the back buffer inside the clip, for the areas (which cover it or
  // are empty for everything), and copies the clip to the screen.
  void PaintAreas(FlatUIObject& root, plat::Graphics& g, const std::vector<plat::Rect>& areas);
  // Whether the paint under way covers the host rectangle.
  bool PaintCovers(const plat::Rect& r) const;
  void PaintPass(FlatUIObject& root, plat::Graphics& g, const plat::Rect& clip,
                 const std::vector<plat::Rect>& areas);

  plat::HostSurface* mSurface = nullptr;         // the platform surface; null after close
  plat::PicturePtr mBackBuffer;                  // the whole host's pixels between paints
  bool mInsidePaint = false;                     // the paint handler is running
  std::vector<plat::Rect> mPaintingAreas;        // what the running paint covers (empty: all)
  std::vector<plat::Rect> mLateInvalidations;    // asked for during a paint, outside it
  bool mPressTaken = false;                      // the current press reached the tree and was taken
  std::unique_ptr<ToolTipController> mToolTips;  // the tooltip delay and the tip shown
  std::weak_ptr<FlatUITextInputObject> mTextInputObject;  // the widget input methods talk to
  std::optional<plat::Rect> mTextCanvasBox;  // where the text canvas lies while visible
};
