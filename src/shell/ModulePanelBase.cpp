/*
 * Ties an option panel's opening and closing to the navigation bar above it and to saving its
 * item, and builds its child widgets. The bar is looked up on opening and held weakly, so closing
 * can still notify it without keeping it alive. The builders set a widget up fully before adding
 * it as a child.
 */
#include "shell/ModulePanelBase.h"

#include "foundation/Theme.h"
#include "shell/IProjectManager.h"
#include "shell/NavPanelBase.h"

ModulePanelBase::ModulePanelBase(std::shared_ptr<void> item, bool autoSave, bool includeHitArea)
    : CurrentItem(std::move(item)), mAutoSave(autoSave), mIncludeHitArea(includeHitArea) {
  SetWidth(kWidth);
  SetHeight(kHeight);
}

void ModulePanelBase::HandleOpen() {
  LogPanelOpening(*this);
  // Found before the announcement that needs it; HandlePanelOpen runs last, so OnOpen's listeners
  // act after the bar has been told.
  mHitAreaHost = HitAreaHost::Above(*this);
  if (mIncludeHitArea) AnnounceHitArea();
  HandlePanelOpen();
}

void ModulePanelBase::HandleClosed() {
  // Saved before the hit area moves, so a view that follows finds the item stored.
  if (mAutoSave && CurrentItem) IProjectManager::Instance().SaveCurrentItem(CurrentItem);
  // Uses the bar remembered from opening; if that bar is gone by now, nothing is announced.
  if (mIncludeHitArea) AnnounceHitArea();
}

void ModulePanelBase::AnnounceHitArea() {
  if (auto host = mHitAreaHost.lock()) host->PanelsChanged();
}

FlatUILabelPtr ModulePanelBase::AddLabel(const std::string& text, double fontSize,
                                         const std::string& fontName, int left, int top, int width,
                                         int height) {
  auto label = std::make_shared<FlatUILabel>(text, fontSize, fontName);
  label->Reposition(left, top, width, height);
  label->TextColor = GlobalDefs::Theme::MenuTextColor;
  AddChild(label);
  return label;
}

std::shared_ptr<FlatUINumberField> ModulePanelBase::AddNumberField(
    const std::string& text, std::function<void(double)> valueChanged, bool liveUpdate, int left,
    int top, int width, int height) {
  auto field = std::make_shared<FlatUINumberField>();
  field->Reposition(left, top, width, height);
  field->Text = text;
  field->LiveUpdate = liveUpdate;
  // Counts number fields only: the first gets 0, the next 1, and labels and sliders take no
  // number.
  field->TabStop = mNextTabStop++;
  if (valueChanged) field->OnValueChanged.Bind(std::move(valueChanged));
  AddChild(field);
  return field;
}

std::shared_ptr<FlatUISlider> ModulePanelBase::AddSlider(
    int minimum, int maximum, std::function<void(int)> valueChanged,
    std::function<void(int, int)> doubleClick) {
  auto slider = std::make_shared<FlatUISlider>();
  slider->Minimum = minimum;
  slider->Maximum = maximum;
  if (valueChanged) slider->OnValueChanged.Bind(std::move(valueChanged));
  if (doubleClick) slider->OnDoubleClick.Bind(std::move(doubleClick));
  AddChild(slider);
  return slider;
}
