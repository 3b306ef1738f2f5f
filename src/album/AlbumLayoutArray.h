#pragma once
// The layout picker: an overlay over an album screen that shows the twelve layout presets
// applied to the page on its canvas, four previews to a row over a dark backdrop, with a
// tool bar that changes the previews' frame shapes, fit or fill, mirrors them, deals the
// images anew or closes the picker. Pressing a preview hands its zones and texts to the real
// page as one undo step.
//
// The previews are copies of the real page, owned by their thumbnails and never stored; the
// real page changes only when a preview is applied. All previews are rendered through the
// owner's canvas, whose page, scale and export mode are restored afterwards. Main thread
// only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "album/AlbumPageThumbnail.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "toolkit/FlatUIObject.h"

class MiniMenuButton;

class AlbumLayoutArray : public FlatUIObject {
 public:
  // The preset each preview shows, in preview order.
  static constexpr std::array<std::int32_t, 12> kPresetOrder{0, 1, 5, 4, 10, 11, 3, 2, 7, 8, 6, 9};

  // ---- construction
  AlbumLayoutArray() = default;
  explicit AlbumLayoutArray(const KorvoCanvasPtr& canvas) : Canvas(canvas) {}

  // ---- what the owner sets
  KorvoCanvasPtr Canvas;            // whose page is previewed and changed; held until closed
  bool Flipped = false;             // previews are mirrored; kept across RemakePages
  bool IncludeCloseButton = false;  // the tool bar gets a close button; read when opened
  bool PagesInvalid = true;         // the previews are rendered again at the next paint

  // ---- what the picker shows
  std::int32_t PageWidth() const { return (Width() - 150) / 3; }
  std::vector<AlbumPageThumbnailPtr> Thumbnails;  // the twelve previews, in preview order
  MiniMenuPtr TopMenu;                            // the tool bar, made when opened

  // Twelve fresh previews of the canvas's page (dealt anew first when shuffle), rendered at
  // once. Nothing happens without a canvas or a page on it.
  virtual void RemakePages(bool shuffle);

  // ---- events that owners bind
  // After a preview was applied or the close button pressed; the picker is hidden by then.
  Event<void()> OnLayoutSelected;

  // ---- tool bar actions, also reachable for the owner's keyboard and tests
  // The frame shape rule of every preview's zones (0 classic, 1 square, 2 the image's).
  void ChangeRatio(std::int32_t ratio);
  void ChangeFill(bool fill);
  void FlipPages();
  // Closes the picker without changing the page.
  void KeepOldLayout();
  // Hands the preview's zones and texts to the real page as one undo step.
  void PreviewClicked(AlbumPageThumbnail& thumbnail);

 protected:
  // Places each preview at the size of its picture, with equal gaps.
  virtual void RepositionPages();

  void HandleOpen() override;
  void HandleClose() override;
  // The backdrop swallows presses so that they never reach the canvas beneath.
  bool HandleMouseDown(int x, int y) override;
  // Escape closes the picker choosing nothing, as the close button does.
  bool HandleKeyDown(const std::string& key) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  // Renders every preview at the width the picker's size allows, then places them.
  void RedrawPages();
  void BuildTopMenu();
  void AddMenuButton(const std::shared_ptr<MiniMenuButton>& button,
                     void (AlbumLayoutArray::*handler)());
  void HideAndReport();

  // Tool bar handlers.
  void RatioOneOneClicked() { ChangeRatio(1); }
  void RatioThreeTwoClicked() { ChangeRatio(0); }
  void RatioOriginalClicked() { ChangeRatio(2); }
  void FitClicked() { ChangeFill(false); }
  void FillClicked() { ChangeFill(true); }
  void ShuffleImages();
};

using AlbumLayoutArrayPtr = std::shared_ptr<AlbumLayoutArray>;
