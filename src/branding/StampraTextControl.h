#pragma once
// The selection frame over one text line of the look being designed. A press on the line
// makes one (LookDrawing::GetControlAtXY through LookControls) and the canvas keeps it as
// its selection control. A side drag moves the line, a corner drag sets its height (the
// frame's ratio kept), and its bar picks the font, turns the line a quarter, toggles bold
// and italic, sets the colour and the opacity, edits the wording and deletes the line.
//
// The control keeps no position of its own: every edit writes the text's fields (an anchor
// as area, corner and offsets in fractions of the scale factor), has the look lay the line
// out again without painting (TextArea) and lays the frame over that, so the frame follows
// the rendered line, not the dragged box.
//
// Every edit takes its undo snapshot first: a drag with the text's id and " Resized" or
// " Moved", the slider with " Opacity" (one step per gesture; a release ends it), the rest
// with the empty key. Look and text are held weakly; once either is gone, or the text is no
// longer one of the look's (an undo put new texts in), every edit does nothing. Main
// thread only.

#include <memory>
#include <string>

#include "canvas/CanvasBoxControl.h"
#include "pages/StampraLook.h"
#include "platform/Color.h"
#include "platform/Rect.h"
#include "toolkit/PressMark.h"

class FlatUIObject;
class FontSubMenu;
class MiniMenuButton;
class MiniMenuColorButton;
class MiniMenuSlider;
class TextEntryPanel;

class StampraTextControl final : public CanvasBoxControl {
 public:
  static constexpr int kMinSide = 3;  // no dragged edge comes closer than this to the opposite
  static constexpr const char* kDefaultFontCaption = "Default Font";
  static constexpr int kFontListWidth = 160;

  // ---- construction
  // A frame for the look's text, placed when the canvas opens it.
  StampraTextControl(const StampraLookPtr& look, const StampraTextPtr& text);
  // Has a press on a look's text make this control, and tells the look's drawing which
  // text the canvas's selection edits (its centre guides are drawn then).
  static void Install();

  // ---- the look and the text; setting either only swaps the reference
  StampraLookPtr HandledLook() const { return mHandledLook.lock(); }
  void SetHandledLook(const StampraLookPtr& look) { mHandledLook = look; }
  StampraTextPtr HandledText() const { return mHandledText.lock(); }
  void SetHandledText(const StampraTextPtr& text) { mHandledText = text; }

  // ---- placement
  // The frame over TextArea; nothing once the text is gone or before it was laid out.
  void ResyncPosition() override;
  // The bar centred on the frame, hanging TopOffset pixels under it.
  void SyncMenu() override;

  // ---- the box control's gesture hooks
  // One resize step: the proposed box, its moved edges kept on the canvas and off the
  // opposite edge, becomes the text's anchor and line height.
  void CornerDragged(int left, int top, int width, int height) override;
  // One move step: the whole text moves by delta, whichever side was grabbed.
  void SideDragged(const std::string& side, Math::Vector2D& delta) override;

  // ---- the bar's actions
  void SelectFont(MiniMenuButton& button);
  void FontSelected(FontSubMenu& list, const std::string& name);
  void RotateText(MiniMenuButton& button);
  void Bold(MiniMenuButton& button);
  void Italic(MiniMenuButton& button);
  void ColorPicked(MiniMenuColorButton& button, plat::Color color);
  void OpacityChanged(MiniMenuSlider& slider, int value);
  void OpacityToMax(FlatUIObject& sender, int x, int y);
  void Edit(MiniMenuButton& button);
  void TextChanged(TextEntryPanel& panel, const std::string& text);
  void Delete(MiniMenuButton& button);

 protected:
  // The bar follows through ResetPosition; a size change alone moves nothing.
  void ControlResized() override {}
  void AddMenuItems() override;
  // The font button names the text's font; the slider shows its opacity.
  void RefreshButtons() override;

  std::shared_ptr<MiniMenuSlider> OpacitySlider;  // the bar's sixth item

 private:
  // The look and its text while both exist and the text is still one of the look's.
  struct Held {
    StampraLookPtr Look;
    StampraTextPtr Text;
    explicit operator bool() const { return Look && Text; }
  };
  Held Hold() const;
  std::string UndoKey(const char* action) const;
  // The look renders the text again and places it (TextArea) without painting.
  static void LayOut(StampraLook& look, StampraText& text);
  // Anchors the text anew at the rectangle (canvas pixels); the canvas repaints and the
  // look lays the text out at once.
  static void AnchorTextAt(StampraLook& look, StampraText& text, const plat::Rect& rect,
                           double scale);
  // Centres the text entry under the bar, kept over the canvas.
  void PositionDropDown();
  bool DropDownIs(const char* id) const;

  std::shared_ptr<MiniMenuButton> FontButton;  // the bar's first item
  std::weak_ptr<StampraLook> mHandledLook;     // the edited look
  std::weak_ptr<StampraText> mHandledText;     // the edited text; none after Delete
  PressMark mEntryCommitted;                   // the press that last committed the entry
};
using StampraTextControlPtr = std::shared_ptr<StampraTextControl>;
