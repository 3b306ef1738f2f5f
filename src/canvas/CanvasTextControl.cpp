/*
 * Edits one text line of the page through dragging, a button bar and the lists and entry panel
 * that hang from it. The handlers that change the text give up if it is gone, take an undo
 * snapshot before the change, and then have the result redrawn. Font list, layering list and text
 * entry share the base's single drop-down slot and are told apart by IdString, which lets a second
 * click on the same button close its panel. Changes that can alter the text's box end in
 * RedrawAndFollow, which repaints the canvas and then lays the control over the text again.
 */
#include "canvas/CanvasTextControl.h"

#include <algorithm>

#include "canvas/CanvasPageLink.h"
#include "canvas/FontSubMenu.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/LayeringList.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/SubMenuButton.h"
#include "canvas/TextEntryPanel.h"
#include "canvas/WeakHandler.h"
#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

// Where a list under a bar button goes: centred under the button, kept within the bar.
int UnderButton(const MiniMenu& menu, const MiniMenuButton& button, int listWidth) {
  const double centred = button.Left() + button.Width() / 2.0 - listWidth / 2.0;
  // The list stops short of the bar's right end by the bar's spacing plus its height. With a bar
  // 300 wide and 30 high, a spacing of 4 and a list 80 wide, that is 186. A list too wide for this
  // starts at 0.
  const double rightmost = menu.Width() - menu.Spacing - menu.Height() - listWidth;
  return std::max(0, static_cast<int>(std::min(rightmost, centred)));
}

}  // namespace

CanvasTextControl::CanvasTextControl(const CanvasTextPtr& text) : mText(text) {
  LockWHRatio = true;
  // mText is already set here. During construction the call resolves to this class's
  // ResyncPosition, even for a derived object.
  ResyncPosition();
}

// Null when the text is gone, when its parent is not a CanvasPageLink, or when the link has been
// detached from its canvas. The pointer is raw, so callers fetch it afresh and test it instead of
// storing it.
KorvoCanvas* CanvasTextControl::TextCanvas() const {
  auto text = HandledTextBox();
  if (!text) return nullptr;
  auto link = std::dynamic_pointer_cast<CanvasPageLink>(text->GetParentCanvas());
  return link ? link->Canvas() : nullptr;
}

// The id keeps the drags of two texts apart in the history, while the steps of one drag share a
// key. A text without an id uses the action alone.
std::string CanvasTextControl::UndoKey(const char* action) const {
  auto text = HandledTextBox();
  return (text && text->Id ? text->Id->GuidString() : std::string()) + action;
}

bool CanvasTextControl::DropDownIs(const char* id) const {
  return DropDown() && DropDown()->IdString == id;
}

void CanvasTextControl::ResyncPosition() {
  auto text = HandledTextBox();
  if (!text) return;
  ResetPosition(static_cast<int>(text->Left()), static_cast<int>(text->Top()),
                static_cast<int>(text->Width()), static_cast<int>(text->Height()));
}

void CanvasTextControl::RedrawAndFollow() {
  if (auto* canvas = TextCanvas()) canvas->Refresh();
  ResyncPosition();
}

void CanvasTextControl::AddMenuItems() {
  auto text = HandledTextBox();
  Menu->AddTextButton("", WeakHandler(this, &CanvasTextControl::SelectFont), "");
  // Relies on the font button being the bar's first child; a button added before it would be
  // stored in its place and receive the font's name.
  FontButton = std::dynamic_pointer_cast<MiniMenuButton>(Menu->Children.front());
  Menu->AddImageButton(Pictures::RotateIcon(), WeakHandler(this, &CanvasTextControl::Rotate), "");
  Menu->AddImageButton(Pictures::Textbring2front(),
                       WeakHandler(this, &CanvasTextControl::BringToFront), "");
  Menu->AddImageButton(Pictures::Textbold(), WeakHandler(this, &CanvasTextControl::Bold), "");
  Menu->AddImageButton(Pictures::Textitalic(), WeakHandler(this, &CanvasTextControl::Italic), "");
  Menu->AddColorButton(text ? text->TextColor : plat::Color(0x00000000u),
                       WeakHandler(this, &CanvasTextControl::ColorPicked), "");
  Menu->AddImageButton(Pictures::Textedit1(), WeakHandler(this, &CanvasTextControl::Edit), "");
  Menu->AddCloseButton(WeakHandler(this, &CanvasTextControl::Delete), "");
}

