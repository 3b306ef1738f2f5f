#pragma once
// A free text of a page (table "CanvasText"): its wording and style, fitted to a fraction of
// the page width and centred on a point given as page fractions, turned in quarter turns.
//
// Drawing renders the text at the page's own pixel size and scales it to the canvas, so it
// looks the same on screen, in thumbnails and in a full-size render; nothing is cached. The
// box (Left, Top, Width, Height, canvas pixels) is that of the last drawing or of the last
// SetPosition/SetSize, already turned: for a text turned a quarter, Width spans its height.
// Drawing, moving and sizing need a canvas that shows a page; without one they do nothing.

#include <memory>
#include <string>

#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"
#include "platform/Color.h"

class CanvasText;
using CanvasTextPtr = std::shared_ptr<CanvasText>;

class CanvasText : public PersistentObject, public ICanvasItem {
 public:
  GuidPtr PageId;                      // parent link, column "PageId"
  std::int32_t Index = 0;              // column "ItemIndex"
  std::string Text = "Test String";    // column "Text"; lines separated by line breaks
  std::string TextFont;                // column "TextFont": font family
  plat::Color TextColor{0x00000000u};  // column "TextColor": opaque black at first
  bool Bold = false;                   // column "Bold"
  bool Italic = false;                 // column "Italic"
  double Rotation = 0;                 // column "Rotation": radians
  double WidthPercent = 0;             // column "WidthPercent": unturned width, page fraction
  double X = 0;                        // column "X": centre, fraction of the page width
  double Y = 0;                        // column "Y": centre, fraction of the page height

  // A new text (new id) of the page with the given id.
  static CanvasTextPtr ForPage(const GuidPtr& pageId);

  std::int32_t CanvasItemType() const override { return kText; }
  bool Contains(int x, int y) const override;
  // Fits the text to its width, draws it centred on its page point and updates the box.
  // The export flag changes nothing: a text draws the same everywhere.
  void Draw(plat::Graphics& g, bool exportMode) override;

  // The canvas that showed the text last. Held weakly: the canvas holds its page, which holds
  // the text, so a strong link would keep a closed canvas alive.
  IPageCanvasPtr GetParentCanvas() const override { return mParentCanvas.lock(); }
  void SetParentCanvas(const IPageCanvasPtr& canvas) override { mParentCanvas = canvas; }

  plat::Point GetPosition() const override;
  plat::Point GetSize() const override;
  // Moves the box's corner inside the canvas and stores its centre as the page point.
  void SetPosition(std::int32_t x, std::int32_t y) override;
  plat::Point PositionFor(std::int32_t x, std::int32_t y) const override;
  // Sizes the box within the canvas and stores the extent along the text as its width; the
  // next drawing sets the other extent from the text's own proportions.
  void SetSize(std::int32_t w, std::int32_t h) override;
  void SetPositionAndSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
  CanvasSelectionControlPtr GetUiControls() override;
  // Nothing is cached.
  void Invalidate() override {}

  // A stored width past what the text's frame gives (it is kept on the canvas, and a text
  // turned a quarter spans the page's height) is held to that; a centre that is no number
  // reads as 0. Values in range are kept as they are.
  void FromRecord(const RecordSet& rs, bool includeLazy, bool takeCachedCopy) override;

  // A text counts as turned a quarter when its rotation, with the fraction dropped, is not a
  // multiple of 3: of the rotations the editor makes (0, -pi/2, -pi, -3pi/2) only -pi/2 and
  // -3pi/2.
  bool TurnedAQuarter() const;

  double Left() const { return mLeft; }
  double Top() const { return mTop; }
  double Width() const { return mWidth; }
  double Height() const { return mHeight; }

  static void RegisterClass(Registry& registry);

 private:
  // Puts the box's centre on the page point of the canvas's work area.
  void CentreBox(const plat::Rect& workArea);

  std::weak_ptr<IPageCanvas> mParentCanvas;  // not stored
  double mLeft = 0;                          // the box, canvas pixels; not stored
  double mTop = 0;
  double mWidth = 0;
  double mHeight = 0;
};
