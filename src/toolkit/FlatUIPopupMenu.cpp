#include "toolkit/FlatUIPopupMenu.h"

#include <algorithm>

#include "foundation/FException.h"
#include "foundation/FontManager.h"
#include "foundation/Theme.h"
#include "platform/Keys.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/ToolkitPictures.h"

namespace {

constexpr plat::Color kBlack{0x000000u};
constexpr plat::Color kWhite{0xFFFFFFu};

}  // namespace

FlatUIPopupMenu::~FlatUIPopupMenu() {
  // An open panel hangs in the root's tree, not in ours: take it away with us.
  if (mPopup) mPopup->Close();
}

// ---- rows

int FlatUIPopupMenu::ListIndex() {
  if (mListIndex < 0 || mListIndex >= int(List.size())) mListIndex = -1;
  return mListIndex;
}

std::string FlatUIPopupMenu::Text() {
  const int index = ListIndex();
  return index < 0 ? std::string() : List[size_t(index)];
}

void FlatUIPopupMenu::AddRow(const std::string& text) { List.push_back(text); }

void FlatUIPopupMenu::AddRows(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) AddRow(text);
}

void FlatUIPopupMenu::DeleteAllRows() { List.clear(); }

void FlatUIPopupMenu::InsertRow(int index, const std::string& text) {
  if (index < 0 || index > int(List.size()))
    throw FException("FlatUIPopupMenu.InsertRow: index out of bounds.");
  List.insert(List.begin() + index, text);
}

void FlatUIPopupMenu::RemoveRow(int index) {
  if (index < 0 || index >= int(List.size()))
    throw FException("FlatUIPopupMenu.RemoveRow: index out of bounds.");
  List.erase(List.begin() + index);
}

// ---- closed control

void FlatUIPopupMenu::HandleOpen() { MouseCursor = plat::Cursor::Arrow(); }

void FlatUIPopupMenu::BuildIcon(int size) {
  Icon.reset();
  plat::PicturePtr arrows = ToolkitPictures::UpDownArrowsIcon();
  if (!arrows || size <= 0) return;
  // The mark is the arrows' shape in black, whatever colours the resource has.
  auto icon = plat::Picture::Create(size, size);
  icon->Fill(kBlack);
  auto mask = plat::Picture::Create(size, size);
  mask->Fill(kWhite);
  plat::Graphics g = plat::Graphics::ForPicture(mask);
  g.DrawPicture(arrows->Mask(), 0, 0, size, size, 0, 0, arrows->Width(), arrows->Height());
  icon->ApplyMask(*mask);
  Icon = icon;
}

void FlatUIPopupMenu::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const int w = Width();
  const int h = Height();
  DrawBevelBox(g, false, false);
  const int index = ListIndex();
  if (index != -1) {
    g.SetForeColor(kBlack);
    g.SetTextFont(FontManager::FontWithFallback(TextFont, ""));
    g.SetTextSize(TextSize);
    g.DrawString(List[size_t(index)], kTextLeft, int((h - g.TextHeight()) / 2 + g.TextAscent()));
  }
  if (!Icon || Icon->Height() != h - 4) BuildIcon(h - 4);
  if (Icon) g.DrawPicture(Icon, w - h + 2, 2);
}

bool FlatUIPopupMenu::HandleMouseDown(int, int) {
  if (!mPopup) {
    SetHasFocus(true);
    MakePopup();
  } else {
    SetHasFocus(false);
  }
  return true;
}

// ---- the open panel