void CanvasTextControl::RefreshButtons() {
  auto text = HandledTextBox();
  auto button = FontButton.lock();
  if (!button || !text) return;
  button->SetText(text->TextFont.empty() ? kDefaultFontCaption : text->TextFont);
  // The caption's length changes with the font's name, so the bar is laid out again.
  Menu->ArrangeChildren();
}

void CanvasTextControl::CornerDragged(int left, int top, int width, int height) {
  auto text = HandledTextBox();
  auto* canvas = TextCanvas();
  if (!text || !canvas) return;
  // Runs at each step of the drag with the same key, and before DragChildTo changes the text.
  History::Instance().TakeSnapshot(UndoKey(" Resized"));
  canvas->DragChildTo(text, left, top, width, height);
  canvas->Invalidate();
}

void CanvasTextControl::SideDragged(const std::string&, Math::Vector2D& delta) {
  auto text = HandledTextBox();
  auto* canvas = TextCanvas();
  if (!text || !canvas) return;
  History::Instance().TakeSnapshot(UndoKey(" Moved"));
  // Moves stop at the canvas's right and bottom edges; the canvas bounds the rest.
  delta.X = std::min(delta.X, canvas->Width() - text->Left() - text->Width());
  // In a canvas 600 high, a text at 500 with a height of 80 can go down by 20 at most. delta is
  // the caller's own vector, so the shortened move is visible to it as well.
  delta.Y = std::min(delta.Y, canvas->Height() - text->Top() - text->Height());
  canvas->DragChildTo(text, text->Left() + delta.X, text->Top() + delta.Y, text->Width(),
                      text->Height());
}

void CanvasTextControl::Bold(MiniMenuButton&) {
  auto text = HandledTextBox();
  if (!text) return;
  // Taken before the flag flips, so that undo brings back the old style.
  History::Instance().TakeSnapshot("");
  text->Bold = !text->Bold;
  Invalidate();
  RedrawAndFollow();
}

void CanvasTextControl::Italic(MiniMenuButton&) {
  auto text = HandledTextBox();
  if (!text) return;
  History::Instance().TakeSnapshot("");
  text->Italic = !text->Italic;
  Invalidate();
  RedrawAndFollow();
}

void CanvasTextControl::ColorPicked(MiniMenuColorButton&, plat::Color color) {
  auto text = HandledTextBox();
  if (!text) return;
  History::Instance().TakeSnapshot("");
  // A colour leaves the text's box as it was, so the control is not placed again.
  text->TextColor = color;
  Invalidate();
}

void CanvasTextControl::SelectFont(MiniMenuButton& button) {
  if (DropDownIs("Font")) {
    SetDropDown(nullptr);
    return;
  }
  auto list = std::make_shared<FontSubMenu>();
  // The list owns this handler; a shared pointer to the list inside it would form a cycle and keep
  // the list alive for good.
  std::weak_ptr<FontSubMenu> weakList = list;
  auto selected = WeakHandler(this, &CanvasTextControl::FontSelected);
  list->OnFontPicked.Bind([weakList, selected](const std::string& font) {
    // The locked pointer also keeps the list alive while FontSelected takes it off the bar.
    if (auto l = weakList.lock()) selected(*l, font);
  });
  list->IdString = "Font";
  list->SetWidth(kFontListWidth);
  list->SetLeft(UnderButton(*Menu, button, kFontListWidth));
  // Placed below the bar first; once its rows are in, a list that would pass the bottom of
  // the window goes above the bar.
  list->SetTop(Menu->Height() + SubMenuPanel::kMenuGap);
  SetDropDown(list);
  // The list's height is read only now that it hangs from the bar, which is why SetTop runs twice.
  list->SetTop(FontSubMenu::TopBesideMenu(Menu->AbsoluteTop(), Menu->Height(), list->Height(),
                                          RecursiveParent()->Height()));
}

