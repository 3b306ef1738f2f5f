#pragma once
// Binds a panel's text row to a click handler that is given the row. The row is held
// weakly, so the binding never keeps it alive, and a click after it is gone does nothing.

#include <functional>
#include <memory>

#include "shell/MenuTextItem.h"

inline void BindRowClick(const std::shared_ptr<MenuTextItem>& row,
                         std::function<void(MenuTextItem&)> handler) {
  std::weak_ptr<MenuTextItem> weakRow = row;
  row->OnClick.Bind([handler = std::move(handler), weakRow] {
    if (auto clicked = weakRow.lock()) handler(*clicked);
  });
  row->Initialized = true;
}
