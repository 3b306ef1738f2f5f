#include "shell/MenuImageItem.h"

#include <algorithm>

#include "foundation/Theme.h"
#include "platform/Silhouette.h"
#include "shell/Pictures.h"

void MenuImageItem::Constructor(const Layout& layout, plat::PicturePtr picture,
                                const std::string& caption, int indent, plat::Color textColor) {
  mLayout = layout;
  BtnPic = std::move(picture);
  MenuLbl = std::make_shared<FlatUILabel>(caption, layout.fontSize, "Open Sans");
  MenuLbl->TextColor = textColor;
  // The indent moves the label's left edge only: its right edge stays inside the row, so a
  // caption cut short shows its ellipsis.
  MenuLbl->Reposition(indent + layout.labelLeft, layout.labelTop,
                      std::max(0, layout.labelWidth - indent), layout.labelHeight);
  AddChild(MenuLbl);
  SetWidth(layout.width);
  SetHeight(layout.height);
}

void MenuImageItem::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  if (!BtnPic) return;
  const plat::Rect& r = mLayout.picture;
  auto drawStretched = [&](const plat::PicturePtr& picture) {
    if (picture)
      g.DrawPicture(picture, r.Left, r.Top, r.Width, r.Height, 0, 0, picture->Width(),
                    picture->Height());
  };
  if (UseOverlay) {
    // Rebuilt on every paint: the rows are few and small, and nothing stale can show.
    drawStretched(plat::Silhouette(BtnPic, GlobalDefs::Theme::ImageOverlay));
    if (mLayout.closeMark) drawStretched(Pictures::DZCloseIcon());
  } else {
    drawStretched(BtnPic);
  }
}
