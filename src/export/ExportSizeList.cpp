/*
 * Shows sizes as rows that are held twice: in ListEntries, which gives the order, and as children
 * of ChildLayer, which clips and scrolls them. Adding or removing a row changes both and then lays
 * out all rows again from the top. HandleOpen must have built the layer and the scroll bar before
 * any row exists, since the layout uses both.
 */
#include "export/ExportSizeList.h"

#include <algorithm>

namespace {

constexpr plat::Color kBackground{0xFFFFFFu};
constexpr plat::Color kOutline{0x80000000u};
constexpr plat::Color kTopEdge{0x58000000u};
constexpr plat::Color kShadow1{0xC0000000u};
constexpr plat::Color kShadow2{0xE8000000u};

// A plain layer over the whole list that follows its size.
FlatUIObjectPtr MakeLayer(int width, int height) {
  auto layer = std::make_shared<FlatUIObject>();
  layer->Reposition(0, 0, width, height);
  layer->LockRight = true;
  layer->LockBottom = true;
  return layer;
}

}  // namespace

// ---- opening and painting

void ExportSizeList::HandleOpen() {
  // The list owns the children whose events hold these handlers, so a strong pointer in a handler
  // would form a cycle and the list would never be freed. Each handler locks the weak pointer and
  // does nothing once the list is gone.
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<ExportSizeList>(weakSelf.lock()); };

  ChildLayer = MakeLayer(Width(), Height());
  ChildLayer->ConstrainChildren = true;
  AddChild(ChildLayer);

  Scrollbar = std::make_shared<FlatUIScrollbar>();
  Scrollbar->Reposition(Width() - kScrollbarWidth, 0, kScrollbarWidth, Height());
  Scrollbar->OnValueChanged.Bind([self](int value) {
    if (auto list = self()) list->OnScroll(value);
  });
  AddChild(Scrollbar);
  // Reads the height of ChildLayer, so the layer has to exist by now.
  UpdateScrollbar();

  mFrameLayer = MakeLayer(Width(), Height());
  mFrameLayer->OnPaint.Bind([self](plat::Graphics& g, const std::vector<plat::Rect>&) {
    if (auto list = self()) list->DrawFrame(g);
  });
  AddChild(mFrameLayer);
}

void ExportSizeList::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(kBackground);
  g.FillRect(0, 0, Width(), Height());
}

void ExportSizeList::DrawFrame(plat::Graphics& g) {
  const int w = Width();
  g.SetForeColor(kOutline);
  g.DrawRect(0, 0, w, Height());
  g.SetForeColor(kTopEdge);
  g.DrawLine(0, 0, w, 0);
  g.SetForeColor(kShadow1);
  g.DrawLine(1, 1, w - 2, 1);
  g.SetForeColor(kShadow2);
  g.DrawLine(1, 2, w - 2, 2);
}

// ---- sizes

bool ExportSizeList::SameSize(const BatchExportSize& a, const BatchExportSize& b) {
  return a.Format == b.Format && a.Quality == b.Quality && a.MaxSize == b.MaxSize;
}

bool ExportSizeList::SizeIsRedundant(const BatchExportSize& size) const {
  // Rows without a size are passed over and match nothing.
  return std::any_of(ListEntries.begin(), ListEntries.end(),
                     [&](const auto& row) { return row->Size && SameSize(*row->Size, size); });
}

void ExportSizeList::AddSize(const BatchExportSizePtr& size) {
  if (!size || !ChildLayer || SizeIsRedundant(*size)) return;
  auto row = std::make_shared<ExportSizeListEntry>();
  row->Reposition(0, 0, Width(), ExportSizeListEntry::kHeight);
  // Set before AddChild, because the row makes its text once, when it opens.
  row->Size = size;
  ListEntries.insert(ListEntries.begin(), row);
  ChildLayer->AddChild(row);
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  // The row owns this handler, so it too is captured weakly. During a click the locked pointer
  // keeps the row alive, even if the owner's handler removes it from the list.
  std::weak_ptr<ExportSizeListEntry> weakRow = row;
  row->OnMouseDown.Bind([weakSelf, weakRow](int, int) {
    auto list = std::static_pointer_cast<ExportSizeList>(weakSelf.lock());
    auto clicked = weakRow.lock();
    return list && clicked && list->ListEntryClicked(clicked);
  });
  ArrangeChildren();
  Invalidate();
}

void ExportSizeList::RemoveSize(const BatchExportSizePtr& size) {
  if (!size) return;
  for (auto it = ListEntries.rbegin(); it != ListEntries.rend(); ++it) {
    if (!(*it)->Size || !SameSize(*(*it)->Size, *size)) continue;
    // A copy of the pointer, so the row outlives its place in the vector until this block ends.
    const ExportSizeListEntryPtr row = *it;
    row->Close();
    // A reverse iterator's base() is the element after the one it points to, so the next one's
    // base() is the row itself: with three rows and a match at index 2, it.base() is end() and
    // std::next(it).base() is index 2. The erase invalidates the iterators, hence the return
    // below.
    ListEntries.erase(std::next(it).base());
    ArrangeChildren();
    Invalidate();
    return;
  }
}

bool ExportSizeList::ListEntryClicked(const ExportSizeListEntryPtr& row) {
  if (OnSizeClicked.IsBound()) OnSizeClicked.Raise(row->Size);
  Invalidate();
  return true;
}

// ---- scrolling

void ExportSizeList::ArrangeChildren() {
  Scrollbar->SetValue(0);
  for (size_t i = 0; i < ListEntries.size(); ++i)
    ListEntries[i]->SetTop(int(i) * ListEntries[i]->Height());
  UpdateScrollbar();
}

void ExportSizeList::UpdateScrollbar() {
  if (!Scrollbar) return;
  // One row is added to the count for the empty row at the end: ten rows of 20 in a layer 130 high
  // give 11 * 20 - 130 = 90.
  const int range =
      ListEntries.empty()
          ? 0
          : (int(ListEntries.size()) + 1) * ListEntries.front()->Height() - ChildLayer->Height();
  Scrollbar->SetMaximum(range);
  Scrollbar->PageSize = ChildLayer->Height();
  // Shown also with nothing to scroll: the recent-size lists never overflow, and a longer
  // batch list keeps the bar in the same place as it grows.
  Scrollbar->SetVisible(true);
}

void ExportSizeList::OnScroll(int value) {
  if (ChildLayer) ChildLayer->ScrollTo(0, value);
}

bool ExportSizeList::HandleMouseWheel(int, int, int, int deltaY) {
  if (Scrollbar) Scrollbar->ScrollByWheel(deltaY);
  return false;
}
