#pragma once
// What the two picture rows of the navigation panels share (MenuImageItemLg, 250 x 72,
// and MenuImageItemSm, 250 x 36): a picture stretched into a fixed rectangle at the left
// and a caption label beside it, on the row base's idle, hover or active background.

#include <memory>
#include <string>

#include "foundation/Theme.h"
#include "platform/Picture.h"
#include "platform/Rect.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/MenuItemBase.h"

class MenuImageItem : public MenuItemBase {
 public:
  // Where a row kind draws its parts.
  struct Layout {
    int width, height;   // the row
    plat::Rect picture;  // the picture's rectangle
    int labelLeft;       // the label's left edge before the indent is added
    int labelTop;
    int labelWidth, labelHeight;
    double fontSize;
    bool closeMark;  // the tinted picture carries the close mark
  };

  MenuImageItem(const std::string& caption, plat::Color idle, plat::Color hover, plat::Color active)
      : MenuItemBase(caption, idle, hover, active) {}

  plat::PicturePtr BtnPic;  // the row's picture; none draws nothing
  bool UseOverlay = false;  // draw the picture's shape in white

 protected:
  // The two constructors of a row kind: with the given colours, and with the theme's
  // picture-row colours.
  template <class Row>
  static std::shared_ptr<Row> CreateRow(const Layout& layout, plat::PicturePtr picture,
                                        const std::string& caption, int indent,
                                        plat::Color textColor, plat::Color idle, plat::Color hover,
                                        plat::Color active) {
    auto row = std::make_shared<Row>(caption, idle, hover, active);
    row->Constructor(layout, std::move(picture), caption, indent, textColor);
    return row;
  }
  template <class Row>
  static std::shared_ptr<Row> CreateThemedRow(const Layout& layout, plat::PicturePtr picture,
                                              const std::string& caption, int indent) {
    using namespace GlobalDefs::Theme;
    return CreateRow<Row>(layout, std::move(picture), caption, indent, MenuTextColor,
                          NavSubProjItemIdleBg, NavNewProjHoverBg, NavSubProjItemActiveBg);
  }

  // Picture, label and size by the layout; the label keeps the text colour and indent.
  void Constructor(const Layout& layout, plat::PicturePtr picture, const std::string& caption,
                   int indent, plat::Color textColor);
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

  FlatUILabelPtr MenuLbl;  // the caption, the row's only child

 private:
  Layout mLayout{};  // the row kind's geometry
};
