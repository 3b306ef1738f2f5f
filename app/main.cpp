// The application's entry point.

#include <QApplication>
#include <QWidget>

#include "foundation/Debug.h"
#include "platform/Threads.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::Threads::MarkMainThread();
  QWidget window;
  window.setWindowTitle("Korvo Vovovoda");
  window.resize(1280, 800);
  window.show();
  int result = app.exec();
  return result;
}
