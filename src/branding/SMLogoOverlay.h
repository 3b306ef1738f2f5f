#pragma once
// The logo picker: an overlay a module view lays over itself (as its child) to give a look
// its logo. When it opens it takes the view's size and follows it, darkens the view, and
// shows a header, a close button and a grid of tiles: the import tile first, then the saved
// logos of the application database, most recently used first. Choosing a tile takes an
// undo snapshot, gives its picture to the look, shows the logo (fully opaque when its
// opacity was 0) and closes the overlay; the close button closes it and leaves the look
// alone. Hovering a saved logo shows a one-button menu beside it that deletes that logo's
// row at once; the overlay stays open.
//
// While open the overlay takes every press that none of its children takes. It holds the
// look strongly; it owns its menus, header and tiles. Main thread only.

#include <memory>
#include <vector>

#include "pages/StampraLogo.h"
#include "pages/StampraLook.h"
#include "platform/Picture.h"
#include "toolkit/FlatUIObject.h"

class FlatUILabel;
class MiniMenu;
class MiniMenuButton;
class SMLogoBox;

class SMLogoOverlay final : public FlatUIObject {
 public:
  static constexpr const char* kHeaderText = "Select or Import a Logo";
  static constexpr plat::Color kShade{0x20000000u};  // laid over the view beneath
  // The grid: margins, the smallest tile and the gap between tiles.
  static constexpr int kMarginLeft = 50;
  static constexpr int kMarginRight = 70;
  static constexpr int kMarginTop = 50;
  static constexpr int kMinTile = 100;
  static constexpr int kGap = 50;
  static constexpr int kMenuGap = 4;  // between a hovered tile and its delete menu

  // ---- construction
  // The caller adds the overlay as a child of its module view; it builds itself on opening.
  explicit SMLogoOverlay(StampraLookPtr look);

  // ---- tiles
  // A tile for the logo (null: the import tile), added as a child and appended to LogoBoxes.
  void AddLogo(const StampraLogoPtr& logo);
  // Lays the tiles out in the grid and hides FloatingMenu. An overlay too narrow for one
  // column of the smallest tiles still lays out one column: the cell is the whole available
  // width (at least one pixel more than the gap), the tile the cell less the gap.
  void ArrangeLogos();

  // ---- handlers of the overlay's buttons and tiles
  void OnCloseButton(MiniMenuButton& button);
  // Deletes the hovered saved logo's row and its tile, and closes the gap.
  void OnKillHovered(MiniMenuButton& button);
  void OnLogoSelected(SMLogoBox& box, const plat::PicturePtr& pic);

  // ---- state (all public, read by tests)
  std::shared_ptr<MiniMenu> FloatingMenu;  // the delete menu beside a hovered logo
  std::shared_ptr<SMLogoBox> HoveredBox;   // the saved-logo tile under the pointer, or null
  std::vector<std::shared_ptr<SMLogoBox>> LogoBoxes;  // the tiles in grid order
  StampraLookPtr Look;                                // receives the chosen logo

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;

 private:
  // Builds the close menu, the delete menu, the header and the tiles.
  void BuildContent();
  std::shared_ptr<SMLogoOverlay> self();
};
