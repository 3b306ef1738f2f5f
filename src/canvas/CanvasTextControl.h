#pragma once
// The editing control of a page text: the box control's frame around the text's extent,
// with a bar of eight buttons (font, rotate, layering, bold, italic, colour, edit, delete).
// A corner drag scales the text (always keeping the frame's ratio), a side drag moves it;
// both go through the canvas, which keeps the text inside its work area. The font list,
// the text entry and the layering list share the one drop-down slot.
//
// Every edit takes its undo snapshot first: a drag with the text's id and " Resized" or
// " Moved" (one step per gesture), every other edit with the empty key (a step of its own).
// The control holds its text weakly; after Delete it holds none. Main thread only.

#include <memory>
#include <string>

#include "canvas/CanvasBoxControl.h"
#include "canvas/LayeringList.h"
#include "pages/CanvasText.h"
#include "toolkit/PressMark.h"

class FontSubMenu;
class KorvoCanvas;
class MiniMenuButton;
class MiniMenuColorButton;
class SubMenuButton;
class TextEntryPanel;

class CanvasTextControl final : public CanvasBoxControl {
 public:
  static constexpr const char* kDefaultFontCaption = "Default Font";
  static constexpr int kFontListWidth = 160;
  static constexpr int kLayeringWidth = 160;
  // A quarter turn as the rotate button steps it, and the full turn at which it restarts.
  static constexpr double kQuarterTurn = 1.570796326795;
  static constexpr double kFullTurn = 6.28318530718;

  // ---- construction
  explicit CanvasTextControl(const CanvasTextPtr& text);

  // ---- the text
  CanvasTextPtr HandledTextBox() const { return mText.lock(); }

  // ---- placement
  // The frame on the text's current extent; nothing once the text is gone.
  void ResyncPosition() override;

  // ---- the bar's actions, as its buttons and rows run them
  void SelectFont(MiniMenuButton& button);
  void FontSelected(FontSubMenu& list, const std::string& font);
  void Rotate(MiniMenuButton& button);
  void BringToFront(MiniMenuButton& button);
  void MoveForward(SubMenuButton& row);
  void MoveBackward(SubMenuButton& row);
  void MoveToFront(SubMenuButton& row);
  void MoveToBack(SubMenuButton& row);
  void Bold(MiniMenuButton& button);
  void Italic(MiniMenuButton& button);
  void ColorPicked(MiniMenuColorButton& button, plat::Color color);
  void Edit(MiniMenuButton& button);
  void TextChanged(TextEntryPanel& panel, const std::string& text);
  void Delete(MiniMenuButton& button);

 protected:
  void AddMenuItems() override;
  void RefreshButtons() override;
  void CornerDragged(int left, int top, int width, int height) override;
  void SideDragged(const std::string& side, Math::Vector2D& delta) override;

 private:
  // The canvas that shows the text; null when the text or the canvas is gone.
  KorvoCanvas* TextCanvas() const;
  std::string UndoKey(const char* action) const;
  // Repaints the canvas at once, so the text's extent is that of its new drawing, and lays
  // the frame on it.
  void RedrawAndFollow();
  // Moves the text within its page's stacking order: to the place `to` gives for its
  // position i and the last position n, when `may` allows it.
  void Reorder(LayeringList::Move move);
  // Centres the entry under the bar, kept over the canvas.
  void PositionDropDown();
  // Keeps a turned text's line on the page.
  void KeepOnPage(CanvasText& text) const;
  bool DropDownIs(const char* id) const;

  std::weak_ptr<CanvasText> mText;           // the edited text
  PressMark mEntryCommitted;                 // the press that last committed the entry
  std::weak_ptr<MiniMenuButton> FontButton;  // the bar's first button, naming the font
};
