#include "toolkit/FieldBox.h"

namespace {

constexpr plat::Color kFrame{0x808080u};
constexpr plat::Color kTopEdge{0x585858u};
constexpr plat::Color kShadowDark{0xC0C0C0u};
constexpr plat::Color kShadowLight{0xE8E8E8u};

}  // namespace

void FieldBox::Draw(plat::Graphics& g, int w, int h, bool enabled, plat::Color fill) {
  g.SetForeColor(enabled ? fill : kDisabledFill);
  g.FillRect(0, 0, w, h);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(kFrame);
  g.DrawRect(0, 0, w, h);
  g.SetForeColor(kTopEdge);
  g.DrawLine(0, 0, w, 0);
  g.SetForeColor(kShadowDark);
  g.DrawLine(1, 1, w - 2, 1);
  if (enabled) {
    g.SetForeColor(kShadowLight);
    g.DrawLine(1, 2, w - 2, 2);
  }
}
