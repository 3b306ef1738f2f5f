#pragma once
// What a synchronous request's wait on the main thread lets through. While it waits no
// click or key reaches a handler, so nothing the user does can start work beneath the
// caller, which is still on the stack: that input is held back and handed on, in order,
// once no wait runs any more (or when the caller hands it on between two requests). Only
// the wish to leave gets through: closing a window, the quit shortcut, or the quit item of
// the menu (the menus open as usual; their other items do nothing). It ends the wait, and
// once the caller has unwound the same close or quit is carried out.
//
// Main thread only.

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QEvent;
class QMenu;

namespace plat {

class QtHttpsRequestGate final : public QObject {
 public:
  // A gate for one wait, which `end` ends; null without a widget application (nothing
  // then reaches a window anyway).
  static std::unique_ptr<QtHttpsRequestGate> Open(std::function<void()> end);
  ~QtHttpsRequestGate() override;

  // True from a wish to leave during a wait until it is carried out.
  static bool LeaveRequested();
  // Hands the input held back to its targets now; nothing while a wait runs.
  static void DeliverHeldInput();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit QtHttpsRequestGate(std::function<void()> end);
  bool closing(QObject* watched);
  bool menuInput(QMenu* menu, QEvent* event);
  void leave(QAction* action);
  void leaveWith(std::function<void()> again);

  std::function<void()> mEnd;    // ends the wait
  std::function<void()> mLeave;  // the close or quit to carry out after the wait
};

}  // namespace plat
