#pragma once
// A free text of a page (table "CanvasText"): its wording and style, fitted to a fraction of
// the page width and centred on a point given as page fractions.

#include <memory>
#include <string>

#include "pages/ICanvasItem.h"
#include "persistence/PersistentObject.h"

// Defined by the canvas layer; the page model only keeps a handle to it.
class KorvoCanvas;

class CanvasText : public PersistentObject, public ICanvasItem {
 public:
  GuidPtr PageId;                    // parent link, column "PageId"
  std::int32_t Index = 0;            // column "ItemIndex"
  std::string Text = "Test String";  // column "Text"; lines separated by line breaks
  std::string TextFont;              // column "TextFont": font family
  bool Bold = false;                 // column "Bold"
  bool Italic = false;               // column "Italic"
  double Rotation = 0;               // column "Rotation": radians
  double WidthPercent = 0;           // column "WidthPercent": unturned width, fraction of the page
  double X = 0;                      // column "X": centre, fraction of the page width
  double Y = 0;                      // column "Y": centre, fraction of the page height

  std::int32_t CanvasItemType() const override { return kText; }

  // The canvas that showed the text last. Held weakly: the canvas holds its page, which holds
  // the text, so a strong link would keep a closed canvas alive.
  std::shared_ptr<KorvoCanvas> GetParentCanvas() const { return mParentCanvas.lock(); }
  void SetParentCanvas(const std::shared_ptr<KorvoCanvas>& canvas) { mParentCanvas = canvas; }

  static void RegisterClass(Registry& registry);

 private:
  std::weak_ptr<KorvoCanvas> mParentCanvas;  // not stored
};
