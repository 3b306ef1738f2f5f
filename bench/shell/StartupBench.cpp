// From the application's start to the first painted main window, on the offscreen
// platform and without network, beside the first paint of an empty Qt window of the same
// size. Each start builds everything again: the application object, the databases'
// opening, the menus, the main window with its five module views and the navigation bar.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "database/DatabaseManager.h"
#include "database/SettingsManager.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "shell/App.h"
#include "shell/MainFrame.h"
#include "shell/ModuleManager.h"

namespace fs = std::filesystem;

namespace {

// Spins the event loop until the condition holds (or a few seconds have passed).
template <class Condition>
void runUntil(Condition done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void prepareEnvironment() {
  // The single-instance lock lives in the runtime folder: keep it inside the bench's home.
  const fs::path runtime = fs::path(getenv("HOME")) / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  plat::Desktop::SetResourcesFolder(fs::path(KORVO_SOURCE_DIR) / "resources");
  plat::Desktop::SetInstance(std::make_shared<plat::DesktopFake>());
  plat::MessageBox::SetInstance(std::make_shared<plat::MessageBoxFake>());
  DatabaseManager::SetTemplateFile(fs::path(KORVO_BINARY_DIR) / "bin" / "resources" / "ApplicationDb.ksa");
}

void tearDownApplication(std::unique_ptr<App>& app) {
  app->Event_Close();
  MainFrame::ResetInstance();
  app.reset();
  ModuleManager::ResetInstance();
  SettingsManager::ResetInstance();
  DatabaseManager::ResetInstance();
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

}  // namespace

static void BM_ApplicationStartToFirstPaint(benchmark::State& state) {
  prepareEnvironment();
  // Where the time goes: the application object and its Open step, building the window,
  // and the first paint.
  double openMs = 0, windowMs = 0, paintMs = 0;
  QElapsedTimer step;
  for (auto _ : state) {
    step.start();
    auto app = std::make_unique<App>();
    app->Register();
    app->AddMenuHandlers();
    app->Event_Open();
    if (app->QuitRequested()) {
      state.SkipWithError("the application did not start");
      break;
    }
    openMs += step.nsecsElapsed() / 1e6;
    step.start();
    app->MakeDefaultView();
    auto& frame = MainFrame::Instance();
    windowMs += step.nsecsElapsed() / 1e6;
    step.start();
    runUntil([&] { return frame.FlatUI->BackBuffer() != nullptr; });
    paintMs += step.nsecsElapsed() / 1e6;
    state.PauseTiming();
    tearDownApplication(app);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = openMs / n;
  state.counters["window_ms"] = windowMs / n;
  state.counters["paint_ms"] = paintMs / n;
}
BENCHMARK(BM_ApplicationStartToFirstPaint)->Unit(benchmark::kMillisecond);

static void BM_EmptyQtWindowFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<PaintedWidget>();
    window->resize(800, 600);
    window->showMaximized();
    runUntil([&] { return window->painted; });
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EmptyQtWindowFirstPaint)->Unit(benchmark::kMillisecond);
