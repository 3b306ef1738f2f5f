// The child program of the start-up benchmark: one fresh process per measured start.
//
//   shell_startup_probe app      the application's start, from the top of main to its
//                                first painted main window
//   shell_startup_probe window   an empty Qt window's start, from the top of main to its
//                                first paint, in the same conditions
//
// Both print one line once painted, "painted <total> <open> <window> <paint>", the times
// in milliseconds from the top of main (the last three are the application's steps: the
// object and its Open step, building the window, the first paint; 0 for the empty
// window), and then end. No network: the web-service client stays the offline one.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "AppModules.h"
#include "database/DatabaseManager.h"
#include "foundation/KorvoFileTypes.h"
#include "platform/Desktop.h"
#include "platform/DesktopApplication.h"
#include "platform/Threads.h"
#include "shell/App.h"
#include "shell/IWebService.h"
#include "shell/MainFrame.h"

namespace fs = std::filesystem;

namespace {

// Spins the event loop until the condition holds (or a few seconds have passed).
template <class Condition>
bool runUntil(Condition done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void report(double total, double open, double window, double paint) {
  std::printf("painted %.3f %.3f %.3f %.3f\n", total, open, window, paint);
  std::fflush(stdout);
}

// An empty window that paints its background, as every window does on its first paint.
class PaintedWidget final : public QWidget {
 public:
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xCC, 0xCC, 0xCC));
    painted = true;
  }
};

int emptyWindow(int argc, char** argv, const QElapsedTimer& clock) {
  QApplication application(argc, argv);
  PaintedWidget window;
  window.resize(800, 600);
  window.showMaximized();
  if (!runUntil([&] { return window.painted; })) return 1;
  report(clock.nsecsElapsed() / 1e6, 0, 0, 0);
  return 0;
}

int application(int argc, char** argv, const QElapsedTimer& clock) {
  // What main() of the application does, step by step, up to the event loop.
  InstallAppModules();
  IWebService::SetInstance(nullptr);
  plat::DesktopApplication desktop(argc, argv);
  plat::Threads::MarkMainThread();
  // The probe lies beside the benchmark, not beside the application's resources.
  const fs::path resources = fs::path(KORVO_BINARY_DIR) / "bin" / "resources";
  plat::Desktop::SetResourcesFolder(resources);
  DatabaseManager::SetTemplateFile(resources / "ApplicationDb.ksa");
  KorvoFileTypes::Initialize();

  App app;
  app.Register();
  app.AddMenuHandlers();
  app.Event_Open();
  if (app.QuitRequested()) return 2;
  const double opened = clock.nsecsElapsed() / 1e6;
  app.MakeDefaultView();
  auto& frame = MainFrame::Instance();
  const double built = clock.nsecsElapsed() / 1e6;
  if (!runUntil([&] { return frame.FlatUI->BackBuffer() != nullptr; })) return 3;
  const double painted = clock.nsecsElapsed() / 1e6;
  report(painted, opened, built - opened, painted - built);
  app.Event_Close();
  MainFrame::ResetInstance();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  if (argc > 1 && std::strcmp(argv[1], "window") == 0) return emptyWindow(argc, argv, clock);
  if (argc > 1 && std::strcmp(argv[1], "app") == 0) return application(argc, argv, clock);
  std::fprintf(stderr, "usage: %s app|window\n", argv[0]);
  return 64;
}