void CanvasTextControl::FontSelected(FontSubMenu& list, const std::string& font) {
  auto text = HandledTextBox();
  if (!text) return;
  History::Instance().TakeSnapshot("");
  list.Invalidate();
  text->TextFont = font;
  if (auto button = FontButton.lock()) button->SetText(font);
  Menu->ArrangeChildren();
  // Comes after the last use of list, which loses its place on the bar here.
  SetDropDown(nullptr);
  RedrawAndFollow();
}

void CanvasTextControl::Edit(MiniMenuButton&) {
  // A click on the button closes an open entry, also when its press already closed the
  // entry by committing the typed text.
  if (DropDownIs(TextEntryPanel::kIdString) || mEntryCommitted.IsCurrentPress()) {
    SetDropDown(nullptr);
    return;
  }
  auto text = HandledTextBox();
  if (!text) return;
  auto panel = TextEntryPanel::ForWording(Menu->Height() + SubMenuPanel::kMenuGap,
                                          WeakHandler(this, &CanvasTextControl::TextChanged));
  // PositionDropDown reads the panel back through DropDown(), so the panel must be hung before it
  // is placed. Typing starts last, with the current wording.
  SetDropDown(panel);
  PositionDropDown();
  panel->StartTyping(text->Text);
}

// Centres the panel under the bar, then shifts it to stay within the canvas's sides, all in the
// bar's coordinates. With the canvas at 100 and 500 wide, the bar at 80 and 300 wide, and a panel
// of 400, the centred -50 becomes 20.
void CanvasTextControl::PositionDropDown() {
  auto panel = DropDown();
  auto* canvas = TextCanvas();
  if (!panel || !canvas) return;
  int left = static_cast<int>(Menu->Width() / 2.0 - panel->Width() / 2.0);
  const int lowest = canvas->AbsoluteLeft() - Menu->AbsoluteLeft();
  const int highest =
      canvas->AbsoluteLeft() + canvas->Width() - Menu->AbsoluteLeft() - panel->Width();
  if (highest < left) left = highest;
  // Tested last, so a panel wider than the canvas keeps its left end in view.
  if (left < lowest) left = lowest;
  panel->SetLeft(left);
}

void CanvasTextControl::TextChanged(TextEntryPanel&, const std::string& entered) {
  auto text = HandledTextBox();
  // Unchanged wording takes no undo step and leaves the panel open.
  if (!text || entered == text->Text) return;
  History::Instance().TakeSnapshot("");
  text->Text = entered;
  // Lets Edit recognise that the current press has already committed the entry, so a click on its
  // button does not open it again.
  mEntryCommitted.Mark();
  SetDropDown(nullptr);
  if (auto* canvas = TextCanvas()) canvas->Invalidate();
  RedrawAndFollow();
}

void CanvasTextControl::Rotate(MiniMenuButton&) {
  auto text = HandledTextBox();
  if (!text) return;
  History::Instance().TakeSnapshot("");
  text->Rotation -= kQuarterTurn;
  // Rotation counts down from 0 and starts over on reaching a full turn, so the stored value stays
  // above -kFullTurn.
  if (text->Rotation <= -kFullTurn) text->Rotation = 0;
  // Must follow the change of Rotation, because KeepOnPage chooses its axis from the new angle.
  KeepOnPage(*text);
  RedrawAndFollow();
}

