#pragma once
// A real Qt host widget in front of a tree that a test keeps on a fake surface: key events
// and drags sent to the widget go through the platform's own translation (key texts,
// modifiers, drag data) into that tree, as the desktop's events do in the application.
// The drop kinds the tree registered on its fake surface are registered on the widget
// too, so the widget refuses what the application's window would refuse.

#include <QMimeData>
#include <QPoint>
#include <Qt>
#include <memory>
#include <string>

#include "platform/FakeHostSurface.h"
#include "platform/qt/QtHostWidget.h"

namespace testsupport {

class QtWindowOver final {
 public:
  QtWindowOver(plat::FakeHostSurface& surface, std::shared_ptr<plat::HostSurfaceClient> tree);
  // Detaches first: the widget closes the tree of a client it still has when it goes.
  ~QtWindowOver();
  QtWindowOver(const QtWindowOver&) = delete;
  QtWindowOver& operator=(const QtWindowOver&) = delete;

  // A key press as the desktop sends it (text is what X11 makes of the key); true when
  // the tree took it.
  bool Press(int qtKey, Qt::KeyboardModifiers modifiers, const std::string& text);
  // A drag of the data that enters at the point, moves there and is dropped; true when
  // the window accepted the drop.
  bool DragAndDrop(const QMimeData& data, QPoint at);
  // Whether the window accepts a drag of the data at the point (enter and one move).
  bool AcceptsDrag(const QMimeData& data, QPoint at);

  plat::QtHostWidget& Widget() { return mWidget; }

 private:
  void CopyDropKinds();

  plat::FakeHostSurface& mSurface;  // where the tree registers its drop kinds
  plat::QtHostWidget mWidget;       // the window's host widget, in front of the tree
};

}  // namespace testsupport
