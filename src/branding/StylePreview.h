#pragma once
// One tile of the styles browser's tray: a look drawn the way it would come out, 210 pixels
// high and as wide as its parent. For the branding module the look is drawn around a
// portrait and a landscape sample (grey 2:3 and 3:2 pages stand in for missing ones); for
// the collage module the collage layer draws it through the registration below. The
// preview is rendered at the first paint and again only after a change of size: every
// other paint draws the cached picture.
//
// A press on the tile fires a StyleSelectedEvent with the tile's own look (not a copy) and
// its personal flag. A personal tile also renames its look in place (stored at every
// keystroke) and pins or unpins it with its pin button; every tile offers "Delete" on its
// contextual menu, which deletes the look's rows and raises Deleted.
//
// The tile shares its look and its samples with the browser that made it. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ModuleViews.h"
#include "images/Image.h"
#include "pages/StampraLook.h"
#include "toolkit/FlatUIObject.h"

class FlatUIImageButton;
class FlatUILabel;
class FlatUITextField;
class StampraCanvas;

class StylePreview : public FlatUIObject {
 public:
  static constexpr int kHeight = 210;
  static constexpr plat::Color kPinned{0x00FFFFFFu};    // a solid white pin
  static constexpr plat::Color kUnpinned{0xFFFFFFFFu};  // no pin at all
  static constexpr plat::Color kPinHover{0x80FFFFFFu};  // a half-transparent pin

  // The collage module's previews, which need the collage layer: it fills these when it
  // installs. Empty, a collage tile shows only its divider and the browser hands its tiles
  // no sample.
  struct CollageBranch {
    // The portrait sample the browser hands to collage tiles.
    std::function<ImagePtr()> mSample;
    // Draws the look around the collage being designed onto the tile's picture (g covers
    // the whole tile, width x height).
    std::function<void(plat::Graphics& g, int width, int height, const StampraLookPtr& look)>
        mRender;
  };
  static CollageBranch& Collage();

  // A grey picture standing in for a sample the project does not have: a record without a
  // row or a file, so nothing is ever looked up for it.
  static ImagePtr StandIn(int width, int height);

  // ---- construction
  StylePreview(StampraLookPtr look, bool personal);

  // ---- texts
  static std::string kUnnamedStyle();
  static std::string kDeleteItem();

  // ---- what the tile shows; the owner sets these before adding the tile
  bool Personal = false;  // one of the user's personal styles
  // 2 (branding) draws the two samples; any other kind goes to the collage branch.
  GlobalDefs::EnumSubProjects ProjectType = GlobalDefs::EnumSubProjects::Album;
  ImagePtr SampleHorizontal;  // landscape sample; null: a grey 300 x 200 stand-in
  ImagePtr SampleVertical;    // portrait sample; null: a grey 200 x 300 stand-in

  const StampraLookPtr& Look() const { return mLook; }
  // The rendered preview, exactly the tile's size; null before the first paint.
  const plat::PicturePtr& CachedView() const { return mCachedView; }
  // The name field or the name label, and the pin button (null on a default tile).
  const std::shared_ptr<FlatUITextField>& NameField() const { return mNameField; }
  const std::shared_ptr<FlatUILabel>& NameLabel() const { return mNameLabel; }
  const std::shared_ptr<FlatUIImageButton>& PinButton() const { return mPinButton; }

  // ---- events that owners bind
  // After the tile deleted its look's rows.
  Event<void(StylePreview& tile)> OnDeleted;

 protected:
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override;
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  void AddNameField();
  void AddPinButton();
  void AddNameLabel();
  void LookRenamed(const std::string& text);
  void MouseDownPin();
  void MouseOverPin();
  void MouseOutPin();
  plat::Color PinColor() const;
  void RenderStampraView();
  void RenderCollageView();
  // A new transparent picture of the tile's size with the divider along its bottom edge.
  plat::Graphics NewView();
  // The look around the image's page, fitted into box and centred on centre.
  void DrawSample(StampraCanvas& canvas, plat::Graphics& g, const ImagePtr& image, plat::Point box,
                  plat::Point centre);

  StampraLookPtr mLook;                           // the browser's look object, never copied
  plat::PicturePtr mCachedView;                   // the rendered preview; null: render
  std::shared_ptr<FlatUITextField> mNameField;    // personal tiles: the look's name
  std::shared_ptr<FlatUILabel> mNameLabel;        // default tiles: the look's name
  std::shared_ptr<FlatUIImageButton> mPinButton;  // personal tiles: pins the look
};

using StylePreviewPtr = std::shared_ptr<StylePreview>;
