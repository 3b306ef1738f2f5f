#include "platform/Keys.h"

#include <QGuiApplication>
#include <optional>

namespace plat {

namespace {

Modifiers gEventModifiers;                // the event being dispatched
std::optional<Modifiers> gAsyncOverride;  // tests pin the live state here

std::string specialKeyText(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return std::string(1, KeyCode::Left);
    case Qt::Key_Right: return std::string(1, KeyCode::Right);
    case Qt::Key_Up: return std::string(1, KeyCode::Up);
    case Qt::Key_Down: return std::string(1, KeyCode::Down);
    case Qt::Key_Backspace: return std::string(1, KeyCode::Backspace);
    case Qt::Key_Delete: return std::string(1, KeyCode::Delete);
    case Qt::Key_Return:
    case Qt::Key_Enter: return std::string(1, KeyCode::Return);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::string(1, KeyCode::Tab);
    case Qt::Key_Escape: return std::string(1, KeyCode::Escape);
    case Qt::Key_Home: return std::string(1, KeyCode::Home);
    case Qt::Key_End: return std::string(1, KeyCode::End);
    case Qt::Key_PageUp: return std::string(1, KeyCode::PageUp);
    case Qt::Key_PageDown: return std::string(1, KeyCode::PageDown);
    default: return {};
  }
}

// With Ctrl held the desktop hands over control characters, and not only for letters:
// Ctrl+2 to Ctrl+8, Ctrl+[ and Ctrl+/ arrive as NUL, Escape, the arrow codes or Delete.
// The key code still names the key pressed, so a printable ASCII key is read from it:
// letters in the case Shift gives, every other key as its character (a shifted key already
// has its shifted code, "<" for Shift+comma). Empty for keys outside that range.
std::string commandKeyText(int qtKey, unsigned qtModifiers) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    const bool upper = (qtModifiers & Qt::ShiftModifier) != 0;
    return std::string(1, char((upper ? 'A' : 'a') + (qtKey - Qt::Key_A)));
  }
  if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) return std::string(1, char(qtKey));
  return {};
}

}  // namespace

std::string Keys::KeyText(int qtKey, const std::string& eventText, unsigned qtModifiers) {
  std::string special = specialKeyText(qtKey);
  if (!special.empty()) return special;
  if (qtModifiers & Qt::ControlModifier) {
    std::string typed = commandKeyText(qtKey, qtModifiers);
    if (!typed.empty()) return typed;
  }
  if (eventText.empty()) return {};
  const unsigned char first = static_cast<unsigned char>(eventText[0]);
  if (first < 32 || first == 127) return {};  // a control character without a meaning here
  return eventText;
}

Modifiers Keys::FromQt(unsigned qtModifiers) {
  Modifiers m;
  m.Shift = (qtModifiers & Qt::ShiftModifier) != 0;
  m.Command = (qtModifiers & Qt::ControlModifier) != 0;
  m.Control = (qtModifiers & Qt::MetaModifier) != 0;
  m.Option = (qtModifiers & Qt::AltModifier) != 0;
  return m;
}

Modifiers Keys::EventModifiers() { return gEventModifiers; }
void Keys::SetEventModifiers(Modifiers m) { gEventModifiers = m; }

Modifiers Keys::AsyncModifiers() {
  if (gAsyncOverride) return *gAsyncOverride;
  return FromQt(unsigned(QGuiApplication::queryKeyboardModifiers()));
}

void Keys::OverrideAsyncModifiers(const Modifiers* m) {
  if (m)
    gAsyncOverride = *m;
  else
    gAsyncOverride.reset();
}

}  // namespace plat
