#include "canvas/LineTypeMenuItem.h"

#include "canvas/WeakHandler.h"

namespace {

constexpr int kRowHeight = 38;
constexpr int kPopupWidth = 90;
constexpr int kPopupHeight = 20;
constexpr int kPopupRightGap = 18;
constexpr int kRowsIndex = 0;
constexpr int kColumnsIndex = 1;

}  // namespace

void LineTypeMenuItem::HandleOpen() {
  SetHeight(kRowHeight);
  ToolTip = kToolTip;
  auto label = AddLabel(12, 0, kLayoutTypeText, 16);
  label->SetTop((kRowHeight - label->Height()) / 2);

  PopupMenu = std::make_shared<FlatUIPopupMenu>();
  PopupMenu->Reposition(Width() - kPopupWidth - kPopupRightGap, (kRowHeight - kPopupHeight) / 2,
                        kPopupWidth, kPopupHeight);
  PopupMenu->AddRow(kRowsRow);
  PopupMenu->AddRow(kColumnsRow);
  PopupMenu->OnChange.Bind(WeakHandler(this, &LineTypeMenuItem::PopupChange));
  PopupMenu->LockLeft = false;
  PopupMenu->LockRight = true;
  AddChild(PopupMenu);
}

void LineTypeMenuItem::SetColumns() { Select(kColumnsIndex); }

void LineTypeMenuItem::SetRows() { Select(kRowsIndex); }

void LineTypeMenuItem::Select(int index) {
  PopupMenu->SetListIndex(index);
  PopupMenu->Invalidate();
}

void LineTypeMenuItem::PopupChange(const std::string& text) { OnLineTypeChanged.Raise(text); }
