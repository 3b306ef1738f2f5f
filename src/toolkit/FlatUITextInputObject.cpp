#include "toolkit/FlatUITextInputObject.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "foundation/FException.h"
#include "platform/Clipboard.h"
#include "toolkit/FlatUIRoot.h"

namespace {

std::shared_ptr<FlatUIRoot> requireHost(const FlatUIObject& widget) {
  auto host = widget.ParentHostCanvas();
  if (!host) throw FException("FlatUITextInputObject: the widget has no host.");
  return host;
}

// How far past a cut a paste looks to find where the character at the cut ends: longer
// than any character as seen (a family emoji is about a dozen code points).
constexpr std::size_t kCharacterReach = 32;

// The most code points of text, at most room, that end between two characters as the user
// sees them, so that a cut never parts a letter from its accent or a flag or an emoji
// from the rest of it.
std::size_t wholeCharacters(const std::u32string& text, std::size_t room) {
  room = std::min(room, text.size());
  // The boundary finder counts UTF-16 units, where a character outside the basic plane is two.
  std::vector<qsizetype> unitsBefore(room + 1, 0);
  for (std::size_t i = 0; i < room; ++i)
    unitsBefore[i + 1] = unitsBefore[i] + (QChar::requiresSurrogates(text[i]) ? 2 : 1);
  const QString units = QString::fromUcs4(text.data(), qsizetype(text.size()));
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, units);
  finder.setPosition(unitsBefore[room]);
  if (finder.isAtBoundary()) return room;
  const qsizetype cut = std::max<qsizetype>(finder.toPreviousBoundary(), 0);
  return std::size_t(std::upper_bound(unitsBefore.begin(), unitsBefore.end(), cut) -
                     unitsBefore.begin() - 1);
}

}  // namespace

std::u32string FlatUITextInputObject::PastedText(int capacity, int room, const TextForm& form) {
  room = std::max(room, 0);
  // A line end of two characters becomes one in a field's form (and a tab several): twice
  // the room and one more always fill it, and tell whether the clipboard held more.
  // The characters after that show where the one at the cut ends.
  const plat::Clipboard::TextStart start =
      plat::Clipboard::TextPrefix(std::size_t(room) * 2 + 2 + kCharacterReach);
  std::u32string text = form(start.Text);
  if (text.size() <= std::size_t(room) && !start.Cut) return text;
  text.resize(wholeCharacters(text, std::size_t(room)));
  // Beside the field rather than below it, where a panel shows its own word on the text.
  if (auto host = ParentHostCanvas(); host && host->HasSurface()) {
    host->Canvas1().ShowToolTip("This field holds at most " + std::to_string(capacity) +
                                    " characters: the rest of the pasted text was left out.",
                                plat::Point{AbsoluteLeft() + Width(), AbsoluteTop()});
  }
  return text;
}

void FlatUITextInputObject::HandleFocusGained() {
  requireHost(*this)->SetTextInputObject(
      std::static_pointer_cast<FlatUITextInputObject>(shared_from_this()));
  OnFocusGained.Raise();
}

void FlatUITextInputObject::HandleFocusLost() {
  // Only the current widget clears the bridge: focus may already have moved to another one.
  // A host that is going away (its tree closes as it is destroyed) has no bridge to clear.
  auto host = ParentHostCanvas();
  if (host && host->TextInputObject().get() == this) host->SetTextInputObject(nullptr);
  OnFocusLost.Raise();
}

void FlatUITextInputObject::HandleClose() {
  // Closing runs while the widget is still attached, so its host can still be found.
  if (auto host = ParentHostCanvas())
    if (host->TextInputObject().get() == this) host->SetTextInputObject(nullptr);
  FlatUIObject::HandleClose();
}

void FlatUITextInputObject::CommitText(const std::string& text) {
  InsertText(text, GetSelectedRange());
}

void FlatUITextInputObject::SetPreeditText(const std::string& text, int caret) {
  if (text.empty()) {
    DiscardIncompleteText();
    return;
  }
  SetIncompleteText(text, GetSelectedRange(), TextRange{caret, 0});
}

plat::Rect FlatUITextInputObject::CaretRect() {
  TextRange range = GetSelectedRange();
  plat::Rect box = GetRectForRange(range);
  box.Left += AbsoluteLeft();
  box.Top += AbsoluteTop();
  return box;
}
