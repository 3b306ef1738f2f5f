// From the start of a fresh process to its first painted window, on the offscreen
// platform and without network: the application (its object and Open step, the
// databases' opening, the menus, the main window with its five module views and the
// navigation bar) beside an empty Qt window of the same size. Each iteration starts the
// probe program anew, so both pay the same process start, Qt start-up and platform
// window; the time is measured here from the spawn to the probe's "painted" line.
//
// Counters: main_ms is the probe's own time from the top of main to the first paint;
// open_ms, window_ms and paint_ms split the application's part of it.
//
// The usual start finds the application database in place (a warm-up start makes it);
// the first start of a new user also creates it from the template.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProbeTimes {
  bool ok = false;
  double spawnToPaint = 0;  // measured by the parent
  double main = 0, open = 0, window = 0, paint = 0;  // reported by the probe
};

// A home for the probes: the data folder, the log, the lock in the runtime folder.
fs::path makeHome(const std::string& name) {
  const fs::path home = fs::path(getenv("HOME")) / name;
  fs::remove_all(home);
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  return home;
}

ProbeTimes runProbe(const char* mode, const fs::path& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(home.string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((home / "runtime").string()));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::SeparateChannels);

  ProbeTimes times;
  QElapsedTimer clock;
  clock.start();
  probe.start(QString::fromStdString(KORVO_STARTUP_PROBE), {mode});
  while (!probe.canReadLine() && probe.waitForReadyRead(10000)) {
  }
  if (!probe.canReadLine()) {
    probe.kill();
    probe.waitForFinished();
    return times;
  }
  times.spawnToPaint = clock.nsecsElapsed() / 1e6;
  const QStringList fields = QString::fromUtf8(probe.readLine()).trimmed().split(' ');
  probe.waitForFinished(10000);
  if (fields.size() != 5 || fields[0] != "painted") return times;
  times.main = fields[1].toDouble();
  times.open = fields[2].toDouble();
  times.window = fields[3].toDouble();
  times.paint = fields[4].toDouble();
  times.ok = true;
  return times;
}

void measure(benchmark::State& state, const char* mode, bool freshHomeEachTime) {
  fs::path home = makeHome(std::string("probe-") + mode);
  if (!freshHomeEachTime && !runProbe(mode, home).ok) {
    state.SkipWithError("the warm-up start did not paint");
    return;
  }
  double main = 0, open = 0, window = 0, paint = 0;
  for (auto _ : state) {
    if (freshHomeEachTime) home = makeHome(std::string("probe-first-") + mode);
    const ProbeTimes t = runProbe(mode, home);
    if (!t.ok) {
      state.SkipWithError("the probe did not paint");
      break;
    }
    state.SetIterationTime(t.spawnToPaint / 1e3);
    main += t.main;
    open += t.open;
    window += t.window;
    paint += t.paint;
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["main_ms"] = main / n;
  if (open > 0) {
    state.counters["open_ms"] = open / n;
    state.counters["window_ms"] = window / n;
    state.counters["paint_ms"] = paint / n;
  }
}

}  // namespace

// The reference: an empty Qt window's first paint in a fresh process.
static void BM_EmptyQtWindowStartToFirstPaint(benchmark::State& state) { measure(state, "window", false); }
BENCHMARK(BM_EmptyQtWindowStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The usual start: the application database exists.
static void BM_ApplicationStartToFirstPaint(benchmark::State& state) { measure(state, "app", false); }
BENCHMARK(BM_ApplicationStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new user's first start: the application database is made from the template.
static void BM_ApplicationFirstStartToFirstPaint(benchmark::State& state) { measure(state, "app", true); }
BENCHMARK(BM_ApplicationFirstStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
