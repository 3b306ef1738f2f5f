/*
 * Builds captions, hover plates, row holders and scroll bars, each placed from the panel's size at
 * the time of the call and then added as its child.
 */
#include "home/NavListParts.h"

#include <memory>

#include "foundation/Theme.h"
#include "shell/NavPanelBase.h"

namespace Theme = GlobalDefs::Theme;

FlatUILabelPtr NavListParts::AddLabel(FlatUIObject& panel, const std::string& caption, double size,
                                      int left, int top, int width, int height,
                                      const std::string& font) {
  auto label = std::make_shared<FlatUILabel>(caption, size, font);
  label->TextColor = Theme::MenuTextColor;
  label->Reposition(left, top, width, height);
  panel.AddChild(label);
  return label;
}

FlatUIObjectPtr NavListParts::AddHoverPlate(FlatUIObject& panel, int top, int height) {
  auto plate = std::make_shared<FlatUIObject>();
  plate->BackColor = Theme::NavProjBg;
  plate->Reposition(0, top, NavPanelBase::kWidth, height);
  // The plate owns both handlers, so a shared pointer to itself in them would keep it alive for
  // good.
  std::weak_ptr<FlatUIObject> weak = plate;
  plate->OnMouseEnter.Bind([weak](int, int) {
    if (auto p = weak.lock()) {
      p->BackColor = Theme::NavNewProjHoverBg;
      p->Invalidate();
    }
  });
  plate->OnMouseExit.Bind([weak] {
    if (auto p = weak.lock()) {
      p->BackColor = Theme::NavProjBg;
      p->Invalidate();
    }
  });
  panel.AddChild(plate);
  return plate;
}

FlatUIObjectPtr NavListParts::AddListHolder(FlatUIObject& panel, int top) {
  auto holder = std::make_shared<FlatUIObject>();
  // The panel needs its height before this call: 600 with top 100 gives a holder of 500, and
  // LockBottom applies from there on.
  holder->Reposition(0, top, NavPanelBase::kWidth, panel.Height() - top);
  holder->LockBottom = true;
  holder->ConstrainChildren = true;
  panel.AddChild(holder);
  return holder;
}

FlatUIScrollbarPtr NavListParts::AddScrollBar(FlatUIObject& panel, int top, int maximum) {
  auto bar = std::make_shared<FlatUIScrollbar>();
  FitScrollBar(*bar, panel, top, maximum);
  panel.AddChild(bar);
  return bar;
}

// Sets no locks on the bar, so it can be called again to refit an existing bar when the panel's
// size or the list's length changes. The page size and the bar's height are the same value, the
// panel's height below top.
void NavListParts::FitScrollBar(FlatUIScrollbar& bar, const FlatUIObject& panel, int top,
                                int maximum) {
  bar.PageSize = panel.Height() - top;
  bar.Reposition(panel.Width() - kScrollBarWidth, top, kScrollBarWidth, panel.Height() - top);
  bar.SetMaximum(maximum);
}
