#include "canvas/SubMenuPanel.h"

void SubMenuPanel::AddChild(FlatUIObjectPtr child) { FlatUIObject::AddChild(std::move(child)); }

void SubMenuPanel::AddButton(const std::string&, std::function<void(SubMenuButton&)>) {}

void SubMenuPanel::ArrangeChildren() {}

void SubMenuPanel::HandlePaint(plat::Graphics&, const std::vector<plat::Rect>&) {}