// Shortens a line longer than the page side it runs along, then shifts its centre until both ends
// fit. X and Y are the centre as fractions of the page, and only the one along the line is
// adjusted. An upright line with WidthPercent 0.4 and X 0.1 would start at -0.1, so X becomes 0.2.
void CanvasTextControl::KeepOnPage(CanvasText& text) const {
  if (text.TurnedAQuarter()) {
    auto* canvas = TextCanvas();
    auto page = canvas ? canvas->Page() : nullptr;
    // The height is a divisor below; without a page or a positive height the text is left as it
    // is.
    if (!page || page->GetHeight() <= 0) return;
    // The line's length as a fraction of the page's height.
    double length = text.WidthPercent * page->GetWidth() / page->GetHeight();
    if (length > 1) {
      // On a page of 1000 by 500, a WidthPercent of 0.8 is 800 pixels, or 1.6 page heights.
      // Dividing by 1.6 gives 0.5, which is 500 pixels and exactly the page's height.
      text.WidthPercent /= length;
      length = 1;
    }
    const double half = length / 2;
    if (text.Y - half < 0)
      text.Y = half;
    else if (text.Y + half > 1)
      text.Y = 1 - half;
  } else {
    if (text.WidthPercent > 1) text.WidthPercent = 1;
    const double half = text.WidthPercent / 2;
    if (text.X - half < 0)
      text.X = half;
    else if (text.X + half > 1)
      text.X = 1 - half;
  }
}

// Opens or closes the layering list; the order changes only when one of its rows is chosen.
void CanvasTextControl::BringToFront(MiniMenuButton& button) {
  if (DropDownIs("Layering")) {
    SetDropDown(nullptr);
    return;
  }
  auto list = std::make_shared<SubMenuPanel>();
  list->IdString = "Layering";
  SetDropDown(list);
  list->SetTop(Menu->Height() + SubMenuPanel::kMenuGap);
  list->SetWidth(kLayeringWidth);
  list->SetLeft(UnderButton(*Menu, button, kLayeringWidth));
  list->AddButton(kMoveForward(), WeakHandler(this, &CanvasTextControl::MoveForward));
  list->AddButton(kMoveBackward(), WeakHandler(this, &CanvasTextControl::MoveBackward));
  list->AddButton(kMoveToFront(), WeakHandler(this, &CanvasTextControl::MoveToFront));
  list->AddButton(kMoveToBack(), WeakHandler(this, &CanvasTextControl::MoveToBack));
}

void CanvasTextControl::MoveForward(SubMenuButton&) { Reorder(LayeringList::Move::Forward); }

void CanvasTextControl::MoveBackward(SubMenuButton&) { Reorder(LayeringList::Move::Backward); }

void CanvasTextControl::MoveToFront(SubMenuButton&) { Reorder(LayeringList::Move::ToFront); }

void CanvasTextControl::MoveToBack(SubMenuButton&) { Reorder(LayeringList::Move::ToBack); }

void CanvasTextControl::Reorder(LayeringList::Move move) {
  // Drops the list together with the row that was clicked, which is why the four row handlers make
  // no use of their SubMenuButton.
  SetDropDown(nullptr);
  auto text = HandledTextBox();
  auto* canvas = TextCanvas();
  auto page = canvas ? canvas->Page() : nullptr;
  // The snapshot is passed as a callback for LayeringList to run. When Reorder answers false,
  // neither the text nor the thumbnail is touched.
  if (text && page && LayeringList::Reorder(page->Children, *text, move, [] {
        History::Instance().TakeSnapshot("");
      })) {
    text->Invalidate();
    // The page's look changed, so its thumbnail is stale.
    page->SetThumbnail(nullptr);
  }
  Invalidate();
}

void CanvasTextControl::Delete(MiniMenuButton&) {
  auto text = HandledTextBox();
  if (!text) return;
  History::Instance().TakeSnapshot("");
  // The canvas closes this control as it drops the selection; keep it alive till we return.
  auto self = shared_from_this();
  if (auto* canvas = TextCanvas()) canvas->DeleteChild(text);
  // Writes to a member after the canvas may have released the control, which self makes possible.
  mText.reset();
}