void FlatUIPopupMenu::MakePopup() {
  if (List.empty()) return;
  const int w = Width();
  const int h = Height();
  const int absLeft = AbsoluteLeft();
  const int absTop = AbsoluteTop();
  const int n = int(List.size());
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();

  mPopup = std::make_shared<FlatUIObject>();
  mPopup->SetLeft(absLeft + 2);
  mPopup->SetTop(absTop - 2);
  mPopup->SetWidth(w - 4);
  mPopup->OnPaint.Bind([weakSelf](plat::Graphics& g, const std::vector<plat::Rect>&) {
    if (auto self = std::static_pointer_cast<FlatUIPopupMenu>(weakSelf.lock())) self->PopupPaint(g);
  });

  for (int i = 0; i < n; ++i) {
    auto row = std::make_shared<FlatUIObject>();
    mPopupRows.push_back(row);
    row->SetWidth(w - 8);
    row->SetHeight(h);
    row->SetTop(2 + i * h);
    row->SetLeft(2);
    row->MouseCursor = plat::Cursor::Arrow();
    auto label = std::make_shared<FlatUILabel>(List[size_t(i)], TextSize, TextFont);
    mPopupText.push_back(label);
    label->SetLeft(kRowTextLeft);
    label->SetTop(int((h - label->Height()) / 2.0));
    row->AddChild(label);
    BindRow(row);
    mPopup->AddChild(row);
  }
  PlacePopup(absTop, h);
  RecursiveParent()->AddChild(mPopup);
  SetWatchesMoves(true);
}

void FlatUIPopupMenu::PlacePopup(int absTop, int rowHeight) {
  const int n = int(mPopupRows.size());
  const int fullHeight = n * rowHeight + 4;
  auto host = ParentHostCanvas();
  if (!host || mPopup->Top() + fullHeight <= host->Height()) {
    // Downward: the first row lies over the control.
    mPopup->SetHeight(fullHeight);
    RowMouseEnter(mPopupRows.front().get());
    return;
  }
  // Upward, so that the last row lies over the control; but the panel never leaves the
  // host: a list taller than the host is cut to its height and scrolls, with the rows
  // shifted so that the highlighted last row is in view (over the control where it can be).
  const int room = std::max(host->Height(), rowHeight + 4);
  const int height = std::min(fullHeight, room);
  mPopup->SetHeight(height);
  mPopup->SetTop(std::clamp(absTop + rowHeight + 2 - fullHeight, 0, room - height));
  mPopup->ConstrainChildren = true;
  const int lastRowTop = mPopup->Top() + 2 + (n - 1) * rowHeight;
  ScrollRows(lastRowTop - absTop);
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  mPopup->OnMouseWheel.Bind([weakSelf, rowHeight](int, int, int, int deltaY) {
    auto self = std::static_pointer_cast<FlatUIPopupMenu>(weakSelf.lock());
    if (!self) return false;
    self->ScrollRows(self->mScrollOffset + deltaY * rowHeight);
    return true;
  });
  RowMouseEnter(mPopupRows.back().get());
}

void FlatUIPopupMenu::ScrollRows(int offset) {
  if (!mPopup || mPopupRows.empty()) return;
  const int rowHeight = mPopupRows.front()->Height();
  const int hidden = int(mPopupRows.size()) * rowHeight + 4 - mPopup->Height();
  mScrollOffset = std::clamp(offset, 0, std::max(0, hidden));
  for (size_t i = 0; i < mPopupRows.size(); ++i)
    mPopupRows[i]->SetTop(2 + int(i) * rowHeight - mScrollOffset);
  mPopup->Invalidate();
}

void FlatUIPopupMenu::BindRow(const FlatUIObjectPtr& row) {
  std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
  std::weak_ptr<FlatUIObject> weakRow = row;
  auto menu = [weakSelf] { return std::static_pointer_cast<FlatUIPopupMenu>(weakSelf.lock()); };
  row->OnPaint.Bind([menu, weakRow](plat::Graphics& g, const std::vector<plat::Rect>&) {
    auto self = menu();
    auto r = weakRow.lock();
    if (self && r) self->RowPaint(r.get(), g);
  });
  row->OnMouseExit.Bind([menu, weakRow] {
    auto self = menu();
    auto r = weakRow.lock();
    if (self && r) self->RowMouseExit(r.get());
  });
  row->OnMouseEnter.Bind([menu, weakRow](int, int) {
    auto self = menu();
    auto r = weakRow.lock();
    if (self && r) self->RowMouseEnter(r.get());
  });
  row->OnMouseDown.Bind([menu, weakRow](int, int) {
    auto self = menu();
    auto r = weakRow.lock();
    return self && r ? self->RowMouseDown(r.get()) : false;
  });
}

int FlatUIPopupMenu::RowIndex(const FlatUIObject* row) const {
  for (size_t i = 0; i < mPopupRows.size(); ++i) {
    if (mPopupRows[i].get() == row) return int(i);
  }
  return -1;
}

