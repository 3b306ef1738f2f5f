#pragma once
// What the text, list and popup tests share: a host over a fake surface, a clock that moves
// only when a test says so, key presses with or without the Command key, a scripted
// contextual-menu choice and pixel reading from the fake screen.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Clipboard.h"
#include "platform/FakeHostSurface.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"

namespace plat {
inline void PrintTo(const Color& c, std::ostream* os) { *os << c.ToText(); }
}  // namespace plat

namespace texttest {

// Key texts of the special keys.
inline std::string Code(char code) { return std::string(1, code); }
inline const std::string kLeft = Code(plat::KeyCode::Left);
inline const std::string kRight = Code(plat::KeyCode::Right);
inline const std::string kUp = Code(plat::KeyCode::Up);
inline const std::string kDown = Code(plat::KeyCode::Down);
inline const std::string kBackspace = Code(plat::KeyCode::Backspace);
inline const std::string kDelete = Code(plat::KeyCode::Delete);
inline const std::string kReturn = Code(plat::KeyCode::Return);
inline const std::string kTab = Code(plat::KeyCode::Tab);
inline const std::string kEscape = Code(plat::KeyCode::Escape);
inline const std::string kHome = Code(plat::KeyCode::Home);
inline const std::string kEnd = Code(plat::KeyCode::End);

// A key as a test presses it: its text and whether Command (Ctrl) is held.
struct Key {
  std::string Text;
  bool Command = false;
};
inline Key Cmd(const std::string& letter) { return Key{letter, true}; }

struct HostTest : ::testing::Test {
  std::shared_ptr<plat::ManualTimerService> clock = Install();
  plat::FakeHostSurface surface{1000, 700};
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  FlatUIObjectPtr root = host->FlatUI;

  ~HostTest() override {
    plat::Keys::SetEventModifiers({});
    plat::TimerService::SetInstance(nullptr);
  }

  static std::shared_ptr<plat::ManualTimerService> Install() {
    auto service = std::make_shared<plat::ManualTimerService>();
    plat::TimerService::SetInstance(service);
    plat::Clipboard::SetText("");
    return service;
  }

  // Presses a key through the host, as the platform delivers it; true when it was used.
  bool Press(const Key& key) {
    plat::Modifiers modifiers;
    modifiers.Command = key.Command;
    plat::Keys::SetEventModifiers(modifiers);
    const bool used = surface.KeyDown(key.Text);
    plat::Keys::SetEventModifiers({});
    return used;
  }
  bool Press(const std::string& text) { return Press(Key{text}); }

  // A contextual click at a host point, choosing the item with this text (none: dismiss).
  void ChooseFromMenu(int x, int y, const std::string& item) {
    surface.ChooseMenuItem = [item](const plat::ContextMenuItem& menu) -> plat::ContextMenuItemPtr {
      return item.empty() ? nullptr : menu.Find(item);
    };
    surface.MouseDown(x, y, true);
  }

  // Paints everything and reads one pixel of the screen, in host coordinates.
  plat::Color PixelAfterPaint(int x, int y) {
    surface.PaintAreas({});
    return Pixel(x, y);
  }
  plat::Color Pixel(int x, int y) const { return surface.Screen()->Pixel(x, y); }

  // How much drawing one paint of the widget records (QPicture keeps every drawing call
  // with the text it draws): the work a paint does, without timing it.
  static int RecordedPaintSize(FlatUIObject& widget) {
    QPicture recording;
    {
      QPainter painter(&recording);
      plat::Graphics g(painter, widget.Width(), widget.Height());
      widget.Paint(g, {}, 0, widget.AbsoluteLeft(), widget.AbsoluteTop());
    }
    return int(recording.size());
  }
};

// Words and line ends, as a pasted document has them, to about that many bytes.
inline std::string Prose(std::size_t bytes) {
  static const std::string kSentence = "The light falls softly on the lake at dawn.\n";
  std::string text;
  text.reserve(bytes + kSentence.size());
  while (text.size() < bytes) text += kSentence;
  return text;
}

}  // namespace texttest
