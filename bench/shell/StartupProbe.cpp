// The child program of the start-up benchmark: one fresh process per measured start.
//
//   shell_startup_probe app      the application's start, from the top of main to its
//                                first painted main window
//   shell_startup_probe window   an empty Qt window's start, from the top of main to its
//                                first paint, in the same conditions
//   shell_startup_probe key      one key derivation: the first open of the application
//                                database that an earlier start made, printed as
//                                "key <ms>"
//
// Both print one line once painted, "painted <total> <phase>=<ms> ...", the total in
// milliseconds from the top of main and the time of each start-up phase in order (none
// for the empty window), and then end. No network: the web-service client stays the
// offline one.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "AppModules.h"
#include "database/DatabaseKeys.h"
#include "database/DatabaseManager.h"
#include "foundation/AppConfig.h"
#include "foundation/AppData.h"
#include "foundation/KorvoFileTypes.h"
#include "persistence/SqlConnection.h"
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
  while (!done() && timer.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// The phases of a start, each timed from the end of the one before.
class Phases {
 public:
  explicit Phases(const QElapsedTimer& clock) : mClock(clock), mLast(clock.nsecsElapsed()) {}
  void End(const char* phase) {
    const qint64 now = mClock.nsecsElapsed();
    mText += std::string(" ") + phase + "=" + std::to_string((now - mLast) / 1e6);
    mLast = now;
  }
  void Report() const {
    std::printf("painted %.3f%s\n", mClock.nsecsElapsed() / 1e6, mText.c_str());
    std::fflush(stdout);
  }

 private:
  const QElapsedTimer& mClock;
  qint64 mLast;
  std::string mText;
};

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
  Phases(clock).Report();
  return 0;
}

int application(int argc, char** argv, const QElapsedTimer& clock) {
  // What main() of the application does, step by step, up to the event loop.
  Phases phases(clock);
  plat::DesktopApplication desktop(argc, argv);
  plat::Threads::MarkMainThread();
  InstallAppModules();
  IWebService::SetInstance(nullptr);
  // The probe lies beside the benchmark, not beside the application's resources.
  const fs::path resources = fs::path(KORVO_BINARY_DIR) / "bin" / "resources";
  plat::Desktop::SetResourcesFolder(resources);
  DatabaseManager::SetTemplateFile(resources / "ApplicationDb.ksa");
  KorvoFileTypes::Initialize();
  phases.End("qt");

  App app;
  phases.End("object");
  app.Register();
  app.AddMenuHandlers();
  phases.End("menus");
  if (!app.BeginOpen()) return 2;
  phases.End("open");
  app.MakeDefaultView();
  auto& frame = MainFrame::Instance();
  phases.End("window");
  app.FinishOpen();
  phases.End("finish");
  if (!runUntil([&] { return frame.FlatUI->BackBuffer() != nullptr; })) return 3;
  phases.End("paint");
  phases.Report();
  app.Event_Close();
  MainFrame::ResetInstance();
  return 0;
}

int keyDerivation(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  AppConfig::SetConfiguration(AppConfig::EnumConfiguration::Production);  // as the application does
  const fs::path file = AppData::Folder() / AppConfig::AppDbFIleName();
  SqlConnection db(file, DatabaseKeys::AppKey());
  QElapsedTimer clock;
  clock.start();
  if (!db.Connect()) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), db.ErrorMessage().c_str());
    return 4;
  }
  std::printf("key %.3f\n", clock.nsecsElapsed() / 1e6);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  if (argc > 1 && std::strcmp(argv[1], "window") == 0) return emptyWindow(argc, argv, clock);
  if (argc > 1 && std::strcmp(argv[1], "app") == 0) return application(argc, argv, clock);
  if (argc > 1 && std::strcmp(argv[1], "key") == 0) return keyDerivation(argc, argv);
  std::fprintf(stderr, "usage: %s app|window|key\n", argv[0]);
  return 64;
}