void FlatUIPopupMenu::RowMouseEnter(const FlatUIObject* row) {
  mMouseOverIndex = RowIndex(row);
  if (mPopup) mPopup->Invalidate();
}

void FlatUIPopupMenu::RowMouseExit(const FlatUIObject* row) {
  const int index = RowIndex(row);
  if (index != -1 && index == mMouseOverIndex) {
    mMouseOverIndex = -1;
    mPopupRows[size_t(index)]->Invalidate();
  }
}

void FlatUIPopupMenu::PopupPaint(plat::Graphics& g) {
  if (mPopup) mPopup->DrawBevelBox(g, false, false);
}

void FlatUIPopupMenu::RowPaint(const FlatUIObject* row, plat::Graphics& g) {
  const int index = RowIndex(row);
  g.SetForeColor(index == mMouseOverIndex ? GlobalDefs::Theme::PopupMenuHoverBg : kWhite);
  g.FillRect(0, 0, row->Width(), row->Height());
  if (index != -1 && index == ListIndex()) {
    if (plat::PicturePtr check = ToolkitPictures::MiniCheckIcon()) {
      g.DrawPicture(check, 0, int(Height() / 2.0 - check->Height() / 2.0));
    }
  }
}

// ---- choosing and closing

bool FlatUIPopupMenu::RowMouseDown(const FlatUIObject* row) {
  const int index = RowIndex(row);
  if (index != -1 && index < int(List.size())) {
    mListIndex = index;
    OnChange.Raise(List[size_t(index)]);
    Invalidate();
  }
  SetHasFocus(false);
  DeletePopup();
  return true;
}

void FlatUIPopupMenu::HandleFocusLost() { DeletePopup(); }

bool FlatUIPopupMenu::HandleKeyDown(const std::string& key) {
  if (!mPopup) return FlatUIObject::HandleKeyDown(key);
  const char code = key.size() == 1 ? key[0] : 0;
  switch (code) {
    // Tab moves the focus on, which closes the panel as any loss of the focus does.
    case plat::KeyCode::Tab: return false;
    case plat::KeyCode::Escape: SetHasFocus(false); break;
    case plat::KeyCode::Up: MoveHighlight(-1); break;
    case plat::KeyCode::Down: MoveHighlight(1); break;
    case plat::KeyCode::Return:
      // With no row highlighted (the pointer left the rows) Return chooses nothing.
      if (mMouseOverIndex != -1) return RowMouseDown(mPopupRows[size_t(mMouseOverIndex)].get());
      break;
    default: break;
  }
  return true;
}

void FlatUIPopupMenu::MoveHighlight(int step) {
  if (mPopupRows.empty()) return;
  const int last = int(mPopupRows.size()) - 1;
  // From no highlight, Down starts at the first row and Up at the last.
  const int from = mMouseOverIndex != -1 ? mMouseOverIndex : (step > 0 ? -1 : last + 1);
  mMouseOverIndex = std::clamp(from + step, 0, last);
  // A panel cut to the host's height scrolls just enough to show the row.
  const int rowHeight = mPopupRows.front()->Height();
  const int rowTop = 2 + mMouseOverIndex * rowHeight;
  if (rowTop < mScrollOffset + 2) ScrollRows(rowTop - 2);
  if (rowTop + rowHeight > mScrollOffset + mPopup->Height() - 2)
    ScrollRows(rowTop + rowHeight + 2 - mPopup->Height());
  mPopup->Invalidate();
}

// The panel would stay where the control was: close it, choosing nothing.
void FlatUIPopupMenu::HandleAncestorMoved() { DeletePopup(); }

void FlatUIPopupMenu::HandleClose() {
  // A control that leaves the tree never loses the focus, so its panel would stay over the
  // window for good.
  DeletePopup();
  FlatUIObject::HandleClose();
}

void FlatUIPopupMenu::DeletePopup() {
  if (!mPopup) return;
  const FlatUIObjectPtr panel = mPopup;
  mPopup.reset();
  mPopupRows.clear();
  mPopupText.clear();
  mMouseOverIndex = -1;
  mScrollOffset = 0;
  SetWatchesMoves(false);
  panel->Close();
}
