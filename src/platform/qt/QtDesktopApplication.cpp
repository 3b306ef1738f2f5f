#include "platform/qt/QtDesktopApplication.h"

namespace plat {

bool QtDesktopApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (Unhandled) {
      try {
        Unhandled(std::current_exception());
      } catch (...) {
        // The crash path itself failed; nothing is left that could report it.
      }
    }
    return false;
  }
}

}  // namespace plat
