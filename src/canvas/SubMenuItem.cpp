#include "canvas/SubMenuItem.h"

void SubMenuItem::HandleMouseEnter(int, int) {}

void SubMenuItem::HandleMouseExit() {}

void SubMenuItem::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  HandleRowPaint(g, areas);
}

void SubMenuItem::HandleRowPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  OnRowPaint.Raise(g, areas);
}

FlatUIColorPickerPtr SubMenuItem::AddColorPicker(int, int, std::function<void(plat::Color)>) {
  return std::make_shared<FlatUIColorPicker>();
}

FlatUILabelPtr SubMenuItem::AddLabel(int, int, const std::string& text, int size) {
  return std::make_shared<FlatUILabel>(text, size, "Open Sans Light");
}

FlatUISliderPtr SubMenuItem::AddSlider(int, int, std::function<void(int)>) {
  return std::make_shared<FlatUISlider>();
}

std::shared_ptr<FlatUITextField> SubMenuItem::AddTextField(int, int,
                                                           std::function<void(const std::string&)>,
                                                           int) {
  return std::make_shared<FlatUITextField>();
}
