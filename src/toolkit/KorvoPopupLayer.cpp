#include "toolkit/KorvoPopupLayer.h"

std::shared_ptr<KorvoPopupLayer> KorvoPopupLayer::Create(const KorvoPopupPtr& panel) {
  auto layer = std::make_shared<KorvoPopupLayer>();
  layer->ShowPanel(panel);
  layer->StartingPanel = panel;
  return layer;
}

bool KorvoPopupLayer::HandleMouseDown(int, int) { return true; }

void KorvoPopupLayer::HandleOpen() {
  SetLeft(0);
  SetTop(0);
  if (auto parent = Parent()) {
    SetWidth(parent->Width());
    SetHeight(parent->Height());
  }
  LockLeft = LockTop = LockRight = LockBottom = true;
  BackColor = kDimColor;
  RecenterPanel();
}

void KorvoPopupLayer::HandleResized() { RecenterPanel(); }
